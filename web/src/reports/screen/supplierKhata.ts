// The Supplier Khata tab's rules: which suppliers are chosen for export, their CSV rows and the
// statement's file name. Pure.
import type { PayableRow } from '../../purchases/supplierDues';
import { storeWord } from './reportFiles';

export type Choice = 'all' | ReadonlySet<string>;

/** The chosen ids among the listed ones; a choice none of whose suppliers is listed any more falls back to all. */
export function chosenIds(choice: Choice, rows: readonly PayableRow[]): string[] {
  const ids = rows.map((r) => r.id);
  if (choice === 'all') return ids;
  const kept = ids.filter((id) => choice.has(id));
  return choice.size > 0 && kept.length === 0 ? ids : kept;
}

export function khataCsvRows(rows: readonly PayableRow[]) {
  return rows.map((r) => ({ Supplier: r.name, Phone: r.phone, 'Total Bill': r.billed.toFixed(2), 'Total Pay': r.paid.toFixed(2), 'Total Due': r.balance.toFixed(2) }));
}

export function khataStatementFile(storeName: unknown, from: string, to: string, chosen: readonly PayableRow[], all: boolean): string {
  const names = chosen.map((r) => r.name.replace(/\s+/g, '_'));
  const suffix = all ? 'All_Suppliers' : `${names.slice(0, 4).join('_')}${names.length > 4 ? `_plus_${names.length - 4}` : ''}`;
  return `${storeWord(storeName)}_Supplier_Statement_${from}_to_${to}_${suffix}.pdf`;
}
