// The highs of invoiceNumberHighs kept in one row of the local database and moved on inside every
// write to the bills, so the billing screen's first number is one read instead of a pass over
// every bill; an incomplete row makes the next request rescan once.
import type Dexie from 'dexie';
import type { DBCore, DBCoreMutateRequest, DBCoreMutateResponse, DBCoreTable, DBCoreTransaction, Middleware } from 'dexie';
import {
  HIGHS_ROW_ID as ROW_ID, INVOICE_NUMBER_HIGHS_TABLE, highsAfterWrite, invoiceNumberHighsOf, type HighsRow, type InvoiceNumberHighs,
  type NumberedInvoice,
} from './invoiceNumberHighs';

const BILLS = 'invoices';

const extended = new WeakSet<object>();

/** Adds the row's table to every writing transaction over the bills and keeps the row in step. */
export const invoiceNumberHighsMiddleware: Middleware<DBCore> = {
  stack: 'dbcore',
  name: 'InvoiceNumberHighs',
  create(down) {
    const present = down.schema.tables.some((t) => t.name === INVOICE_NUMBER_HIGHS_TABLE);
    if (!present) return {};
    return {
      transaction(stores, mode, options) {
        const keep = mode === 'readwrite' && stores.includes(BILLS);
        const trans = down.transaction(keep && !stores.includes(INVOICE_NUMBER_HIGHS_TABLE) ? [...stores, INVOICE_NUMBER_HIGHS_TABLE] : stores, mode, options);
        if (keep) extended.add(trans);
        return trans;
      },
      table(name) {
        const table = down.table(name);
        if (name !== BILLS) return table;
        const highsTable = down.table(INVOICE_NUMBER_HIGHS_TABLE);
        return { ...table, mutate: (req) => mutateKeepingHighs(table, highsTable, req) };
      },
    };
  },
};

async function mutateKeepingHighs(table: DBCoreTable, highsTable: DBCoreTable, req: DBCoreMutateRequest): Promise<DBCoreMutateResponse> {
  const trans: DBCoreTransaction = req.trans;
  if (!extended.has(trans)) return table.mutate(req);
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

/**
 * A pass over every bill; its result is kept when no bill was written while it read, so the
 * next request is one read again.
 */
export async function scanInvoiceNumberHighs(db: Dexie): Promise<InvoiceNumberHighs> {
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
