// The product form's save: the checks and questions before anything is written, then a new product
// (through the bulk save, which adds stock to a product of the same name) or the edit of one, its
// price-list prices and its picture.
import type { TFunction } from 'i18next';
import '../noticeTexts';
import { supabase } from '../../backend/supabaseClient';
import { createBulkStockRow, formatCurrency, normalizeProductNameKey } from '../../core/utils';
import type { FrameViewProps } from '../../core/views/viewProps';
import type { CompanySettingsSource } from '../../stores/companies';
import { localDb, type LocalRow } from '../../sync/localDb';
import { saveLocalRecord } from '../../sync/localWrite';
import { uploadMedia } from '../../sync/media/mediaStorage';
import { applyBarcodeChange, findBarcodeConflict, validateBarcode } from '../barcodes';
import { planBarcodeSave } from '../barcodeSave';
import { sayBarcodeProblem } from '../barcodeTexts';
import { BulkSaveError, saveBulkRows, type GridRow } from '../bulkSave';
import { saveCompanyProductChanges } from '../companyProductService';
import { emptyExtra, extraRecordFields, type ProductExtraState, type ProductFormState } from '../productForm';
import { checkTrackedForm, productUpdateAudit, returnDays } from '../productFormChecks';
import { isDataImage, productImageOf, saveProductImage } from '../productImages';
import { checkFormName, type ListTab } from '../productList';
import type { ProductRecord } from '../productRecord';
import { extendPurchaseHistory } from '../purchaseLots';
import { ensureSupplierAndCreatePurchaseInvoice } from '../purchaseRecording';
import { getStockTag } from '../stockRules';
import { buildSupplierStockKinds, findOtherSupplierKind } from '../supplierStock';
import { sayDuplicateSupplier } from '../supplierStockTexts';
import { parseTiers, saveTierPricesLocal } from '../tierPrices';

export interface FormEditing { id: string; startQty: number }

export interface ProductFormSave {
  form: ProductFormState;
  editing: FormEditing | null;
  /** the store and company at the save: the questions wait for an answer, and either may change meanwhile */
  scope: string;
  tab: ListTab;
  storeId: string;
  companyId: string;
  settings: CompanySettingsSource | null;
  multi: boolean;
  gst: boolean;
  products: ProductRecord[];
  companyInvoices: LocalRow[];
  companySuppliers: LocalRow[];
  can: (key: string) => boolean;
  t: TFunction;
  showToast: FrameViewProps['showToast'];
  logAction: FrameViewProps['logAction'];
  ask: (title: string, message: string) => Promise<boolean>;
  askBarcode: (name: string, oldCode: string, newCode: string) => Promise<'keep' | 'replace' | 'cancel'>;
  assertScope: (opened: string) => () => void;
  setSaving: (on: boolean) => void;
  closeForm: () => void;
}

