// The tax files of a month of 100,000 bills of 5 lines, in Chromium (run by bench/tax-files.sh):
// the GSTR-1 workbook in the offline tool's template beside SheetJS writing the same cells, its
// deflate levels with and without workers (how the level was chosen), the GSTR-3B draft and the
// Tally export, each beside a plain loop that only reads the same rows.
// The web app's own copy of SheetJS (the bench folder has no packages of its own).
import * as XLSX from '../web/node_modules/@e965/xlsx/xlsx.mjs';
import { gstinCheckCharacter } from '../web/src/customers/gstin';
import { buildGstr1Tables, type Gstr1Table } from '../web/src/reports/gstr1/buildGstr1Sheets';
import { DEFLATE_LEVEL, writeGstr1Xlsx, type DeflateLevel, type XlsxOptions } from '../web/src/reports/gstr1/xlsx';
import { summarizeInputTaxCredit, summarizeOutwardGst } from '../web/src/reports/gstSummary';
import { buildGstr3bJson } from '../web/src/reports/gstr3b';
import { buildTallyMasters } from '../web/src/reports/tally/masters';
import { buildTallyOutwardVouchers } from '../web/src/reports/tally/vouchers';

type Row = Record<string, unknown>;

const params = new URLSearchParams(globalThis.location?.search ?? '');
const N = Number(params.get('bills') ?? 100_000);
const LINES = 5;
const RATES = [0, 5, 12, 18, 18, 28];
const UNITS = ['pcs', 'nos', 'kg', 'ltr', 'box'];
const STATES = ['Kerala', 'Tamil Nadu', 'Goa', 'Maharashtra', 'Telangana'];
const seller = { gstin: '29ABCDE1234F1ZW', state: 'Karnataka', isGSTEnabled: true };

// Five hundred registered buyers, a fifth of them in the seller's state.
const BUYERS = Array.from({ length: 500 }, (_, k) => {
  const state = k % 5 === 0 ? '29' : ['32', '33', '30', '27', '36'][k % 5];
  const first = `${state}AABC${String.fromCharCode(65 + (k % 26))}${String(1000 + k).slice(-4)}P1Z`;
  return { gstin: first + gstinCheckCharacter(first), name: `Buyer ${k}`, state: state === '29' ? 'Karnataka' : STATES[k % 5] };
});

