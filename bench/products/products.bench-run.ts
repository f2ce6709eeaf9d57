// The products screen's work over 100,000 products and an import of 10,000 spreadsheet rows, each
// beside its floor: the bare IndexedDB read (or filter) of the same rows, and their bare bulk put.
// IndexedDB here is the in-memory implementation the unit tests use, not a browser's.
import { utils, write } from '@e965/xlsx';
import { KestrovaDB } from '../../web/src/sync/localDb';
import { readCompanyProducts } from '../../web/src/products/useCompanyProducts';
import { readFirstProductsPage } from '../../web/src/products/firstPage';
import { buildProductRows, groupProducts, productGroupsKeeper, type ListFilters } from '../../web/src/products/productList';
import { saveBulkRows } from '../../web/src/products/bulkSave';
import { importRows, TEMPLATE_HEADERS } from '../../web/src/products/spreadsheetImport';

declare const test: (name: string, fn: () => Promise<void> | void) => void;

const N = 100_000;
const IMPORT = 10_000;
const filters = (over: Partial<ListFilters> = {}): ListFilters => ({ type: 'product', category: 'All', subCategory: 'All', search: '', lowOnly: false, ...over });
const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function time(fn: () => Promise<unknown> | unknown, rounds: number): Promise<number> {
  const out: number[] = [];
  for (let i = 0; i < rounds; i++) {
    const t0 = performance.now();
    await fn();
    out.push(performance.now() - t0);
  }
  return median(out);
}

const line = (name: string, ms: number, base: number, aim: string) =>
  console.log(`[bench] ${name}: ${ms.toFixed(1)} ms, bare ${base.toFixed(1)} ms, ${(ms / base).toFixed(2)}x (${aim})`);

