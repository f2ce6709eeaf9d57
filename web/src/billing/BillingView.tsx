// The billing screen: scan or type items, pick the customer, take the payment, save. The rules
// come from the rule modules beside it; this component holds the screen's state and wires them.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { FrameViewProps } from '../core/views/viewProps';
import { formatCurrency, generateId, getDateInIST, getTodayIST, isMobileDevice, normalizePhone } from '../core/utils';
import { isBrowserOnline } from '../core/env/browserEnv';
import { isDesktopShell, isNativeShell } from '../core/platform';
import { buildSettings } from '../core/env/buildSettings';
import { checkUserPermission } from '../auth/permissions';
import { PermissionButton } from '../auth/PermissionButton';
import { useStoreContext } from '../stores/StoreContext';
import { getCompanyEffectiveSettings, getCompanyTaxSettings, isMultiCompanyStore, matchesCompanyScope, type CompanySettingsSource } from '../stores/companies';
import { localDb } from '../sync/localDb';
import { useLiveQuery } from '../sync/useLiveQuery';
import { deleteLocalRecord, saveLocalRecord } from '../sync/localWrite';
import { useCompanyProducts } from '../products/useCompanyProducts';
import { CodeIndex } from '../products/barcodes';
import { useHardwareScanner, SCAN_TARGET_ATTR } from '../products/useHardwareScanner';
import { BarcodeScannerModal } from '../products/BarcodeScannerModal';
import type { ProductRecord } from '../products/productRecord';
import { applyHsnPriceTier, resolveHsnGstRate, suggestHsnCode } from '../products/hsnSuggestions';
import { useGstinAutofill } from '../customers/gstinLookup';
import { usePincodeLookup } from '../customers/usePincodeLookup';
import { useContactPicker } from '../customers/useContactPicker';
import { cleanMpin, findCustomerByPhone } from '../customers/customerRecord';
import { EMPTY_BUYER, initialInvoiceDetails, type BuyerState, type InvoiceDetailsState } from './invoiceBuild';
import type { InvoiceItem, InvoiceRecord, PaymentSplit, ServiceWorkflow } from '../sales/invoiceRecord';
import { saveBill } from './billSave';
import { markQuoteConverted, saveQuoteOrEstimate as saveQuoteRecord } from './quoteSave';
import { lanSend } from '../customers/ledgerOperations';
import { EstimateFields } from './EstimateFields';
import { InvoiceLocationSelect } from './InvoiceLocationSelect';
import { storeLocation } from './invoiceLocation';
import { useOnlineStatus } from '../core/ui/useMedia';
import { BillingImports } from './BillingImports';
import { EWayBillCard } from './EWayBillCard';
import './billDocTexts';
import { BillPreview, type PreviewData } from './BillPreview';
import { PrintPreviewDialog } from './PrintPreviewDialog';
import { getBillTitle } from './billTitle';
import { buildQuotePdf, quotePdfName } from './quotePdf';
import { pdfFontsReady } from '../printing/pdf/pdfText';
import { saveFileToDevice } from '../core/files/saveFile';
import { checkEwayDetails, ewayForSave } from './ewayDetails';
import { appendImportedItems, type ImportItem } from './importedItems';
import { billingSaveServices, nextNumberFor } from './billingServices';
import { attachInvoiceNumberHooks } from './numberingHooks';
import { nextQuotationNumber } from './numbering';
import { quotationAuditSummary } from './estimateRules';
import { computeBillTotals, classifyReturnBill, getLoyaltySettings } from '../sales/totals';
import { detectSupplyType, gstSplitLabel } from '../sales/supplyType';
import {
  NamePrefixIndex, addProductToCart, customListPrice, productFitsBill, describeReservation, priceForList, getEstimateReservations, nameKey, repriceLines, setLineQty, setLineUnit,
  type BillKind, type Toast,
} from './cartRules';
import { resolveScan } from './scanRules';
import { buildRefundEntry, findTodaysDailyBills, isOpenDailyBill, linesForTotals, loadedBillStillFits, returnOutcome } from './dailyBills';
import { applyReturnMode, checkReturnFromHistory, exchangeOffered, getReturnEligibility, isBillReturnable, type ExchangePolicy } from './returnRules';
import { checkBillingCoupon, type VoucherRecord } from './vouchers';
import { SaveGate, enterSaves, getCustomerTypeMessage, mainButtonRefusal, saveBillRefusal, saveFailureMessage, type BillingMode, type Refusal } from './saveChecks';
import { signRequestMessage, signingPageLink, whatsappChatLink, whatsappNumber } from './payLinks';
import {
  buildServiceWorkflow, collectDropoffRecord, getAcknowledgmentText, getDocumentCategory, isExchangeContext, isSignatureRequired,
  normalizeServiceDropoffSigning,
} from './signOff';
import { cancelSignLink, createSignLink, signLinkStatus } from './signService';
import {
  BuyerBlock, Card, CartLines, DamagedGoodsModal, PaymentBlock, ReasonDialog, ReturnPanel, SignOffBlock, SignPadDialog, TodaysBills,
  type LineHandlers, type SignState,
} from './BillingParts';
import { VariantChooser } from './VariantChooser';
import { GstCustomerTypeSelect } from './GstCustomerTypeSelect';
import { BillingCompanySelect } from './BillingCompanySelect';
import { HsnSearchDialog } from '../products/HsnSearchDialog';
import { FulfillmentStatusSelector } from './FulfillmentStatusSelector';
import { getFulfillmentType, isStatusTrackingEnabled } from './fulfillment';
import { categoryTemplateBlock } from '../templates/templates';
import { customerLoyaltyPoints } from './loyaltyPoints';
import { uploadMedia } from '../sync/media/mediaStorage';
import { supabase } from '../backend/supabaseClient';
import { compressItemImage } from '../core/images';
import { buildSupplierStockKinds, duplicateSupplierMessage, findOtherSupplierKind, offeredSuppliers, shareNewItemChoice, withRememberedChoice, type NewItemChoice } from '../products/supplierStock';
import { findStandingDiscount, readStandingDiscounts, standingDiscountMessage } from './standingDiscount';
import { variantsOf } from './touchpos/posCatalogue';
import { getInventoryBillingFeatures, isBulkPriceList } from '../stores/inventoryFeatures';
import { signLinkFailText, toastText } from './texts';
import { compactSummaryRows } from './summaryRows';

type Obj = Record<string, unknown>;
const EMPTY_SPLIT = { cash: 0, upi: 0, card: 0, credit: 0 };
const METHOD_SPLITS: Record<string, PaymentSplit> = {
  cash: { cash: 100, upi: 0, card: 0 }, upi: { cash: 0, upi: 100, card: 0 }, card: { cash: 0, upi: 0, card: 100 }, credit: { cash: 0, upi: 0, card: 0, credit: 100 },
};
const NO_SIGN: SignState = { signature: null, method: null, skipped: false, link: null };

function blankLine(): InvoiceItem {
  return { id: generateId(), description: '', qty: 1, rate: 0, buyRate: 0, gstRate: '', trueDeductQty: 1 };
}

