// The home dashboard and the GSTR-1 download from the tax desk with 100,000 bills over two years in
// the device's database, in Chromium (run by bench/report-screens.sh):
//   1. the dashboard's first render of all widgets for today beside a bare indexed read (by date) of
//      the bills it covers (today and the trend's 31 days);
//   2. the tax desk's "Download GSTR-1 workbook" (progress bar on) beside the builder and writer
//      alone on the same month, with the longest main-thread task while the screen works.
// the web app's own React (the bench folder has no packages of its own)
import { createElement } from '../web/node_modules/react/index.js';
import { createRoot } from '../web/node_modules/react-dom/client.js';
import { flushSync } from '../web/node_modules/react-dom/index.js';
import DashboardView from '../web/src/reports/dashboard/DashboardView';
import ComplianceDashboard from '../web/src/reports/compliance/ComplianceDashboard';
import { buildGstr1Tables } from '../web/src/reports/gstr1/buildGstr1Sheets';
import { writeGstr1Xlsx } from '../web/src/reports/gstr1/xlsx';
import { localDb } from '../web/src/sync/localDb';
import { invoicesInRange } from '../web/src/reports/screen/reportsData';
import { getTodayIST } from '../web/src/core/utils/dates';
import type { FrameViewProps } from '../web/src/core/views/viewProps';

type Row = Record<string, unknown>;
const bench = ((globalThis as Row).__bench = { done: false, error: '' as string });
const params = new URLSearchParams(globalThis.location?.search ?? '');
const N = Number(params.get('bills') ?? 100_000);
const DAYS = 730;
const seller = { gstin: '29ABCDE1234F1ZW', state: 'Karnataka', isGSTEnabled: true, tdsEnabled: false };
const today = getTodayIST();
const dayBack = (n: number) => new Date(Date.parse(`${today}T06:30:00Z`) - n * 86_400_000).toISOString();

function bills(): Row[] {
  const out: Row[] = [];
  for (let i = 0; i < N; i++) {
    const items = Array.from({ length: 3 }, (_, j) => ({ description: `Item ${(i + j) % 400}`, qty: 1 + (j % 3), rate: 100 + ((i * 7 + j) % 900), buyRate: 60, gstRate: 18, hsn: '1006', unit: 'KGS' }));
    const taxable = items.reduce((s, l) => s + l.qty * l.rate, 0);
    out.push({ id: `b${i}`, invoiceNo: `INV-${i}`, date: dayBack(i % DAYS), createdAt: dayBack(i % DAYS), category: i % 9 ? 'sales' : 'service', type: 'intra',
      paymentMethod: ['cash', 'upi', 'card', 'credit'][i % 4], grandTotal: Math.round(taxable * 118) / 100, totalTax: Math.round(taxable * 18) / 100, taxableAmount: taxable,
      gstEnabledAtSave: true, companyId: 'default', customerName: `Customer ${i % 800}`, items, synced: 1 });
  }
  return out;
}

const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const fmt = (ms: number) => `${ms.toFixed(1)} ms`;
const props = (over: Partial<FrameViewProps> = {}): FrameViewProps => ({
  viewId: 'dashboard', isMobile: false, perms: {}, users: [], setUsers: () => {}, seller, setSeller: () => {}, showToast: () => {}, requestConfirm: () => {},
  setCurrentView: () => {}, logAction: () => {}, pushStateForModal: () => {}, handlers: {},
  currentUser: { id: 'u', name: 'Owner', username: 'owner', email: null, role: 'owner', permissions: {}, active: true, auth: { local: null, google: { id: null, email: null } },
    session: { token: null }, storeId: null, allowedCompanies: [], allowed_companies: [], permissionScope: 'all', allowedCategories: [], allowedProducts: [], excludedCategories: [], excludedProducts: [] },
  ...over,
});

function until(test: () => boolean, ms = 60_000): Promise<void> {
  const end = performance.now() + ms;
  return new Promise((ok, fail) => {
    const tick = () => (test() ? ok() : performance.now() > end ? fail(new Error('timed out')) : requestAnimationFrame(tick));
    tick();
  });
}

