// Saving the variant editor: the parent's own variation, a new variant, or more stock on an existing
// one; stock added by hand goes onto the supplier's open purchase bill. Multi-company stores save
// through the company's own product copies.
import { isMultiCompanyStore, type CompanySettingsSource } from '../stores/companies';
import { localDb, type KestrovaDB } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';
import { findBarcodeConflict } from './barcodes';
import { saveCompanyProductChanges } from './companyProductService';
import { reconcilePurchaseStock } from './pendingPurchaseLines';
import type { ProductRecord } from './productRecord';
import { getProductVendor } from './purchaseLots';
import { ensureSupplierAndCreatePurchaseInvoice } from './purchaseRecording';
import { getStockTag } from './stockRules';
import { checkVariantForm, planVariantSave, variationOf, type VariantForm, type VariantMode } from './variantEditor';

export interface VariantSaveArgs {
  db?: KestrovaDB;
  parent: ProductRecord;
  products: readonly ProductRecord[];
  form: VariantForm;
  mode: VariantMode;
  storeId: string;
  companyId: string;
  settings: CompanySettingsSource | null | undefined;
  gst: boolean;
  assertScope?: () => void;
}

export class VariantSaveError extends Error {}

/** Saves the editor's form; returns the message for the user. */
export async function saveVariant(args: VariantSaveArgs): Promise<{ message: string; productId: string }> {
  const db = args.db ?? localDb;
  const problem = checkVariantForm(args.form, args.mode, args.gst);
  if (problem) throw new VariantSaveError(problem);
  const clash = args.mode === 'new' ? findBarcodeConflict(args.products, args.form.barcode) : { exact: null };
  if (clash.exact) throw new VariantSaveError(`Barcode already used on: ${clash.exact.name}`);
  const plan = planVariantSave({ parent: args.parent, products: args.products, form: args.form, mode: args.mode, gst: args.gst });
  const vendor = getProductVendor(args.parent);
  const scope = args.parent.type === 'spare' ? 'service' : 'sales';
  const line = args.form.billLine;
  const multi = isMultiCompanyStore(args.settings) && getStockTag(args.settings, args.companyId) !== null;

  const recordPurchase = async (name: string, qty: number, buyRate: number, unit: string) => {
    if (qty <= 0 || !vendor || line) return;
    const v = variationOf(args.form);
    await ensureSupplierAndCreatePurchaseInvoice({
      db, items: [{ name, qty, buyRate, unit, hsn: String(args.parent.hsn ?? ''), gstRate: Number(args.form.gstRate) || Number(args.parent.gstRate) || 0, shadeCode: v.shadeCode, size: v.size, colour: v.colour }],
      vendorName: vendor, date: args.form.stockDate, storeId: args.storeId, companyId: args.companyId || 'default', scope, gst: args.gst,
      appendToSupplierInvoice: true, parentProductName: args.parent.name,
    });
  };
  const reconcile = async (productId: string, name: string, qty: number, wasNew: boolean) => {
    if (!line) return;
    try {
      await reconcilePurchaseStock({ invoiceId: line.invoiceId, itemName: line.itemName, itemIndex: line.lineIndex, productId, parentId: String(args.parent.id), variantName: name, qtyAdded: qty, wasNew }, db);
    } catch (error) {
      console.error('[Variant] bill line reconcile failed', error);
    }
  };

  if (multi) {
    args.assertScope?.();
    if (!args.products.some((p) => String(p.id) === String(args.parent.id))) throw new VariantSaveError('Parent product is not available in this company.');
    if (plan.kind === 'details') {
      await saveCompanyProductChanges({ db, storeId: args.storeId, settings: args.settings, companyId: args.companyId, assertScope: args.assertScope, changes: [{ id: plan.productId, patch: plan.patch }] });
      return { message: 'Shade, size, and colour saved', productId: plan.productId };
    }
    // the company save keeps its own stock and lots; only the details go in the patch
    const fields: Partial<ProductRecord> = { ...plan.record };
    delete fields.qty;
    delete fields.purchaseQty;
    delete fields.purchaseHistory;
    const patch = plan.kind === 'topup' ? { ...fields, name: plan.record.name } : { ...fields, createdFromBill: false };
    const [saved] = await saveCompanyProductChanges({
      db, storeId: args.storeId, settings: args.settings, companyId: args.companyId, assertScope: args.assertScope,
      changes: [{ id: String(plan.record.id), patch, quantity: plan.added, quantityMode: 'add', stockDate: args.form.stockDate, skipPurchaseInvoice: !!line }],
    });
    await recordPurchase(String(saved.name), plan.added, Number(saved.buyPrice) || 0, String(saved.unit || 'pcs'));
    await reconcile(String(saved.id), String(saved.name), plan.added, plan.kind === 'new');
    return { message: 'Variant saved for this company', productId: String(saved.id) };
  }

  if (plan.kind === 'details') {
    const stored = await db.products.get(plan.productId);
    if (!stored) throw new VariantSaveError('Product not found');
    await saveLocalRecord('products', { ...stored, ...plan.patch }, { action: 'UPDATE', db });
    return { message: 'Shade, size, and colour saved', productId: plan.productId };
  }
  const r = plan.record;
  await saveLocalRecord('products', r, { action: plan.kind === 'new' ? 'INSERT' : 'UPDATE', db });
  await recordPurchase(r.name, plan.added, Number(r.buyPrice) || 0, String(r.unit || 'pcs'));
  await reconcile(String(r.id), r.name, plan.added, plan.kind === 'new');
  if (plan.kind === 'topup') return { message: `Added ${plan.added} pcs to existing variant "${r.name}" (Total: ${Number(r.qty) || 0} pcs)`, productId: String(r.id) };
  return { message: line ? `Variant "${r.name}" added (${plan.added} ${r.unit || 'pcs'} from bill)` : `Variant "${r.name}" added`, productId: String(r.id) };
}