export default function BillingView(props: FrameViewProps) {
  const { t } = useTranslation();
  const { currentUser, showToast, logAction, isMobile } = props;
  const h = props.handlers as {
    invoiceDetails: InvoiceDetailsState;
    setInvoiceDetails: (u: InvoiceDetailsState | ((d: InvoiceDetailsState) => InvoiceDetailsState)) => void;
    items: InvoiceItem[];
    setItems: (u: InvoiceItem[] | ((l: InvoiceItem[]) => InvoiceItem[])) => void;
    buyer: BuyerState;
    setBuyer: (u: BuyerState | ((b: BuyerState) => BuyerState)) => void;
    billingMode: string;
    setBillingMode: (m: string) => void;
    quotes?: Obj[];
  };
  const details = h.invoiceDetails ?? initialInvoiceDetails();
  const setDetails = h.setInvoiceDetails;
  const items = useMemo(() => (h.items ?? []) as InvoiceItem[], [h.items]);
  const setItems = h.setItems;
  const buyer = (h.buyer ?? EMPTY_BUYER) as BuyerState;
  const setBuyer = h.setBuyer;
  const mode = (h.billingMode === 'quote' || h.billingMode === 'estimate' ? h.billingMode : 'invoice') as BillingMode;

  const store = useStoreContext();
  const storeId = store.activeStore?.id ?? currentUser.storeId ?? '';
  const settings = (store.activeStore?.settings ?? null) as CompanySettingsSource | null;
  const companyId = store.activeCompanyId || 'default';
  const seller = useMemo(() => getCompanyEffectiveSettings(settings, companyId, props.seller ?? {}) as Obj, [settings, companyId, props.seller]);
  const tax = useMemo(() => getCompanyTaxSettings(settings, companyId) ?? { isGSTEnabled: !!seller.isGSTEnabled, gstSlabEnabled: false, showGstCustomerType: false, tdsEnabled: false, gstin: '' }, [settings, companyId, seller]);
  const features = useMemo(() => getInventoryBillingFeatures(settings, companyId), [settings, companyId]);
  const serialTracking = features.serialTrackingEnabled || !!seller.serialTracking;
  const gstOn = !!tax.isGSTEnabled;
  const online = useOnlineStatus();

  // ---- data
  const { products } = useCompanyProducts({ storeId, settings, companyId, user: currentUser });
  const codeIndex = useMemo(() => new CodeIndex(products), [products]);
  const nameIndex = useMemo(() => new NamePrefixIndex(products), [products]);
  const catalogueNames = useMemo(() => new Set(products.map((p) => nameKey(p.name))), [products]);
  const customerRows = useLiveQuery(() => localDb.customers.toArray(), []);
  const invoiceRows = useLiveQuery(() => localDb.invoices.toArray(), []);
  const voucherRows = useLiveQuery(() => localDb.vouchers.toArray(), []);
  const serialRows = useLiveQuery(() => localDb.product_serials.toArray(), []);
  const supplierRows = useLiveQuery(() => localDb.suppliers.toArray(), []);
  const priceRows = useLiveQuery(() => localDb.product_prices.toArray(), []);
  const customPriceOf = useCallback(
    (p: ProductRecord) => customListPrice(p, String(buyer.priceListId ?? ''), { isolated: isMultiCompanyStore(settings) && Number(settings?.companyProductIsolationVersion) === 1, rows: (priceRows ?? []) as never }),
    [buyer.priceListId, settings, priceRows],
  );
  const customers = useMemo(() => customerRows ?? [], [customerRows]);
  const invoices = useMemo(() => (invoiceRows ?? []) as InvoiceRecord[], [invoiceRows]);
  const vouchers = useMemo(() => (voucherRows ?? []) as VoucherRecord[], [voucherRows]);
  const serials = useMemo(() => serialRows ?? [], [serialRows]);
  const reservations = useMemo(() => getEstimateReservations((h.quotes ?? []) as never), [h.quotes]);

  // ---- screen state
  // The daily bill and the return modes live with the shared bill, so they last as long as it
  // does (a redraw of the screen or a visit to another view keeps them) and a reset clears them.
  const dailyMode = details.screenDailyMode === true;
  const loaded = (details.screenLoadedBill ?? null) as InvoiceRecord | null;
  const exchangeMode = details.screenExchangeMode === true;
  const refundMode = details.screenRefundMode === true;
  const setFlag = useCallback((key: string, value: unknown) => setDetails((d) => ({ ...d, [key]: value })), [setDetails]);
  const setDailyMode = useCallback((v: boolean) => setFlag('screenDailyMode', v), [setFlag]);
  const setLoaded = useCallback((v: InvoiceRecord | null) => setFlag('screenLoadedBill', v), [setFlag]);
  const setExchangeMode = useCallback((v: boolean) => setFlag('screenExchangeMode', v), [setFlag]);
  const setRefundMode = useCallback((v: boolean) => setFlag('screenRefundMode', v), [setFlag]);
  const [showTodays, setShowTodays] = useState(false);
  const returnPanel = useRef<HTMLDivElement>(null);
  const [panelFlash, setPanelFlash] = useState(false);
  const [cameraOpen, setCameraOpen] = useState(false);
  // A family with several variants asks which one; a line id means the pick fills that line.
  const [hsnFor, setHsnFor] = useState<string | null>(null);
  const [variantFor, setVariantFor] = useState<{ product: ProductRecord; lineId?: string } | null>(null);
  const closeCamera = useCallback(() => setCameraOpen(false), []);
  const [replacementPending, setReplacementPending] = useState(false);
  const [returning, setReturning] = useState(false);
  const [couponCode, setCouponCode] = useState('');
  const [redeem, setRedeem] = useState(false);
  const [coupon, setCoupon] = useState<VoucherRecord | null>(null);
  const [validation, setValidation] = useState('');
  const [payHighlight, setPayHighlight] = useState(false);
  const [saving, setSaving] = useState(false);
  const [returnDialog, setReturnDialog] = useState<{ line: InvoiceItem; bill: InvoiceRecord; intent: 'exchange' | 'refund' } | null>(null);
  const [sign, setSign] = useState<SignState>(NO_SIGN);
  const [signReason, setSignReason] = useState('');
  const [padOpen, setPadOpen] = useState<{ note: string } | null>(null);
  const [reasonFor, setReasonFor] = useState<{ kind: 'sign' | 'skip'; drawn?: string } | null>(null);
  const [lastSplit, setLastSplit] = useState<PaymentSplit | null>(null);
  const [viewMode, setViewMode] = useState<'edit' | 'preview'>('edit');
  const [printSnapshot, setPrintSnapshot] = useState<PreviewData | null>(null);
  const [printDialog, setPrintDialog] = useState<PreviewData | null>(null);
  const gate = useRef(new SaveGate());
  const holdGate = useRef(false);
  const scanBox = useRef<HTMLInputElement>(null);
  const creatingLink = useRef(false);
  const appliedSignature = useRef<string | null>(null);

  const category = String(details.category || 'sales');
  const billKind: BillKind = category === 'service' ? 'service' : 'sales';
  const priceList = String(buyer.priceListId ?? '');
  const cartLines = useMemo(() => items.filter((l) => String(l.description ?? '').trim() !== '' || Number(l.rate) > 0), [items]);
  const hasReturns = cartLines.some((l) => Number(l.qty) < 0);
  const returnKind = classifyReturnBill(cartLines);
  const isRefund = returnKind === 'refund' || refundMode;

  // ---- totals
  const loyaltyRows = useLiveQuery(() => localDb.customer_loyalty_points.toArray(), []);
  const { points: customerPoints } = useMemo(
    () => customerLoyaltyPoints({ customers: customers as Obj[], rows: (loyaltyRows ?? []) as Obj[], phone: buyer.phone, companyId, settings }),
    [customers, loyaltyRows, buyer.phone, companyId, settings],
  );
  const loyalty = getLoyaltySettings(seller as never);
  const totals = useMemo(
    () => computeBillTotals(loaded ? linesForTotals(cartLines) : cartLines, details as never, tax as never, coupon as never, redeem, customerPoints, loyalty, buyer as never),
    [cartLines, loaded, details, tax, coupon, customerPoints, loyalty, buyer, redeem],
  );
  const total = totals.totalAmount;
  const split = (details.paymentSplit ?? EMPTY_SPLIT) as PaymentSplit;

  // ---- sign-off
  const signing = useMemo(() => normalizeServiceDropoffSigning((seller as Obj).serviceDropoffSigning ?? (settings as Obj | null)?.serviceDropoffSigning), [seller, settings]);
  const docKind = getDocumentCategory({ mode: mode === 'invoice' ? 'invoice' : mode, priceList, category });
  const exchangeContext = isExchangeContext(exchangeMode, cartLines);
  const loadedWorkflow = (details.serviceWorkflow ?? null) as ServiceWorkflow | null;
  const signatureRequired = isSignatureRequired({ exchange: exchangeContext, loaded: loadedWorkflow, settings: signing, kind: docKind });
  const ackText = loadedWorkflow?.acknowledgmentText || getAcknowledgmentText(signing, docKind);
  const checklist = loadedWorkflow?.checklistItems?.length ? loadedWorkflow.checklistItems.map(({ id, label }) => ({ id, label })) : signing.checklistItems;
  const dropoffActive = mode === 'invoice' && docKind === 'service' && checklist.length > 0;
  const conditionLabel = loadedWorkflow?.conditionLabel || signing.conditionLabel;
  const signatureNeeded = signatureRequired && !sign.signature && !sign.skipped;

  // ---- number
  // Bills written on this device (here, by sync or over the LAN) move the next number on.
  const settingsRef = useRef(settings);
  useEffect(() => {
    settingsRef.current = settings;
  }, [settings]);
  useEffect(() => attachInvoiceNumberHooks(localDb, () => settingsRef.current), []);
  const fetchNumber = useCallback(async () => {
    const n = await nextNumberFor(settings, seller)(companyId);
    setDetails((d) => ({ ...d, number: n }));
  }, [settings, seller, companyId, setDetails]);
  useEffect(() => {
    if (mode === 'invoice' && !details.number && !details.id) void fetchNumber();
  }, [mode, details.number, details.id, fetchNumber]);
  const previousNumber = useRef(details.number);
  useEffect(() => {
    if (previousNumber.current !== details.number) {
      previousNumber.current = details.number;
      setCoupon(null);
      setValidation('');
    }
  }, [details.number]);

  // ---- a bill without a location is made at the store itself (also after every reset)
  const storeName = store.activeStore?.name;
  useEffect(() => {
    if (!String(details.location ?? '').trim()) setDetails((d) => (String(d.location ?? '').trim() ? d : { ...d, location: storeLocation(storeName) }));
  }, [details.location, storeName, setDetails]);

  // ---- supply type follows the GSTINs and states while online
  useEffect(() => {
    if (!gstOn || !online) return;
    const detected = detectSupplyType({ buyerGstin: buyer.gstin, sellerGstin: seller.gstin, buyerState: buyer.state, sellerState: seller.state });
    // only when a GSTIN or state changes, so the cashier's own pick stands until then
    if (detected) setDetails((d) => (d.type === detected ? d : { ...d, type: detected }));
  }, [gstOn, online, buyer.gstin, buyer.state, seller.gstin, seller.state, setDetails]);

  const say = useCallback((list: Toast[]) => list.forEach((x) => showToast(toastText(x), x.kind)), [showToast]);

  // ---- adding products
  const addProduct = useCallback(
    (product: ProductRecord, opts: { imei?: string; returnMode?: boolean; returnFields?: Partial<InvoiceItem>; added?: Toast } = {}) => {
      const returnMode = opts.returnMode ?? exchangeMode;
      if (returnMode && !opts.returnFields) {
        const ok = getReturnEligibility({ category: product.category, subCategory: product.subCategory, type: product.type, billCategory: category }, seller.exchangePolicy as ExchangePolicy);
        if (!ok.allowed) {
          if (!checkUserPermission(currentUser, 'posProcessReturns')) return showToast(`Blocked: ${ok.reason}`, 'error');
          showToast(`Permission Override: ${ok.reason}`, 'info');
        }
      }
      const note = describeReservation(reservations.get(product.id));
      const custom = returnMode ? null : customPriceOf(product);
      if (custom?.fromRows) showToast('Applied Custom Pricelist', 'info');
      setItems((cart) => {
        const base = cart.filter((l) => String(l.description ?? '').trim() !== '' || Number(l.rate) > 0);
        const r = addProductToCart(base, product, {
          priceList, billKind, returnMode, imei: opts.imei, serialTracking,
          // the flag lapses once no returned line is left to replace
          replacementPending: replacementPending && base.some((l) => Number(l.qty) < 0),
          reservationNote: note, returnFields: opts.returnFields, customPrice: custom?.price,
        });
        // "added" only when the cart took it: a product out of stock or at its limit was not added.
        queueMicrotask(() => {
          say(r.changed && opts.added ? [...r.toasts, opts.added] : r.toasts);
          if (r.replacementUsed) setReplacementPending(false);
        });
        return r.changed ? r.items : cart;
      });
    },
    [exchangeMode, category, seller, currentUser, showToast, reservations, setItems, priceList, billKind, replacementPending, say, serialTracking, customPriceOf],
  );

  const scanIntoBill = useCallback(
    (code: string) => {
      try {
        const scoped = serials.filter((s) => !isMultiCompanyStore(settings) || String(s.companyId ?? 'default') === companyId);
        const r = resolveScan(code, { products, index: codeIndex, serials: scoped, billKind, serialTracking });
        if (r.kind === 'empty') return;
        if (r.kind === 'refused') showToast(toastText(r.toast), r.toast.kind);
        else if (r.kind === 'serial') addProduct(r.product, { imei: r.imei, added: r.toast }); else if (variantsOf(products, r.product).length > 1) {
          setVariantFor({ product: r.product });
        } else {
          say(r.toasts.slice(0, -1));
          addProduct(r.product, { added: r.toasts.at(-1) });
        }
      } catch (error) {
        console.warn('[BillingView] Scan failed:', error);
        showToast('Scan Error', 'error');
      } finally {
        if (!isMobile) setTimeout(() => scanBox.current?.focus(), 0);
      }
    },
    [serials, settings, companyId, products, codeIndex, billKind, serialTracking, showToast, addProduct, say, isMobile],
  );
  // only while the form is open: a scan during the printed preview would land in a cart about to be cleared
  useHardwareScanner(scanIntoBill, { enabled: !cameraOpen && viewMode === 'edit' });

  // ---- line handlers
  // An empty cart shows one blank line to type into; it joins the cart when it is edited.
  const [placeholder, setPlaceholder] = useState(blankLine);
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
      if (note) showToast(`⚠ ${note}`, 'warning');
    },
    [products, fillLine, reservations, showToast],
  );
  const pickVariant = (v: ProductRecord) => {
    const target = variantFor;
    setVariantFor(null);
    if (target?.lineId) return fillLine(target.lineId, v);
    addProduct(v, { added: { message: `${v.name} added to bill`, key: 'added', vars: { name: String(v.name) }, kind: 'success' } });
  };
  const saveRef = useRef<(opts?: { print?: boolean }) => Promise<void>>(async () => {});
  // A hand-typed item in standard mode becomes a product with its opening stock.
  const supplierList = useMemo(() => (supplierRows ?? []).filter((r) => matchesCompanyScope(r.companyId, companyId, settings)) as Obj[], [supplierRows, companyId, settings]);
  const supplierUse = useMemo(() => buildSupplierStockKinds(products as Obj[], (invoiceRows ?? []) as Obj[], supplierList), [products, invoiceRows, supplierList]);
  // The picture is kept on the line first, so a failed upload still leaves it on the bill.
  const attachLineImage = async (id: string, file: File) => {
    let data: string;
    try {
      data = await compressItemImage(file);
    } catch {
      return showToast('Failed to process image', 'error');
    }
    updateLine(id, (l) => ({ ...l, image: data }));
    if (!storeId) return showToast('Image Attached (Local Only)', 'info');
    showToast('Uploading item image to server...', 'info');
    try {
      const url = await uploadMedia({ client: supabase, storeId, folder: 'items', prefix: `item_img_${id}`, picture: data });
      updateLine(id, (l) => ({ ...l, image: url }));
      showToast('Image Attached & Saved to Server', 'success');
    } catch {
      showToast('Image Attached (Offline Mode)', 'warning');
    }
  };
  const addToStock = async (id: string) => {
    const line = (items.length ? items : [placeholder]).find((l) => l.id === id);
    if (!line) return;
    const name = String(line.description ?? '').trim();
    if (!name) return showToast('Item name required', 'error');
    if (!line.addToStockMode) return showToast('Choose Daily or Standard first', 'warning');
    if (line.addToStockMode === 'daily') return showToast('Daily items stay on the bill. They are not added to stock.', 'info');
    const qty = Math.max(0, Number(line.newStock) || 0);
    const vendor = String(line.vendor ?? '').trim();
    const other = findOtherSupplierKind(vendor, billKind === 'service' ? 'service-standard' : 'sales-standard', supplierUse);
    if (other) return showToast(duplicateSupplierMessage(vendor, other), 'error');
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
      showToast(`Added ${name} to ${billKind === 'service' ? 'Service Spare Parts' : 'Sales Products'} (Standard, Qty: ${qty})`, 'success');
    } catch (error) {
      console.warn('[BillingView] Add to stock failed:', error);
      showToast('Failed to add to stock. Please try again.', 'error');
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
        queueMicrotask(() => showToast(`HSN matched ${r.code} → ${r.rate}% GST${r._priceTier ? ' (slab by price)' : ''}`, 'info'));
        return { ...l, gstRate: r.rate };
      });
    }, 400));
  };
  // Hand-typed items: a description that no catalogue product has.
  const isNewLine = (l: InvoiceItem) => Number(l.qty) > 0 && !l.productId && String(l.description ?? '').trim().length > 0 && !catalogueNames.has(nameKey(l.description));
  const lastNewItemChoice = useRef<NewItemChoice>({});
  const lineHandlers: LineHandlers = {
    onName: (id, text) => {
      // only a product this bill can sell fills the line, as the suggestions offer
      const exact = products.find((p) => nameKey(p.name) === nameKey(text) && !p.parentId && productFitsBill(p, billKind));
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
      if (!line || !String(line.description ?? '').trim()) return showToast('Enter description first', 'warning');
      const entry = suggestHsnCode(line.description, line.category, line.subCategory);
      if (!entry) return showToast('No exact match found. Please enter manually.', 'info');
      const rate = applyHsnPriceTier(entry, entry.code, Number(line.rate))?.rate ?? entry.rate;
      updateLine(id, (l) => ({ ...l, hsn: entry.code, gstRate: rate }));
      showToast(`Auto - Matched: ${entry.code} (${rate}%)`, 'success');
    },
    onRemove: (id) => setItems((list) => list.filter((l) => l.id !== id)),
    onRefundSaved: mode === 'invoice' ? (id) => refundSavedLine(id) : undefined,
    onEnterEmpty: (e) => {
      if (enterSaves(e, mode, items, false)) void saveRef.current({ print: false });
    },
  };

  // ---- paste and photo imports
  const productNames = useMemo(() => products.filter((p) => !p.parentId).map((p) => p.name), [products]);
  const importLines = (list: ImportItem[]) => {
    const r = appendImportedItems(items, list, products, billKind);
    setItems(r.items);
    showToast(`Imported ${r.added} items to bill`, 'success');
  };

  // ---- price list and mode
  useEffect(() => {
    if (!features.bulkUnitsEnabled && isBulkPriceList(priceList)) setBuyer((b) => ({ ...b, priceListId: '' }));
  }, [features.bulkUnitsEnabled, priceList, setBuyer]);
  const setPriceList = (list: string) => {
    setBuyer((b) => ({ ...b, priceListId: list }));
    setItems((l) => repriceLines(l, products, list));
  };
  // Return lines belong to the other company's bill; a new bill takes the new company's number.
  const chooseCompany = (id: string) => {
    store.switchCompany(id);
    setItems((list) => list.filter((l) => !(Number(l.qty) < 0 || l.originalInvoiceId)));
    // A loaded daily bill of the other company is not continued here.
    if (loaded && String(loaded.companyId || 'default') !== id) dropLoaded();
    else if (mode === 'invoice' && !details.id) setDetails((d) => ({ ...d, number: '' }));
  };
  const chooseMode = (m: BillingMode, list = '') => {
    h.setBillingMode(m);
    setPriceList(list);
    if (m === 'invoice') void fetchNumber();
    // A quote shows the number it will be saved under; an estimate takes its number when saved.
    else if (!details.id) setDetails((d) => ({ ...d, number: m === 'quote' ? nextQuotationNumber((h.quotes ?? []) as never, companyId, settings ?? undefined) : '' }));
  };

  // ---- customer
  const applyCustomer = useCallback(
    (c: Obj) => {
      setBuyer((b) => ({
        ...b, name: String(c.name ?? ''), phone: String(c.phone ?? b.phone ?? ''), address: String(c.address ?? ''), street: String(c.street ?? ''),
        city: String(c.city ?? ''), state: String(c.state ?? ''), district: String(c.district ?? ''), pincode: String(c.pincode ?? ''),
        gstin: String(c.gstin ?? ''), email: String(c.email ?? ''), group: String(c.group ?? ''), mPin: String(c.mPin ?? b.mPin ?? ''),
        priceListId: b.priceListId === 'wholesale' ? 'wholesale' : String(c.priceListId ?? ''),
      }));
      setReturning(true);
      if (!dailyMode) {
        setDailyMode(true);
        showToast('Daily Bill Auto-Enabled', 'info');
      }
    },
    [setBuyer, dailyMode, showToast, setDailyMode],
  );
  const applyStandingDiscount = (c: Obj, via: 'phone' | 'mpin') => {
    const d = findStandingDiscount(readStandingDiscounts(localStorage.getItem('customerDiscounts')), c.phone, c.name);
    if (!d) return;
    setDetails((x) => ({ ...x, discountType: d.type, discountValue: d.value }));
    showToast(standingDiscountMessage(d, via), 'success');
  };
  const onPhone = (text: string) => {
    setBuyer((b) => ({ ...b, phone: text }));
    setRedeem(false);
    if (text.length < 3) return setReturning(false);
    const c = findCustomerByPhone(customers, text, companyId, settings);
    if (c) {
      applyCustomer({ ...c, phone: text });
      applyStandingDiscount(c, 'phone');
    }
    else setReturning(false);
    lookupDaily(text, dailyMode || !!c, c && priceList !== 'wholesale' ? String(c.priceListId ?? '') : priceList);
  };
  const onMpin = (text: string) => {
    const pin = cleanMpin(text);
    setBuyer((b) => ({ ...b, mPin: pin }));
    if (pin.length < 3) return setReturning(false);
    const c = customers.find((x) => x.mPin === pin && matchesCompanyScope(x.companyId, companyId, settings)) as Obj | undefined;
    if (!c) return;
    if (buyer.phone && c.phone && normalizePhone(String(buyer.phone)) !== normalizePhone(String(c.phone))) {
      showToast(`M-PIN ${pin} is already used by ${c.name || 'another customer'} (${c.phone})`, 'error');
      return setBuyer((b) => ({ ...b, mPin: '' }));
    }
    applyCustomer(c);
    applyStandingDiscount(c, 'mpin');
    showToast('Customer matched by M-PIN!', 'success');
  };
  const gst = useGstinAutofill({ gstin: buyer.gstin, setBuyer: setBuyer as never, enabled: gstOn, showToast });
  const pin = usePincodeLookup(buyer.pincode, setBuyer as never, showToast);
  const contacts = useContactPicker();

  // ---- daily bills
  const today = getTodayIST();
  const todaysBills = useMemo(
    () => (dailyMode ? invoices.filter((b) => isOpenDailyBill(b, today, companyId, settings)).sort((a, b) => String(b.date).localeCompare(String(a.date))) : []),
    [dailyMode, invoices, today, companyId, settings],
  );
  const loadDailyBill = useCallback(
    (bill: InvoiceRecord) => {
      if (String(bill.companyId || 'default') !== companyId && isMultiCompanyStore(settings)) return console.warn('[BillingView] Daily bill of another company refused');
      setLoaded(bill);
      setReplacementPending(false);
      setDetails((d) => ({
        ...d, id: bill.id, number: bill.invoiceNo, date: String(bill.date ?? '').slice(0, 10), paymentMethod: bill.paymentMethod || 'cash',
        paymentSplit: bill.paymentSplit ?? { cash: 100, upi: 0, card: 0, credit: 0 }, discountType: bill.discountType || 'percentage',
        discountValue: bill.discountValue ?? 0, category: bill.category || 'sales', shippingCharges: bill.shippingCharges ?? 0, additionalCharges: bill.additionalCharges ?? 0,
        // its own supply type, so an inter-state bill keeps its IGST when more is added
        ...(bill.type === 'inter' || bill.type === 'intra' ? { type: bill.type } : {}),
        discount: bill.discount ?? 0, roundOff: bill.roundOff, voucherId: bill.voucherId ?? null,
      }));
      setItems((cart) => {
        const ids = new Set((bill.items ?? []).map((l) => l.id));
        const own = cart.filter((l) => !ids.has(l.id) && !l.fromDailyBill && String(l.description ?? '').trim() !== '');
        const lines = (bill.items ?? []).map((l) => {
          const used = (Number(l.returnedQty) || 0) + (Number(l.exchangedQty) || 0);
          return { ...l, description: l.description || String(l.name ?? ''), qty: Number(l.qty) || 0, rate: Number(l.rate) || 0, fromDailyBill: true, locked: l.locked || (Number(l.qty) > 0 && !l.isExchangeAddition && used >= Number(l.qty)) };
        });
        return [...lines, ...own];
      });
      setBuyer((b) => ({ ...b, name: bill.customerName || b.name, phone: bill.customerPhone || b.phone, priceListId: bill.priceListId || '' }));
      setShowTodays(false);
      showToast(`Daily Bill #${bill.invoiceNo} loaded — continue adding items`, 'info');
      if (exchangeMode) {
        setTimeout(() => returnPanel.current?.scrollIntoView({ behavior: 'smooth', block: 'start' }), 0);
        setPanelFlash(true);
        setTimeout(() => setPanelFlash(false), 2200);
        showToast(`Bill #${bill.invoiceNo} loaded. Pick lines to return in the red panel below (or add new items).`, 'success');
      }
    },
    [companyId, settings, setDetails, setItems, setBuyer, showToast, exchangeMode, setLoaded],
  );
  const dropLoaded = useCallback(() => {
    setLoaded(null);
    setReplacementPending(false);
    setItems((l) => l.filter((x) => !x.fromDailyBill));
    setDetails((d) => ({ ...d, id: null, number: '' }));
  }, [setItems, setDetails, setLoaded]);
  // A phone of 10 digits looks up that customer's bills of today.
  const lookupDaily = (phone: string, dailyOn: boolean, list = priceList) => {
    if (!dailyOn || refundMode || normalizePhone(phone).length < 10 || showTodays) return;
    const args = { phone, companyId, category, priceListId: list, settings };
    if (loaded && loadedBillStillFits(loaded, args)) return;
    let found: InvoiceRecord[] = [];
    try {
      found = findTodaysDailyBills(invoices, { ...args, today });
    } catch (error) {
      console.error('Daily Bill Check Error', error);
    }
    if (loaded) dropLoaded();
    const fresh = found.filter((b) => b.id !== loaded?.id);
    if (fresh.length === 1) loadDailyBill(fresh[0]);
    else if (fresh.length > 1) {
      setShowTodays(true);
      showToast(`Found ${fresh.length} Daily Bill(s) for this number. Please select below.`, 'info');
    } else if (loaded) {
      showToast('No daily bill found for this customer. Starting new.', 'info');
      void fetchNumber();
    }
  };
  const toggleDaily = (on: boolean) => {
    setDailyMode(on);
    if (!on) {
      dropLoaded();
      showToast('Daily Bill Off — New Invoice Started', 'info');
    } else setShowTodays(true);
  };
  const startFresh = () => {
    dropLoaded();
    setExchangeMode(false);
    setReplacementPending(false);
    setItems((l) => l.filter((x) => !x.fromDailyBill && String(x.description ?? '').trim() !== ''));
    setShowTodays(false);
    showToast('Starting a new bill', 'info');
  };

  // ---- returns
  const recentBills = useMemo(() => {
    const n = normalizePhone(buyer.phone);
    if (n.length < 10) return [];
    const list = invoices
      .filter((b) => normalizePhone(String(b.customerPhone ?? '')) === n && isOpenDailyBill({ ...b, date: today }, today, companyId, settings))
      .sort((a, b) => String(b.date).localeCompare(String(a.date)))
      .slice(0, 10)
      .map((b) => (loaded && b.id === loaded.id ? { ...b, items } : b));
    return list;
  }, [buyer.phone, invoices, today, companyId, settings, loaded, items]);
  const canExchange = useMemo(() => {
    const ofKind = (t: unknown) => (billKind === 'service' ? t === 'spare' || t === 'service' : !t || t === 'product');
    function* candidates() {
      for (const l of cartLines) if (String(l.description ?? '').trim()) yield { info: { category: l.category, subCategory: l.subCategory, itemType: l.itemType } };
      for (const b of recentBills) for (const l of b.items ?? []) if (Number(l.qty) > 0) yield { info: { category: l.category, subCategory: l.subCategory, itemType: l.itemType }, saleDate: b.date };
      for (const p of products) if (ofKind(p.type)) yield { info: { category: p.category, subCategory: p.subCategory, type: p.type } };
    }
    return exchangeOffered({ billCategory: category, policy: seller.exchangePolicy as ExchangePolicy, candidates: candidates() });
  }, [billKind, cartLines, recentBills, products, category, seller.exchangePolicy]);
  // The next sale replaces a returned line only while a return is in the cart and the bill is the same.
  const loadedId = loaded?.id ?? null;
  const replacementBill = useRef(loadedId);
  useEffect(() => {
    const billChanged = replacementBill.current !== loadedId;
    replacementBill.current = loadedId;
    if (replacementPending && (billChanged || !cartLines.some((l) => Number(l.qty) < 0))) setReplacementPending(false);
  }, [replacementPending, cartLines, loadedId]);
  // With earlier bills of this buyer on show, returns come from the panel; without, by negative qty.
  const startReturn = () => {
    setExchangeMode(true);
    showToast(recentBills.length ? 'Exchange Mode on — use Return from History below.' : 'Exchange Mode on — use Return from History or negative qty.', 'info');
  };
  if (mode === 'invoice' && !exchangeMode && canExchange) lineHandlers.onStartReturn = startReturn;
  lineHandlers.startReturnLabel = recentBills.length ? t('billing.startReturnExchange') : t('billing.startReturn');
  const eligibility = useCallback(
    (line: InvoiceItem, bill: InvoiceRecord) => {
      const p = products.find((x) => x.id === line.productId);
      return getReturnEligibility({ category: p?.category ?? line.category, subCategory: p?.subCategory ?? line.subCategory, type: p?.type, itemType: line.itemType, billCategory: bill.category }, seller.exchangePolicy as ExchangePolicy, bill.date);
    },
    [products, seller],
  );
  const returnFromHistory = (line: InvoiceItem, bill: InvoiceRecord, intent: 'exchange' | 'refund' = 'exchange') => {
    const check = checkReturnFromHistory({ line, billCompanyId: String(bill.companyId || 'default'), companyId, eligibility: eligibility(line, bill), canOverride: checkUserPermission(currentUser, 'posProcessReturns') });
    if (!check.ok) return showToast(check.message, 'error');
    if (check.override) showToast(check.override, 'info');
    setReturnDialog({ line, bill, intent });
  };
  // A line of the open daily bill, already saved, can be refunded on its own bill.
  const refundSavedLine = (id: string) => {
    const line = items.find((l) => l.id === id);
    const bill = line?.fromDailyBill ? recentBills.find((b) => (b.items ?? []).some((l) => l.id === id)) : undefined;
    const stored = bill ? (invoices.find((b) => b.id === bill.id)?.items ?? []).find((l) => l.id === id) : undefined;
    if (!line || !bill || !stored || Number(stored.qty) <= 0) return showToast('Save this sale before creating a refund.', 'warning');
    returnFromHistory(stored, invoices.find((b) => b.id === bill.id) ?? bill, 'refund');
  };
  const addReturnLine = (condition: 'resale' | 'damaged', reason: string) => {
    const d = returnDialog;
    setReturnDialog(null);
    if (!d) return;
    const catalogue = products.find((p) => p.id === d.line.productId);
    const product: ProductRecord = {
      ...(catalogue ?? {}), id: d.line.productId || generateId(), name: d.line.description, sellPrice: Number(d.line.rate) || 0,
      buyPrice: Number(d.line.buyRate ?? catalogue?.buyPrice ?? 0) || 0, gstRate: (d.line.gstRate === '' ? catalogue?.gstRate : d.line.gstRate) as number, hsn: d.line.hsn,
      exchangeValidity: d.line.exchangeValidity ?? catalogue?.exchangeValidity,
    };
    const returnFields: Partial<InvoiceItem> = {
      originalInvoiceId: d.bill.id, originalInvoiceNo: d.bill.invoiceNo, originalItemId: d.line.id, originalInvoiceDate: d.bill.date,
      returnCondition: condition, damageReason: reason, isDamaged: condition === 'damaged', isTaxInclusive: d.line.isTaxInclusive, ...(d.line.image ? { image: d.line.image } : {}),
      itemType: condition === 'resale' ? String(d.line.category || d.bill.category || 'sales') : undefined,
    };
    if (d.intent === 'refund') {
      // A bill of its own: keeping the open bill's id would save the refund over that bill.
      setDetails((x) => ({
        ...x, id: null, number: '', serviceWorkflow: undefined, date: getTodayIST(), discountValue: 0, shippingCharges: 0, additionalCharges: 0, voucherId: null,
        screenRefundMode: true, screenExchangeMode: false, screenLoadedBill: null,
      }));
      setShowTodays(false);
      setItems([]);
      setCoupon(null);
      setCouponCode('');
      setRedeem(false);
      setReplacementPending(false);
      setSign(NO_SIGN);
      setSignReason('');
      appliedSignature.current = null;
      void fetchNumber();
    }
    addProduct(product, { returnMode: true, returnFields });
    if (d.intent !== 'refund') setReplacementPending(true);
    showToast(condition === 'damaged' ? (d.intent === 'refund' ? 'Damaged return added. Generate the refund bill to finish.' : 'Damaged return added. Add a replacement or generate a refund bill.') : `Return (${d.line.category || 'product'}) added. Stock will be restored on save.`, 'info');
    if (exchangeMode && condition === 'resale') setTimeout(() => showToast("Tip: Turn OFF 'Exchange Mode' to add the new (Purchase) item.", 'warning'), 1000);
  };

  // ---- coupon and payment
  const applyCoupon = () => {
    const r = checkBillingCoupon({ code: couponCode, vouchers, invoices, lines: cartLines, companyId, settings });
    if (!r) return;
    if (!r.ok) return showToast(r.message, 'error');
    setDetails((d) => ({ ...d, discountType: r.voucher.type === 'fixed' ? 'fixed' : 'percentage', discountValue: Number(r.voucher.value), voucherId: r.voucher.id }));
    setCoupon(r.voucher);
    showToast(`Coupon Applied: ${r.voucher.code} `, 'success');
  };
  const chooseMethod = (m: string) => {
    setPayHighlight(false);
    setDetails((d) => ({ ...d, paymentMethod: m, paymentSplit: m === 'split' ? lastSplit ?? { ...EMPTY_SPLIT } : METHOD_SPLITS[m] }));
  };
  const splitBase = Math.max(0, total - (tax.tdsEnabled ? Number(details.tdsReceived) || 0 : 0));
  const onSplitAmount = (m: string, amount: number) => {
    const pct = splitBase > 0 ? Math.min(100, Math.max(0, (amount / splitBase) * 100)) : 0;
    setDetails((d) => {
      const next = { ...(d.paymentSplit ?? EMPTY_SPLIT), [m]: pct } as PaymentSplit;
      setLastSplit(next);
      return { ...d, paymentSplit: next };
    });
  };

  // ---- reset
  const resetBill = useCallback(() => {
    setItems([]);
    setBuyer({ ...EMPTY_BUYER });
    setDetails(initialInvoiceDetails());
    setLoaded(null);
    setShowTodays(false);
    setExchangeMode(false);
    setRefundMode(false);
    setReplacementPending(false);
    setCoupon(null);
    setCouponCode('');
    setRedeem(false);
    setSign(NO_SIGN);
    setSignReason('');
    setPadOpen(null);
    setReasonFor(null);
    setReturning(false);
    setPlaceholder(blankLine());
    appliedSignature.current = null;
  }, [setItems, setBuyer, setDetails, setLoaded, setExchangeMode, setRefundMode]);

  // The header's reset drops an open signature draft with the form; the reset after a save keeps it.
  const resetNewInvoice = () => {
    if (details.id && details.documentStatus === 'draft') {
      void deleteLocalRecord('invoices', details.id, { storeId }).catch((error) => console.warn('[BillingView] Draft delete failed:', error));
    }
    resetBill();
  };

  // ---- sign-off
  const audit = useCallback(
    (action: string, summary: string, method: string, reason: string) =>
      logAction(action, {
        entity: 'invoice', entityId: details.id ?? undefined, entityLabel: details.number || 'new bill', category: 'billing',
        severity: action === 'signature_skipped' ? 'warning' : 'info', companyId,
        metadata: { invoiceNo: details.number, customer: buyer.name, phone: buyer.phone, amount: total, method, reason, locked: true, summary },
      } as never),
    [logAction, details.id, details.number, companyId, buyer.name, buyer.phone, total],
  );
  const label = details.number || 'new bill';
  const sendSignLink = useCallback(async () => {
    if (exchangeContext || !signatureRequired || sign.signature || sign.skipped) return;
    if (!isBrowserOnline()) {
      showToast(t('billing.signMsg.offline'), 'info');
      return setPadOpen({ note: t('billing.signMsg.offline') });
    }
    const number = whatsappNumber(buyer.phone);
    if (!number) {
      showToast(t('billing.signMsg.noPhone'), 'error');
      return setPadOpen({ note: '' });
    }
    const kind = isRefund ? 'refund' : mode === 'estimate' ? 'quote' : 'bill';
    const open = (link: string) => window.open(whatsappChatLink(number, signRequestMessage({ name: buyer.name, kind, total: formatCurrency(total), link })), '_blank', 'noopener');
    if (sign.link) {
      open(sign.link.url);
      return showToast(t('billing.signMsg.reopen'), 'info');
    }
    if (creatingLink.current) return;
    creatingLink.current = true;
    const shareId = generateId();
    const url = signingPageLink(buildSettings.signHost, shareId);
    open(url);
    try {
      const dropoff = collectDropoffRecord({ active: dropoffActive, lines: cartLines, items: checklist, loaded: loadedWorkflow });
      const made = await createSignLink({
        shareId, companyId, channel: 'whatsapp', customerName: String(buyer.name ?? ''), customerPhone: String(buyer.phone ?? ''), amount: total,
        acknowledgmentText: ackText, conditionLabel: docKind === 'service' ? conditionLabel : '',
        conditionText: docKind === 'service' ? dropoff.conditionText : '', checklistItems: dropoff.checklistItems,
      });
      setSign((s) => ({ ...s, link: { shareId: made.shareId, url: made.url, saved: true, expiresAt: made.expiresAt } }));
      showToast(t('billing.signMsg.sent'), 'success');
    } catch (error) {
      console.warn('[Handover] Link creation failed:', error);
      setSign((s) => ({ ...s, link: null }));
      setPadOpen({ note: '' });
      showToast(signLinkFailText(error), 'error');
    } finally {
      creatingLink.current = false;
    }
  }, [exchangeContext, signatureRequired, sign, buyer, showToast, isRefund, mode, total, dropoffActive, cartLines, checklist, loadedWorkflow, companyId, ackText, docKind, conditionLabel, t]);

  // A saved draft opened again brings its signature or skip, so it is not asked for twice.
  const loadedSignKey = loadedWorkflow ? `${details.id ?? ''}:${loadedWorkflow.status}:${loadedWorkflow.signedAt ?? ''}` : '';
  const [signKeySeen, setSignKeySeen] = useState('');
  if (loadedSignKey !== signKeySeen) {
    setSignKeySeen(loadedSignKey);
    const drawn = loadedWorkflow?.signatureDataUrl || loadedWorkflow?.signatureImageUrl || null;
    if (loadedWorkflow?.status === 'signed' && drawn) setSign({ ...NO_SIGN, signature: drawn, method: loadedWorkflow.signMethod === 'link' ? 'link' : 'in_shop' });
    else if (loadedWorkflow?.status === 'skipped') setSign({ ...NO_SIGN, skipped: true });
    if (loadedWorkflow?.signatureReason) setSignReason(loadedWorkflow.signatureReason);
  }

  // Waiting for the customer's phone: ask at once and every 2.5 s.
  useEffect(() => {
    const link = sign.link;
    if (!link?.saved || !signatureRequired || sign.signature || sign.skipped) return;
    let stopped = false;
    const poll = async () => {
      try {
        const s = await signLinkStatus(link.shareId, companyId);
        if (stopped || !s.signed || !s.signatureImageUrl || appliedSignature.current === link.shareId) return;
        appliedSignature.current = link.shareId;
        setSign((x) => ({ ...x, signature: s.signatureImageUrl, method: 'link', skipped: false }));
        audit('signature_phone', `Customer signed on their phone for ${label}`, 'phone_link', '');
        showToast(t(isRefund ? 'billing.signMsg.signedRefund' : 'billing.signMsg.signedBill'), 'success');
        setTimeout(() => void saveRef.current({ print: true }), 150);
      } catch (error) {
        console.warn('[Handover] Waiting for customer signature:', error);
      }
    };
    void poll();
    const timer = setInterval(poll, 2500);
    return () => {
      stopped = true;
      clearInterval(timer);
    };
  }, [sign.link, sign.signature, sign.skipped, signatureRequired, companyId, audit, label, showToast, isRefund, t]);

  const workflowFor = (status: ServiceWorkflow['status'] | null, signOverride?: Partial<SignState>) => {
    const s = { ...sign, ...signOverride };
    return buildServiceWorkflow({
      requested: status, signature: s.signature, method: s.method, reason: signReason, link: s.link ? { shareId: s.link.shareId, expiresAt: s.link.expiresAt } : null,
      loaded: loadedWorkflow, companyId, kind: docKind, signatureRequired, conditionLabel,
      dropoff: collectDropoffRecord({ active: dropoffActive, lines: cartLines, items: checklist, loaded: loadedWorkflow }), acknowledgmentText: ackText,
      buyer: { name: buyer.name, phone: buyer.phone },
    });
  };

  // ---- preview
  const billTitle = getBillTitle({
    mode, category, priceList, gstOn, dailyBillLoaded: !!loaded, dailyMode, hasReturns, hasNewItems: cartLines.some((l) => Number(l.qty) > 0 && !l.fromDailyBill),
    paymentMethod: String(details.paymentMethod ?? ''),
  });
  const livePreview: PreviewData = {
    title: billTitle, number: String(details.number ?? ''), date: String(details.date || getTodayIST()), seller: { ...seller, name: seller.name || store.activeStore?.name || '' }, buyer: buyer as unknown as Obj, lines: cartLines, totals, gstOn,
    supply: String(details.type || 'intra'),
    // with signing set up for this kind of bill, the preview shows where its sign-off stands
    serviceWorkflow: !exchangeContext && docKind && (signatureRequired || dropoffActive || loadedWorkflow)
      ? (workflowFor(sign.signature ? 'signed' : sign.skipped ? 'skipped' : signatureRequired ? 'waiting' : 'not_needed') as unknown as Obj)
      : null,
  };

  // ---- saving
  const services = useMemo(
    () => billingSaveServices({ storeId, companyId, settings, seller, user: { ...currentUser, permissions: currentUser.permissions as Record<string, boolean> }, logAction: (a, d) => logAction(a, d as never) }),
    [storeId, companyId, settings, seller, currentUser, logAction],
  );

  const refuse = (r: Refusal) => {
    if (r.kind === 'validation') {
      setValidation(r.message);
      if (r.toast) showToast(r.toast, 'error');
      if (r.lineId) document.querySelector(`[data-line-id="${r.lineId}"]`)?.scrollIntoView({ block: 'center' });
      if (r.focus === 'name') (document.querySelector('input[aria-label="' + t('billing.customerName') + '"]') as HTMLInputElement | null)?.focus();
    } else if (r.kind === 'toast') {
      showToast(r.message, 'error');
      if (r.highlight === 'payment') {
        setPayHighlight(true);
        document.getElementById('billing-payment')?.scrollIntoView({ block: 'center' });
      }
      if (r.lineId) document.querySelector(`[data-line-id="${r.lineId}"]`)?.scrollIntoView({ block: 'center' });
    }
  };

  const saveInvoicePath = async () => {
    const pay = saveBillRefusal({ items: cartLines, gstOn, slabsOn: !!tax.gstSlabEnabled, catalogueNames, paymentMethod: details.paymentMethod, total, split });
    if (pay) {
      refuse(pay);
      return null;
    }
    const ewayProblem = gstOn ? Object.values(checkEwayDetails(details.ewayDetails, getTodayIST()))[0] : undefined;
    if (ewayProblem) {
      showToast(`E-Way Bill details: ${ewayProblem}`, 'error');
      return null;
    }
    const method = String(details.paymentMethod);
    const splitUsed = method === 'split' ? split : (details.paymentSplit ?? { cash: 100, upi: 0, card: 0, credit: 0 });
    const kind = classifyReturnBill(cartLines);
    const saleCategory = kind ?? (priceList === 'wholesale' || priceList === 'bulk_wholesale' ? 'wholesale' : category);
    let lines = kind ? applyReturnMode(cartLines, kind === 'exchange' ? 'exchange' : 'pure_refund') : cartLines;
    if (!kind && dropoffActive) {
      lines = lines.map((l) => ({ ...l, dropoffChecklist: checklist.map((c) => ({ id: c.id, label: c.label, answer: l.dropoffAnswers?.[c.id] === 'yes' ? 'yes' : 'no' })) }));
    }
    const withWorkflow = !exchangeContext && (signatureRequired || dropoffActive);
    const status = sign.signature ? 'signed' : sign.skipped ? 'skipped' : signatureRequired ? 'waiting' : 'not_needed';
    const result = await saveBill(services, {
      daily: loaded && dailyMode && !refundMode && !signatureNeeded && matchesCompanyScope(loaded.companyId, companyId, settings)
        ? {
          bill: loaded,
          merge: {
            cart: cartLines, discountType: String(details.discountType || 'percentage'), discountValue: details.discountValue, shippingCharges: details.shippingCharges,
            additionalCharges: details.additionalCharges, paymentMethod: method, paymentSplit: splitUsed, gstOn, company: tax as never, tdsEnabled: !!tax.tdsEnabled,
            tdsEntered: details.tdsReceived, buyerGroup: String(buyer.group ?? ''), screenCategory: category, priceListId: priceList,
            wholesaleDoc: priceList === 'wholesale' || priceList === 'bulk_wholesale', isWholesale: priceList === 'wholesale' || priceList === 'bulk_wholesale',
          },
        }
        : null,
      bill: {
        state: { invoiceDetails: { ...details, ewayDetails: gstOn ? ewayForSave(details.ewayDetails) : undefined }, buyer, items: lines },
        totals: { ...totals, totalAmount: total, paymentMode: method, paymentSplit: splitUsed as PaymentSplit },
        category: saleCategory,
        options: {
          overrideBuyer: { ...buyer, name: String(buyer.name ?? '').trim() || 'Walking Customer' },
          overrideItems: lines,
          overrideInvoiceDetails: {
            date: details.date, tdsReceived: tax.tdsEnabled ? Number(details.tdsReceived) || 0 : 0, gstSupplyType: details.type === 'inter' ? 'inter' : 'intra',
            type: details.type === 'inter' ? 'inter' : 'intra', fulfillmentStatus: details.fulfillmentStatus, companyId, documentStatus: 'final',
            ...(withWorkflow ? { serviceWorkflow: workflowFor(status) } : {}),
          },
        },
      },
    });
    if (result?.kind === 'merged') {
      lanSend('invoice_updated', result.record);
      showToast(result.message, result.toastKind);
      resetBill();
      setTimeout(() => void fetchNumber(), 500);
      return null;
    }
    if (!result) return null;
    const saved = result.record;
    lanSend('invoice_saved', saved);
    if (details.quoteRef) {
      const quote = await markQuoteConverted(details.quoteRef, saved).catch((error) => console.warn('Failed to update quote status', error));
      if (quote) logAction('quotation_convert', { entity: 'quotation', entityId: String(quote.id), entityLabel: String(quote.invoiceNo || 'Quotation'), metadata: { quoteNo: quote.invoiceNo, newInvoiceNo: saved.invoiceNo, customer: quote.customerName, total: quote.grandTotal } });
    }
    if (sign.link) void cancelSignLink({ invoiceId: saved.id, companyId, shareId: sign.link.shareId });
    const outcome = returnOutcome(kind, total, method);
    if (outcome) {
      showToast(outcome.message, outcome.kind);
      if (outcome.refund) {
        const entry = buildRefundEntry({ net: total, method, split: splitUsed as PaymentSplit, note: outcome.refund, ref: saved.invoiceNo });
        await saveLocalRecord('invoices', { ...saved, payments: [...(saved.payments ?? []), entry] }, { action: 'UPDATE' });
        if (isBrowserOnline() && storeId) services.triggerInstantSync?.(storeId);
      }
    }
    return { saved, lines };
  };

  // The saved bill on screen, printed where the shop prints automatically, then a fresh bill.
  const showSaved = (saved: InvoiceRecord, lines: InvoiceItem[], print: boolean) => {
    const snapshot: PreviewData = { ...livePreview, number: saved.invoiceNo, lines, buyer: { ...buyer, name: String(buyer.name ?? '').trim() || 'Walking Customer' } as unknown as Obj };
    setPrintSnapshot(snapshot);
    setViewMode('preview');
    // no roll printer prints silently here yet, so the desktop shows the saved bill to print from
    if (print && isDesktopShell() && !isMobileDevice() && seller.autoPrintPC) setPrintDialog(snapshot);
    else if (print && isNativeShell() && (isMobileDevice() ? seller.autoPrintMobile : seller.autoPrintPC)) {
      // printed once the saved bill is drawn in the preview
      setTimeout(() => {
        try {
          window.print();
        } catch (error) {
          console.warn('[BillingView] Print failed:', error);
        }
      }, 50);
    } else if (print) console.info('[BillingView] Automatic printing skipped');
    // The gate stays closed until the form is reset, so a second press cannot save the same cart again.
    holdGate.current = true;
    setTimeout(() => {
      setViewMode('edit');
      setPrintSnapshot(null);
      resetBill();
      void fetchNumber();
      holdGate.current = false;
      gate.current.leave();
      setSaving(false);
    }, 1000);
  };

  const saveQuoteOrEstimate = async () => {
    const result = await saveQuoteRecord({
      mode: mode === 'estimate' ? 'estimate' : 'quote', details: details as Obj, buyer: buyer as Obj, lines: cartLines as unknown as Obj[], totals, total, category,
      split: split as Partial<PaymentSplit>, dailyMode, user: currentUser, storeId, companyId, settings,
    });
    if ('refusal' in result) return showToast(result.refusal, 'error');
    if (result.warning) showToast(result.warning, 'warning');
    if (mode === 'estimate') {
      const r = result.record;
      try {
        logAction(details.id ? 'estimate_update' : 'estimate_create', {
          entity: 'estimate', entityId: String(r.id), entityLabel: String(r.invoiceNo),
          metadata: { docType: r.docType, customer: r.customerName, total: r.grandTotal, paymentStatus: r.paymentStatus, advancePaid: r.advancePaid, balanceDue: r.balanceDue, stockDeducted: r.stockDeducted, readyBy: r.readyBy },
        });
      } catch (error) {
        console.warn('[Estimate] audit log failed:', error);
      }
    }
    if (mode === 'quote') {
      const r = result.record;
      try {
        logAction(details.id ? 'quotation_update' : 'quotation_create', {
          entity: 'quotation', entityId: String(r.id), entityLabel: String(r.invoiceNo),
          metadata: { number: r.invoiceNo, customer: r.customerName, total: r.grandTotal, itemsCount: cartLines.length, summary: quotationAuditSummary(!!details.id, r.invoiceNo, r.customerName, r.grandTotal) },
        });
      } catch (error) {
        console.warn('[Quote] audit log failed:', error);
      }
    }
    showToast(result.message, 'success');
    if (mode === 'quote') {
      try {
        await pdfFontsReady();
        await saveFileToDevice(quotePdfName(result.record.invoiceNo), buildQuotePdf(result.record, { ...seller, name: seller.name || store.activeStore?.name || '' }), 'application/pdf', { showToast: (m, k) => showToast(m, k as never) });
      } catch (error) {
        console.warn('[BillingView] Quote PDF failed:', error);
        showToast('Failed to generate PDF. Please try again.', 'error');
      }
    }
    resetBill();
  };

  const saveAndPrint = async ({ print = true }: { print?: boolean } = {}) => {
    try {
      const refusal = mainButtonRefusal({
        mode, service: category === 'service', items: cartLines.length ? cartLines : items, customerTypeMessage: getCustomerTypeMessage(buyer, tax as never),
        signatureNeeded, saving: gate.current.running, shippingCharges: details.shippingCharges, buyer, paymentMethod: details.paymentMethod, total, split,
      });
      if (refusal?.kind === 'sendSignLink') return void sendSignLink();
      if (refusal?.kind === 'busy') return console.log('[BillingView] Save already in progress, ignoring click');
      if (refusal) return refuse(refusal);
      if (!gate.current.tryEnter()) return console.log('[BillingView] Save already in progress, ignoring click');
      setValidation('');
      setSaving(true);
      const started = performance.now();
      try {
        let done: { saved: InvoiceRecord; lines: InvoiceItem[] } | null = null;
        try {
          if (mode === 'invoice') done = await saveInvoicePath();
          else await saveQuoteOrEstimate();
        } catch (error) {
          console.error('[BillingView] Save failed:', error);
          const message = saveFailureMessage(mode, error);
          if (message) showToast(message, 'error');
          return;
        }
        if (done) showSaved(done.saved, done.lines, print);
      } finally {
        console.log(`[BillingView] Save operation completed in ${Math.round(performance.now() - started)}ms`);
        if (!holdGate.current) {
          gate.current.leave();
          setSaving(false);
        }
      }
    } catch (error) {
      // The save's own failures have their messages above; this is anything else on the way.
      console.error('[BillingView] Print wrapper error:', error);
      showToast('An error occurred. Please try again.', 'error');
    }
  };
  useEffect(() => {
    saveRef.current = saveAndPrint;
  });

  // ---- drawing
  const canSales = checkUserPermission(currentUser, 'invoicesCreate');
  const canService = checkUserPermission(currentUser, 'serviceInvoicesCreate');
  // Someone allowed only one kind of bill makes only that kind.
  const forcedCategory = canService && !canSales && category !== 'service' ? 'service' : canSales && !canService && category === 'service' ? 'sales' : null;
  useEffect(() => {
    if (forcedCategory) setDetails((d) => ({ ...d, category: forcedCategory }));
  }, [forcedCategory, setDetails]);
  // phones have room for shorter words
  const title = isMobile
    ? mode === 'quote' ? t('billing.phoneQuote') : mode === 'estimate' ? t('billing.phoneEstimate') : t('billing.phoneInvoice')
    : mode === 'quote' ? t('billing.newQuote') : mode === 'estimate' ? t('billing.newEstimate') : t('billing.newInvoice');
  const saveLabel = isMobile
    ? mode === 'quote' ? t('billing.phoneSaveQuote') : mode === 'estimate' ? t('billing.saveEstimate') : t('billing.phoneSave')
    : mode === 'quote' ? t('billing.saveQuote') : mode === 'estimate' ? t('billing.saveEstimate') : t('billing.saveAndPrint');
  const mainLabel = signatureNeeded ? t('billing.sendSignLink') : mode === 'invoice' && isRefund ? t('billing.generateRefund') : saveLabel;
  const shownItems = items.length ? items : [placeholder];
  const listButton = (label: string, active: boolean, onClick: () => void) => (
    <button type="button" aria-pressed={active} onClick={onClick} className={`rounded-lg border px-3 py-1 text-sm font-semibold ${active ? 'border-indigo-600 bg-indigo-600 text-white' : 'border-gray-300 bg-white'}`}>{label}</button>
  );
  // The print template's first custom field, and the job status when the company tracks it.
  const fieldTitle = String(categoryTemplateBlock(seller.templateSettings as Obj | undefined, category).customFieldTitle1 ?? '').trim();
  const tracking = isStatusTrackingEnabled(seller as never);
  const statusFamily = getFulfillmentType({ category, billingMode: mode === 'estimate' ? 'estimate' : '' });
  const padRecord = collectDropoffRecord({ active: dropoffActive, lines: cartLines, items: checklist, loaded: loadedWorkflow });
  // A bill opened for editing carries its full time stamp; the date field shows its India date.
  const rawDate = String(details.date || today);
  const shownDate = /^\d{4}-\d{2}-\d{2}$/.test(rawDate) ? rawDate : getDateInIST(rawDate) || today;
  const heading = [String(seller.name || store.activeStore?.name || ''), String(buyer.name || 'Customer'), formatCurrency(total)].filter(Boolean).join(' · ');

  if (viewMode === 'preview') {
    return (
      <div className="mx-auto max-w-7xl space-y-3 p-3" data-view="billing">
        <div className="flex items-center justify-between print:hidden">
          <h1 className="text-xl font-bold">{t('billdoc.preview')}</h1>
          {!printSnapshot && <button type="button" className="rounded-lg border px-3 py-1 text-sm" onClick={() => setViewMode('edit')}>{t('billdoc.edit')}</button>}
        </div>
        <BillPreview data={printSnapshot ?? livePreview} />
        <PrintPreviewDialog data={printDialog} onClose={() => setPrintDialog(null)} />
      </div>
    );
  }

  return (
    <div className="mx-auto max-w-7xl space-y-3 p-3" data-view="billing">
      <header className="flex flex-wrap items-center justify-between gap-2">
        <h1 className="text-xl font-bold">{title}</h1>
        <div className="flex items-center gap-2">
          {(canSales || canService) && (
            <div className="flex gap-1" role="group" aria-label={`${t('billing.sales')} / ${t('billing.service')}`}>
              {canSales && listButton(t('billing.sales'), category !== 'service', () => setDetails((d) => ({ ...d, category: 'sales' })))}
              {canService && listButton(t('billing.service'), category === 'service', () => setDetails((d) => ({ ...d, category: 'service' })))}
            </div>
          )}
          <button type="button" className="rounded-lg border px-3 py-1 text-sm" onClick={() => setViewMode('preview')}>{t('billdoc.previewButton')}</button>
          <button type="button" className="rounded-lg border px-3 py-1 text-sm" onClick={resetNewInvoice}>{isMobile ? t('billing.phoneReset') : t('billing.reset')}</button>
        </div>
      </header>
      {!canSales && !canService && <p className="rounded bg-amber-100 p-2 text-sm text-amber-900">{t('billing.noPermission')}</p>}
      <div className="flex flex-wrap gap-1" role="group" aria-label={t('billing.billingMode')}>
        {listButton(t('billing.retail'), mode === 'invoice' && !priceList, () => chooseMode('invoice', ''))}
        {listButton(t('billing.wholesale'), mode === 'invoice' && priceList === 'wholesale', () => chooseMode('invoice', mode === 'invoice' && priceList === 'wholesale' ? '' : 'wholesale'))}
        {listButton(t('billing.party'), mode === 'invoice' && priceList === 'party', () => chooseMode('invoice', mode === 'invoice' && priceList === 'party' ? '' : 'party'))}
        {features.bulkUnitsEnabled && listButton(t('billing.bulkRetail'), mode === 'invoice' && priceList === 'bulk_retail', () => chooseMode('invoice', 'bulk_retail'))}
        {features.bulkUnitsEnabled && listButton(t('billing.bulkWholesale'), mode === 'invoice' && priceList === 'bulk_wholesale', () => chooseMode('invoice', 'bulk_wholesale'))}
        {listButton(t('billing.quote'), mode === 'quote', () => chooseMode('quote'))}
        {listButton(t('billing.estimate'), mode === 'estimate', () => chooseMode('estimate'))}
      </div>
      <BillingCompanySelect settings={settings} companyId={companyId} onChange={chooseCompany} />

      <div className="grid gap-3 lg:grid-cols-[3fr_2fr]">
        <div className="space-y-3">
          <Card>
            <div className="flex flex-wrap items-end gap-3 text-sm">
              <span>{t('billing.invoiceNo')}: <strong data-testid="invoice-number">{details.number ? `#${details.number}` : t('billing.autoGenerate')}</strong></span>
              <label>
                {t('billing.invoiceDate')}{' '}
                <input type="date" className="rounded border px-2 py-1" aria-label={t('billing.invoiceDate')} value={shownDate} onChange={(e) => setDetails((d) => ({ ...d, date: e.target.value }))} />
              </label>
              <InvoiceLocationSelect storeName={store.activeStore?.name} warehouses={store.warehouses} value={String(details.location ?? '')} onChange={(location) => setDetails((d) => ({ ...d, location }))} />
              {mode !== 'quote' && (
                <label className="flex items-center gap-1">
                  <input type="checkbox" checked={dailyMode} onChange={(e) => toggleDaily(e.target.checked)} />
                  {t('billing.dailyBill')}
                </label>
              )}
              {mode === 'estimate' && <span className="text-xs text-gray-600" data-testid="estimate-stock-note">{dailyMode ? t('billdoc.reserveStock') : t('billdoc.deductsNow')}</span>}
              {mode === 'invoice' && (canExchange || exchangeMode) && (
                <label className="flex items-center gap-1">
                  <input type="checkbox" checked={exchangeMode} onChange={(e) => setExchangeMode(e.target.checked)} />
                  {exchangeMode ? `${t('billing.exchangeOn')} (${t('billing.returnsDeducted')})` : t('billing.exchangeMode')}
                </label>
              )}
            </div>
            <form
              className="mt-2"
              onSubmit={(e) => {
                e.preventDefault();
                const v = scanBox.current?.value ?? '';
                if (scanBox.current) scanBox.current.value = '';
                scanIntoBill(v);
              }}
            >
              <div className="flex gap-2">
                <input ref={scanBox} {...{ [SCAN_TARGET_ATTR]: '1' }} className="w-full rounded-lg border-2 border-indigo-300 px-3 py-2" aria-label={t('billing.scanLabel')} placeholder={t('billing.scanPlaceholder')} autoFocus={!isMobile} />
                <button type="button" className="whitespace-nowrap rounded-lg border px-3 text-sm" onClick={() => setCameraOpen(true)}>{t('billing.cameraScan')}</button>
                <BillingImports onAddLines={importLines} knownProductNames={productNames} />
              </div>
            </form>
            <BarcodeScannerModal isOpen={cameraOpen} onClose={closeCamera} onScan={scanIntoBill} />
          </Card>

          {dailyMode && showTodays && (
            <TodaysBills bills={todaysBills} phone={String(buyer.phone ?? '')} onLoad={loadDailyBill} onFresh={startFresh} returnable={exchangeMode ? (b) => isBillReturnable(b, eligibility) : undefined} />
          )}

          <Card title={t('billing.items')}>
            <CartLines markEmpty={!!validation} suppliersFor={(m) => offeredSuppliers(m, billKind === 'service' ? 'service' : 'sales', supplierUse, supplierList)} serialLabels={serialTracking ? features.serialFieldLabels : null} items={shownItems} products={products} index={nameIndex} kind={billKind} gstOn={gstOn} h={lineHandlers} supplyLabel={(r) => gstSplitLabel(r, details.type)} isNewItem={isNewLine} />
            <button type="button" className="mt-2 text-sm text-indigo-700" onClick={() => setItems((l) => [...l, blankLine()])}>{t('billing.addLine')}</button>
            {dropoffActive && (
              <div className="mt-2 space-y-2">
                {cartLines.map((l) => (
                  <div key={l.id} className="rounded border p-2 text-sm" aria-label={`${t('billing.itemsReceived')} ${l.description}`}>
                    <p className="font-semibold">{t('billing.itemsReceived')} · {l.description}</p>
                    {checklist.map((c) => (
                      <div key={c.id} className="flex items-center gap-2">
                        <span className="flex-1">{c.label}</span>
                        {(['yes', 'no'] as const).map((a) => (
                          <button key={a} type="button" aria-pressed={(l.dropoffAnswers?.[c.id] ?? 'no') === a} className={`rounded border px-2 ${(l.dropoffAnswers?.[c.id] ?? 'no') === a ? 'bg-indigo-600 text-white' : ''}`} onClick={() => updateLine(l.id, (x) => ({ ...x, dropoffAnswers: { ...(x.dropoffAnswers ?? {}), [c.id]: a } }))}>
                            {t(`billing.${a}`)}
                          </button>
                        ))}
                      </div>
                    ))}
                    <textarea className="mt-1 w-full rounded border p-1" maxLength={1200} aria-label={conditionLabel} placeholder={conditionLabel} value={String(l.dropoffCondition ?? '')} onChange={(e) => updateLine(l.id, (x) => ({ ...x, dropoffCondition: e.target.value }))} />
                  </div>
                ))}
              </div>
            )}
          </Card>

          {exchangeMode && (
            <div ref={returnPanel}>
              <ReturnPanel bills={recentBills} eligibility={eligibility} onReturn={(l, b) => returnFromHistory(l, b)} highlight={panelFlash} />
            </div>
          )}
        </div>

        <div className="space-y-3">
          <BuyerBlock
            markEmpty={!!validation}
            buyer={buyer as Record<string, string>}
            onPhone={onPhone}
            onMpin={onMpin}
            onField={(f, v) => setBuyer((b) => ({ ...b, [f]: v }))}
            returning={returning}
            gstOn={gstOn}
            gstStatus={gst.gstinLookupStatus}
            gstReg={gst.gstinRegStatus}
            pinHint={pin.hint}
            localities={pin.localities}
            onPickLocality={pin.pickLocality}
            supply={String(details.type || 'intra')}
            onSupply={(v) => setDetails((d) => ({ ...d, type: v }))}
            online={online}
            contact={contacts.isSupported ? () => void contacts.pickContact().then((c) => c && (onPhone(c.phone), setBuyer((b) => ({ ...b, name: c.name || b.name })))) : undefined}
          />
          <GstCustomerTypeSelect
            value={String(buyer.gstCustomerChoice ?? '')}
            gstin={String(buyer.gstin ?? '')}
            gstOn={gstOn}
            showChoice={!!tax.showGstCustomerType}
            onChange={(v) => setBuyer((b) => ({ ...b, gstCustomerChoice: v }))}
          />
          <Card title={t('billing.discount')}>
            <div className="flex flex-wrap items-end gap-2 text-sm">
              <label>
                {t('billing.coupon')}
                <input className="ml-1 rounded border px-2 py-1" aria-label={t('billing.coupon')} value={couponCode} onChange={(e) => setCouponCode(e.target.value.toUpperCase())} />
              </label>
              <button type="button" className="rounded border px-2 py-1" onClick={applyCoupon}>{t('billing.apply')}</button>
              {coupon && <span className="text-emerald-700">{t('billing.applied', { code: coupon.code })}</span>}
            </div>
            <div className="mt-2 grid grid-cols-3 gap-2 text-sm">
              <label>
                {t('billing.discount')} ({details.discountType === 'fixed' ? '₹' : '%'})
                <input className="w-full rounded border px-2 py-1" aria-label={t('billing.discount')} type="number" min={0} max={details.discountType === 'fixed' ? undefined : 100} value={String(details.discountValue ?? 0)} onChange={(e) => setDetails((d) => ({ ...d, discountValue: Number(e.target.value) || 0 }))} />
                <button type="button" className="text-xs text-indigo-700" onClick={() => setDetails((d) => ({ ...d, discountType: d.discountType === 'fixed' ? 'percentage' : 'fixed' }))}>{details.discountType === 'fixed' ? '%' : t('billing.fixed')}</button>
                {details.discountType !== 'fixed' && Number(details.discountValue) > 0 && (
                  <span className="block text-xs text-gray-500" data-testid="discount-hint">{t('billing.discountHint', { amount: formatCurrency(((totals.taxableAmount + totals.totalTax) * Number(details.discountValue)) / 100) })}</span>
                )}
              </label>
              <label>
                {t('billing.shipping')}
                <input className="w-full rounded border px-2 py-1" aria-label={t('billing.shipping')} type="number" min={0} value={String(details.shippingCharges ?? 0)} onChange={(e) => setDetails((d) => ({ ...d, shippingCharges: Math.max(0, Number(e.target.value) || 0) }))} />
              </label>
              <label>
                {t('billing.extra')}
                <input className="w-full rounded border px-2 py-1" aria-label={t('billing.extra')} type="number" min={0} value={String(details.additionalCharges ?? 0)} onChange={(e) => setDetails((d) => ({ ...d, additionalCharges: Math.max(0, Number(e.target.value) || 0) }))} />
              </label>
            </div>
          </Card>
          {gstOn && mode === 'invoice' && <EWayBillCard value={details.ewayDetails} onChange={(eway) => setDetails((d) => ({ ...d, ewayDetails: eway as InvoiceDetailsState['ewayDetails'] }))} />}
          {(fieldTitle || tracking) && (
            <Card>
              <div className="flex flex-wrap items-end gap-3 text-sm">
                {fieldTitle && (
                  <label className="flex-1">
                    {fieldTitle}
                    <input className="w-full rounded border px-2 py-1" aria-label={fieldTitle} value={String(details.customField1 ?? '')} onChange={(e) => setDetails((d) => ({ ...d, customField1: e.target.value }))} />
                  </label>
                )}
                {tracking && <FulfillmentStatusSelector type={statusFamily} document={{ category, fulfillmentStatus: details.fulfillmentStatus }} onChange={(v) => setDetails((d) => ({ ...d, fulfillmentStatus: v }))} />}
              </div>
            </Card>
          )}
          {mode !== 'invoice' && (
            <Card title={mode === 'quote' ? t('billing.quote') : t('billing.estimate')}>
              <EstimateFields mode={mode} details={details as Obj} setDetails={setDetails as never} />
            </Card>
          )}
          {loyalty.enabled && customerPoints > 0 && (
            <Card title={t('billing.loyalty')}>
              <p className="text-sm">
                <strong>{t('billing.pts', { n: customerPoints })}</strong>{t('billing.worth', { amount: formatCurrency(customerPoints * loyalty.rupeesPerPoint) })}
                {redeem && totals.pointsRedeemed > 0 && <span className="ml-2 text-emerald-700">{t('billing.pointsApplied', { amount: formatCurrency(totals.pointsRedeemed) })}</span>}
              </p>
              {customerPoints < Math.max(loyalty.minRedeemPoints, 1) ? (
                <p className="text-xs text-gray-500">{t('billing.needsPoints', { n: loyalty.minRedeemPoints })}</p>
              ) : (
                <button type="button" aria-pressed={redeem} className="mt-1 rounded border px-3 py-1 text-sm" onClick={() => setRedeem((r) => !r)}>{redeem ? t('billing.cancel') : t('billing.redeem')}</button>
              )}
            </Card>
          )}
          {tax.tdsEnabled && mode === 'invoice' && (category === 'sales' || category === 'service') && (
            <Card>
              <label className="block text-sm">
                {t('billing.tds')}
                <input
                  className="w-full rounded border px-2 py-1"
                  aria-label={t('billing.tds')}
                  type="number"
                  min={0}
                  step={0.01}
                  value={String(details.tdsReceived ?? 0)}
                  onChange={(e) => setDetails((d) => ({ ...d, tdsReceived: Math.min(Math.max(0, Number(e.target.value) || 0), Math.max(0, total)) }))}
                />
              </label>
              <p className="text-xs text-gray-500">{t('billing.tdsNote', { total: formatCurrency(total), cash: formatCurrency(total - (Number(details.tdsReceived) || 0)) })}</p>
            </Card>
          )}
          <PaymentBlock
            method={String(details.paymentMethod ?? '')}
            onMethod={chooseMethod}
            split={split as unknown as Record<string, number>}
            base={splitBase}
            onSplitAmount={onSplitAmount}
            highlight={payHighlight}
            totals={totals}
            hasReturns={hasReturns}
            exchange={returnKind === 'exchange'}
            upi={{ id: String(seller.upiId ?? ''), name: String(seller.upiName || seller.name || '') }}
            mode={mode}
            gstOn={gstOn}
            discount={{ type: details.discountType, value: details.discountValue }}
            received={Number(loaded?.receivedAmount ?? details.receivedAmount) || 0}
          />
          {signatureRequired && (mode === 'invoice' || mode === 'estimate') && (
            <SignOffBlock state={sign} ack={ackText} refund={isRefund} onSign={() => setPadOpen({ note: '' })} onSkip={() => setReasonFor({ kind: 'skip' })} />
          )}
          <Card title={t('billing.summary')}>
            {validation && <p role="alert" className="mb-2 rounded bg-red-50 p-2 text-sm text-red-700">{validation}</p>}
            <dl className="mb-2 grid grid-cols-[1fr_auto] gap-x-3 text-sm">
              {compactSummaryRows(totals, gstOn, t).filter((r) => !r.total).map((r) => (
                <div key={r.id} className="contents"><dt className="text-gray-600">{r.label}</dt><dd className="text-right">{r.minus ? '- ' : ''}{formatCurrency(r.value)}</dd></div>
              ))}
            </dl>
            <div className="flex items-center justify-between">
              <span className="text-lg font-bold"><span className="mr-2 text-sm font-semibold text-gray-600">{t('billing.grandTotal')}</span><span data-testid="summary-total">{formatCurrency(total)}</span></span>
              <PermissionButton user={currentUser} permission={mode === 'estimate' ? ['quotesCreate', 'quotesEdit'] : ['invoicesCreate', 'serviceInvoicesCreate']} disabled={saving} onClick={() => void saveAndPrint()} className="rounded-lg bg-emerald-600 px-5 py-2 font-semibold text-white disabled:opacity-60">
                {saving ? t('billing.saving') : mainLabel}
              </PermissionButton>
            </div>
          </Card>
        </div>
      </div>

      <HsnSearchDialog open={!!hsnFor} onClose={() => setHsnFor(null)} onPick={(e) => {
        const id = hsnFor!;
        setHsnFor(null);
        updateLine(id, (l) => ({ ...l, hsn: e.code, gstRate: applyHsnPriceTier(e, e.code, Number(l.rate))?.rate ?? e.rate }));
      }} />
      <VariantChooser variants={variantFor ? variantsOf(products, variantFor.product) : null} priceOf={(v) => customPriceOf(v)?.price ?? priceForList(v, priceList)} onPick={pickVariant} onClose={() => setVariantFor(null)} />
      <PrintPreviewDialog data={printDialog} onClose={() => setPrintDialog(null)} />
      <DamagedGoodsModal isOpen={!!returnDialog} productName={returnDialog ? String(returnDialog.line.description || returnDialog.line.name || '') : ''} onClose={() => setReturnDialog(null)} onSelect={addReturnLine} />
      <SignPadDialog
        open={!!padOpen && !reasonFor}
        heading={heading}
        note={padOpen?.note ?? ''}
        dropoff={padRecord.checklistItems}
        condition={{ label: conditionLabel, text: padRecord.conditionText }}
        ack={ackText}
        onEmpty={() => showToast(t('billing.drawFirst'), 'warning')}
        skippable={!sign.signature && !sign.skipped}
        onClose={() => setPadOpen(null)}
        onDrawn={(d) => setReasonFor({ kind: 'sign', drawn: d })}
        onSkip={() => setReasonFor({ kind: 'skip' })}
      />
      <ReasonDialog
        open={!!reasonFor}
        title={reasonFor?.kind === 'skip' ? t('billing.reasonSkip') : t('billing.reasonSign')}
        hint={t('billing.reasonHint')}
        confirmLabel={reasonFor?.kind === 'skip' ? t('billing.reasonSkipSave') : t('billing.reasonContinue')}
        onCancel={() => setReasonFor(null)}
        onConfirm={(reason) => {
          const r = reasonFor;
          setReasonFor(null);
          setPadOpen(null);
          setSignReason(reason);
          if (r?.kind === 'skip') {
            audit('signature_skipped', `Skipped customer signature on ${label}. Reason: ${reason}`, 'skipped', reason);
            setSign((s) => ({ ...s, signature: null, method: null, skipped: true }));
            showToast(t(isRefund ? 'billing.signMsg.skippedRefund' : 'billing.signMsg.skippedBill'), 'info');
          } else if (r?.drawn) {
            audit('signature_in_shop', `Customer signed on this phone for ${label}. Reason: ${reason}`, 'in_shop', reason);
            setSign((s) => ({ ...s, signature: r.drawn!, method: 'in_shop', skipped: false }));
            showToast(t(isRefund ? 'billing.signMsg.signedRefund' : 'billing.signMsg.signedBill'), 'success');
            setTimeout(() => void saveRef.current({ print: true }), 150);
          }
        }}
      />
    </div>
  );
}
