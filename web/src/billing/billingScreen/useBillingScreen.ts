// The billing screen's state, shared by its panels: the bill itself (kept by the frame, so a visit
// to another view keeps it), what the screen reads, the screen's own state and the totals, with
// the actions of the hooks beside it. The rules come from the rule modules of billing/.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { FrameViewProps } from '../../core/views/viewProps';
import { formatCurrency, getTodayIST } from '../../core/utils';
import { checkUserPermission } from '../../auth/permissions';
import { deleteLocalRecord } from '../../sync/localWrite';
import { localDb } from '../../sync/localDb';
import { useHardwareScanner } from '../../products/useHardwareScanner';
import type { ProductRecord } from '../../products/productRecord';
import { isBulkPriceList } from '../../stores/inventoryFeatures';
import type { InvoiceItem, InvoiceRecord, PaymentSplit } from '../../sales/invoiceRecord';
import { computeBillTotals, classifyReturnBill, getLoyaltySettings } from '../../sales/totals';
import { detectSupplyType } from '../../sales/supplyType';
import { categoryTemplateBlock } from '../../templates/templates';
import { EMPTY_BUYER, initialInvoiceDetails, type BuyerState, type InvoiceDetailsState } from '../invoiceBuild';
import { storeLocation } from '../invoiceLocation';
import { getBillTitle } from '../billTitle';
import { nextQuotationNumber } from '../numbering';
import { linesForTotals } from '../dailyBills';
import { repriceLines, type BillKind, type Toast } from '../cartRules';
import type { BillingMode } from '../saveChecks';
import { collectDropoffRecord } from '../signOff';
import { getFulfillmentType, isStatusTrackingEnabled } from '../fulfillment';
import type { VoucherRecord } from '../vouchers';
import type { PreviewData } from '../BillPreview';
import { toastText } from '../texts';
import { EMPTY_SPLIT } from './billDefaults';
import { useBillData } from './useBillData';
import { useBillNumber } from './useBillNumber';
import { useAddProductToBill } from './addProductToBill';
import { useScanIntoBill } from './scanIntoBill';
import { useBillCart } from './useBillCart';
import { useDailyBills } from './useDailyBills';
import { useBillCustomer } from './useBillCustomer';
import { useBillSignOff } from './useBillSignOff';
import { useBillReturns, type ReturnDialogState } from './useBillReturns';
import { useBillPayment } from './useBillPayment';
import { useBillSaving } from './useBillSaving';
import type { LineHandlers } from './lineHandlers';
import { mainButtonLabel, screenTitle, shownBillDate } from './screenLabels';

type Obj = Record<string, unknown>;
type Update<T> = (u: T | ((v: T) => T)) => void;

/** The bill the frame keeps for the billing screen, handed over in `handlers`. */
interface SharedBill {
  invoiceDetails: InvoiceDetailsState;
  setInvoiceDetails: Update<InvoiceDetailsState>;
  items: InvoiceItem[];
  setItems: Update<InvoiceItem[]>;
  buyer: BuyerState;
  setBuyer: Update<BuyerState>;
  billingMode: string;
  setBillingMode: (m: string) => void;
  quotes?: Obj[];
}