/** Refusals end the save with a message; a duplicate or a very close name is asked about. */
async function checkForm(c: ProductFormSave): Promise<true | void> {
  const { form, editing, products, companyInvoices, companySuppliers, multi, gst, can, t, showToast, ask } = c;
  if (editing ? !can('productsEdit') : !can('productsCreate')) return showToast(editing ? t('productNotices.noEdit') : t('productNotices.noCreate'), 'error');
  if (!form.name.trim() || form.buyPrice === '' || form.sellPrice === '' || !Number.isFinite(Number(form.buyPrice)) || !Number.isFinite(Number(form.sellPrice))) return showToast(t('productNotices.fieldsRequired'), 'error');
  if (!form.vendor.trim()) return showToast(t('productNotices.supplierRequired'), 'error');
  if (gst && (form.gstRate === '' || !(Number(form.gstRate) >= 0))) return showToast(t('productNotices.chooseGst'), 'error');
  // adding stock to a product of the same name: its own code is no clash
  const adding = editing ? null : products.find((p) => !(p.parentId ?? p.parent_id) && normalizeProductNameKey(p.name) === normalizeProductNameKey(form.name));
  const clash = findBarcodeConflict(products, form.barcode, editing?.id ?? (adding ? String(adding.id) : undefined));
  if (clash.exact) return showToast(t('productToasts.barcodeUsed', { name: clash.exact.name }), 'error');
  const type = form.type;
  const named = checkFormName(form.name, products, type, editing?.id);
  if (named.variantClash) return showToast(t('productNotices.variantClash', { other: named.variantClash.name }), 'error');
  if (editing && named.duplicate && !(await ask(t('productNotices.dupTitle'), t('productNotices.dupBody', { name: form.name.trim(), type, other: named.duplicate.name })))) {
    return showToast(t('productNotices.dupCancelled'), 'info');
  }
  if (named.high) {
    const o = named.high.product;
    const body = t('productNotices.highBody', { name: form.name.trim(), other: o.name, score: named.high.score, category: o.category || 'General', price: formatCurrency(Number(o.sellPrice) || 0), qty: Number(o.qty) || 0 });
    if (!(await ask(t('productNotices.highTitle'), body))) return showToast(t('productNotices.highCancelled'), 'info');
  }
  if (named.warn) showToast(t('productNotices.similarWarn', { other: named.warn.product.name, score: named.warn.score }), 'warning');
  const codeCheck = validateBarcode(form.barcode);
  if (codeCheck.problems.length) return showToast(sayBarcodeProblem(codeCheck.problems[0]), 'error');
  const extra = form.extra ?? emptyExtra();
  if (!multi) {
    const tracked = checkTrackedForm({ ...extra, qty: form.qty });
    if (tracked) return showToast(tracked, 'error');
  }
  // one supplier name serves one kind of stock: a service supplier cannot also stock sales items
  const wantedKind = type === 'spare' ? 'service-standard' : 'sales-standard';
  const used = buildSupplierStockKinds(products.filter((p) => String(p.id) !== String(editing?.id ?? '')), companyInvoices, companySuppliers);
  const otherKind = findOtherSupplierKind(form.vendor.trim(), wantedKind, used);
  if (otherKind) return showToast(sayDuplicateSupplier(form.vendor.trim(), otherKind), 'error');
  return true;
}

async function saveNew(c: ProductFormSave, extra: ProductExtraState): Promise<LocalRow | undefined> {
  const { form, products, storeId, companyId, settings, gst, can, t, showToast, logAction } = c;
  const type = form.type;
  // the product of the same name this stock goes to keeps its own code
  const adding = products.find((p) => !(p.parentId ?? p.parent_id) && normalizeProductNameKey(p.name) === normalizeProductNameKey(form.name));
  const row: GridRow = {
    ...createBulkStockRow(), name: form.name, category: form.category, subCategory: form.subCategory, vendor: form.vendor, buy: form.buyPrice, sell: form.sellPrice,
    barcodeSource: form.barcodeSource, wholesale: form.wholesalePrice, party: form.partyPrice, exchangeValidity: form.exchangeValidity, qty: form.qty || '0', unit: form.unit, min: form.minStock, gst: form.gstRate, hsn: form.hsn, barcode: form.barcode, stockDate: form.stockDate,
    ...extra,
    billLine: form.importedInvoice ? { invoiceId: form.importedInvoice.invoiceId, itemName: form.importedInvoice.itemName, itemIndex: form.importedInvoice.itemIndex } : null,
  };
  const fresh = planBarcodeSave({ id: String(adding?.id ?? ''), name: form.name, barcode: '' }, form.barcode, products, { source: form.barcodeSource });
  if (fresh.kind === 'save' && fresh.warning) showToast(fresh.warning, 'warning');
  const key = normalizeProductNameKey(form.name);
  const before = products.find((p) => !(p.parentId ?? p.parent_id) && normalizeProductNameKey(p.name) === key);
  const r = await saveBulkRows({ rows: [row], storeId, companyId, settings, type, can: { create: can('productsCreate'), edit: can('productsEdit') }, gst });
  const saved = (await localDb.products.get(row.id)) ?? (await localDb.products.toArray()).find((p) => normalizeProductNameKey(p.name) === normalizeProductNameKey(form.name));
  if (r.updated) {
    const oldQty = Number(before?.qty) || 0;
    const addedQty = Number(form.qty) || 0;
    const total = r.companySaved !== undefined ? oldQty + addedQty : Number(saved?.qty ?? oldQty + addedQty);
    showToast(t('productToasts.updatedExisting', { name: form.name.trim(), old: oldQty, added: addedQty, total }), 'success');
  } else showToast(t('productNotices.added'), 'success');
  const name = form.name.trim();
  if (r.updated && before) {
    const figures = (p: Partial<ProductRecord> | undefined) => ({ sellPrice: Number(p?.sellPrice) || 0, qty: Number(p?.qty) || 0, buyPrice: Number(p?.buyPrice) || 0 });
    logAction('product_update', { entity: 'product', entityId: String(before.id), entityLabel: name, metadata: productUpdateAudit(name, figures(before), figures(saved as ProductRecord | undefined)) });
  } else {
    logAction('product_create', { entity: 'product', entityId: saved ? String(saved.id) : null, entityLabel: name, metadata: { price: Number(form.sellPrice) || 0, qty: Number(form.qty) || 0 } });
  }
  return saved;
}

