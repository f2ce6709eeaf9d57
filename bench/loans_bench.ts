// The loans list of 500 loans with 50 payments each in Chromium (run by bench/loans.sh): each
// loan's dues, the order and the summary cards, beside a plain loop that only sums the same payments.
import { buildLoanRows, filterLoanRows, summarizeLoans } from '../web/src/expenses/loans/loanList';
import type { LoanItem } from '../web/src/expenses/schedule/loanSchedule';
import type { LoanPayment } from '../web/src/expenses/schedule/paymentTags';

const LOANS = 500;
const PAYMENTS = 50;
const RUNS = 9;
const TODAY = '2025-06-15';
const REPEATS = ['daily', 'weekly', 'monthly', 'monthly', 'biweekly'];

const loans: LoanItem[] = [];
const payments: LoanPayment[] = [];
for (let i = 0; i < LOANS; i++) {
  const repeat = REPEATS[i % REPEATS.length];
  loans.push({ id: `L${i}`, title: `Loan ${i}`, category: 'Rent', repeat, takenAmount: 100_000, monthlyAmount: 1_000, takenDate: '2024-01-01', nextDueDate: '2024-01-02' });
  for (let k = 0; k < PAYMENTS; k++) {
    const d = new Date(Date.UTC(2024, 0, 2 + k * 7)).toISOString().slice(0, 10);
    payments.push({ id: `P${i}-${k}`, loanItemId: `L${i}`, amount: k % 10 === 9 ? 1_500 : 1_000, paidDate: d, paidAt: `${d}T12:00:00.000Z`, mode: 'Cash', pocket: 'business' });
  }
  if (i % 4 === 0) payments.push({ id: `C${i}`, loanItemId: `L${i}`, amount: -20, paidDate: '2025-05-01', forDueDate: '2025-05-01', mode: 'charge_daily:Late fee', isExtra: true });
}

const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
function time(fn: () => unknown): number {
  const t0 = performance.now();
  fn();
  return performance.now() - t0;
}

async function run() {
  const log = (s: string) => console.log(s);
  let sink = 0;
  const plain = median(Array.from({ length: RUNS }, () => time(() => {
    const sums = new Map<string, number>();
    for (const p of payments) sums.set(String(p.loanItemId), (sums.get(String(p.loanItemId)) ?? 0) + Number(p.amount));
    sink += sums.size;
  })));
  const list = median(Array.from({ length: RUNS }, () => time(() => {
    const rows = buildLoanRows(loans, payments, TODAY);
    const shown = filterLoanRows(rows, 'active');
    const summary = summarizeLoans(rows);
    sink += shown.length + summary.missedCount;
  })));
  const f = (ms: number) => `${ms.toFixed(1).padStart(8)} ms`;
  log(`loans list: ${LOANS} loans × ${PAYMENTS} payments (${payments.length} rows), median of ${RUNS} (${sink > 0 ? 'ok' : '-'})`);
  log(`plain sum of the payments   ${f(plain)}   baseline`);
  log(`dues, order, summary cards  ${f(list)}   ${(list / Math.max(plain, 0.01)).toFixed(1)}× the plain loop   aim: within 10× and under 200 ms`);
}

const page = globalThis as unknown as { document?: unknown; __bench?: { done: boolean; error?: string } };
if (page.document) {
  page.__bench = { done: false };
  run().then(() => { page.__bench!.done = true; }, (e: Error) => { page.__bench!.error = e.stack ?? String(e); page.__bench!.done = true; });
}
