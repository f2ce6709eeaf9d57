// Editing the cart's lines: typing or picking an item, quantities and units, the HSN and its GST
// rate, a hand-typed item's stock mode, supplier and picture, and the lines a paste or photo brings.
// An empty cart shows one blank line to type into; it joins the cart when it is edited.
import { useCallback, useMemo, useRef, useState } from 'react';
import type { ToastType } from '../../core/events';
import { generateId, getTodayIST } from '../../core/utils';
import { compressItemImage } from '../../core/images';
import { supabase } from '../../backend/supabaseClient';
import { uploadMedia } from '../../sync/media/mediaStorage';
import { saveLocalRecord } from '../../sync/localWrite';
import type { ProductRecord } from '../../products/productRecord';
import { applyHsnPriceTier, resolveHsnGstRate, suggestHsnCode, type HsnEntry } from '../../products/hsnSuggestions';
import { findOtherSupplierKind, shareNewItemChoice, withRememberedChoice, type NewItemChoice } from '../../products/supplierStock';
import { sayDuplicateSupplier } from '../../products/supplierStockTexts';
import type { InvoiceItem } from '../../sales/invoiceRecord';
import { addProductToCart, describeReservation, nameKey, productFitsBill, setLineQty, setLineUnit, type BillKind } from '../cartRules';
import { appendImportedItems, type ImportItem } from '../importedItems';
import { enterSaves, type BillingMode } from '../saveChecks';
import { toastText } from '../texts';
import { variantsOf } from '../touchpos/posCatalogue';
import type { AddProductToBill } from './addProductToBill';
import { blankLine } from './billDefaults';
import type { LineHandlers } from './lineHandlers';
import type { BillData } from './useBillData';
import { t } from '../../core/i18n';
import '../sellTexts';

type SaveFn = (opts?: { print?: boolean }) => Promise<void>;

