// The bill lines that name a supplier, over every bill: what a supplier's kind of stock (sales or
// service, standard or daily) is learnt from. Read with a cursor that keeps only those lines, and
// only when a form or a hand-typed line asks for suppliers, never on the way to a screen.
import { useEffect, useState } from 'react';
import { billsNamingSuppliers } from '../sync/billSuppliers';
import { localDb, type LocalRow } from '../sync/localDb';

export async function readVendorBills(db = localDb): Promise<LocalRow[]> {
  const out: LocalRow[] = [];
  for (const inv of await billsNamingSuppliers(db, 'any')) {
    const lines = Array.isArray(inv.items) ? (inv.items as LocalRow[]).filter((l) => String(l?.vendor ?? '').trim()) : [];
    if (lines.length) out.push({ id: inv.id, category: inv.category, storeId: inv.storeId, companyId: inv.companyId, items: lines });
  }
  return out;
}

/** The vendor lines, read afresh each time `wanted` turns on; null until the read ends. */
export function useVendorBills(wanted: boolean): LocalRow[] | null {
  const [rows, setRows] = useState<LocalRow[] | null>(null);
  useEffect(() => {
    if (!wanted) return;
    let live = true;
    readVendorBills()
      .then((r) => live && setRows(r))
      .catch((error) => console.warn('[Products] Supplier history read failed:', error));
    return () => {
      live = false;
    };
  }, [wanted]);
  return rows;
}
