// How much of one purchase bill line is already in stock, from the line's own count, else the
// bill's marks and application entries. The purchase screens and the products screen read it alike.
import type { LocalRow } from '../sync/localDb';

type Obj = LocalRow;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);
const itemsOf = (b: Obj): Obj[] => (Array.isArray(b?.items) ? b.items : []);
const appliedOf = (b: Obj): Obj[] => (Array.isArray(b?.stockApplied) ? b.stockApplied : []);
const nameForm = (v: unknown) => text(v).toLowerCase().replace(/[-_\s]+/g, ' ');

/** Import progress of one line. */
export function getPurchaseLineImport(bill: Obj, index: number): { total: number; imported: number; remaining: number } {
  const line = itemsOf(bill)[index] ?? {};
  const total = Math.max(0, num(line.qty));
  let imported: number;
  if (line.stockImportedQty !== undefined && line.stockImportedQty !== null) imported = num(line.stockImportedQty);
  else if (line.stockAdded === true || bill.stockAdded === true) imported = total;
  else {
    const applied = appliedOf(bill);
    const mine = applied.filter((e) => (e.lineId ? e.lineId === line.lineId : e.itemIndex === index));
    imported = mine.reduce((s, e) => s + num(e.qtyAdded), 0);
    if (mine.length === 0 && applied.some((e) => e.itemIndex === undefined && !e.lineId && nameForm(e.invoiceItemName) === nameForm(line.name))) imported = total;
  }
  imported = Math.min(total, Math.max(0, imported));
  return { total, imported, remaining: total - imported };
}