export function useBillCart({ data, items, setItems, mode, category, billKind, priceList, gstOn, variantFor, setVariantFor, setHsnFor, addProductToBill, showToast, saveRef }: {
  data: Pick<BillData, 'products' | 'nameIndex' | 'catalogueNames' | 'reservations' | 'customPriceOf' | 'supplierUse' | 'storeId' | 'companyId'>;
  items: InvoiceItem[];
  setItems: (u: InvoiceItem[] | ((l: InvoiceItem[]) => InvoiceItem[])) => void;
  mode: BillingMode;
  category: string;
  billKind: BillKind;
  priceList: string;
  gstOn: boolean;
  variantFor: { product: ProductRecord; lineId?: string } | null;
  setVariantFor: (v: { product: ProductRecord; lineId?: string } | null) => void;
  setHsnFor: (id: string | null) => void;
  addProductToBill: AddProductToBill;
  showToast: (message: string, type?: ToastType) => void;
  saveRef: { current: SaveFn };
}) {
  const { products, catalogueNames, reservations, customPriceOf, supplierUse, storeId, companyId } = data;
  const [placeholder, setPlaceholder] = useState(blankLine);
  const renewPlaceholder = useCallback(() => setPlaceholder(blankLine()), []);
  const updateLine = useCallback(
    (id: string, f: (l: InvoiceItem) => InvoiceItem) => setItems((list) => (list.length ? list : [placeholder]).map((l) => (l.id === id ? f(l) : l))),
    [setItems, placeholder],
  );
  const fillLine = useCallback(
    (id: string, p: ProductRecord) =>
      updateLine(id, (l) => {
        const filled = addProductToCart([], p, { priceList, billKind, customPrice: customPriceOf(p)?.price }).items[0] ?? l;
        return { ...filled, id: l.id, qty: Number(l.qty) || 1, trueDeductQty: Number(l.qty) || 1 };
      }),
    [updateLine, priceList, billKind, customPriceOf],
  );
  const fillFromProduct = useCallback(
    (id: string, p: ProductRecord) => {
      if (variantsOf(products, p).length > 1) return setVariantFor({ product: p, lineId: id });
      fillLine(id, p);
      const note = describeReservation(reservations.get(p.id));
      if (note) showToast(t('sellMsg.reserved', { note }), 'warning');
    },
    [products, fillLine, reservations, showToast, setVariantFor],
  );
  const pickVariant = (v: ProductRecord) => {
    const target = variantFor;
    setVariantFor(null);
    if (target?.lineId) return fillLine(target.lineId, v);
    addProductToBill(v, '', undefined, { added: { message: `${v.name} added to bill`, key: 'added', vars: { name: String(v.name) }, kind: 'success' } });
  };
  // The picture is kept on the line first, so a failed upload still leaves it on the bill.
  const attachLineImage = async (id: string, file: File) => {
    let data: string;
    try {
      data = await compressItemImage(file);
    } catch {
      return showToast(t('sellMsg.imageFailed'), 'error');
    }
    updateLine(id, (l) => ({ ...l, image: data }));
    if (!storeId) return showToast(t('sellMsg.imageLocal'), 'info');
    showToast(t('sellMsg.imageUploading'), 'info');
    try {
      const url = await uploadMedia({ client: supabase, storeId, folder: 'items', prefix: `item_img_${id}`, picture: data });
      updateLine(id, (l) => ({ ...l, image: url }));
      showToast(t('sellMsg.imageSaved'), 'success');
    } catch {
      showToast(t('sellMsg.imageOffline'), 'warning');
    }
  };
  // A hand-typed item in standard mode becomes a product with its opening stock.
  const addToStock = async (id: string) => {
    const line = (items.length ? items : [placeholder]).find((l) => l.id === id);
    if (!line) return;
    const name = String(line.description ?? '').trim();
    if (!name) return showToast(t('sellMsg.itemNameRequired'), 'error');
    if (!line.addToStockMode) return showToast(t('sellMsg.chooseStockMode'), 'warning');
    if (line.addToStockMode === 'daily') return showToast(t('sellMsg.dailyNotStock'), 'info');
    const qty = Math.max(0, Number(line.newStock) || 0);
    const vendor = String(line.vendor ?? '').trim();
    const other = findOtherSupplierKind(vendor, billKind === 'service' ? 'service-standard' : 'sales-standard', supplierUse);
    if (other) return showToast(sayDuplicateSupplier(vendor, other), 'error');
    const today = getTodayIST();
    const product: ProductRecord = {
      id: generateId(), storeId, companyId, name, hsn: line.hsn ?? '', dateAdded: today, buyPrice: Number(line.buyRate) || 0, sellPrice: Number(line.rate) || 0,
      wholesalePrice: Number(line.wholesalePrice) || 0, qty, purchaseQty: qty, purchaseHistory: [{ date: today, qty, buyPrice: Number(line.buyRate) || 0, vendor }],
      unit: line.unit || 'pcs', minStock: 5, gstRate: Number(line.gstRate) || 0, vendor, category: line.category || 'General', subCategory: line.subCategory,
      vendorStatus: 'unpaid', image: line.image ?? null, barcode: '', type: billKind === 'service' ? 'spare' : 'product', createdFromBill: false, sourceCategory: category,
    };
    try {
      await saveLocalRecord('products', product, { action: 'INSERT' });
      updateLine(id, (l) => ({ ...l, newStock: 0, productId: product.id, fromStandardStock: true, maxStock: qty }));
      showToast(t(billKind === 'service' ? 'sellMsg.addedToSpares' : 'sellMsg.addedToProducts', { name, qty }), 'success');
    } catch (error) {
      console.warn('[BillingView] Add to stock failed:', error);
      showToast(t('sellMsg.stockAddFailed'), 'error');
    }
  };
  // 400 ms after a line's HSN or price last changed, the rate its HSN gives (by price for apparel).
  const rateTimers = useRef(new Map<string, ReturnType<typeof setTimeout>>());
  const scheduleRateHelp = (id: string) => {
    if (!gstOn) return;
    clearTimeout(rateTimers.current.get(id));
    rateTimers.current.set(id, setTimeout(() => {
      updateLine(id, (l) => {
        if (l.locked || l.fromDailyBill || !String(l.hsn ?? '').trim()) return l;
        const r = resolveHsnGstRate(l.hsn, Number(l.rate));
        if (!r || Number(l.gstRate) === r.rate && l.gstRate !== '') return l;
        queueMicrotask(() => showToast(t(r._priceTier ? 'sellMsg.hsnRateSlab' : 'sellMsg.hsnRate', { code: r.code, rate: r.rate }), 'info'));
        return { ...l, gstRate: r.rate };
      });
    }, 400));
  };
  // Hand-typed items: a description that no catalogue product has.
  const isNewLine = (l: InvoiceItem) => Number(l.qty) > 0 && !l.productId && String(l.description ?? '').trim().length > 0 && !catalogueNames.has(nameKey(l.description));
  const lastNewItemChoice = useRef<NewItemChoice>({});
  // The handlers of the cart's lines; returns and refunds add theirs (see useBillingScreen).
  const lineHandlers: LineHandlers = {
    onName: (id, text) => {
      // only a product this bill can sell fills the line, as the suggestions offer
      // by the name index: a keystroke must not weigh every product
      const exact = data.nameIndex.exact(nameKey(text), (p) => !p.parentId && productFitsBill(p, billKind));
      updateLine(id, (l) => {
        const next = { ...l, description: text };
        return !exact && isNewLine(next) ? withRememberedChoice(next, lastNewItemChoice.current) : next;
      });
      if (exact && text.trim()) fillFromProduct(id, exact);
    },
    onPick: (id, p) => fillFromProduct(id, p),
    onQty: (id, v) =>
      updateLine(id, (l) => {
        const r = setLineQty(l, v === '' || v === '-' ? 0 : v);
        if (r.toast) queueMicrotask(() => showToast(toastText(r.toast!), r.toast!.kind));
        return r.line;
      }),
    onUnit: (id, unit) =>
      updateLine(id, (l) => {
        const r = setLineUnit(l, unit, priceList);
        if (r.toast) queueMicrotask(() => showToast(toastText(r.toast!), r.toast!.kind));
        return r.line;
      }),
    onField: (id, field, value) => {
      if (field === 'vendor' || field === 'addToStockMode') {
        lastNewItemChoice.current = { ...lastNewItemChoice.current, [field]: String(value ?? '') };
        return setItems((list) => shareNewItemChoice(list.length ? list : [placeholder], id, field, String(value ?? ''), isNewLine));
      }
      updateLine(id, (l) => ({ ...l, [field]: value }));
      if (field === 'rate') scheduleRateHelp(id);
    },
    onHsn: (id, code) => {
      updateLine(id, (l) => ({ ...l, hsn: code }));
      scheduleRateHelp(id);
    },
    onAddToStock: (id) => void addToStock(id),
    onHsnSearch: (id) => setHsnFor(id),
    onImage: (id, file) => void attachLineImage(id, file),
    onAutoHsn: (id) => {
      const line = (items.length ? items : [placeholder]).find((l) => l.id === id);
      if (!line || !String(line.description ?? '').trim()) return showToast(t('billing.msg.posDescribeFirst'), 'warning');
      const entry = suggestHsnCode(line.description, line.category, line.subCategory);
      if (!entry) return showToast(t('billing.msg.posHsnNoMatch'), 'info');
      const rate = applyHsnPriceTier(entry, entry.code, Number(line.rate))?.rate ?? entry.rate;
      updateLine(id, (l) => ({ ...l, hsn: entry.code, gstRate: rate }));
      showToast(t('billing.msg.posHsnMatched', { code: entry.code, rate }), 'success');
    },
    onRemove: (id) => setItems((list) => list.filter((l) => l.id !== id)),
    onEnterEmpty: (e) => {
      if (enterSaves(e, mode, items, false)) void saveRef.current({ print: false });
    },
  };
  // The HSN picked in the search dialog, with the GST rate it gives at the line's price.
  const pickHsn = (id: string, e: HsnEntry) => updateLine(id, (l) => ({ ...l, hsn: e.code, gstRate: applyHsnPriceTier(e, e.code, Number(l.rate))?.rate ?? e.rate }));

  // ---- paste and photo imports
  const productNames = useMemo(() => products.filter((p) => !p.parentId).map((p) => p.name), [products]);
  const importLines = (list: ImportItem[]) => {
    const r = appendImportedItems(items, list, products, billKind);
    setItems(r.items);
    showToast(t('sellMsg.importedToBill', { n: r.added }), 'success');
  };
  const addBlankLine = () => setItems((l) => [...l, blankLine()]);

  return {
    renewPlaceholder, shownItems: items.length ? items : [placeholder], updateLine, pickVariant, pickHsn, lineHandlers, isNewLine, productNames, importLines, addBlankLine,
  };
}
