// The products screen: the active company's catalogue with search, filters and low stock, the product
// form, opening stock, transfers, spreadsheet import and export, label sheets and the forecast.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { FrameViewProps } from '../../core/views/viewProps';
import { compressImage, createBulkStockRow, formatCurrency, getTodayIST, isMobileDevice, normalizeProductNameKey } from '../../core/utils';
import { onWindowEvent } from '../../core/events';
import { useHardwareScanner } from '../useHardwareScanner';
import { BarcodeScannerModal } from '../BarcodeScannerModal';
import { CameraCapture } from '../../scanning/CameraCapture';
import { isOwnerRole } from '../../auth/permissions';
import { supabase } from '../../backend/supabaseClient';
import { useStoreContext } from '../../stores/StoreContext';
import { getInventoryBillingFeatures, setInventoryBillingFeatures } from '../../stores/inventoryFeatures';
import { isCompanyGstEnabled, isMultiCompanyStore, type CompanySettingsSource } from '../../stores/companies';
import { localDb, type LocalRow } from '../../sync/localDb';
import { deleteLocalRecord, saveLocalRecord } from '../../sync/localWrite';
import { useLiveQuery } from '../../sync/useLiveQuery';
import { applyBarcodeChange, collectBarcodes, findBarcodeConflict, generateEan13Barcode, matchProductByCode, normalizeBarcode, validateBarcode } from '../barcodes';
import { fixDamagedRecords, needsFix } from '../damagedRecords';
import { revertPurchaseStockOnProductDelete } from '../purchaseRevert';
import { saveBulkRows, bulkSaveMessage, BulkSaveError, emptyGrid, supplierBillMessages, supplierKindClash, unlinkedMessages, type BulkSaveResult, type GridRow } from '../bulkSave';
import { ProductBillScan } from '../ProductBillScan';
import { addProductToRestockDraft, buildStockForecast, reorderGridRows, type ForecastRow } from '../lowStock';
import { createOpeningStock } from '../openingStock';
import { uploadMedia } from '../../sync/media/mediaStorage';
import { resolveOfflineImageSource } from '../../sync/media/offlineImages';
import { isDataImage, productImageOf, saveProductImage } from '../productImages';
import { buildProductRows, categoryChips, subCategoryChips, checkFormName, groupProducts, listTotals, similarProducts, stockStatus, type ListTab } from '../productList';
import { formatVariationLabel, type ProductRecord } from '../productRecord';
import { ConfirmDialog } from '../../core/ui/ConfirmDialog';
import { extendPurchaseHistory, formatStockDate, getProductVendor, getStockDate } from '../purchaseLots';
import { ensureSupplierAndCreatePurchaseInvoice } from '../purchaseRecording';
import { rememberQueuedTransfer, readQueuedTransfers, settleQueuedTransfer, dismissTransfer, type QueuedTransfer } from '../queuedTransfers';
import { ImportError, exportWorkbook, importRows, templateWorkbook } from '../spreadsheetImport';
import { getStockTag } from '../stockRules';
import { useCompanyProducts } from '../useCompanyProducts';
import { saveCompanyProductChanges } from '../companyProductService';
import { ProductBarcodePopover } from '../BarcodePopover';
import { hasLabelPrinter, printBarcodeLabel } from '../labelPrinter';
import type { BarcodeSource } from '../barcodeEditor';
import { Dialog } from '../DialogFrame';
import '../editorTexts';
import { emptyExtra, emptyForm, extraRecordFields, formFromProduct, type ProductFormState } from '../productForm';
import { BarcodeChangePrompt } from './BarcodeChangePrompt';
import { BulkBarcodePrintModal } from './BulkBarcodePrintModal';
import { InventoryFeatureCustomize, type FeatureKey } from './InventoryFeatureCustomize';
import { LabelSheet } from './LabelSheet';
import { OpeningStockModal } from './OpeningStockModal';
import { ProductFormDialog } from './ProductFormDialog';
import { StockTransferModal, type Place } from './StockTransferModal';
import { planBarcodeSave } from '../barcodeSave';
import { buildSupplierStockKinds, duplicateSupplierMessage, findOtherSupplierKind, offeredSuppliers } from '../supplierStock';
import { RowBarcodeField } from '../RowBarcodeField';
import { checkTrackedForm, productUpdateAudit, returnDays } from '../productFormChecks';
import { ProductInlineEditor } from '../ProductInlineEditor';
import type { SheetLabel } from '../labels';
import { Icon } from '../../core/ui/Icon';
import '../texts';
import { CategoryManager } from '../categories/CategoryManager';
import { knownCategories, knownSubCategories } from '../categories/categoryRules';
import { saveCategoryChanges } from '../categories/saveCategoryChanges';
import { SmartPasteModal } from '../paste/SmartPasteModal';
import { pastedItemsToRows } from '../paste/smartPaste';
import { visibleProductTabs } from '../staffTabs';
import { ProductCards, usePhoneWidth } from '../ProductCards';
import { useFirstProductsPage } from '../useFirstProductsPage';
import { buildInventoryPdf, generatedAtText, inventoryFilterLabel, inventoryPdfFileName } from '../report/inventoryPdf';
import { pdfFontsReady } from '../../printing/pdf/pdfText';
import { isShell, saveFileToDevice } from '../../core/files/saveFile';
import { getCompanyEffectiveSettings, matchesCompanyScope } from '../../stores/companies';
import { VariantDialogs, type VariantOpen } from '../VariantDialogs';
import { buildPurchaseStockRows } from '../pendingPurchaseLines';
import { BulkProductModal } from '../BulkProductModal';
import { SerialFieldCells } from '../SerialFieldCells';
import { saveSerialField } from '../serialFieldEdits';
import { saveTierPricesLocal, tierPricesOf, parseTiers } from '../tierPrices';
import type { SerialFieldKey } from '../../stores/inventoryFeatures';

const PAGE = 20;
const NONE: LocalRow[] = [];

