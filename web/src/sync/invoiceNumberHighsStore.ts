// The highs of invoiceNumberHighs kept in one row of the local database and moved on inside every
// write to the bills, so the billing screen's first number is one read instead of a pass over
// every bill; an incomplete row makes the next request rescan once.
import type Dexie from 'dexie';
import type { DBCore, DBCoreMutateRequest, DBCoreMutateResponse, DBCoreTable, DBCoreTransaction, Middleware } from 'dexie';
import {
  HIGHS_ROW_ID as ROW_ID, INVOICE_NUMBER_HIGHS_TABLE, highsAfterWrite, invoiceNumberHighsOf, mergeHighs, type HighsRow, type InvoiceNumberHighs,
  type NumberedInvoice,
} from './invoiceNumberHighs';
import { keptBesideBills } from './besideBills';

const BILLS = 'invoices';

/** Adds the row's table to every writing transaction over the bills and keeps the row in step. */
export const invoiceNumberHighsMiddleware: Middleware<DBCore> = keptBesideBills('InvoiceNumberHighs', INVOICE_NUMBER_HIGHS_TABLE, mutateKeepingHighs);

async function mutateKeepingHighs(table: DBCoreTable, highsTable: DBCoreTable, req: DBCoreMutateRequest): Promise<DBCoreMutateResponse> {
  const trans: DBCoreTransaction = req.trans;
  let before: unknown[] = [];
  let unknownBefore = false;
  if (req.type === 'put') {
    const keys = req.keys ?? req.values.map((v) => table.schema.primaryKey.extractKey?.(v));
    unknownBefore = keys.some((k) => k === undefined);
    if (!unknownBefore) before = await table.getMany({ trans, keys });
  }
  const res = await table.mutate(req);
  const row = (await highsTable.get({ trans, key: ROW_ID })) as HighsRow | undefined;
  let next: HighsRow;
  if (req.type === 'delete' || req.type === 'deleteRange' || unknownBefore) next = highsAfterWrite(row, { kind: 'delete' });
  else {
    // rows the store refused change nothing
    const written = req.values.map((v, i) => [before[i], v] as const).filter((_, i) => !res.failures?.[i]);
    next = highsAfterWrite(row, { kind: 'put', before: written.map((w) => w[0]), after: written.map((w) => w[1]) });
  }
  await highsTable.mutate({ trans, type: 'put', values: [next] });
  return res;
}

/** The kept highs when they cover every bill, else null. */
export async function readInvoiceNumberHighs(db: Dexie): Promise<InvoiceNumberHighs | null> {
  const row = (await db.table(INVOICE_NUMBER_HIGHS_TABLE).get(ROW_ID)) as HighsRow | undefined;
  return row?.complete ? row.highs : null;
}

/** Makes the next read rescan (a kept number turned out to be taken). */
export async function dropInvoiceNumberHighs(db: Dexie): Promise<void> {
  await db.transaction('rw', db.table(INVOICE_NUMBER_HIGHS_TABLE), async () => {
    const table = db.table(INVOICE_NUMBER_HIGHS_TABLE);
    const row = (await table.get(ROW_ID)) as HighsRow | undefined;
    await table.put(highsAfterWrite(row, { kind: 'delete' }));
  });
}

/** The old pass in one read: kept when no bill was written while it read. */
async function scanAtOnce(db: Dexie): Promise<InvoiceNumberHighs> {
  const table = db.table(INVOICE_NUMBER_HIGHS_TABLE);
  let seen: HighsRow | undefined;
  let invoices: NumberedInvoice[] = [];
  await db.transaction('r', [db.table(BILLS), table], async () => {
    seen = (await table.get(ROW_ID)) as HighsRow | undefined;
    invoices = (await db.table(BILLS).toArray()) as NumberedInvoice[];
  });
  const highs = invoiceNumberHighsOf(invoices);
  await db.transaction('rw', table, async () => {
    const now = (await table.get(ROW_ID)) as HighsRow | undefined;
    if ((now?.gen ?? 0) === (seen?.gen ?? 0)) await table.put({ id: ROW_ID, complete: true, gen: (now?.gen ?? 0) + 1, highs } satisfies HighsRow);
  });
  return highs;
}

const pause = () => new Promise<void>((resolve) => setTimeout(resolve, 0));
const scanning = new WeakMap<Dexie, Promise<InvoiceNumberHighs>>();

/**
 * A pass over every bill, a slice at a time in short read transactions, so a sale saved meanwhile
 * never waits behind it; the writes made during the pass raise the kept row beside it. A write that
 * may have lowered a high spoils the pass, and one read of the whole table settles it instead.
 * Callers asking while a pass runs share it.
 */
export function scanInvoiceNumberHighs(db: Dexie, slice = 2000): Promise<InvoiceNumberHighs> {
  const running = scanning.get(db);
  if (running) return running;
  const run = (async () => {
    const table = db.table(INVOICE_NUMBER_HIGHS_TABLE);
    const bills = db.table(BILLS);
    const token = `${Date.now()}-${Math.random()}`;
    await db.transaction('rw', table, async () => {
      const row = (await table.get(ROW_ID)) as HighsRow | undefined;
      await table.put({ id: ROW_ID, complete: false, gen: (row?.gen ?? 0) + 1, highs: {}, scan: token } satisfies HighsRow);
    });
    const scanned: InvoiceNumberHighs = {};
    let after: unknown = undefined;
    for (;;) {
      const rows = (await db.transaction('r', bills, () =>
        (after === undefined ? bills.orderBy(':id') : bills.where(':id').above(after)).limit(slice).toArray())) as (NumberedInvoice & { id: unknown })[];
      invoiceNumberHighsOf(rows, scanned);
      if (rows.length < slice) break;
      after = rows[rows.length - 1].id;
      await pause();
    }
    let settled: InvoiceNumberHighs | null = null;
    await db.transaction('rw', table, async () => {
      const now = (await table.get(ROW_ID)) as HighsRow | undefined;
      if (now?.scan !== token || now.lowered) return;
      settled = mergeHighs(scanned, now.highs);
      await table.put({ id: ROW_ID, complete: true, gen: now.gen + 1, highs: settled } satisfies HighsRow);
    });
    return settled ?? scanAtOnce(db);
  })().finally(() => scanning.delete(db));
  scanning.set(db, run);
  return run;
}