test('products screen and import', async () => {
  const db = new KestrovaDB('bench-products', { reloadOnVersionChange: false });
  await db.open();
  const rows = Array.from({ length: N }, (_, i) => ({
    id: `p${i}`, storeId: 's1', companyId: 'default', name: `Item ${i} ${['Soap', 'Tea', 'Pen', 'Rice'][i % 4]}`, category: ['Bath', 'Food', 'Office'][i % 3],
    qty: i % 50, minStock: 5, buyPrice: 10 + (i % 90), sellPrice: 15 + (i % 90), barcode: `890${String(i).padStart(10, '0')}`, type: 'product', synced: 1,
  }));
  await db.products.bulkPut(rows);
  const args = { db, storeId: 's1', settings: null, companyId: 'default', user: { role: 'owner' } };

  const bareRead = await time(() => db.products.toArray(), 3);
  // the screen shows the first page read through the name index; the whole list follows for totals and filters
  const barePage = await time(() => db.products.orderBy('name').limit(20).toArray(), 3);
  const firstPage = await time(async () => {
    const rows = await readFirstProductsPage({ db, storeId: 's1', settings: null, companyId: 'default', type: 'product' });
    if (rows?.length !== 20) throw new Error('first page not read through the index');
    return rows;
  }, 3);
  line(`first page of ${N}`, firstPage, barePage, 'aim under 150 ms and 2x; beside a bare read of 20 rows by the name index');
  // a multi-company store: company B holds its own stock row for every third product
  const multi = { companies: [{ id: 'main', name: 'Main', isDefault: true }, { id: 'co-b', name: 'B' }] };
  await db.product_stock.bulkPut(rows.filter((_, i) => i % 3 === 0).map((p) => ({ id: `st-${p.id}`, storeId: 's1', companyId: 'co-b', productId: p.id, qty: 7 })));
  const multiPage = await time(async () => {
    const page = await readFirstProductsPage({ db, storeId: 's1', settings: multi, companyId: 'co-b', type: 'product' });
    if (page?.length !== 20) throw new Error('multi-company first page not read through the index');
    return page;
  }, 3);
  line(`first page of ${N}, multi-company store`, multiPage, barePage, 'aim under 150 ms and 2x; beside a bare read of 20 rows by the name index');
  const multiWhole = await time(async () => {
    const { products } = await readCompanyProducts({ ...args, settings: multi, companyId: 'co-b' });
    return buildProductRows(groupProducts(products, 'product'), filters()).rows.slice(0, 20);
  }, 3);
  line(`whole list of ${N}, multi-company store (the page before this change)`, multiWhole, bareRead, 'beside a bare read of every row');
  await db.product_stock.clear();
  const wholeList = await time(async () => {
    const { products } = await readCompanyProducts(args);
    return buildProductRows(groupProducts(products, 'product'), filters()).rows.slice(0, 20);
  }, 3);
  line(`whole list with totals of ${N}`, wholeList, bareRead, 'beside a bare read of every row');
  // a sale or an edit writes one product: the in-memory copy reads that row, not the table, and the
  // screen's kept grouping puts it in its place instead of sorting every row again
  let k = 0;
  const groupsOf = productGroupsKeeper();
  groupsOf((await readCompanyProducts(args)).products, 'product');
  const afterWrite = await time(async () => {
    await db.products.put({ ...rows[7], qty: ++k });
    const { products } = await readCompanyProducts(args);
    if (products.find((p) => p.id === 'p7')?.qty !== k) throw new Error('the write did not reach the list');
    return buildProductRows(groupsOf(products, 'product'), filters()).rows.slice(0, 20);
  }, 3);
  line(`whole list with totals of ${N} after one product's write`, afterWrite, bareRead, 'beside a bare read of every row, which the list made on each write before');

  const { products } = await readCompanyProducts(args);
  const groups = groupProducts(products, 'product');
  const toEnd = await time(() => {
    const { rows: all } = buildProductRows(groups, filters());
    let shown = 20;
    while (shown < all.length) shown += 20;
    return all.slice(0, shown).length;
  }, 5);
  const bareScan = await time(() => products.slice(0, products.length).length, 5);
  line(`list to the end (${N} rows)`, toEnd, Math.max(bareScan, 0.1), 'beside a bare copy of the rows');

  const search = await time(() => buildProductRows(groups, filters({ search: 'item 99999' })).rows, 5);
  const bareSearch = await time(() => products.filter((p) => p.name.toLowerCase().includes('item 99999')), 5);
  line(`search by name over ${N}`, search, bareSearch, 'aim under 150 ms');

  const sheet = [[...TEMPLATE_HEADERS], ...Array.from({ length: IMPORT }, (_, i) => [`New ${i}`, 'General', '', 'Ravi Traders', 10, 15, '', '', 3, '2024-04-01', 'pcs', 5, 18, '', `IMP${i}`])];
  const wb = utils.book_new();
  utils.book_append_sheet(wb, utils.aoa_to_sheet(sheet), 'S');
  const file = new Uint8Array(write(wb, { type: 'array', bookType: 'xlsx' }) as ArrayBuffer);
  const importDb = new KestrovaDB('bench-import', { reloadOnVersionChange: false });
  await importDb.open();
  const t0 = performance.now();
  const grid = importRows(file);
  await saveBulkRows({ db: importDb, rows: grid, storeId: 's1', companyId: 'default', settings: null, type: 'product', can: { create: true, edit: true }, gst: false });
  const imported = performance.now() - t0;
  const bareDb = new KestrovaDB('bench-bare', { reloadOnVersionChange: false });
  await bareDb.open();
  const flat = grid.map((r) => ({ id: r.id, storeId: 's1', name: r.name, qty: 3, buyPrice: 10, sellPrice: 15, barcode: r.barcode }));
  const t1 = performance.now();
  await bareDb.products.bulkPut(flat);
  const bare = performance.now() - t1;
  line(`import of ${IMPORT} rows (read, map, save with queue)`, imported, bare, 'aim within 3x');
  await Promise.all([db.delete(), importDb.delete(), bareDb.delete()]);
});