export function useBillingScreen(props: FrameViewProps) {
  const { t } = useTranslation();
  const { currentUser, showToast, logAction, isMobile } = props;
  const h = props.handlers as unknown as SharedBill;
  const details = h.invoiceDetails ?? initialInvoiceDetails();
  const setDetails = h.setInvoiceDetails;
  const items = useMemo(() => (h.items ?? []) as InvoiceItem[], [h.items]);
  const setItems = h.setItems;
  const buyer = (h.buyer ?? EMPTY_BUYER) as BuyerState;
  const setBuyer = h.setBuyer;
  const mode = (h.billingMode === 'quote' || h.billingMode === 'estimate' ? h.billingMode : 'invoice') as BillingMode;
  const modeNow = useRef(h.billingMode);
  useEffect(() => {
    modeNow.current = h.billingMode;
  }, [h.billingMode]);

  // a hand-typed item (no catalogue product) names its supplier once its stock mode is chosen: only then are they read
  const wantSuppliers = items.some((l) => !l.productId && !l.fromDailyBill && !!l.addToStockMode);
  const data = useBillData({ currentUser, sellerProp: props.seller, priceListId: buyer.priceListId, phone: buyer.phone, quotes: h.quotes, wantSuppliers });
  const { store, storeId, settings, companyId, seller, tax, features, gstOn, online, products, customerPoints } = data;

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
  const returnPanelRef = useRef<HTMLDivElement>(null);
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
  const [returnDialog, setReturnDialog] = useState<ReturnDialogState | null>(null);
  const [viewMode, setViewMode] = useState<'edit' | 'preview'>('edit');
  const [printSnapshot, setPrintSnapshot] = useState<PreviewData | null>(null);
  const [printDialog, setPrintDialog] = useState<PreviewData | null>(null);
  const scanBoxRef = useRef<HTMLInputElement>(null);
  const saveRef = useRef<(opts?: { print?: boolean }) => Promise<void>>(async () => {});

  const category = String(details.category || 'sales');
  const billKind: BillKind = category === 'service' ? 'service' : 'sales';
  const priceList = String(buyer.priceListId ?? '');
  const cartLines = useMemo(() => items.filter((l) => String(l.description ?? '').trim() !== '' || Number(l.rate) > 0), [items]);
  const hasReturns = cartLines.some((l) => Number(l.qty) < 0);
  const returnKind = classifyReturnBill(cartLines);
  const isRefund = returnKind === 'refund' || refundMode;

  // ---- totals
  const loyalty = getLoyaltySettings(seller as never);
  const totals = useMemo(
    () => computeBillTotals(loaded ? linesForTotals(cartLines) : cartLines, details as never, tax as never, coupon as never, redeem, customerPoints, loyalty, buyer as never),
    [cartLines, loaded, details, tax, coupon, customerPoints, loyalty, buyer, redeem],
  );
  const total = totals.totalAmount;
  const split = (details.paymentSplit ?? EMPTY_SPLIT) as PaymentSplit;

  const signOff = useBillSignOff({ t, mode, priceList, category, exchangeMode, cartLines, details, buyer, seller, settings, companyId, total, isRefund, showToast, logAction, saveRef });
  const fetchNumber = useBillNumber({ mode, details, setDetails, settings, seller, companyId, setCoupon, setValidation });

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
  const addProductToBill = useAddProductToBill({ data, exchangeMode, category, billKind, priceList, currentUser, showToast, say, setItems, replacementPending, setReplacementPending });
  const [scansPending, setScansPending] = useState(0);
  const countScans = useCallback((delta: number) => setScansPending((n) => Math.max(0, n + delta)), []);
  const scanIntoBill = useScanIntoBill({ data, billKind, addProductToBill, setVariantFor, showToast, say, isMobile, scanBoxRef, onPending: countScans });
  // only while the form is open: a scan during the printed preview would land in a cart about to be cleared
  useHardwareScanner(scanIntoBill, { enabled: !cameraOpen && viewMode === 'edit' });
  const cart = useBillCart({ data, items, setItems, mode, category, billKind, priceList, gstOn, variantFor, setVariantFor, setHsnFor, addProductToBill, showToast, saveRef });

  // ---- price list and mode
  useEffect(() => {
    if (!features.bulkUnitsEnabled && isBulkPriceList(priceList)) setBuyer((b) => ({ ...b, priceListId: '' }));
  }, [features.bulkUnitsEnabled, priceList, setBuyer]);
  const setPriceList = (list: string) => {
    setBuyer((b) => ({ ...b, priceListId: list }));
    setItems((l) => repriceLines(l, products, list));
  };

  const daily = useDailyBills({
    data, dailyMode, setDailyMode, loaded, setLoaded, exchangeMode, setExchangeMode, refundMode, category, priceList, showTodays, setShowTodays,
    setReplacementPending, setDetails, setItems, setBuyer, returnPanelRef, setPanelFlash, fetchNumber, showToast,
  });
  // Return lines belong to the other company's bill; a new bill takes the new company's number.
  const chooseCompany = (id: string) => {
    store.switchCompany(id);
    setItems((list) => list.filter((l) => !(Number(l.qty) < 0 || l.originalInvoiceId)));
    // A loaded daily bill of the other company is not continued here.
    if (loaded && String(loaded.companyId || 'default') !== id) daily.dropLoaded();
    else if (mode === 'invoice' && !details.id) setDetails((d) => ({ ...d, number: '' }));
  };
  const chooseMode = (m: BillingMode, list = '') => {
    h.setBillingMode(m);
    modeNow.current = m;
    setPriceList(list);
    if (m === 'invoice') void fetchNumber();
    // A quote shows the number it will be saved under; an estimate takes its number when saved.
    else if (details.id) return;
    else if (m === 'quote') {
      // the quotations are read for their numbers only when a quote is started
      void localDb.quotations.toArray().then((rows) => {
        if (modeNow.current === 'quote') setDetails((d) => (d.id ? d : { ...d, number: nextQuotationNumber(rows as never, companyId, settings ?? undefined) }));
      });
    } else setDetails((d) => ({ ...d, number: '' }));
  };

  const customer = useBillCustomer({ data, buyer, setBuyer, setDetails, dailyMode, setDailyMode, priceList, setReturning, setRedeem, lookupDaily: daily.lookupDaily, showToast });

  const returns = useBillReturns({
    data, buyerPhone: buyer.phone, today: daily.today, items, cartLines, loaded, category, billKind, exchangeMode, setExchangeMode, replacementPending, setReplacementPending,
    returnDialog, setReturnDialog, currentUser, addProductToBill, clearForRefund: signOff.clearSign, setDetails, setItems, setShowTodays, setCoupon, setCouponCode, setRedeem,
    fetchNumber, showToast,
  });
  const lineHandlers: LineHandlers = {
    ...cart.lineHandlers,
    onRefundSaved: mode === 'invoice' ? (id) => returns.refundSavedLine(id) : undefined,
    ...(mode === 'invoice' && !exchangeMode && returns.canExchange ? { onStartReturn: returns.startReturn } : {}),
    startReturnLabel: returns.recentBills.length ? t('billing.startReturnExchange') : t('billing.startReturn'),
  };

  const payment = useBillPayment({ data, cartLines, details, setDetails, total, couponCode, setCoupon, setPayHighlight, showToast });

  // ---- reset
  const { renewPlaceholder } = cart;
  const { resetSign } = signOff;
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
    resetSign();
    setReturning(false);
    renewPlaceholder();
  }, [setItems, setBuyer, setDetails, setLoaded, setExchangeMode, setRefundMode, resetSign, renewPlaceholder]);

  // The header's reset drops an open signature draft with the form; the reset after a save keeps it.
  const resetNewInvoice = () => {
    if (details.id && details.documentStatus === 'draft') {
      void deleteLocalRecord('invoices', details.id, { storeId }).catch((error) => console.warn('[BillingView] Draft delete failed:', error));
    }
    resetBill();
  };

  // ---- preview
  const { exchangeContext, docKind, signatureRequired, dropoffActive, loadedWorkflow, sign, workflowFor } = signOff;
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
  const { saving, saveAndPrint, printerSetup } = useBillSaving({
    t, data, currentUser, logAction, showToast, mode, details, buyer, items, cartLines, category, priceList, dailyMode, loaded, refundMode, totals, total, split,
    signOff, livePreview, validation, setValidation, setPayHighlight, setViewMode, setPrintSnapshot, setPrintDialog, resetBill, fetchNumber, saveRef, scansPending,
  });

  // ---- drawing
  const canSales = checkUserPermission(currentUser, 'invoicesCreate');
  const canService = checkUserPermission(currentUser, 'serviceInvoicesCreate');
  // Someone allowed only one kind of bill makes only that kind.
  const forcedCategory = canService && !canSales && category !== 'service' ? 'service' : canSales && !canService && category === 'service' ? 'sales' : null;
  useEffect(() => {
    if (forcedCategory) setDetails((d) => ({ ...d, category: forcedCategory }));
  }, [forcedCategory, setDetails]);
  // The print template's first custom field, and the job status when the company tracks it.
  const fieldTitle = String(categoryTemplateBlock(seller.templateSettings as Obj | undefined, category).customFieldTitle1 ?? '').trim();

  return {
    t, isMobile, currentUser, showToast,
    data, details, setDetails, items, setItems, buyer, setBuyer, mode,
    dailyMode, loaded, exchangeMode, setExchangeMode, isRefund, category, billKind, priceList, cartLines, hasReturns, returnKind,
    showTodays, returnPanelRef, panelFlash, cameraOpen, setCameraOpen, closeCamera, hsnFor, setHsnFor, variantFor, setVariantFor,
    returning, couponCode, setCouponCode, redeem, setRedeem, coupon, validation, payHighlight, returnDialog, setReturnDialog,
    viewMode, setViewMode, printSnapshot, printDialog, setPrintDialog, scanBoxRef,
    loyalty, totals, total, split, signOff, addProductToBill, scanIntoBill, cart, lineHandlers, daily, customer, returns, payment,
    chooseCompany, chooseMode, resetNewInvoice, livePreview, saving, saveAndPrint, printerSetup, fetchNumber,
    canSales, canService, fieldTitle, tracking: isStatusTrackingEnabled(seller as never), statusFamily: getFulfillmentType({ category, billingMode: mode === 'estimate' ? 'estimate' : '' }),
    title: screenTitle(t, isMobile, mode),
    mainLabel: mainButtonLabel(t, { isMobile, mode, signatureNeeded: signOff.signatureNeeded, isRefund }),
    padRecord: collectDropoffRecord({ active: dropoffActive, lines: cartLines, items: signOff.checklist, loaded: loadedWorkflow }),
    shownDate: shownBillDate(details.date, daily.today),
    heading: [String(seller.name || store.activeStore?.name || ''), String(buyer.name || 'Customer'), formatCurrency(total)].filter(Boolean).join(' · '),
  };
}

export type BillingScreen = ReturnType<typeof useBillingScreen>;
