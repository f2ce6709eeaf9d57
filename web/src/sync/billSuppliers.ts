// Which suppliers each bill's lines name, kept in a table of its own with a multi-entry index, so
// the supplier screens find a supplier's bills without reading every bill. A hook inside every
// transaction that writes bills keeps it in step; bills stored before the table existed are indexed
// once in the background, and until that pass ends the readers fall back to a pass over the bills.
import type Dexie from 'dexie';
import type { DBCore, IndexableType, DBCoreMutateRequest, DBCoreMutateResponse, DBCoreTable, DBCoreTransaction, Middleware } from 'dexie';
import { keptBesideBills } from './besideBills';
import { INVOICE_NUMBER_HIGHS_TABLE } from './invoiceNumberHighs';

export const BILL_SUPPLIERS_TABLE = 'bill_suppliers';
const BILLS = 'invoices';
// the mark of a finished first pass lives beside the invoice-number highs, which no clear of the bills touches
const MARKS = INVOICE_NUMBER_HIGHS_TABLE;
const MARK_ID = 'billSuppliers';

/** The tables a transaction needs, beside the bills, to read bills through this index. */
export const BILL_SUPPLIER_TABLES: readonly string[] = [BILL_SUPPLIERS_TABLE, MARKS];

type Row = Record<string, unknown>;
const nameKey = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim().toLowerCase();

/** The name keys of the suppliers a bill's lines name, each once. */
export function billSupplierKeys(bill: unknown): string[] {
  const items = (bill as Row | null)?.items;
  if (!Array.isArray(items)) return [];
  const keys = new Set<string>();
  for (const line of items) {
    const k = nameKey((line as Row | null)?.vendor);
    if (k) keys.add(k);
  }
  return [...keys];
}

export const billSuppliersMiddleware: Middleware<DBCore> = keptBesideBills('BillSuppliers', BILL_SUPPLIERS_TABLE, mutateKeepingIndex);

async function mutateKeepingIndex(table: DBCoreTable, index: DBCoreTable, req: DBCoreMutateRequest): Promise<DBCoreMutateResponse> {
  const trans: DBCoreTransaction = req.trans;
  const res = await table.mutate(req);
  if (req.type === 'deleteRange') {
    await index.mutate({ trans, type: 'deleteRange', range: req.range });
    return res;
  }
  if (req.type === 'delete') {
    await index.mutate({ trans, type: 'delete', keys: req.keys });
    return res;
  }
  const keys = req.keys ?? res.results ?? req.values.map((v) => table.schema.primaryKey.extractKey?.(v));
  const puts: Row[] = [];
  const gone: unknown[] = [];
  req.values.forEach((v, i) => {
    const id = keys[i];
    if (res.failures?.[i] || id === undefined) return;
    const names = billSupplierKeys(v);
    if (names.length) puts.push({ id, keys: names });
    else gone.push(id);
  });
  if (puts.length) await index.mutate({ trans, type: 'put', values: puts });
  if (gone.length) await index.mutate({ trans, type: 'delete', keys: gone });
  return res;
}

async function indexComplete(db: Dexie): Promise<boolean> {
  const mark = (await db.table(MARKS).get(MARK_ID)) as { complete?: boolean } | undefined;
  return mark?.complete === true;
}

/**
 * The bills with a line naming one of `names` (compared as name keys), or naming any supplier when
 * `names` is 'any', in the order of their ids. Works inside a transaction that holds the bills and
 * BILL_SUPPLIER_TABLES.
 */
export async function billsNamingSuppliers(db: Dexie, names: readonly unknown[] | 'any'): Promise<Row[]> {
  const wanted = names === 'any' ? null : [...new Set(names.map(nameKey).filter(Boolean))];
  if (wanted && !wanted.length) return [];
  const bills = db.table(BILLS);
  if (!(await indexComplete(db))) {
    return ((await bills.toArray()) as Row[]).filter((b) => {
      const keys = billSupplierKeys(b);
      return wanted ? keys.some((k) => wanted.includes(k)) : keys.length > 0;
    });
  }
  const index = db.table(BILL_SUPPLIERS_TABLE);
  const ids = wanted ? await index.where('keys').anyOf(wanted).primaryKeys() : await index.toCollection().primaryKeys();
  if (!ids.length) return [];
  return (await bills.where(':id').anyOf([...new Set(ids)]).toArray()) as Row[];
}

const pause = () => new Promise<void>((resolve) => setTimeout(resolve, 0));
const filling = new WeakMap<Dexie, Promise<void>>();

/**
 * Indexes the bills stored before the index existed, a slice at a time so a sale's write never
 * waits long behind it; each slice reads and writes in one transaction, so a bill saved meanwhile
 * is never indexed from a stale copy.
 */
export function fillBillSupplierIndex(db: Dexie, slice = 500): Promise<void> {
  const running = filling.get(db);
  if (running) return running;
  const run = (async () => {
    if (await indexComplete(db)) return;
    const bills = db.table(BILLS);
    const index = db.table(BILL_SUPPLIERS_TABLE);
    const marks = db.table(MARKS);
    let after: unknown = undefined;
    for (let done = false; !done;) {
      await db.transaction('rw', [bills, index, marks], async () => {
        const from = after === undefined ? bills.orderBy(':id') : bills.where(':id').above(after);
        const rows = (await from.limit(slice).toArray()) as Row[];
        const puts = rows.map((b) => ({ id: b.id, keys: billSupplierKeys(b) })).filter((r) => r.keys.length);
        if (puts.length) await index.bulkPut(puts);
        const none = rows.filter((b) => !billSupplierKeys(b).length).map((b) => b.id as IndexableType);
        if (none.length) await index.bulkDelete(none);
        if (rows.length) after = rows[rows.length - 1].id;
        if (rows.length < slice) {
          await marks.put({ id: MARK_ID, complete: true });
          done = true;
        }
      });
      if (!done) await pause();
    }
  })().finally(() => filling.delete(db));
  filling.set(db, run);
  return run;
}