async function dashboardRender(): Promise<number> {
  const host = document.createElement('div');
  document.body.appendChild(host);
  const root = createRoot(host);
  const t0 = performance.now();
  flushSync(() => root.render(createElement(DashboardView, props())));
  await until(() => host.querySelector('[data-ready="yes"]') !== null && host.querySelectorAll('[data-widget]').length >= 10);
  const t = performance.now() - t0;
  root.unmount();
  host.remove();
  return t;
}

async function main() {
  await localDb.open();
  await localDb.invoices.clear();
  const rows = bills();
  for (let i = 0; i < rows.length; i += 10_000) await localDb.invoices.bulkPut(rows.slice(i, i + 10_000));
  console.log(`report screens: ${N} bills over ${DAYS} days in the local database`);

  const from = new Date(Date.parse(`${today}T00:00:00Z`) - 30 * 86_400_000).toISOString().slice(0, 10);
  const bare: number[] = [];
  const screen: number[] = [];
  // the very first render reads the database cold; later ones may find the live query's cache
  const cold = await dashboardRender();
  const coldBare = performance.now();
  await invoicesInRange(from, today);
  console.log(`  first dashboard render, cold: ${fmt(cold)}; a bare indexed read right after: ${fmt(performance.now() - coldBare)}`);
  for (let k = 0; k < 5; k++) {
    screen.push(await dashboardRender());
    const t0 = performance.now();
    const covered = await invoicesInRange(from, today);
    bare.push(performance.now() - t0);
    if (k === 0) console.log(`  bills the widgets cover (31 days): ${covered.length}`);
  }
  const b = median(bare), s = median(screen);
  console.log(`  dashboard first render, all widgets: ${fmt(s)} (median of 5; aim < 500 ms)`);
  console.log(`  bare indexed read of the same bills: ${fmt(b)}  → ${(s / b).toFixed(2)}× (aim ≤ 2×)`);

  // GSTR-1 of the current month: the builder and writer alone, then the screen's button
  const month = today.slice(0, 7);
  const monthRows = await invoicesInRange(`${month}-01`, today);
  let t0 = performance.now();
  await writeGstr1Xlsx(buildGstr1Tables(monthRows, seller, undefined, monthRows, month));
  const alone = performance.now() - t0;

  const longest = { ms: 0 };
  const po = new PerformanceObserver((list) => { for (const e of list.getEntries()) longest.ms = Math.max(longest.ms, e.duration); });
  try { po.observe({ type: 'longtask', buffered: false }); } catch { /* not offered */ }
  const host = document.createElement('div');
  document.body.appendChild(host);
  const root = createRoot(host);
  let saved = 0;
  flushSync(() => root.render(createElement(ComplianceDashboard, props({ viewId: 'tax', showToast: (_m: string, kind?: string) => { if (kind === 'success') saved = performance.now(); } }))));
  await until(() => !!host.querySelector('[data-view="tax"][data-ready="yes"]'), 120_000);
  await new Promise((r) => setTimeout(r, 300));
  const button = [...host.querySelectorAll('button')].find((x) => x.textContent?.includes('GSTR-1 workbook')) as HTMLButtonElement;
  longest.ms = 0;
  t0 = performance.now();
  button.click();
  await until(() => saved > 0, 120_000);
  const viaScreen = saved - t0;
  po.disconnect();
  root.unmount();
  console.log(`  GSTR-1 month of ${monthRows.length} bills — builder and writer alone: ${fmt(alone)}`);
  console.log(`  from the screen with its progress bar: ${fmt(viaScreen)}  → ${(viaScreen / alone).toFixed(2)}× (aim ≤ 1.2×); longest main-thread task ${fmt(longest.ms)} (aim ≤ 200 ms)`);
}

main().catch((e) => { bench.error = String(e?.stack ?? e); }).finally(() => { bench.done = true; });
