// Deleting a supplier from Supplier Pay in Standard mode, for one side (sales or service): its
// payouts go back to unpaid first, then its stock of that side, its tag on that side's bill lines,
// and the supplier itself unless the other side or a purchase bill still uses it.
import { billsNamingSuppliers } from '../sync/billSuppliers';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { deleteLocalRecord, saveLocalRecord } from '../sync/localWrite';
import { isServiceItem } from './payables';
import { supplierMatches } from './supplierDues';
import { revertAllSupplierPayouts } from './supplierPayoutRevert';
import { PurchaseError } from './purchaseErrors';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();
const companyOf = (r: LocalRow) => text(r.companyId ?? r.company_id) || 'default';
const sideOf = (r: LocalRow): 'sales' | 'service' => (isServiceItem(r) ? 'service' : 'sales');

export type StandardRemovalOutcome = 'otherSideKept' | 'billsKeep' | 'deleted';
export interface StandardRemovalResult {
  outcome: StandardRemovalOutcome; productsDeleted: number; invoicesUpdated: number; reverted: { count: number; amount: number };
}

export async function removeStandardSupplier(a: {
  vendorName: string; supplier: LocalRow | null; side: 'sales' | 'service'; storeId: string; companyId: string; db?: KestrovaDB;
}): Promise<StandardRemovalResult> {
  const db = a.db ?? localDb;
  const who = a.supplier ?? { name: a.vendorName };
  if (!text(a.vendorName)) throw new PurchaseError('storeSupplierRequired');
  const reverted = { count: 0, amount: 0 };
  try {
    const r = await revertAllSupplierPayouts({ vendorName: a.vendorName, companyId: a.companyId, db });
    reverted.count = r.deletedCount;
    reverted.amount = r.deletedAmount;
  } catch (error) {
    console.warn('[VendorPayouts] payout revert failed', error);
  }
  const mine = (r: LocalRow) => companyOf(r) === a.companyId && (!r.storeId || !a.storeId || r.storeId === a.storeId);
  const products = (await db.products.toArray()).filter((p) => mine(p) && text(p.vendor) && supplierMatches(p.vendor, who));
  let productsDeleted = 0;
  for (const p of products) {
    if (sideOf(p) !== a.side) continue;
    await deleteLocalRecord('products', String(p.id), { storeId: a.storeId, db });
    productsDeleted += 1;
  }
  let invoicesUpdated = 0;
  for (const inv of await billsNamingSuppliers(db, [who.name, who.shopName])) {
    if (!mine(inv) || sideOf(inv) !== a.side) continue;
    const lines = Array.isArray(inv.items) ? (inv.items as LocalRow[]) : [];
    if (!lines.some((l) => text(l.vendor) && supplierMatches(l.vendor, who))) continue;
    const items = lines.map((l) => (text(l.vendor) && supplierMatches(l.vendor, who) ? { ...l, vendor: '', vendorStatus: 'unpaid' } : l));
    await saveLocalRecord('invoices', { ...inv, items }, { action: 'UPDATE', db });
    invoicesUpdated += 1;
  }
  const otherSide = products.some((p) => sideOf(p) !== a.side);
  const supplierId = a.supplier?.id;
  const billsUse = (await db.purchases.toArray()).some((b) => text(b.type || 'purchase_invoice') === 'purchase_invoice' && mine(b)
    && ((supplierId && b.supplierId === supplierId) || (text(b.supplierName) && supplierMatches(b.supplierName, who))));
  let outcome: StandardRemovalOutcome = 'deleted';
  if (otherSide) outcome = 'otherSideKept';
  else if (billsUse) outcome = 'billsKeep';
  else if (supplierId) await deleteLocalRecord('suppliers', String(supplierId), { storeId: a.storeId, db });
  return { outcome, productsDeleted, invoicesUpdated, reverted };
}

/** The toast after a removal; the payout note follows "deleted". */
export function standardRemovalMessage(r: StandardRemovalResult, side: 'sales' | 'service', t: (key: string, v?: Record<string, unknown>) => string, money: (n: number) => string): string {
  const sideLabel = t(`payoutDelete.${side}`);
  const note = r.reverted.count > 0 ? t('payoutDelete.revertedNote', { n: r.reverted.count, amount: money(r.reverted.amount) }) : '';
  if (r.outcome === 'otherSideKept') return t('payoutDelete.otherSideKept', { side: sideLabel, note });
  if (r.outcome === 'billsKeep') return t('payoutDelete.billsKeep', { side: sideLabel, note });
  return t('payoutDelete.deleted', { note });
}
