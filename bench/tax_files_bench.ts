// GSTR-1 (sheets, workbook, JSON) and the Tally export for a month of 100,000 bills of 5 lines,
// beside a plain loop that only reads the same rows. Run by bench/tax-files.sh.
import { buildGstr1Tables } from '../web/src/reports/gstr1/buildGstr1Sheets';
import { writeXlsx, writeXlsxAsync } from '../web/src/core/files/workbook';
import { summarizeOutwardGst } from '../web/src/reports/gstSummary';
import { buildTallyMasters } from '../web/src/reports/tally/masters';
import { buildTallyOutwardVouchers } from '../web/src/reports/tally/vouchers';

const N = Number(process.env.TAX_BENCH_INVOICES ?? 100_000);
const LINES = 5;
const RATES = [5, 12, 18, 18, 28];
const STATES = ['Karnataka', 'Kerala', 'Tamil Nadu', 'Goa', 'Maharashtra'];
const seller = { gstin: '29ABCDE1234F1Z5', state: 'Karnataka', isGSTEnabled: true };

function month(): Record<string, unknown>[] {
  const out: Record<string, unknown>[] = [];
  let rnd = 12345;
  const next = () => (rnd = (rnd * 1103515245 + 12345) % 2147483648) / 2147483648;
  for (let i = 0; i < N; i++) {
    const items = [];
    let taxable = 0;
    let tax = 0;
    for (let j = 0; j < LINES; j++) {
      const rate = Math.round(next() * 100000) / 100;
      const qty = 1 + Math.floor(next() * 4);
      const gstRate = RATES[(i + j) % RATES.length];
      const amount = Math.round(rate * qty * 100) / 100;
      taxable += amount;
      tax += Math.round(amount * gstRate) / 100;
      items.push({ id: `${i}-${j}`, description: `Item ${(i * 7 + j) % 500}`, qty, rate, gstRate, hsn: String(1000 + ((i + j) % 300)).padStart(4, '0'), unit: 'NOS' });
    }
    const state = STATES[i % STATES.length];
    const note = i % 100 === 99;
    const sign = note ? -1 : 1;
    out.push({
      id: `inv${i}`, invoiceNo: `INV-${i}`, invoiceNumber: `INV-${i}`, date: `2024-09-${String(1 + (i % 28)).padStart(2, '0')}`,
      type: note ? 'credit_note' : state === 'Karnataka' ? 'intra' : 'inter', gstSupplyType: state === 'Karnataka' ? 'intra' : 'inter',
      customerName: `Customer ${i % 2000}`, customerState: state, customerGstin: i % 5 === 0 ? `29AAACB${String(1000 + (i % 9000)).slice(0, 4)}C1Z9` : '',
      gstEnabledAtSave: true, taxableAmount: sign * Math.round(taxable * 100) / 100, totalTax: sign * Math.round(tax * 100) / 100,
      grandTotal: sign * Math.round((taxable + tax) * 100) / 100, items, originalInvoiceId: note ? `inv${i - 1}` : undefined,
    });
  }
  return out;
}

async function timeAsync<T>(fn: () => Promise<T>): Promise<[T, number]> {
  const t0 = performance.now();
  const v = await fn();
  return [v, performance.now() - t0];
}

function time<T>(fn: () => T): [T, number] {
  const t0 = performance.now();
  const v = fn();
  return [v, performance.now() - t0];
}

const invoices = month();
// The limit: read every row and line once, as any builder must.
const [, plain] = time(() => {
  let s = 0;
  for (const inv of invoices) {
    s += Number(inv.grandTotal);
    for (const l of inv.items as Array<Record<string, number>>) s += l.qty * l.rate * l.gstRate;
  }
  return s;
});
const [tables, sheets] = time(() => buildGstr1Tables(invoices, seller));
const [book, xlsx] = await timeAsync(() => writeXlsxAsync({ sheets: tables }));
const [, xlsxJs] = time(() => writeXlsx({ sheets: tables }));
const [json, jsonMs] = time(() => JSON.stringify({ gstr1: Object.fromEntries(tables.map((t) => [t.name, t.rows])), gstr3b: summarizeOutwardGst(invoices, seller) }));
const [tally, tallyMs] = time(() => buildTallyMasters(invoices, [], [], [], [], {}).length + buildTallyOutwardVouchers(invoices, seller).length);

const gstr1 = sheets + xlsx;
const rows = tables.reduce((s, t) => s + t.rows.length, 0);
const f = (ms: number) => `${(ms / 1000).toFixed(2)} s`;
console.log(`month: ${N} bills × ${LINES} lines; GSTR-1 ${rows} rows, workbook ${(book.length / 1e6).toFixed(1)} MB, JSON ${(json.length / 1e6).toFixed(1)} MB, Tally ${(tally / 1e6).toFixed(1)} MB`);
console.log(`plain read (limit)     ${f(plain)}`);
console.log(`GSTR-1 sheets          ${f(sheets)}`);
console.log(`GSTR-1 workbook write  ${f(xlsx)}   (all-JavaScript deflate, where the platform has none: ${f(xlsxJs)})`);
console.log(`GSTR-1 total (xlsx)    ${f(gstr1)}   ${(gstr1 / plain).toFixed(1)}× the plain read   aim: under 5 s, within 4×`);
console.log(`GSTR-1 + 3B JSON       ${f(sheets + jsonMs)}   ${((sheets + jsonMs) / plain).toFixed(1)}× the plain read`);
console.log(`Tally masters+outward  ${f(tallyMs)}   ${(tallyMs / plain).toFixed(1)}× the plain read`);
