// A table kept in step with the bills inside the same transactions: every writing transaction over
// the bills also takes the table, and each write to the bills is handed to `keep` with it, so the
// two can never disagree after a crash or an aborted save.
import type { DBCore, DBCoreMutateRequest, DBCoreMutateResponse, DBCoreTable, Middleware } from 'dexie';

const BILLS = 'invoices';

export type KeepBesideBills = (bills: DBCoreTable, side: DBCoreTable, req: DBCoreMutateRequest) => Promise<DBCoreMutateResponse>;

export function keptBesideBills(name: string, sideTable: string, keep: KeepBesideBills): Middleware<DBCore> {
  const extended = new WeakSet<object>();
  return {
    stack: 'dbcore',
    name,
    create(down) {
      if (!down.schema.tables.some((t) => t.name === sideTable)) return {};
      return {
        transaction(stores, mode, options) {
          const writesBills = mode === 'readwrite' && stores.includes(BILLS);
          const trans = down.transaction(writesBills && !stores.includes(sideTable) ? [...stores, sideTable] : stores, mode, options);
          if (writesBills) extended.add(trans);
          return trans;
        },
        table(tableName) {
          const table = down.table(tableName);
          if (tableName !== BILLS) return table;
          const side = down.table(sideTable);
          return { ...table, mutate: (req) => (extended.has(req.trans) ? keep(table, side, req) : table.mutate(req)) };
        },
      };
    },
  };
}