function saveFile(bytes: Uint8Array, name: string) {
  const url = URL.createObjectURL(new Blob([bytes as BlobPart], { type: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet' }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  a.click();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

function ProductImage({ product }: { product: ProductRecord }) {
  const raw = productImageOf(product);
  const [src, setSrc] = useState<string | null>(null);
  useEffect(() => {
    let live = true;
    const load = () => resolveOfflineImageSource(raw).then((s) => live && setSrc(s));
    load();
    window.addEventListener('offline-image-cached', load);
    return () => {
      live = false;
      window.removeEventListener('offline-image-cached', load);
    };
  }, [raw]);
  if (!src) return <span aria-hidden="true" className="flex h-9 w-9 items-center justify-center rounded bg-gray-200 font-semibold">{(product.name || '?').charAt(0).toUpperCase()}</span>;
  return <img src={src} alt={product.name} className="h-9 w-9 rounded object-cover" />;
}

export default function ProductsView(props: FrameViewProps) {
  const { t } = useTranslation();
  const { currentUser, showToast, logAction, perms } = props;
  const store = useStoreContext();
  const storeId = store.activeStore?.id ? String(store.activeStore.id) : '';
  const settings = (store.activeStore?.settings ?? null) as CompanySettingsSource | null;
  const companyId = store.activeCompanyId;
  const owner = isOwnerRole(currentUser?.role);
  const can = (key: string) => owner || perms?.[key] === true;
  const multi = isMultiCompanyStore(settings);
  const gst = isCompanyGstEnabled(settings, companyId);

  const { products, loaded } = useCompanyProducts({ storeId, settings, companyId, user: currentUser });
  const damaged = useLiveQuery(async () => (await localDb.damaged_products.toArray()).filter((d) => (!storeId || d.storeId === storeId) && (d.companyId || 'default') === (companyId || 'default')), [storeId, companyId]) ?? NONE;
  const purchases = useLiveQuery(async () => (await localDb.purchases.toArray()).filter((p) => !storeId || !p.storeId || p.storeId === storeId), [storeId]) ?? NONE;
  const companySuppliers = useLiveQuery(async () => (await localDb.suppliers.toArray()).filter((s) => (!storeId || !s.storeId || s.storeId === storeId) && (s.companyId || 'default') === (companyId || 'default')), [storeId, companyId]) ?? NONE;
  const supplierRows = useLiveQuery(async () => (await localDb.suppliers.toArray()).filter((s) => (!storeId || !s.storeId || s.storeId === storeId) && (s.companyId || 'default') === (companyId || 'default') && String(s.supplierBucket ?? 'sales-standard').endsWith('-standard')), [storeId, companyId]) ?? NONE;
  const priceListRows = useLiveQuery(() => localDb.price_lists.toArray(), []) ?? NONE;
  const productPrices = useLiveQuery(() => localDb.product_prices.toArray(), []) ?? NONE;
  const priceLists = useMemo(() => priceListRows.filter((l) => !storeId || !l.storeId || l.storeId === storeId).map((l) => ({ id: String(l.id), name: String(l.name ?? l.id) })), [priceListRows, storeId]);
  const pendingLines = useMemo(() => buildPurchaseStockRows(purchases, { companyId }), [purchases, companyId]);
  const invoices = useLiveQuery(async () => (await localDb.invoices.toArray()).filter((i) => !storeId || i.storeId === storeId), [storeId]) ?? NONE;
  const companyInvoices = useMemo(() => invoices.filter((i) => (i.companyId || 'default') === (companyId || 'default')), [invoices, companyId]);

  const [tab, setTab] = useState<ListTab>('product');
  const [view, setView] = useState<'list' | 'forecast'>('list');
  const tabs = visibleProductTabs(owner, perms);
  const phone = usePhoneWidth();
  if (!tabs.includes(tab)) setTab(tabs[0]);
  const [search, setSearch] = useState('');
  const [category, setCategoryOnly] = useState('All');
  const [subCategory, setSubCategory] = useState('All');
  const setCategory = (c: string) => (setCategoryOnly(c), setSubCategory('All'));
  const [cameraOpen, setCameraOpen] = useState(false);
  const scanField = useRef<HTMLInputElement>(null);
  const [lowOnly, setLowOnly] = useState(false);
  const [expanded, setExpanded] = useState<Set<string>>(new Set());
  const [page, setPage] = useState({ key: '', n: PAGE });
  const [picked, setSelected] = useState<Set<string>>(new Set());
  const [form, setForm] = useState<ProductFormState | null>(null);
  const [editing, setEditing] = useState<{ id: string; startQty: number } | null>(null);
  // the phone card opened in place; the form and edited id are the product form's own
  const [inline, setInline] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const [dialog, setDialog] = useState<null | 'opening' | 'transfer' | 'labels'>(null);
  const [imageFor, setImageFor] = useState<ProductRecord | null>(null);
  // a yes/no question whose "no" the caller answers too
  const [question, setQuestion] = useState<{ title: string; message: string; answer: (yes: boolean) => void } | null>(null);
  const ask = (title: string, message: string) => new Promise<boolean>((answer) => setQuestion({ title, message, answer }));
  const [sheet, setSheet] = useState<{ labels: SheetLabel[]; showNames: boolean } | null>(null);
  const [staged, setStaged] = useState<GridRow[] | null>(null);
  // pasted rows go to the grid to be completed; a spreadsheet's rows are saved as they are
  const [stagedPaste, setStagedPaste] = useState(false);
  const [pasting, setPasting] = useState(false);
  const [pdfBusy, setPdfBusy] = useState(false);
  const [grid, setGrid] = useState<GridRow[] | null>(null);
  const [managingCategories, setManagingCategories] = useState(false);
  const [variantOpen, setVariantOpen] = useState<VariantOpen | null>(null);
  const [featureSaving, setFeatureSaving] = useState(false);
  const features = getInventoryBillingFeatures(settings, companyId);
  const bulkCols = features.bulkUnitsEnabled && tab !== 'damage';
  const saveFeature = async (key: FeatureKey, on: boolean) => {
    if (featureSaving || !storeId) return;
    setFeatureSaving(true);
    try {
      // the store's current settings, not the screen's copy, so no other change is lost
      const current = ((await localDb.stores.get(storeId))?.settings ?? settings ?? {}) as CompanySettingsSource;
      await store.updateStore(storeId, { settings: setInventoryBillingFeatures(current, companyId, { [key]: on }) });
      showToast(t('productNotices.featuresSaved'), 'success');
    } catch {
      showToast(t('productNotices.featuresFailed'), 'error');
    } finally {
      setFeatureSaving(false);
    }
  };
  const saveLabel = async (key: SerialFieldKey, value: string) => {
    if (featureSaving || !storeId) return;
    setFeatureSaving(true);
    try {
      const current = ((await localDb.stores.get(storeId))?.settings ?? settings ?? {}) as CompanySettingsSource;
      await store.updateStore(storeId, { settings: setInventoryBillingFeatures(current, companyId, { serialFieldLabels: { [key]: value } }) });
      showToast(t('productNotices.namesSaved'), 'success');
    } catch {
      showToast(t('productNotices.namesFailed'), 'error');
    } finally {
      setFeatureSaving(false);
    }
  };
  const saveRowSerial = async (p: ProductRecord, hasVariants: boolean, field: SerialFieldKey, value: string) => {
    const label = features.serialFieldLabels[field] || 'Field';
    try {
      const r = await saveSerialField({ product: p, hasVariants, field, value, canEdit: can('productsEdit'), storeId, companyId: companyId || 'default', settings, companyProducts: products });
      if (r.saved) showToast(`${label} updated`, 'success');
    } catch (error) {
      showToast(error instanceof Error && error.message ? error.message : `Failed to update ${label}`, 'error');
    }
  };
  const [progress, setProgress] = useState<{ done: number; total: number } | null>(null);
  const [transfers, setTransfers] = useState<QueuedTransfer[]>(() => readQueuedTransfers());
  const [formImageSrc, setFormImageSrc] = useState<string | null>(null);
  const [barcodePrompt, setBarcodePrompt] = useState<{ name: string; oldCode: string; newCode: string; resolve: (c: 'keep' | 'replace' | 'cancel') => void } | null>(null);
  const [barcodeFor, setBarcodeFor] = useState<{ id: string; rect: DOMRect | null } | null>(null);
  const askBarcode = (name: string, oldCode: string, newCode: string) => new Promise<'keep' | 'replace' | 'cancel'>((resolve) => setBarcodePrompt({ name, oldCode, newCode, resolve }));

  // each store and company keeps its own half-filled form
  const scopeKey = `${storeId}::${companyId || 'default'}`;
  const liveScope = useRef(scopeKey);
  useEffect(() => {
    liveScope.current = scopeKey;
  }, [scopeKey]);
  const assertScope = (opened: string) => () => {
    if (liveScope.current !== opened) throw new Error('Company changed. Reopen the editor in the original company.');
  };
  const [scopes] = useState(() => new Map<string, { form: ProductFormState | null; editing: { id: string; startQty: number } | null }>());
  // the bulk grid's rows outlive its dialog: closing keeps them, and each store and company keeps its own
  const [gridKept] = useState(() => new Map<string, GridRow[]>());
  const [scopeSeen, setScopeSeen] = useState(scopeKey);
  if (scopeSeen !== scopeKey) {
    scopes.set(scopeSeen, { form, editing });
    const back = scopes.get(scopeKey);
    setScopeSeen(scopeKey);
    setForm(back?.form ?? null);
    setEditing(back?.editing ?? null);
    setInline(null);
    setSelected(new Set());
    setDialog(null);
    if (grid) gridKept.set(scopeSeen, grid);
    setGrid(null);
  }
  const fileRef = useRef<HTMLInputElement>(null);

  useEffect(() => {
    window.scrollTo?.(0, 0);
  }, []);

  useEffect(() => {
    const onSettled = (e: Event) => {
      const done = settleQueuedTransfer((e as CustomEvent).detail);
      if (!done) return;
      setTransfers(readQueuedTransfers());
      if (done.status === 'refused') showToast(`Transfer of ${done.qty} ${done.productName} was refused: ${done.message ?? t('productNotices.transferFailed')}`, 'error');
      else showToast(`Queued transfer of ${done.qty} ${done.productName} done`, 'success');
    };
    window.addEventListener('queued-call-settled', onSettled);
    return () => window.removeEventListener('queued-call-settled', onSettled);
  }, [showToast, t]);

  // damaged records shown as products: the Damage tab's rows and its similar-name list
  const damagedShown = useMemo<ProductRecord[]>(() => damaged.map((d) => ({
    id: String(d.id), name: String(d.name ?? ''), category: 'Damaged', subCategory: String(d.reason ?? ''), vendor: String(d.customerName ?? ''),
    buyPrice: Number(d.buyPrice) || 0, sellPrice: Number(d.value) || 0, qty: Number(d.qty) || 1, unit: 'pcs', minStock: 0, type: 'damage',
    dateAdded: String(d.dateAdded ?? ''), originalInvoiceNo: String(d.originalInvoiceNo ?? ''), damagedRecord: true,
  })), [damaged]);
  const listProducts = useMemo<ProductRecord[]>(() => (tab === 'damage' ? damagedShown : products), [tab, products, damagedShown]);
  const groups = useMemo(() => groupProducts(listProducts, tab), [listProducts, tab]);
  const tabProducts = useMemo(() => products.filter((p) => (p.type || 'product') === (tab === 'damage' ? 'product' : tab)), [products, tab]);
  const { rows, listedParents } = useMemo(() => buildProductRows(groups, { type: tab, category, subCategory, search, lowOnly }, expanded), [groups, tab, category, subCategory, search, lowOnly, expanded]);
  const totals = useMemo(() => listTotals(listedParents, groups), [listedParents, groups]);
  const policyCategories = useMemo(() => {
    const policy = getCompanyEffectiveSettings(settings, companyId, (settings ?? {}) as Record<string, unknown>).exchangePolicy as { categories?: Record<string, unknown> } | undefined;
    return Object.keys(policy?.categories ?? {});
  }, [settings, companyId]);
  const chips = useMemo(() => categoryChips(groups, tab === 'damage' ? [] : policyCategories), [groups, tab, policyCategories]);
  const subChips = useMemo(() => subCategoryChips(groups, category), [groups, category]);
  // back to the first page whenever what is listed changes
  const filterKey = `${tab}|${category}|${subCategory}|${search}|${lowOnly}`;
  const shown = page.key === filterKey ? page.n : PAGE;
  // a large catalogue shows its first rows from the name index while the whole list is read
  const firstPage = useFirstProductsPage({ storeId, settings, companyId, type: tab, loaded });
  const early = firstPage !== null && filterKey === `${tab}|All|All||false`;
  const visible = early ? firstPage : rows.slice(0, shown);
  const similar = useMemo(() => (form ? similarProducts(form.name, products, form.type, editing?.id ?? null, tab === 'damage' ? damagedShown : []) : []), [form, editing, products, damagedShown, tab]);
  const forecast = useMemo(() => (view === 'forecast' ? buildStockForecast(products.filter((p) => (p.type || 'product') === tab && !p.parentId), invoices.filter((i) => matchesCompanyScope(i.companyId, companyId, settings, storeId))) : []), [view, products, tab, invoices, companyId, settings, storeId]);
  // a suggested quantity goes to the bulk grid to be checked and saved with its supplier
  const reorderButton = (f: ForecastRow) => (
    <button type="button" className="rounded border px-2 py-0.5 text-xs" aria-label={`${t('products.reorder')} ${f.name}`} onClick={() => {
      setGrid(reorderGridRows(f, f.suggestedOrder));
      showToast(t('products.reorderLoaded', { name: f.name, n: f.suggestedOrder }), 'info');
    }}>{t('products.reorder')}</button>
  );

  // products that leave the list leave the selection
  const selected = useMemo(() => {
    const listed = new Set(rows.map((r) => String(r.product.id)));
    return new Set([...picked].filter((id) => listed.has(id)));
  }, [picked, rows]);

  useEffect(() => {
    let live = true;
    resolveOfflineImageSource(form?.image ?? null).then((s) => live && setFormImageSrc(s));
    return () => { live = false; };
  }, [form?.image]);

  const onScrollEnd = useCallback(() => {
    if (shown < rows.length) setPage({ key: filterKey, n: shown + PAGE });
  }, [shown, rows.length, filterKey]);
  // the wide table shows "Loading more..." for a moment before the next rows; the phone cards follow at once
  const [loadingMore, setLoadingMore] = useState(false);
  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | undefined;
    const onScroll = () => {
      if (timer || window.innerHeight + window.scrollY < document.documentElement.scrollHeight - 200) return;
      if (phone) return onScrollEnd();
      setLoadingMore(true);
      timer = setTimeout(() => {
        timer = undefined;
        setLoadingMore(false);
        onScrollEnd();
      }, 300);
    };
    window.addEventListener('scroll', onScroll, { passive: true });
    return () => {
      window.removeEventListener('scroll', onScroll);
      if (timer) clearTimeout(timer);
    };
  }, [onScrollEnd, phone]);

  const openNew = (barcode = '') => {
    if (!can('productsCreate')) return showToast(t('productNotices.noCreate'), 'error');
    setEditing(null);
    setInline(null);
    setForm({ ...emptyForm(tab), barcode, barcodeSource: 'manual' });
  };
  // phones take the supplier as stored; elsewhere a missing one comes from the product's lots
  const openEdit = (p: ProductRecord, opts: { inline?: boolean } = {}) => {
    if (!can('productsEdit')) return showToast(t('productNotices.noEdit'), 'error');
    setEditing({ id: String(p.id), startQty: Number(p.qty) || 0 });
    setInline(opts.inline ? String(p.id) : null);
    setForm({ ...formFromProduct(p, phone ? String(p.vendor ?? '') : getProductVendor(p)), stockDate: getStockDate(p), tierPrices: tierPricesOf(p, productPrices, multi) });
  };
  const closeForm = () => {
    setForm(null);
    setEditing(null);
    setInline(null);
  };

  const duplicate = (p: ProductRecord) => {
    if (!can('productsCreate')) return showToast(t('productNotices.noCreate'), 'error');
    setEditing(null);
    setInline(null);
    setForm({ ...formFromProduct(p), stockDate: getStockDate(p) });
    showToast(t('productNotices.duplicated'), 'info');
  };

  const onScan = (raw: string) => {
    const code = normalizeBarcode(raw);
    if (!code) return;
    const m = matchProductByCode(products, code);
    if (m.ambiguous.length > 1) return showToast(`More than one product matches "${code}": ${m.ambiguous.slice(0, 3).map((p) => p.name).join(', ')}. Scan again or pick the product.`, 'warning');
    const found = m.product;
    if (!found) {
      openNew(code);
      return showToast(`New barcode ${code} — fill the details and Save to add it to stock`, 'info');
    }
    const parentId = String(found.parentId ?? found.parent_id ?? '');
    if (parentId) {
      setExpanded((s) => new Set(s).add(parentId));
      openEdit(found);
      return showToast(`Found variant: ${found.name}`, 'success');
    }
    // a parent's code asks which variant is meant
    if (products.some((p) => String(p.parentId ?? p.parent_id ?? '') === String(found.id))) return setVariantOpen({ kind: 'stock', parentId: String(found.id) });
    openEdit(found);
    showToast(`Found: ${found.name}`, 'success');
  };

  // every scan ends with an empty scan field, focused again where there is a keyboard
  const runScan = (raw: string) => {
    try {
      onScan(raw);
    } catch (error) {
      console.error('Scan failed', error);
      showToast('Error scanning barcode', 'error');
    } finally {
      if (scanField.current) {
        scanField.current.value = '';
        if (!isMobileDevice()) scanField.current.focus();
      }
    }
  };
  // an open product form keeps what was typed: a scan there goes into its barcode field
  useHardwareScanner(runScan, { enabled: view === 'list' && !grid && !variantOpen && !cameraOpen && !form });
  useEffect(() => onWindowEvent('global-search', (d) => {
    if (typeof d?.searchTerm !== 'string') return;
    setSearch(d.searchTerm);
    if (d.type === 'product') setCategory('All');
  }), []);

  const saveForm = async () => {
    if (!form || saving) return;
    // the questions below wait for an answer; the store or company may change meanwhile
    const scope = scopeKey;
    if (editing ? !can('productsEdit') : !can('productsCreate')) return showToast(editing ? t('productNotices.noEdit') : t('productNotices.noCreate'), 'error');
    if (!form.name.trim() || form.buyPrice === '' || form.sellPrice === '' || !Number.isFinite(Number(form.buyPrice)) || !Number.isFinite(Number(form.sellPrice))) return showToast(t('productNotices.fieldsRequired'), 'error');
    if (!form.vendor.trim()) return showToast(t('productNotices.supplierRequired'), 'error');
    if (gst && (form.gstRate === '' || !(Number(form.gstRate) >= 0))) return showToast(t('productNotices.chooseGst'), 'error');
    // adding stock to a product of the same name: its own code is no clash
    const adding = editing ? null : products.find((p) => !(p.parentId ?? p.parent_id) && normalizeProductNameKey(p.name) === normalizeProductNameKey(form.name));
    const clash = findBarcodeConflict(products, form.barcode, editing?.id ?? (adding ? String(adding.id) : undefined));
    if (clash.exact) return showToast(`Barcode already used on: ${clash.exact.name}`, 'error');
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
    if (codeCheck.errors.length) return showToast(codeCheck.errors[0], 'error');
    const extra = form.extra ?? emptyExtra();
    if (!multi) {
      const tracked = checkTrackedForm({ ...extra, qty: form.qty });
      if (tracked) return showToast(tracked, 'error');
    }
    // one supplier name serves one kind of stock: a service supplier cannot also stock sales items
    const wantedKind = type === 'spare' ? 'service-standard' : 'sales-standard';
    const used = buildSupplierStockKinds(products.filter((p) => String(p.id) !== String(editing?.id ?? '')), companyInvoices, companySuppliers);
    const otherKind = findOtherSupplierKind(form.vendor.trim(), wantedKind, used);
    if (otherKind) return showToast(duplicateSupplierMessage(form.vendor.trim(), otherKind), 'error');
    const companySave = multi && getStockTag(settings, companyId) !== null;
    setSaving(true);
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
      let saved: LocalRow | undefined;
      assertScope(scope)();
      if (!editing) {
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
        saved = (await localDb.products.get(row.id)) ?? (await localDb.products.toArray()).find((p) => normalizeProductNameKey(p.name) === normalizeProductNameKey(form.name));
        if (r.updated) {
          const oldQty = Number(before?.qty) || 0;
          const addedQty = Number(form.qty) || 0;
          showToast(`Updated existing product "${form.name.trim()}" (Stock: ${oldQty} + ${addedQty} = ${r.companySaved !== undefined ? oldQty + addedQty : Number(saved?.qty ?? oldQty + addedQty)})`, 'success');
        } else showToast(t('productNotices.added'), 'success');
        const name = form.name.trim();
        if (r.updated && before) {
          const figures = (p: Partial<ProductRecord> | undefined) => ({ sellPrice: Number(p?.sellPrice) || 0, qty: Number(p?.qty) || 0, buyPrice: Number(p?.buyPrice) || 0 });
          logAction('product_update', { entity: 'product', entityId: String(before.id), entityLabel: name, metadata: productUpdateAudit(name, figures(before), figures(saved as ProductRecord | undefined)) });
        } else {
          logAction('product_create', { entity: 'product', entityId: saved ? String(saved.id) : null, entityLabel: name, metadata: { price: Number(form.sellPrice) || 0, qty: Number(form.qty) || 0 } });
        }
      } else {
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
            if (choice === 'cancel') return;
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
            showToast(`Purchase invoice created for ${fields.vendor} (+${added})`, 'success');
          } catch (error) {
            console.error('Purchase invoice failed', error);
            showToast(`Failed to create purchase invoice for ${fields.vendor}`, 'error');
          }
        }
        showToast(t('productNotices.updated'), 'success');
        const audit = productUpdateAudit(fields.name, { sellPrice: Number(stored.sellPrice) || 0, qty: Number(stored.qty) || 0, buyPrice: Number(stored.buyPrice) || 0 },
          { sellPrice: fields.sellPrice, qty: Number(saved?.qty ?? stored.qty) || 0, buyPrice: fields.buyPrice });
        logAction('product_update', { entity: 'product', entityId: editing.id, entityLabel: fields.name, metadata: audit });
      }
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
      closeForm();
    } catch (error) {
      console.error('Product save failed', error);
      showToast(error instanceof BulkSaveError || error instanceof Error ? error.message : t('productNotices.saveFailed'), 'error');
    } finally {
      setSaving(false);
    }
  };

  // a row's barcode fields, written to the company's own copy in multi-company stores
  const writeCodeFields = async (product: ProductRecord, fields: Partial<ProductRecord>) => {
    if (multi && getStockTag(settings, companyId) !== null) {
      await saveCompanyProductChanges({ storeId, settings, companyId: companyId || 'default', changes: [{ id: String(product.id), patch: fields }] });
      return false;
    }
    const stored = await localDb.products.get(String(product.id));
    if (!stored) throw new Error('Product not found');
    await saveLocalRecord('products', { ...stored, ...fields }, { action: 'UPDATE' });
    return true;
  };

  const barcodeAsking = useRef(false);
  const saveRowBarcode = async (id: string, typed: string, opts: { keepOld?: boolean; source?: BarcodeSource; from?: 'row' | 'popover' }): Promise<boolean> => {
    if (barcodeAsking.current) return false;
    if (!can('productsEdit')) return (showToast(t('productNotices.noEdit'), 'error'), false);
    const product = products.find((p) => String(p.id) === id);
    if (!product) return (showToast(multi ? 'Product is not available in this company.' : 'Product not found', 'error'), false);
    const plan = planBarcodeSave(product, typed, products, { source: opts.source, keepOld: opts.keepOld });
    if (plan.kind === 'error') return (showToast(plan.message, 'error'), false);
    if (plan.kind === 'unchanged') return false;
    if (plan.warning) showToast(plan.warning, 'warning');
    let keepOld = opts.keepOld ?? true;
    if (plan.askKeepOld) {
      barcodeAsking.current = true;
      const choice = await askBarcode(product.name, normalizeBarcode(product.barcode), plan.code).finally(() => (barcodeAsking.current = false));
      if (choice === 'cancel') return false;
      keepOld = choice === 'keep';
    }
    try {
      const fields = applyBarcodeChange(product, plan.code, { keepOld, source: plan.source });
      if (await writeCodeFields(product, fields)) {
        logAction('product_barcode_update', { entity: 'product', entityId: String(product.id), entityLabel: product.name, metadata: { barcode: fields.barcode, previous: product.barcode ?? '', source: fields.barcodeSource, keptOld: keepOld } });
      }
      showToast(t(opts.from === 'row' ? 'products.barcodeUpdated' : 'productNotices.barcodeSaved'), 'success');
      return true;
    } catch (error) {
      console.error('Barcode save failed', error);
      showToast(t('productNotices.barcodeFailed'), 'error');
      return false;
    }
  };

  const removeAlias = async (id: string, code: string) => {
    if (!can('productsEdit')) return showToast(t('productNotices.noEdit'), 'error');
    const product = products.find((p) => String(p.id) === id);
    if (!product) return;
    try {
      await writeCodeFields(product, { barcodeAliases: (Array.isArray(product.barcodeAliases) ? product.barcodeAliases : []).filter((a) => a !== code) });
      showToast(t('productNotices.aliasRemoved'), 'success');
    } catch {
      showToast(t('productNotices.aliasFailed'), 'error');
    }
  };

  // the label printer first; its absence, a browser-print answer or a failure prints the A4 sheet
  const printLabels = async (labels: SheetLabel[], showNames: boolean, jobs: { id: string; name: string; copies: number; barcode?: unknown; sku?: unknown; hsn?: unknown }[]) => {
    setDialog(null);
    if (hasLabelPrinter()) {
      try {
        console.info('Printing labels to Thermal Printer...');
        const r = await printBarcodeLabel({ products: jobs, category: 'sales' });
        if (r.silent) {
          window.alert('Labels sent to printer successfully!');
          return;
        }
      } catch (error) {
        console.error('Barcode print failed:', error);
        window.alert(`${error instanceof Error ? error.message : String(error)}\n\nFalling back to browser print.`);
      }
    }
    setSheet({ labels, showNames });
  };

  const onPickImage = async (file: File) => {
    try {
      const data = await compressImage(file);
      setForm((f) => (f ? { ...f, image: data } : f));
    } catch {
      showToast(t('productNotices.imageFailed'), 'error');
    }
  };

  // a row's picture: the company's own copy in multi-company stores, else the product row
  const saveRowImage = async (p: ProductRecord, image: string | null) => {
    const company = multi && getStockTag(settings, companyId) !== null;
    try {
      if (company && !can('productsEdit')) throw new Error(t('productNotices.permissionDenied'));
      if (isDataImage(image)) showToast(t('productNotices.uploading'), 'info');
      const product = ((await localDb.products.get(String(p.id))) as ProductRecord | undefined) ?? p;
      const r = await saveProductImage({
        client: supabase, product, image, storeId,
        write: company ? (fields) => saveCompanyProductChanges({ storeId, settings, companyId: companyId || 'default', changes: [{ id: String(p.id), patch: fields }] }) : undefined,
      });
      if (r.warning) showToast(r.warning, 'warning');
      else showToast(t(company ? (image ? 'productNotices.imageSavedCompany' : 'productNotices.imageRemovedCompany') : image ? 'productNotices.imageUploaded' : 'productNotices.imageRemoved'), 'success');
    } catch (error) {
      showToast(error instanceof Error && error.message ? error.message : t('productNotices.changesFailed'), 'error');
    } finally {
      setImageFor(null);
    }
  };

  const deleteProducts = (ids: string[]) => {
    if (!can('productsDelete')) return showToast(t('productNotices.noDelete'), 'error');
    props.requestConfirm(ids.length > 1 ? `Delete ${ids.length} Products?` : 'Delete Product?', ids.length > 1 ? 'This action cannot be undone.' : 'This cannot be undone.', async () => {
      try {
        const all = (await localDb.products.toArray()) as ProductRecord[];
        const doomed = new Set(ids);
        for (const p of all) if (doomed.has(String(p.parentId ?? p.parent_id ?? ''))) doomed.add(String(p.id));
        const tag = getStockTag(settings, companyId);
        if (multi && tag !== null) {
          await saveCompanyProductChanges({ storeId, settings, companyId: companyId || 'default', changes: [...doomed].map((id) => ({ id, patch: {}, archived: true })) });
          showToast(ids.length > 1 ? t('productNotices.removedMany') : t('productNotices.removedOne'), 'success');
        } else {
          for (const id of doomed) await deleteLocalRecord('products', id, { storeId });
          const r = await revertPurchaseStockOnProductDelete([...doomed]);
          const m = r.revertedCount;
          if (ids.length > 1) showToast(m ? `${ids.length} products deleted & ${m} purchase invoice${m > 1 ? 's' : ''} reverted` : `${ids.length} products deleted`, 'success');
          else showToast(m ? t('productNotices.deletedReverted') : t('productNotices.deleted'), 'success');
        }
        if (ids.length > 1) logAction('product_bulk_delete', { entity: 'product', metadata: { count: ids.length, ids } });
        else logAction('product_delete', { entity: 'product', entityId: ids[0] });
        setSelected(new Set());
      } catch (error) {
        showToast(error instanceof Error ? error.message : t('productNotices.deleteFailed'), 'error');
      }
    });
  };

  const onImportFile = async (file: File) => {
    if (!can('productsBulkImport')) return showToast(t('productNotices.noImport'), 'error');
    try {
      const rows = importRows(new Uint8Array(await file.arrayBuffer()));
      setStaged(rows);
    } catch (error) {
      showToast(error instanceof ImportError ? error.message : t('productNotices.useTemplate'), 'error');
    }
  };

  const warnUnlinked = (r: BulkSaveResult) => {
    const { messages, more } = unlinkedMessages(r);
    for (const m of messages) showToast(m, 'warning');
    if (more) showToast(t('productNotices.moreUnlinked', { n: more }), 'warning');
  };

  // staged rows, pasted or from a spreadsheet, are checked in the bulk grid before anything is written
  const runImport = (type: 'product' | 'spare') => {
    if (!staged) return;
    const rows = staged;
    setStaged(null);
    setStagedPaste(false);
    setTab(type);
    setGrid([...rows, ...emptyGrid()].slice(0, Math.max(3, rows.length)));
  };

  const onTransfer = async (a: { from: string; to: string; product: string; qty: number }) => {
    if (!a.from || !a.to || !a.product.trim() || !(a.qty > 0)) return showToast(t('productNotices.fillAll'), 'error');
    if (a.from === a.to) return showToast(t('productNotices.sameWarehouse'), 'error');
    const match = products.find((p) => String(p.id) === a.product || p.name === a.product);
    const name = match?.name ?? a.product.trim();
    setSaving(true);
    try {
      const r = (await store.transferStock(name, a.from, a.to, a.qty)) as { queued?: boolean; key?: string } | undefined;
      if (r?.queued) {
        if (r.key) rememberQueuedTransfer({ key: r.key, productName: name, qty: a.qty, from: a.from, to: a.to });
        setTransfers(readQueuedTransfers());
        showToast(t('productNotices.transferQueued'), 'info');
      } else {
        showToast(t('productNotices.transferDone'), 'success');
      }
      setDialog(null);
    } catch (error) {
      showToast(error instanceof Error && error.message ? error.message : t('productNotices.transferFailed'), 'error');
    } finally {
      setSaving(false);
    }
  };

  const places: Place[] = [
    ...store.stores.map((s) => ({ id: String(s.id), name: String(s.name ?? s.id), kind: 'store' as const })),
    ...store.warehouses.map((w) => ({ id: String(w.id), name: w.name, kind: 'warehouse' as const })),
  ];
  const selectedProducts = products.filter((p) => selected.has(String(p.id)));
  const knownNames = useMemo(() => products.filter((p) => !p.parentId && !p.parent_id).map((p) => ({ id: String(p.id), name: p.name })), [products]);
  const savePdf = async () => {
    if (pdfBusy) return;
    setPdfBusy(true);
    try {
      const eff = getCompanyEffectiveSettings(settings, companyId, (settings ?? {}) as Record<string, unknown>);
      const name = String(store.activeStore?.name ?? '');
      await pdfFontsReady();
      const pdf = buildInventoryPdf({
        store: { name, phone: String(eff.phone ?? ''), address: String(eff.address ?? ''), gstin: String(eff.gstin ?? '') },
        products: rows.map((r) => r.product), generatedAt: generatedAtText(new Date()),
        filterLabel: inventoryFilterLabel({ lowOnly, subCategory, category, tab }),
      });
      const file = inventoryPdfFileName(name, getTodayIST());
      await saveFileToDevice(file, pdf, 'application/pdf', { showToast: (m) => showToast(m, 'success') });
      if (!isShell()) showToast(`PDF downloaded: ${file}`, 'success');
    } catch (error) {
      console.error('[Inventory PDF]', error);
      showToast('Could not create the PDF', 'error');
    } finally {
      setPdfBusy(false);
    }
  };
  const onCategoryChanges = async (after: ProductRecord[], message: string) => {
    try {
      const n = await saveCategoryChanges({ storeId, settings, companyId, before: tabProducts, after });
      showToast(n ? message : 'No changes made', n ? 'success' : 'info');
    } catch (error) {
      showToast(error instanceof Error ? error.message : 'Failed to save changes. Please try again.', 'error');
    }
  };
  const restock = async (p: ProductRecord) => {
    if (!storeId) return showToast(t('products.storeNotFound'), 'error');
    const r = await addProductToRestockDraft({ product: p, storeId, user: { name: currentUser?.name as string, id: currentUser?.id as string } });
    showToast(r.success ? `✓ "${p.name}" added to restock purchase draft` : r.alreadyExists ? `"${p.name}" is already in a restock draft` : r.message, r.success ? 'success' : r.alreadyExists ? 'info' : 'error');
  };
  // a row's icons, the same on the table and the phone cards
  const rowActions = (p: ProductRecord, row: { isVariant: boolean; variantCount: number; low: boolean }) => {
    const restockTitle = phone ? t(row.low ? 'products.restockLowPhone' : 'products.restockPhone') : t(row.low ? 'products.restockLow' : 'products.restock');
    return (
      <>
        {can('productsEdit') && <button type="button" className="mr-1 underline" aria-label={`${t('products.edit')} ${p.name}`} onClick={() => openEdit(p)}>{t('products.edit')}</button>}
        {!row.isVariant && can('productsCreate') && <button type="button" className="mr-1" title={t('productEditors.addVariant')} aria-label={`${t('productEditors.addVariant')} ${p.name}`} onClick={() => setVariantOpen({ kind: 'editor', parentId: String(p.id) })}><Icon name="add_circle" /></button>}
        {row.variantCount === 0 && <button type="button" className="mr-1" title={restockTitle} aria-label={`${restockTitle} ${p.name}`} onClick={() => void restock(p)}><Icon name="add_shopping_cart" /></button>}
        {can('productsCreate') && <button type="button" className="mr-1" title={t('products.duplicate')} aria-label={`${t('products.duplicate')} ${p.name}`} onClick={() => duplicate(p)}><Icon name="content_copy" /></button>}
        {can('productsDelete') && <button type="button" className="text-red-600" title={t('products.delete')} aria-label={`${t('products.delete')} ${p.name}`} onClick={() => deleteProducts([String(p.id)])}><Icon name="delete" /></button>}
      </>
    );
  };
  // the row's barcode: typed or scanned in place, and its preview with the popover
  const barcodeCell = (p: ProductRecord) => (
    <span className="inline-flex items-center gap-1">
      <RowBarcodeField product={p} phone={phone} disabled={!can('productsEdit')} onSave={(code) => saveRowBarcode(String(p.id), code, { from: 'row' })} />
      <button type="button" title={t('products.previewBarcode')} aria-label={`${t('products.previewBarcode')} ${p.name}`} onClick={(e) => (e.stopPropagation(), setBarcodeFor({ id: String(p.id), rect: e.currentTarget.getBoundingClientRect() }))}><Icon name="qr_code_2" /></button>
    </span>
  );
  // the form offers the suppliers of the stock it adds: sales or service, never a daily one
  const formKind = form?.type === 'spare' ? 'service' : 'sales';
  const formOpen = !!form;
  const supplierNames = useMemo(() => (formOpen ? offeredSuppliers('standard', formKind, buildSupplierStockKinds(products, companyInvoices, companySuppliers), companySuppliers) : []), [formOpen, formKind, products, companyInvoices, companySuppliers]);
  const btn = 'rounded border border-gray-300 bg-white px-3 py-1 text-sm hover:bg-gray-50';

  if (sheet) return <LabelSheet labels={sheet.labels} showNames={sheet.showNames} onClose={() => setSheet(null)} />;

  return (
    <div data-view="inventory" className="flex flex-col gap-3 p-3">
      <header className="flex flex-wrap items-center justify-between gap-2">
        <div>
          <h1 className="text-xl font-bold">{t('navigation.stockInventory')}</h1>
          <p className="text-sm text-gray-600">{t('products.subtitle')}</p>
        </div>
        <div className="flex gap-2">
          {owner && <button type="button" className={btn} onClick={() => setDialog('transfer')}>{t('products.transfer')}</button>}
          <div role="tablist" aria-label="View" className="flex rounded border">
            <button type="button" role="tab" aria-selected={view === 'list'} className={`px-3 py-1 ${view === 'list' ? 'bg-blue-600 text-white' : ''}`} onClick={() => setView('list')}>{t('products.stockList')}</button>
            <button type="button" role="tab" aria-selected={view === 'forecast'} className={`px-3 py-1 ${view === 'forecast' ? 'bg-blue-600 text-white' : ''}`} onClick={() => setView('forecast')}>{t('products.forecast')}</button>
          </div>
        </div>
      </header>

      <div role="tablist" aria-label="Product type" className="flex gap-2">
        {tabs.map((k) => (
          <button key={k} type="button" role="tab" aria-selected={tab === k} className={`rounded px-3 py-1 ${tab === k ? 'bg-blue-100 font-semibold' : ''}`}
            onClick={() => (setTab(k), setCategory('All'))}>{t(k === 'product' ? 'products.tabProducts' : k === 'spare' ? 'products.tabSpare' : 'products.tabDamage')}</button>
        ))}
      </div>

      {transfers.length > 0 && (
        <section aria-label={t('products.queuedTransfers')} className="rounded border border-amber-300 bg-amber-50 p-2 text-sm">
          <b>{t('products.queuedTransfers')}</b>
          {transfers.map((x) => (
            <div key={x.key} className="flex items-center gap-2">
              <span>{x.qty} × {x.productName}</span>
              <span className={x.status === 'refused' ? 'text-red-700' : x.status === 'done' ? 'text-green-700' : ''}>{t(`products.${x.status}`)}{x.message ? `: ${x.message}` : ''}</span>
              {x.status !== 'queued' && <button type="button" className="text-xs underline" onClick={() => (dismissTransfer(x.key), setTransfers(readQueuedTransfers()))}>{t('products.close')}</button>}
            </div>
          ))}
        </section>
      )}

      {view === 'forecast' ? (
        <section aria-label={t('products.aiTitle')}>
          <h2 className="font-semibold">{t('products.aiTitle')}</h2>
          <p className="text-sm text-gray-600">{t('products.aiHint')}</p>
          {forecast.length === 0 ? <p>{t('products.noForecast')}</p> : phone ? (
            <ul className="mt-2 flex flex-col gap-2">
              {forecast.slice(0, 200).map((f) => (
                <li key={f.id} aria-label={f.name} className="rounded border p-2 text-sm">
                  <div className="flex justify-between font-medium"><span>{f.name}</span><span>{t(f.stockAlert === 'out' ? 'products.cardOut' : f.stockAlert === 'low' ? 'products.cardLow' : 'products.cardOk')}</span></div>
                  <div className="text-gray-600">{t('products.currentStock')}: {Number(f.qty) || 0} · {t('products.daily')}: {f.dailyVelocity.toFixed(2)} · {t('products.daysLeft')}: {f.daysLeft >= 999 ? '∞' : `${f.daysLeft} Days`}</div>
                  <div className="flex items-center justify-between">
                    <span>{t(f.movement === 'fast' ? 'products.cardFast' : f.movement === 'slow' ? 'products.cardSlow' : 'products.cardIdle')}</span>
                    {f.suggestedOrder > 0 ? reorderButton(f) : <span className="text-gray-500">{t('products.noReorder')}</span>}
                  </div>
                </li>
              ))}
            </ul>
          ) : (
            <table className="mt-2 w-full text-sm">
              <thead><tr><th className="text-left">{t('products.name')}</th><th>{t('products.currentStock')}</th><th>{t('products.daily')}</th><th>{t('products.daysLeft')}</th><th>{t('products.alert')}</th><th>{t('products.movement')}</th><th>{t('products.suggested')}</th><th /></tr></thead>
              <tbody>
                {forecast.slice(0, 200).map((f) => (
                  <tr key={f.id} className="border-t">
                    <td>{f.name}</td><td className="text-center">{Number(f.qty) || 0}</td><td className="text-center">{f.dailyVelocity.toFixed(2)}</td>
                    <td className="text-center">{f.daysLeft >= 999 ? '∞' : `${f.daysLeft} Days`}</td>
                    <td className="text-center">{f.stockAlert === 'out' ? '🔴 Out of stock' : f.stockAlert === 'low' ? '🟠 Low stock' : '🟢 OK'}</td>
                    <td className="text-center">{f.movement === 'fast' ? '⚡ Fast moving' : f.movement === 'slow' ? '🐢 Slow moving' : '💤 Not moving'}</td>
                    <td className="text-center">{f.suggestedOrder > 0 ? `+${f.suggestedOrder} ${f.unit || 'pcs'}` : '-'}</td>
                    <td className="text-center">{f.suggestedOrder > 0 && reorderButton(f)}</td>
                  </tr>
                ))}
              </tbody>
            </table>
          )}
        </section>
      ) : (
        <>
          <div className="flex flex-wrap items-center gap-2">
            <input type="search" aria-label={t('products.search')} placeholder={t('products.search')} className="rounded border px-2 py-1" value={search} onChange={(e) => setSearch(e.target.value)} />
            <input ref={scanField} aria-label={t('products.scan')} placeholder={t('products.scan')} data-scan-target="1" className="rounded border px-2 py-1"
              onKeyDown={(e) => { if (e.key === 'Enter' && e.currentTarget.value.trim()) runScan(e.currentTarget.value); }} />
            <button type="button" className={btn} title={t('products.cameraScan')} aria-label={t('products.cameraScan')} onClick={() => setCameraOpen(true)}><Icon name="photo_camera" /></button>
            <label className="flex items-center gap-1 text-sm"><input type="checkbox" checked={lowOnly} onChange={(e) => setLowOnly(e.target.checked)} />{t('products.lowOnly')}</label>
            {tab === 'damage' && damaged.some(needsFix) && (
              <button type="button" className={btn} title="Some existing damaged records have missing name or ₹0 price. Click to auto-fix them."
                onClick={async () => { const n = await fixDamagedRecords(); showToast(n ? `Fixed ${n} damaged record(s) ✅` : t('productNotices.noFixNeeded'), n ? 'success' : 'info'); }}>🔧 Fix Records</button>
            )}
          </div>
          <div className="flex flex-wrap gap-1" aria-label={t('products.category')}>
            {chips.map((c) => <button key={c} type="button" aria-pressed={category === c} className={`rounded-full border px-2 text-sm ${category === c ? 'bg-blue-600 text-white' : ''}`} onClick={() => setCategory(c)}>{c === 'All' ? t('products.all') : c}</button>)}
          </div>
          {subChips.length > 0 && (
            <div className="flex flex-wrap gap-1" role="group" aria-label={t('products.subCategory')}>
              {subChips.map((c) => <button key={`sub-${c}`} type="button" aria-pressed={subCategory === c} className={`rounded-full border px-2 text-xs ${subCategory === c ? 'bg-blue-100 font-semibold' : ''}`} onClick={() => setSubCategory(c)}>{c === 'All' ? t('products.all') : c || t('products.none')}</button>)}
            </div>
          )}
          <div className="flex flex-wrap gap-2" role="toolbar" aria-label={t('navigation.stockManager')}>
            <h2 className="mr-2 font-semibold">{t('navigation.stockManager')}{editing ? ` ${t('products.editing')}` : ''}</h2>
            {owner && <InventoryFeatureCustomize companyName={String(store.activeCompany?.name ?? '')} values={features} busy={featureSaving} onChange={saveFeature} labels={features.serialFieldLabels} onLabel={saveLabel} />}
            {can('productsCreate') && tab !== 'damage' && <button type="button" className={btn} onClick={() => openNew()}>{t('products.addProduct')}</button>}
            {tab !== 'damage' && can('productsCreate') && <ProductBillScan className={btn} products={products} onRows={(rows, n) => { setGrid(rows); showToast(t('productNotices.scanLoaded', { n }), 'success'); }} />}
            {tab !== 'damage' && can('productsCreate') && <button type="button" className={btn} onClick={() => setPasting(true)}>{t('productPaste.button')}</button>}
            {tab !== 'damage' && can('productsEdit') && <button type="button" className={btn} onClick={() => setManagingCategories(true)}>{t('productCategories.manage')}</button>}
            {owner && <button type="button" className={btn} onClick={() => setDialog('transfer')}>{t('products.transferShort')}</button>}
            {owner && can('productsCreate') && <button type="button" className={btn} onClick={() => setDialog('opening')}>{t('products.openingStock')}</button>}
            <button type="button" className={btn} disabled={pdfBusy} onClick={() => void savePdf()}>{pdfBusy ? t('productPaste.generating') : 'PDF'}</button>
            {can('productsView') && <button type="button" className={btn} onClick={() => saveFile(exportWorkbook(products.filter((p) => (p.type || 'product') === tab), tab === 'spare' ? 'spare' : 'product'), `inventory-${tab === 'spare' ? 'spare' : 'product'}-${getTodayIST()}.xlsx`)}>{t('products.exportExcel')}</button>}
            {can('productsBulkImport') && (
              <>
                <button type="button" className={btn} onClick={() => {
                  try {
                    saveFile(templateWorkbook(getTodayIST()), 'stock_import_template.xlsx');
                    showToast(t('productNotices.templateSaved'), 'success');
                  } catch {
                    showToast(t('productNotices.templateFailed'), 'error');
                  }
                }}>{t('products.template')}</button>
                <button type="button" className={btn} onClick={() => fileRef.current?.click()}>{t('products.importExcel')}</button>
                <input ref={fileRef} type="file" hidden aria-label="Choose File to Import" accept=".xlsx,.xls,.csv" onChange={(e) => { const f = e.target.files?.[0]; e.target.value = ''; if (f) void onImportFile(f); }} />
              </>
            )}
            <button type="button" className={btn} onClick={() => (selected.size ? setDialog('labels') : showToast(t('productNotices.selectToPrint'), 'warning'))}>{t('products.printSelected', { n: selected.size })}</button>
            {tab !== 'damage' && <button type="button" className={btn} onClick={() => {
              if (!can('productsEdit')) return showToast(t('productNotices.noEdit'), 'error');
              if (!selected.size) return showToast(t('productNotices.selectToEdit'), 'warning');
              setGrid(selectedProducts.map((p) => ({ ...createBulkStockRow(), id: String(p.id), existingProductId: String(p.id), isBulkEdit: true, name: p.name, category: p.category || 'General', subCategory: String(p.subCategory ?? ''), vendor: String(p.vendor ?? ''), buy: String(p.buyPrice ?? ''), sell: String(p.sellPrice ?? ''), wholesale: String(p.wholesalePrice ?? ''), party: String(p.partyPrice ?? ''), qty: String(Number(p.qty) || 0), unit: p.unit || 'pcs', hsn: String(p.hsn ?? ''), barcode: String(p.barcode ?? ''), min: String(p.minStock ?? 5), gst: String(p.gstRate ?? 0) })));
            }}>Edit ({selected.size})</button>}
            {tab !== 'damage' && can('productsManageStock') && <button type="button" className={btn} onClick={() => { const kept = gridKept.get(scopeKey); setGrid(kept ? (kept.length ? kept : [createBulkStockRow()]) : emptyGrid()); }}>Bulk Add Stock</button>}
            {tab !== 'damage' && can('productsCreate') && pendingLines.length > 0 && <button type="button" className={btn} title={t('productEditors.pendingHint')} onClick={() => openNew()}>{t('productEditors.importFromBillN', { n: pendingLines.length })}</button>}
            {can('productsDelete') && selected.size > 0 && <button type="button" className={btn} onClick={() => deleteProducts([...selected])}>{t('products.deleteSelected', { n: selected.size })}</button>}
          </div>


          <div className="flex items-center gap-2 text-sm">
            <button type="button" className="underline" onClick={() => setSelected((s) => { const next = new Set(s); const all = visible.every((r) => s.has(String(r.product.id))); for (const r of visible) { if (all) next.delete(String(r.product.id)); else next.add(String(r.product.id)); } return next; })}>
              {visible.length > 0 && visible.every((r) => selected.has(String(r.product.id))) ? t('products.deselectVisible') : t('products.selectVisible')}
            </button>
            <span>{t('products.showing', { shown: visible.length, total: early ? '…' : rows.length })}</span>
          </div>

          {phone ? <ProductCards rows={visible} selected={selected} editingId={inline}
            image={(p) => can('productsEdit') && tab !== 'damage' ? <button type="button" aria-label={`${t('productNotices.imageTitle')} ${p.name}`} onClick={(e) => (e.stopPropagation(), setImageFor(p))}><ProductImage product={p} /></button> : <ProductImage product={p} />}
            onToggle={(id, on) => setSelected((s) => { const n = new Set(s); if (on) n.add(id); else n.delete(id); return n; })}
            onOpen={({ product: p, variantCount }) => {
              if (variantCount > 0) return setExpanded((s) => { const n = new Set(s); if (n.has(String(p.id))) n.delete(String(p.id)); else n.add(String(p.id)); return n; });
              if (tab !== 'damage' && inline !== String(p.id)) openEdit(p, { inline: true });
            }}
            editor={() => form && (
              <ProductInlineEditor form={form} setForm={setForm} saving={saving} onSave={() => void saveForm()} onCancel={closeForm} gst={gst} suppliers={supplierNames}
                extraOptions={{ batch: features.batchTrackingEnabled, serial: features.serialTrackingEnabled, bulk: features.bulkUnitsEnabled, labels: features.serialFieldLabels }}
                categories={{ known: knownCategories(tabProducts), subOf: (c) => knownSubCategories(tabProducts, c) }} />
            )}
            actions={(p, row) => tab !== 'damage' && (
              <>
                {rowActions(p, row)}
                {can('productsEdit') && productImageOf(p) && <button type="button" className="text-xs text-red-600" aria-label={`${t('products.removeImage')} ${p.name}`} onClick={() => void saveRowImage(p, null)}>{t('products.removeImage')}</button>}
                <div className="w-full">{barcodeCell(p)}</div>
                {features.serialTrackingEnabled && row.variantCount === 0 && (
                  <div className="w-full">
                    <div className="text-xs font-medium text-gray-600">{t('productEditors.serialDetails')} <span className="font-normal text-gray-400">· {t('productEditors.autoSaves')}</span></div>
                    <SerialFieldCells product={p} labels={features.serialFieldLabels} disabled={!can('productsEdit')} onSave={(f, v) => void saveRowSerial(p, false, f, v)} />
                  </div>
                )}
              </>
            )} /> : (
          <table className="w-full text-sm" aria-label={t('navigation.stockInventory')}>
            <thead>
              <tr className="text-left text-gray-600">
                <th /><th>{t('products.image')}</th><th>{t('products.name')}</th><th>{t('products.hsn')}</th><th>{t('products.category')}</th><th>{t('products.supplier')}</th>
                <th>{t('products.buy')}</th><th>{t('products.sell')}</th><th>{t('products.stock')}</th><th>{t('products.stockDate')}</th>{bulkCols && <><th>{t('productEditors.bulkQ')}</th><th>{t('products.bulkRetail')}</th><th>{t('products.bulkWholesale')}</th><th>{t('productEditors.bulkMin')}</th></>}{features.serialTrackingEnabled && tab !== 'damage' && <th>{t('productEditors.serialDetails')}</th>}{tab !== 'damage' && <th>{t('products.barcode')}</th>}<th>{t('products.actions')}</th>
              </tr>
            </thead>
            <tbody>
              {visible.length === 0 && <tr><td colSpan={17} className="p-4 text-center text-gray-500">{t('products.noProducts')}</td></tr>}
              {visible.map(({ product: p, isVariant, variantCount, low }) => (
                <tr key={p.id} className={`border-t ${low ? 'bg-amber-50' : ''}`} onClick={() => variantCount > 0 && setExpanded((s) => { const n = new Set(s); if (n.has(String(p.id))) n.delete(String(p.id)); else n.add(String(p.id)); return n; })}>
                  <td><input type="checkbox" aria-label={`${t('products.select')} ${p.name}`} checked={selected.has(String(p.id))} onClick={(e) => e.stopPropagation()} onChange={(e) => setSelected((s) => { const n = new Set(s); if (e.target.checked) n.add(String(p.id)); else n.delete(String(p.id)); return n; })} /></td>
                  <td onClick={(e) => e.stopPropagation()}>
                    {can('productsEdit') ? <button type="button" aria-label={`${t('productNotices.imageTitle')} ${p.name}`} onClick={() => setImageFor(p)}><ProductImage product={p} /></button> : <ProductImage product={p} />}
                    {can('productsEdit') && productImageOf(p) && <button type="button" className="block text-[10px] text-red-600" aria-label={`${t('products.removeImage')} ${p.name}`} onClick={() => void saveRowImage(p, null)}>{t('products.removeImage')}</button>}
                  </td>
                  <td>{isVariant ? '↳ ' : ''}{p.name}{formatVariationLabel(p) && <span className="ml-1 text-xs text-gray-600">{formatVariationLabel(p)}</span>}{variantCount > 0 && <span className="ml-1 text-xs text-gray-500">{t('products.variants', { n: variantCount })}</span>}{tab === 'damage' && p.originalInvoiceNo ? <span className="ml-1 text-xs text-gray-500">{t('products.returnedOn', { no: String(p.originalInvoiceNo) })}</span> : null}</td>
                  <td>{p.hsn || p.barcode || ''}</td>
                  <td>{p.category || 'General'}</td>
                  <td>{p.vendor || ''}</td>
                  <td>{formatCurrency(Number(p.buyPrice) || 0)}</td>
                  <td>{formatCurrency(Number(p.sellPrice) || 0)}</td>
                  <td>{Number(p.qty) || 0} {p.unit || 'pcs'}{low ? ' ⚠️' : ''} <span className="sr-only">{stockStatus(p, variantCount)}</span>
                    {bulkCols && p.hasConversion && p.bulkUnit && <span className="block text-xs text-gray-500">1 {p.bulkUnit} = {Number(p.conversionRate) || 1} {p.unit || 'pcs'}</span>}</td>
                  <td>{formatStockDate(getStockDate(p))}</td>
                  {bulkCols && (
                    <>
                      <td className="text-center">{p.hasConversion ? '✓' : '–'}</td>
                      <td>{p.hasConversion ? formatCurrency(Number(p.bulkRetailPrice) || 0) : ''}</td>
                      <td>{p.hasConversion ? formatCurrency(Number(p.bulkWholesalePrice) || 0) : ''}</td>
                      <td>{p.hasConversion ? Number(p.bulkMinStock) || 0 : ''}</td>
                    </>
                  )}
                  {features.serialTrackingEnabled && tab !== 'damage' && <td onClick={(e) => e.stopPropagation()}>{variantCount === 0 && <SerialFieldCells product={p} labels={features.serialFieldLabels} disabled={!can('productsEdit')} onSave={(f, v) => void saveRowSerial(p, variantCount > 0, f, v)} />}</td>}
                  {tab !== 'damage' && <td className="whitespace-nowrap" onClick={(e) => e.stopPropagation()}>{barcodeCell(p)}</td>}
                  <td className="whitespace-nowrap" onClick={(e) => e.stopPropagation()}>
                    {tab !== 'damage' && rowActions(p, { isVariant, variantCount, low })}
                  </td>
                </tr>
              ))}
            </tbody>
          </table>)}
          <div className="text-center text-sm">
            {loadingMore && shown < rows.length && <p role="status">{t('products.loadingMore')}</p>}
            {shown < rows.length ? <button type="button" className={btn} onClick={onScrollEnd}>{phone ? t('products.showMore') : t('products.loadMore', { n: rows.length - shown })}</button> : rows.length > 0 && <span>{phone ? t('products.allItemsLoaded') : t('products.allLoaded')}</span>}
          </div>
          <dl className="grid grid-cols-2 gap-2 rounded bg-gray-50 p-2 text-sm md:grid-cols-4">
            <div><dt>{t('products.totalProducts')}</dt><dd className="font-semibold">{early ? '…' : totals.count}</dd></div>
            <div><dt>{t('products.totalBuy')}</dt><dd className="font-semibold">{early ? '…' : formatCurrency(totals.buyValue)}</dd></div>
            <div><dt>{t('products.totalSell')}</dt><dd className="font-semibold">{early ? '…' : formatCurrency(totals.sellValue)}</dd></div>
            <div><dt>{t('products.totalStock')}</dt><dd className="font-semibold">{early ? '…' : totals.stock}</dd></div>
          </dl>
        </>
      )}

      <VariantDialogs open={variantOpen} onClose={() => setVariantOpen(null)} products={products} storeId={storeId} companyId={companyId || 'default'} settings={settings} gst={gst}
        showToast={showToast} pendingLines={pendingLines} logAction={(a, d) => logAction(a, d as never)} assertScope={assertScope(scopeKey)}
        onEditVariant={(v) => (setVariantOpen(null), openEdit(v))} />
      <BarcodeScannerModal isOpen={cameraOpen} onClose={() => setCameraOpen(false)} onScan={(code) => (setCameraOpen(false), runScan(code))} />
      <BarcodeChangePrompt prompt={barcodePrompt} onChoose={(c) => { barcodePrompt?.resolve(c); setBarcodePrompt(null); }} />
      {/* a card's editor widened past phone size goes on in the dialog */}
      {form && (!inline || !phone) && <ProductFormDialog editing={!!editing} form={form} setForm={setForm} saving={saving} onSave={saveForm} onClose={closeForm} onPickImage={onPickImage} similar={similar} imageSrc={formImageSrc} suppliers={supplierNames} onGenerateBarcode={() => generateEan13Barcode(collectBarcodes(products))} notify={showToast}
        onEditSimilar={(p) => (openEdit(p), showToast(t('products.loadedForEdit', { name: p.name }), 'info'))}
        categories={{ known: knownCategories(tabProducts), subOf: (c) => knownSubCategories(tabProducts, c), onManage: () => setManagingCategories(true) }}
        extraOptions={{ batch: features.batchTrackingEnabled, serial: features.serialTrackingEnabled, bulk: features.bulkUnitsEnabled, labels: features.serialFieldLabels }}
        priceLists={priceLists} pendingLines={pendingLines} onLoadedLine={(l) => showToast(`Loaded "${l.itemName}" (${l.qty} ${l.unit}) from purchase bill`, 'success')}
        onVariantLine={() => showToast(t('productEditors.variantHint'), 'info')} />}
      <SmartPasteModal isOpen={pasting} onClose={() => setPasting(false)} knownProductNames={knownNames}
        onImport={(items) => { setPasting(false); setStaged(pastedItemsToRows(items, products)); setStagedPaste(true); }} />
      <CategoryManager isOpen={managingCategories} onClose={() => setManagingCategories(false)} products={tabProducts} onUpdateProducts={(after, message) => void onCategoryChanges(after, message)} />
      {grid && <BulkProductModal rows={grid} setRows={setGrid} newRow={createBulkStockRow} onReset={() => setGrid(emptyGrid())} saving={saving} onClose={() => (gridKept.set(scopeKey, grid), setGrid(null))}
        existingProducts={products} suppliers={supplierRows.map((s) => String(s.name ?? s.shopName ?? ''))} features={features} showToast={showToast} requestConfirm={props.requestConfirm}
        onVariantStockUpdate={(parentId) => setVariantOpen({ kind: 'stock', parentId })} onSave={async () => {
        setSaving(true);
        try {
          const clash = supplierKindClash(grid, tab === 'spare' ? 'spare' : 'product', { products, invoices, suppliers: (await localDb.suppliers.toArray()).filter((s) => (s.companyId || 'default') === (companyId || 'default')) });
          if (clash) return showToast(clash, 'error');
          const r = await saveBulkRows({ rows: grid, storeId, companyId, settings, type: tab === 'spare' ? 'spare' : 'product', can: { create: can('productsCreate'), edit: can('productsEdit') }, gst,
            onProgress: grid.length > 100 ? (done, total) => setProgress({ done, total }) : undefined });
          showToast(bulkSaveMessage(r), 'success');
          for (const m of supplierBillMessages(r)) showToast(m.text, m.ok ? 'success' : 'error');
          warnUnlinked(r);
          logAction('product_bulk_update', { entity: 'product', metadata: { updated: r.updated, created: r.created } } as never);
          gridKept.delete(scopeKey);
          setGrid(null);
        } catch (error) {
          showToast(error instanceof Error ? error.message : t('productNotices.bulkFailed'), 'error');
        } finally {
          setSaving(false);
          setProgress(null);
        }
      }} />}
      {progress && (
        <div role="progressbar" aria-label="Import progress" aria-valuemin={0} aria-valuemax={progress.total} aria-valuenow={progress.done} className="fixed bottom-4 left-1/2 z-[70] w-80 -translate-x-1/2 rounded bg-blue-50 p-2 text-sm shadow-lg">
          {t('products.importing', { done: progress.done, total: progress.total })}
          <div className="mt-1 h-2 rounded bg-gray-200"><div className="h-2 rounded bg-blue-600" style={{ width: `${progress.total ? (progress.done / progress.total) * 100 : 0}%` }} /></div>
        </div>
      )}
      {dialog === 'opening' && (
        <OpeningStockModal company={{ name: String(store.activeCompany?.name ?? ''), isGSTEnabled: gst }} products={products} busy={saving} onClose={() => setDialog(null)} onSave={async (rows, date) => {
          setSaving(true);
          try {
            const r = await createOpeningStock({ company: { id: companyId, name: String(store.activeCompany?.name ?? ''), isGSTEnabled: gst }, rows, stockDate: date, settings, storeId, logAuditAction: (a, d) => logAction(a, d as never) });
            if (r.ok) { showToast(`Opening stock saved — ${r.invoice.invoiceNo}`, 'success'); setDialog(null); }
            else showToast(r.reason === 'empty_rows' ? t('productNotices.openingEmpty') : t('productNotices.openingFailed'), 'error');
          } catch (error) {
            console.error('[Opening Stock]', error);
            showToast(t('productNotices.openingFailed'), 'error');
          } finally {
            setSaving(false);
          }
        }} />
      )}
      {dialog === 'transfer' && <StockTransferModal places={places} currentStoreId={storeId} products={products} busy={saving} onConfirm={onTransfer} onClose={() => setDialog(null)} />}
      <ConfirmDialog open={!!question} title={question?.title ?? ''} message={question?.message ?? ''} confirmLabel={t('productNotices.confirmSave')}
        onConfirm={() => { question?.answer(true); setQuestion(null); }} onCancel={() => { question?.answer(false); setQuestion(null); }} />
      {imageFor && (
        <Dialog title={t('productNotices.imageTitle')} onClose={() => setImageFor(null)}>
          <p className="mb-3 text-sm text-gray-600">{t('productNotices.imageFor', { name: imageFor.name })}</p>
          <CameraCapture className="rounded bg-blue-600 px-3 py-2 text-sm text-white" title={t('productNotices.imageFor', { name: imageFor.name })} onCapture={async ({ file }) => {
            let data: string;
            try {
              data = await compressImage(file);
            } catch {
              return showToast(t('productNotices.imageFailed'), 'error');
            }
            await saveRowImage(imageFor, data);
          }}>{t('products.addImage')}</CameraCapture>
          {productImageOf(imageFor) && <button type="button" className="mt-3 rounded border border-red-300 px-3 py-1 text-sm text-red-700" onClick={() => void saveRowImage(imageFor, null)}>{t('products.removeImage')}</button>}
        </Dialog>
      )}
      {dialog === 'labels' && <BulkBarcodePrintModal products={selectedProducts} onClose={() => setDialog(null)} onPrint={(labels, showNames, jobs) => void printLabels(labels, showNames, jobs)} />}
      {barcodeFor && products.some((p) => String(p.id) === barcodeFor.id) && (
        <ProductBarcodePopover product={products.find((p) => String(p.id) === barcodeFor.id)!} anchorRect={barcodeFor.rect} allProducts={products}
          onClose={() => setBarcodeFor(null)} onSaveBarcode={saveRowBarcode} onRemoveAlias={(id, code) => void removeAlias(id, code)} />
      )}
      {staged && (
        <Dialog title={stagedPaste ? t('productPaste.title') : t('products.importExcel')} onClose={() => (setStaged(null), setStagedPaste(false))}>
          <p>{staged.length === 1 ? t('products.importReadyOne') : t('products.importReady', { n: staged.length })}</p>
          <p className="text-xs text-gray-500">{t('products.importHint')}</p>
          <div className="mt-3 flex gap-2">
            <button type="button" className={btn} onClick={() => runImport('product')}>{t('products.importSales')} <span className="text-xs text-gray-500">({t('products.importSalesHint')})</span></button>
            <button type="button" className={btn} onClick={() => runImport('spare')}>{t('products.importService')} <span className="text-xs text-gray-500">({t('products.importServiceHint')})</span></button>
            <button type="button" className={btn} onClick={() => (setStaged(null), setStagedPaste(false))}>{t('products.cancel')}</button>
          </div>
        </Dialog>
      )}
    </div>
  );
}