async function saveEdit(c: ProductFormSave, editing: FormEditing, extra: ProductExtraState): Promise<LocalRow | undefined | 'cancelled'> {
  const { form, products, storeId, companyId, settings, multi, gst, tab, scope, t, showToast, logAction, askBarcode, assertScope } = c;
  const type = form.type;
  let saved: LocalRow | undefined;
  const stored = (await localDb.products.get(editing.id)) as ProductRecord | undefined;
  if (!stored) throw new Error('Product not found in database');
  assertScope(scope)();
  const added = (Number(form.qty) || 0) - editing.startQty;
  const plan = planBarcodeSave(stored, form.barcode, products, { source: form.barcodeSource });
  if (plan.kind === 'error') throw new Error(plan.message);
  let codeFields = {};
  if (plan.kind === 'save') {
    if (plan.warning) showToast(plan.warning, 'warning');
    let keepOld = true;
    if (plan.askKeepOld) {
      const choice = await askBarcode(stored.name, String(stored.barcode), plan.code);
      if (choice === 'cancel') return 'cancelled';
      keepOld = choice === 'keep';
    }
    codeFields = applyBarcodeChange(stored, plan.code, { keepOld, source: plan.source });
  }
  const fields = {
    name: form.name.trim(), category: form.category || 'General', subCategory: form.subCategory, vendor: form.vendor.trim(), buyPrice: Number(form.buyPrice), sellPrice: Number(form.sellPrice),
    wholesalePrice: Number(form.wholesalePrice) || 0, partyPrice: Number(form.partyPrice) || 0, exchangeValidity: returnDays(form.exchangeValidity), type, unit: form.unit || 'pcs', minStock: Number(form.minStock) || 0, gstRate: Number(form.gstRate) || 0, hsn: form.hsn, ...codeFields,
    ...extraRecordFields(extra),
  };
  if (getStockTag(settings, companyId) !== null && multi) {
    // each company edits its own copy; the product row other companies see stays as it is
    [saved] = await saveCompanyProductChanges({
      storeId, settings, companyId: companyId || 'default', assertScope: assertScope(scope),
      // the company save records a batch and serials for the units added
      changes: [{
        id: editing.id, patch: fields, quantity: added, quantityMode: 'delta', stockDate: form.stockDate,
        ...(extra.trackingType === 'batch' ? { batchNumber: extra.batchNumber, expiryDate: extra.expiryDate } : {}),
        ...(extra.trackingType === 'serial' ? { serialList: extra.serialList } : {}),
      }],
    });
  } else {
    // stock sold since the editor opened stays sold: only the change typed is applied
    const qty = (Number(stored.qty) || 0) + added;
    saved = await saveLocalRecord('products', {
      ...stored, ...fields, qty, dateAdded: form.stockDate,
      purchaseQty: (Number(stored.purchaseQty ?? stored.qty) || 0) + Math.max(0, added),
      purchaseHistory: added > 0 ? extendPurchaseHistory({ ...stored, qty: qty - added }, qty, fields.buyPrice, fields.vendor, form.stockDate) : stored.purchaseHistory,
    }, { action: 'UPDATE' });
  }
  if (added > 0 && fields.vendor) {
    // the product is saved by now: a missing bill is reported on its own, not as a failed save
    try {
      await ensureSupplierAndCreatePurchaseInvoice({ items: [{ name: fields.name, qty: added, buyRate: fields.buyPrice, unit: fields.unit, hsn: fields.hsn, gstRate: fields.gstRate }], vendorName: fields.vendor, date: form.stockDate, storeId, companyId, scope: tab === 'spare' ? 'service' : 'sales', gst });
      showToast(t('productToasts.purchaseCreated', { vendor: fields.vendor, added }), 'success');
    } catch (error) {
      console.error('Purchase invoice failed', error);
      showToast(t('productToasts.purchaseFailed', { vendor: fields.vendor }), 'error');
    }
  }
  showToast(t('productNotices.updated'), 'success');
  const audit = productUpdateAudit(fields.name, { sellPrice: Number(stored.sellPrice) || 0, qty: Number(stored.qty) || 0, buyPrice: Number(stored.buyPrice) || 0 },
    { sellPrice: fields.sellPrice, qty: Number(saved?.qty ?? stored.qty) || 0, buyPrice: fields.buyPrice });
  logAction('product_update', { entity: 'product', entityId: editing.id, entityLabel: fields.name, metadata: audit });
  return saved;
}