export function month(n: number): Row[] {
  const out: Row[] = [];
  let rnd = 12345;
  const next = () => (rnd = (rnd * 1103515245 + 12345) % 2147483648) / 2147483648;
  const lines = (i: number, big: boolean, rates: readonly number[]) => {
    const items = [];
    let taxable = 0;
    let tax = 0;
    for (let j = 0; j < LINES; j++) {
      const rate = big ? 20000 + Math.round(next() * 1000000) / 100 : Math.round(next() * 100000) / 100;
      const qty = 1 + Math.floor(next() * 4);
      const gstRate = rates[(i + j) % rates.length];
      const amount = Math.round(rate * qty * 100) / 100;
      taxable += amount;
      tax += Math.round(amount * gstRate) / 100;
      items.push({ id: `${i}-${j}`, description: `Item ${(i * 7 + j) % 500}`, qty, rate, gstRate, hsn: String(1000 + ((i + j) % 300)).padStart(4, '0'), unit: UNITS[(i + j) % UNITS.length] });
    }
    return { items, taxableAmount: Math.round(taxable * 100) / 100, totalTax: Math.round(tax * 100) / 100, grandTotal: Math.round((taxable + tax) * 100) / 100 };
  };
  for (let i = 0; i < n; i++) {
    const slot = i % 100;
    const base: Row = { id: `inv${i}`, invoiceNo: `INV-${i}`, invoiceNumber: `INV-${i}`, date: `2025-06-${String(1 + (i % 30)).padStart(2, '0')}`, gstEnabledAtSave: true };
    if (slot < 20) {
      const b = BUYERS[i % BUYERS.length];
      const type = b.state === 'Karnataka' ? 'intra' : 'inter';
      out.push({ ...base, type, gstSupplyType: type, customerName: b.name, customerGstin: b.gstin, customerState: b.state, ...lines(i, false, RATES) });
    } else if (slot === 20) {
      out.push({ ...base, type: 'inter', gstSupplyType: 'inter', customerName: `Walk-in ${i}`, customerState: STATES[i % 5], ...lines(i, true, [18]) });
    } else if (slot === 21) {
      out.push({ ...base, type: 'inter', gstSupplyType: 'inter', isExport: true, exportType: 'WOPAY', customerName: `Importer ${i}`, customerState: 'Other Countries', portCode: 'INMAA1', ...lines(i, false, [0]) });
    } else if (slot === 22 || slot === 23 || slot === 24) {
      // Notes on the month's B2B, B2CL and small B2C bills.
      const of = out[i - [20, 2, 1][slot - 22]];
      const l = lines(i, false, [of.type === 'inter' ? 18 : 12]);
      out.push({ ...base, id: `cn${i}`, invoiceNo: `CN-${i}`, invoiceNumber: `CN-${i}`, type: 'credit_note', originalInvoiceId: of.id, customerName: of.customerName,
        customerGstin: of.customerGstin, customerState: of.customerState, items: l.items, taxableAmount: -l.taxableAmount, totalTax: -l.totalTax, grandTotal: -l.grandTotal });
    } else {
      const home = i % 5 !== 0;
      const type = home ? 'intra' : 'inter';
      out.push({ ...base, type, gstSupplyType: type, status: slot === 99 ? 'Cancelled' : undefined, customerName: `Walk-in ${i % 2000}`, customerState: home ? 'Karnataka' : STATES[i % 5], ...lines(i, false, RATES) });
    }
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

/** SheetJS writing the same cells: the summary block, the titles and the rows of every sheet. */
function sheetJs(tables: readonly Gstr1Table[]): Uint8Array {
  const wb = XLSX.utils.book_new();
  for (const t of tables) XLSX.utils.book_append_sheet(wb, XLSX.utils.aoa_to_sheet([...t.head, [...t.columns], ...t.rows]), t.name);
  return new Uint8Array(XLSX.write(wb, { type: 'array', bookType: 'xlsx', compression: true }));
}

const ours = (tables: readonly Gstr1Table[], o: XlsxOptions = {}) => writeGstr1Xlsx(tables, o);
const f = (ms: number) => `${(ms / 1000).toFixed(2)} s`;
const mb = (bytes: number) => `${(bytes / 1e6).toFixed(1)} MB`;

export async function run(log: (line: string) => void = console.log): Promise<void> {
  // Both writers once over a small month first (ours with its workers too), so neither is timed
  // while its code is still cold.
  const warm = buildGstr1Tables(month(2_000), seller, undefined, undefined, '2025-06');
  await ours(warm);
  await ours(warm, { workerMinCells: 0, workerPieceBytes: 64 << 10 });
  sheetJs(warm);

  const invoices = month(N);
  const [, plain] = time(() => {
    let s = 0;
    for (const inv of invoices) {
      s += Number(inv.grandTotal);
      for (const l of inv.items as Array<Record<string, number>>) s += l.qty * l.rate * l.gstRate;
    }
    return s;
  });
  const [tables, sheetsMs] = time(() => buildGstr1Tables(invoices, seller, undefined, undefined, '2025-06'));
  const [book, bookMs] = await timeAsync(() => ours(tables));
  const [js, jsMs] = time(() => sheetJs(tables));
  const gstr1 = sheetsMs + bookMs;
  const rows = tables.reduce((s, t) => s + t.rows.length, 0);

  log(`month: ${N} bills × ${LINES} lines in ${globalThis.navigator?.hardwareConcurrency ?? '?'} threads; GSTR-1 ${rows} rows (${tables.map((t) => `${t.name} ${t.rows.length}`).join(', ')})`);
  log(`plain read (limit)          ${f(plain)}`);
  log(`GSTR-1 sheets               ${f(sheetsMs)}   ${(sheetsMs / plain).toFixed(1)}× the plain read`);
  log(`GSTR-1 workbook write       ${f(bookMs)}   ${mb(book.length)}, level ${DEFLATE_LEVEL}, large sheets in workers`);
  log(`SheetJS, the same cells     ${f(jsMs)}   ${mb(js.length)}   baseline`);
  log(`  workbook against SheetJS  ${(jsMs / bookMs).toFixed(1)}× faster, ${(js.length / book.length).toFixed(2)}× smaller`);
  log(`GSTR-1 total (xlsx)         ${f(gstr1)}   ${(gstr1 / plain).toFixed(1)}× the plain read; SheetJS in its place: ${f(sheetsMs + jsMs)}   aim: under 5 s, ahead of SheetJS`);

  // How the level was chosen: each level's time and size, in this thread and with workers.
  log('deflate level     this thread           with workers');
  for (const level of [1, 2, 3, 6] as DeflateLevel[]) {
    const [a, aMs] = await timeAsync(() => ours(tables, { level, workers: false }));
    const [, bMs] = await timeAsync(() => ours(tables, { level }));
    log(`  ${level}               ${f(aMs)}  ${mb(a.length).padStart(8)}     ${f(bMs)}   (${(aMs / bMs).toFixed(2)}× with workers)`);
  }

  const [draft, gstr3bMs] = time(() => JSON.stringify(buildGstr3bJson(summarizeOutwardGst(invoices, seller), summarizeInputTaxCredit([], [], seller), seller, '2025-06')));
  log(`GSTR-3B draft               ${f(gstr3bMs)}   ${(gstr3bMs / plain).toFixed(1)}× the plain read (${draft.length} bytes)`);
  const [tally, tallyMs] = time(() => buildTallyMasters(invoices, [], [], [], [], {}).length + buildTallyOutwardVouchers(invoices, seller).length);
  log(`Tally masters+outward       ${f(tallyMs)}   ${(tallyMs / plain).toFixed(1)}× the plain read (${mb(tally)})`);
}

// In the benchmark's page it runs at once and leaves its outcome for the driver.
const page = globalThis as unknown as { document?: unknown; __bench?: { done: boolean; error?: string } };
if (page.document) {
  page.__bench = { done: false };
  run().then(() => { page.__bench!.done = true; }, (e: Error) => { page.__bench!.error = e.stack ?? String(e); page.__bench!.done = true; });
}