export async function saveProductForm(c: ProductFormSave): Promise<void> {
  if (!(await checkForm(c))) return;
  const { form, editing, scope, storeId, companyId, settings, multi, t, showToast } = c;
  const extra = form.extra ?? emptyExtra();
  const companySave = multi && getStockTag(settings, companyId) !== null;
  c.setSaving(true);
  try {
    // a company's copy cannot hold a picture kept only on this device: upload first or save nothing
    let image = form.image ?? null;
    if (companySave && isDataImage(image)) {
      try {
        if (typeof navigator !== 'undefined' && navigator.onLine === false) throw new Error('');
        image = await uploadMedia({ client: supabase, storeId, folder: 'products', prefix: `product_${editing?.id ?? 'new'}`, picture: image });
      } catch (error) {
        throw new Error(error instanceof Error && error.message ? error.message : 'Image upload failed; product was not saved.', { cause: error });
      }
    }
    c.assertScope(scope)();
    const saved = editing ? await saveEdit(c, editing, extra) : await saveNew(c, extra);
    if (saved === 'cancelled') return;
    if (saved && Object.keys(parseTiers(form.tierPrices)).length) {
      if (multi && getStockTag(settings, companyId) !== null) {
        await saveCompanyProductChanges({ storeId, settings, companyId: companyId || 'default', changes: [{ id: String(saved.id), patch: { tierPrices: parseTiers(form.tierPrices) } }] });
      } else {
        await saveTierPricesLocal(String(saved.id), form.tierPrices);
      }
    }
    if (saved && image !== (productImageOf(saved as ProductRecord) ?? null)) {
      if (isDataImage(image)) showToast(t('productNotices.uploading'), 'info');
      const id = String(saved.id);
      const r = await saveProductImage({
        client: supabase, product: ((await localDb.products.get(id)) as ProductRecord | undefined) ?? (saved as ProductRecord), image, storeId,
        write: companySave ? (fields) => saveCompanyProductChanges({ storeId, settings, companyId: companyId || 'default', changes: [{ id, patch: fields }] }) : undefined,
      });
      if (r.warning) showToast(r.warning, 'warning');
    }
    c.closeForm();
  } catch (error) {
    console.error('Product save failed', error);
    showToast(error instanceof BulkSaveError || error instanceof Error ? error.message : t('productNotices.saveFailed'), 'error');
  } finally {
    c.setSaving(false);
  }
}
