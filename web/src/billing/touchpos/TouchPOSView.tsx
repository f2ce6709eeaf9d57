// The touch point-of-sale screen: category rail, product tiles, a cart (a drawer on phones), hold
// and recall, daily bills, checkout through the billing save path. Rules live in the modules
// beside it and in the billing screen's rule modules; this component holds state and wires them.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { FrameViewProps } from '../../core/views/viewProps';
import { formatCurrency, getTodayIST, isMobileDevice, normalizePhone } from '../../core/utils';
import { safeLocalStorage, isBrowserOnline } from '../../core/env/browserEnv';
import { Icon } from '../../core/ui/Icon';
import { checkUserPermission } from '../../auth/permissions';
import { useStoreContext } from '../../stores/StoreContext';
import { getCompanyEffectiveSettings, getCompanyTaxSettings, type CompanySettingsSource } from '../../stores/companies';
import { localDb } from '../../sync/localDb';
import { useLiveQuery } from '../../sync/useLiveQuery';
import { useCompanyProducts } from '../../products/useCompanyProducts';
import { CodeIndex, sanitizeBarcode } from '../../products/barcodes';
import { useHardwareScanner } from '../../products/useHardwareScanner';
import type { ProductRecord } from '../../products/productRecord';
import { findCustomerByPhone, cleanMpin } from '../../customers/customerRecord';
import type { InvoiceItem, InvoiceRecord, PaymentSplit } from '../../sales/invoiceRecord';
import { saveInvoice, updateInvoice } from '../invoiceSave';
import { billingSaveServices } from '../billingServices';
import { describeReservation, getEstimateReservations } from '../cartRules';
import { detectSupplyType, taxHalfShare, taxOtherHalfShare } from '../../sales/supplyType';
import { getLoyaltySettings } from '../../sales/totals';
import { applyReturnMode, getReturnEligibility, getRemainingQty, partlyReturnedLabel, type ExchangePolicy } from '../returnRules';
import { DamagedGoodsModal, ReasonDialog, SignOffBlock, SignPadDialog, UpiQr, type SignState } from '../BillingParts';
import { VariantChooser } from '../VariantChooser';
import { signLinkFailText, toastText } from '../texts';
import { buildServiceWorkflow, getAcknowledgmentText, getDocumentCategory, isExchangeContext, isSignatureRequired, normalizeServiceDropoffSigning } from '../signOff';
import { createSignLink, signLinkStatus } from '../signService';
import { signRequestMessage, signingPageLink, whatsappChatLink, whatsappNumber } from '../payLinks';
import { buildSettings } from '../../core/env/buildSettings';
import { generateId } from '../../core/utils';
import { checkBillingCoupon, type VoucherRecord } from '../vouchers';
import { returnFieldsFor, returnHistory, returnsAllowedFor, startReturnCheck } from './posReturns';
import { findTodaysDailyBills, isOpenDailyBill, linesForTotals, loadedBillStillFits, mergeIntoDailyBill } from '../dailyBills';
import { CART_WIDTH_KEY, clampCartWidth, gridTemplate, paymentColumns, posFormFor, readCartWidth } from './posLayout';
import {
  categoriesWithSubs, fitsPosMode, posCategories, posPrice, posSubcategories, posVisibleProducts, tileBadges, tileIcon, variantsOf, type PosMode,
} from './posCatalogue';
import { dropForeignLines, hsnRateFor, matchHsn, posAddProduct, posSwitchUnit, removeLine, stepLine } from './posCart';
import { computePosTotals, splitAmount, splitShare } from './posTotals';
import { autoPrintAfterCheckout, posBillCategory, posBuyerRecord, posCheckoutRefusal, posTotalsRecord, isWholesaleList, type PosBuyerForm } from './posCheckout';
import { buildHeldOrder, deleteHeldOrder, heldOrderTitle, holdOrder, restoreHeldOrder, sortHeldOrders, takeHeldOrder, type HeldOrder } from './heldOrders';
import { isNativeShell } from '../../core/platform';
import { supabase } from '../../backend/supabaseClient';
import { saveLocalRecord } from '../../sync/localWrite';
import { BarcodeScannerModal } from '../../products/BarcodeScannerModal';
import { mergeRestockDrafts } from '../../products/lowStock';
import { useGstinAutofill } from '../../customers/gstinLookup';
import { usePincodeLookup } from '../../customers/usePincodeLookup';
import { useContactPicker } from '../../customers/useContactPicker';
import { STATE_OPTIONS } from '../../customers/gstin';
import { LocalityPicker } from '../../customers/LocalityPicker';
import { categoryTemplateBlock } from '../../templates/templates';
import { FulfillmentStatusSelector } from '../FulfillmentStatusSelector';
import { getFulfillmentType, isStatusTrackingEnabled } from '../fulfillment';
import { buildQuickProduct, emptyQuickAdd, quickAddRefusal, quickAddSuggestions, type QuickAddForm } from './posQuickAdd';
import { fetchStaffEarnings, type Earnings } from './posEarnings';
import { restockAfterSale } from './posRestock';
import { importParsedItems } from './posImport';
import { BillingImports } from '../BillingImports';
import type { ImportedLine } from '../../scanning/importLines';
import { EWayBillCard } from '../EWayBillCard';
import { checkEwayDetails, ewayForSave, type EwayDetails } from '../ewayDetails';
import { GstCustomerTypeSelect } from '../GstCustomerTypeSelect';
import { Dialog, QuickAddDialog } from './PosParts';
import { LineEditor, type LineEditHandlers } from './LineEditor';
import './texts';

type Obj = Record<string, unknown>;
type Split = { cash: number; upi: number; card: number; credit: number };
const NO_SPLIT: Split = { cash: 0, upi: 0, card: 0, credit: 0 };
const METHODS = ['cash', 'upi', 'card', 'credit', 'split'] as const;

function useWindowWidth(): number {
  const [w, setW] = useState(() => window.innerWidth);
  useEffect(() => {
    const on = () => setW(window.innerWidth);
    window.addEventListener('resize', on);
    return () => window.removeEventListener('resize', on);
  }, []);
  return w;
}

export default function TouchPOSView(props: FrameViewProps) {
  const { t } = useTranslation();
  const { currentUser, showToast, logAction } = props;
  const width = useWindowWidth();
  const form = posFormFor(width);
  const store = useStoreContext();
  const storeId = store.activeStore?.id ?? currentUser.storeId ?? '';
  const settings = (store.activeStore?.settings ?? null) as CompanySettingsSource | null;
  const companyId = store.activeCompanyId || 'default';
  const seller = useMemo(() => getCompanyEffectiveSettings(settings, companyId, props.seller ?? {}) as Obj, [settings, companyId, props.seller]);
  const tax = useMemo(
    () => getCompanyTaxSettings(settings, companyId) ?? { isGSTEnabled: !!seller.isGSTEnabled, gstSlabEnabled: false, showGstCustomerType: false, tdsEnabled: false, gstin: '' },
    [settings, companyId, seller],
  );
  const gstOn = !!tax.isGSTEnabled;
  const bulkUnitsOn = seller.enableBulkUnits !== false && seller.bulkUnitsEnabled !== false;
  const isOwner = String(currentUser.role ?? '').toLowerCase() === 'owner' || String(currentUser.role ?? '').toLowerCase() === 'admin';
  const can = useCallback((key: string) => checkUserPermission(currentUser, key), [currentUser]);
  const canSales = isOwner || can('invoicesCreate');
  const canService = isOwner || can('serviceInvoicesCreate');
  const canCreate = isOwner || currentUser.permissions?.posCreateSales !== false;

  // ---- data
  const { products } = useCompanyProducts({ storeId, settings, companyId, user: currentUser });
  const customerRows = useLiveQuery(() => localDb.customers.toArray(), []);
  const invoiceRows = useLiveQuery(() => localDb.invoices.toArray(), []);
  const customers = useMemo(() => customerRows ?? [], [customerRows]);
  const invoices = useMemo(() => (invoiceRows ?? []) as InvoiceRecord[], [invoiceRows]);
  const quotations = useLiveQuery(() => localDb.quotations.toArray(), []);
  const voucherRows = useLiveQuery(() => localDb.vouchers.toArray(), []);
  const reservations = useMemo(() => getEstimateReservations((quotations ?? []) as never), [quotations]);
  const heldRows = useLiveQuery(() => localDb.tableOf('held_orders').toArray(), []);
  const held = useMemo(() => sortHeldOrders((heldRows ?? []) as HeldOrder[]), [heldRows]);

  // ---- screen state
  const [chosenMode, setMode] = useState<PosMode>('sales');
  // Staff who may sell only one kind stay in that kind.
  const mode: PosMode = isOwner ? chosenMode : canService && !canSales ? 'service' : canSales && !canService ? 'sales' : chosenMode;
  const [category, setCategory] = useState('All');
  const [sub, setSub] = useState('All');
  const [search, setSearch] = useState('');
  const [cart, setCart] = useState<InvoiceItem[]>([]);
  const [buyer, setBuyer] = useState<PosBuyerForm>({});
  const [returning, setReturning] = useState(false);
  const [discount, setDiscount] = useState<{ type: 'fixed' | 'percentage'; value: number }>({ type: 'fixed', value: 0 });
  const [charges, setCharges] = useState({ shipping: 0, additional: 0 });
  const [method, setMethod] = useState('');
  const [split, setSplit] = useState<Split>(NO_SPLIT);
  const [tds, setTds] = useState(0);
  const [chosenSupply, setSupplyType] = useState<'intra' | 'inter'>('intra');
  const [dailyMode, setDailyMode] = useState(false);
  const [loaded, setLoaded] = useState<InvoiceRecord | null>(null);
  const [showTodays, setShowTodays] = useState(false);
  const [heldOpen, setHeldOpen] = useState(false);
  const [drawer, setDrawer] = useState(false);
  const [variantFor, setVariantFor] = useState<ProductRecord | null>(null);
  const [cartWidth, setCartWidth] = useState<number | null>(() => readCartWidth(safeLocalStorage()?.getItem(CART_WIDTH_KEY)));
  const [busy, setBusy] = useState(false);
  const [exchangeOn, setExchangeOn] = useState(false);
  const [historyHidden, setHistoryHidden] = useState(false);
  const [pendingReturn, setPendingReturn] = useState<{ line: InvoiceItem; bill: InvoiceRecord; intent: 'exchange' | 'refund'; remaining: number } | null>(null);
  const [replacementPending, setReplacementPending] = useState(false);
  const [refundMode, setRefundMode] = useState(false);
  const [couponCode, setCouponCode] = useState('');
  const [coupon, setCoupon] = useState<VoucherRecord | null>(null);
  const [redeem, setRedeem] = useState(false);
  const [sign, setSign] = useState<SignState>({ signature: null, method: null, skipped: false, link: null });
  const [signReason, setSignReason] = useState('');
  const [padOpen, setPadOpen] = useState<{ note: string } | null>(null);
  const [reasonFor, setReasonFor] = useState<{ kind: 'sign' | 'skip'; drawn?: string } | null>(null);
  const [cameraOpen, setCameraOpen] = useState(false);
  const [quickAdd, setQuickAdd] = useState<QuickAddForm | null>(null);
  const [quickSaving, setQuickSaving] = useState(false);
  const [editing, setEditing] = useState<string | null>(null);
  const [customFields, setCustomFields] = useState({ customField1: '', customField2: '' });
  const [fulfillmentStatus, setFulfillmentStatus] = useState('');
  const [eway, setEway] = useState<EwayDetails>({});
  const [earnings, setEarnings] = useState<Earnings | null>(null);
  const creatingLink = useRef(false);
  const appliedSignature = useRef<string | null>(null);
  const busyRef = useRef(false);
  const searchBox = useRef<HTMLInputElement>(null);
  const priceList = String(buyer.priceListId ?? '');
  // The supply type follows the GSTINs and states while online.
  const detectedSupply = gstOn && isBrowserOnline() ? detectSupplyType({ buyerGstin: buyer.gstin, sellerGstin: seller.gstin, buyerState: buyer.state, sellerState: seller.state }) : null;
  const supplyType: 'intra' | 'inter' = detectedSupply ?? chosenSupply;

  // ---- focus the search box on counters with a keyboard
  const touchDevice = isMobileDevice();
  const focusSearch = useCallback((opts: { unlessTyping?: boolean } = {}) => {
    if (touchDevice) return;
    const box = searchBox.current;
    if (!box) return;
    // on opening, a field the cashier already went to keeps its keys
    const typingElsewhere = () => {
      const a = document.activeElement;
      return !!a && a !== box && a !== document.body && a.matches('input, textarea, select, [contenteditable="true"]');
    };
    const focus = () => { if (!(opts.unlessTyping && typingElsewhere())) box.focus(); };
    focus();
    if (document.activeElement !== box) {
      requestAnimationFrame(focus);
      setTimeout(focus, 50);
    }
  }, [touchDevice]);
  useEffect(() => {
    const timer = setTimeout(() => focusSearch({ unlessTyping: true }), 150);
    return () => clearTimeout(timer);
  }, [focusSearch]);

  // ---- catalogue
  const categoryRules = ((seller.exchangePolicy as Obj | undefined)?.categoryRules ?? null) as Obj | null;
  const categories = useMemo(() => posCategories(products, mode, categoryRules), [products, mode, categoryRules]);
  const dotted = useMemo(() => categoriesWithSubs(products, mode), [products, mode]);
  const subs = useMemo(() => posSubcategories(products, category, mode), [products, category, mode]);
  const shown = useMemo(() => posVisibleProducts(products, { category, subCategory: sub, search, mode }), [products, category, sub, search, mode]);
  const modeProducts = useMemo(() => products.filter((p) => fitsPosMode(p, mode)), [products, mode]);
  const codeIndex = useMemo(() => new CodeIndex(modeProducts), [modeProducts]);
  const stockOf = useCallback((id: unknown) => {
    const p = products.find((x) => x.id === id);
    return p ? Number(p.qty) || 0 : null;
  }, [products]);

  const say = useCallback((list: { message: string; kind: 'success' | 'error' | 'warning' | 'info' }[]) => list.forEach((x) => showToast(toastText(x), x.kind)), [showToast]);

  // ---- quick add: a product typed in at the counter goes into the catalogue with its stock
  const quickSuggestions = useMemo(() => quickAddSuggestions(products, shown, quickAdd?.category ?? ''), [products, shown, quickAdd?.category]);
  const saveQuickAdd = async () => {
    if (!quickAdd || quickSaving) return;
    const refusal = quickAddRefusal(quickAdd);
    if (refusal) return showToast(refusal, 'error');
    setQuickSaving(true);
    try {
      const product = buildQuickProduct(quickAdd, { id: generateId(), storeId: storeId || String(seller.id || 'main'), companyId, now: new Date().toISOString() });
      await saveLocalRecord('products', product as never, { action: 'INSERT' });
      showToast('Stock Added Successfully!', 'success');
      setQuickAdd(null);
    } catch (error) {
      console.warn('[TouchPOS] Quick add failed:', error);
      showToast('Failed to add product', 'error');
    } finally {
      setQuickSaving(false);
    }
  };

  // ---- per-line details
  const patchLine = useCallback((id: string, patch: (l: InvoiceItem) => InvoiceItem) => setCart((c) => c.map((l) => (l.id === id ? patch(l) : l))), []);
  // 400 ms after the last HSN keystroke, the rate that code gives at the line's price.
  const hsnTimers = useRef(new Map<string, ReturnType<typeof setTimeout>>());
  useEffect(() => {
    const timers = hsnTimers.current;
    return () => timers.forEach((t) => clearTimeout(t));
  }, []);
  const lineHandlers = (l: InvoiceItem): LineEditHandlers => ({
    onGst: (rate) => patchLine(l.id, (x) => ({ ...x, gstRate: rate })),
    onInclusive: (on) => patchLine(l.id, (x) => ({ ...x, isTaxInclusive: on })),
    onHsn: (code) => {
      patchLine(l.id, (x) => ({ ...x, hsn: code }));
      if (!gstOn) return;
      clearTimeout(hsnTimers.current.get(l.id));
      hsnTimers.current.set(l.id, setTimeout(() => {
        const r = hsnRateFor({ ...l, hsn: code });
        if (!r) return;
        patchLine(l.id, (x) => ({ ...x, gstRate: r.gstRate }));
        showToast(r.note, 'info');
      }, 400));
    },
    onMatchHsn: () => {
      const r = matchHsn(l);
      if (r.patch) patchLine(l.id, (x) => ({ ...x, ...r.patch }));
      showToast(r.toast.message, r.toast.kind);
    },
    onWarranty: (w) => patchLine(l.id, (x) => ({ ...x, warranty: w, customWarranty: w === 'Custom' ? x.customWarranty ?? '' : '' })),
    onCustomWarranty: (text) => patchLine(l.id, (x) => ({ ...x, customWarranty: text })),
    onUnit: (unit) => {
      const r = posSwitchUnit(l, unit, priceList, stockOf(l.productId));
      if (r.toast) say([r.toast]);
      patchLine(l.id, () => r.line);
    },
  });
  const templateBlock = useMemo(() => categoryTemplateBlock(seller.templateSettings as Obj | undefined, mode), [seller, mode]);
  const showWarranty = templateBlock.showWarranty !== false;
  const fieldTitles = [String(templateBlock.customFieldTitle1 ?? '').trim(), String(templateBlock.customFieldTitle2 ?? '').trim()];
  const tracking = isStatusTrackingEnabled(seller as never);

  // ---- lookups on the customer form
  const gstLookup = useGstinAutofill({ gstin: buyer.gstin, setBuyer: setBuyer as never, enabled: gstOn, showToast });
  const pinLookup = usePincodeLookup(buyer.pincode, setBuyer as never, showToast);
  const contacts = useContactPicker();

  // ---- a staff member's own earnings, read once per user
  const staffId = isOwner ? '' : String(currentUser.id ?? '');
  useEffect(() => {
    if (!staffId) return;
    let live = true;
    void fetchStaffEarnings(supabase as never, staffId).then((e) => live && setEarnings(e));
    return () => {
      live = false;
    };
  }, [staffId]);

  // ---- debug helpers for support
  useEffect(() => {
    const w = window as unknown as { debugTouchPOS?: unknown };
    w.debugTouchPOS = {
      getSubCategories: (cat: string) => {
        const rows = products.filter((p) => String(p.category ?? '').trim().toLowerCase() === String(cat ?? '').trim().toLowerCase()).map((p) => ({ subCategory: p.subCategory ?? '', name: p.name }));
        console.log('[TouchPOS] Subcategories of', cat, rows);
        return rows;
      },
      checkDuplicates: () => {
        const seen = new Map<string, number>();
        for (const p of products) {
          const k = String(p.subCategory ?? '').trim().toLowerCase();
          if (k) seen.set(k, (seen.get(k) ?? 0) + 1);
        }
        const dups = [...seen.entries()].filter(([, n]) => n > 1).map(([k]) => k);
        console.log('[TouchPOS] Duplicate subcategory names', dups);
        return dups;
      },
    };
    return () => {
      delete w.debugTouchPOS;
    };
  }, [products]);

  // ---- totals
  const customer = useMemo(() => (normalizePhone(String(buyer.phone ?? '')).length >= 10 ? findCustomerByPhone(customers, buyer.phone, companyId, settings) : null), [customers, buyer.phone, companyId, settings]);
  const loyalty = getLoyaltySettings(seller as never);
  const totals = useMemo(
    () => computePosTotals({
      // A loaded daily bill is totalled as the merge will store it: its partial returns keep their credit.
      lines: loaded ? linesForTotals(cart) : cart, gstOn, company: tax as never, discountType: discount.type, discountValue: discount.value, shipping: charges.shipping, additional: charges.additional,
      coupon: coupon as never, redeem, dailyBillLoaded: !!loaded, customerPoints: customer?.points ?? 0, loyalty, phone: buyer.phone,
    }),
    [cart, gstOn, tax, discount, charges, coupon, redeem, loaded, customer, loyalty, buyer.phone],
  );
  const total = totals.totalAmount;
  const payable = total - (tax.tdsEnabled ? tds : 0);
  const hasReturns = cart.some((l) => Number(l.qty) < 0);
  const refundOnly = hasReturns && !cart.some((l) => Number(l.qty) > 0);


  // ---- company change: TDS and lines of the other company's bills go
  const lastCompany = useRef(companyId);
  useEffect(() => {
    if (lastCompany.current === companyId) return;
    lastCompany.current = companyId;
    setTds(0);
    setCart((c) => dropForeignLines(c));
    setLoaded(null);
  }, [companyId]);


  // ---- adding
  const add = useCallback(
    (product: ProductRecord, { skipPicker = false }: { skipPicker?: boolean } = {}) => {
      if (!skipPicker && variantsOf(products, product).length > 1) return setVariantFor(product);
      const r = posAddProduct(cart, product, { mode, priceList, bulkUnitsOn, replacementPending, reservationNote: describeReservation(reservations.get(product.id)) });
      say(r.toasts);
      if (r.changed) setCart(r.items);
      if (r.replacementUsed) setReplacementPending(false);
    },
    [products, cart, mode, priceList, bulkUnitsOn, reservations, say, setVariantFor, replacementPending],
  );

  const scan = useCallback(
    (raw: string) => {
      const code = sanitizeBarcode(raw);
      if (!code) return;
      const m = codeIndex.match(code);
      if (m.ambiguous.length > 1) {
        setSearch(code);
        return showToast(`More than one product matches "${code}": ${m.ambiguous.slice(0, 3).map((p) => p.name).join(', ')}. Pick it from the list.`, 'warning');
      }
      if (!m.product) return showToast(`No product found for barcode: ${code}`, 'error');
      add(m.product);
      setSearch('');
      focusSearch();
    },
    [codeIndex, add, showToast, focusSearch],
  );
  useHardwareScanner(scan, { enabled: true });

  const checkoutRef = useRef<() => void>(() => {});
  const onSearchEnter = () => {
    const text = search.trim();
    if (!text) {
      if (cart.length) checkoutRef.current();
      return;
    }
    const code = sanitizeBarcode(text);
    const exact = code ? codeIndex.match(code).product : null;
    const pick = exact ?? shown[0];
    if (!pick) return;
    add(pick);
    setSearch('');
    focusSearch();
  };

  // Enter outside a field checks out.
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key !== 'Enter' || e.ctrlKey || e.metaKey || e.defaultPrevented) return;
      const el = e.target as HTMLElement | null;
      if (el && (['INPUT', 'TEXTAREA', 'SELECT', 'BUTTON'].includes(el.tagName) || el.isContentEditable)) return;
      if (cart.length) checkoutRef.current();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [cart.length]);

  // ---- price list
  const choosePriceList = (list: string) => {
    setBuyer((b) => ({ ...b, priceListId: list }));
    setCart((c) =>
      c.map((l) => {
        if (l.locked || l.fromDailyBill || Number(l.qty) < 0) return l;
        const p = products.find((x) => x.id === l.productId);
        if (!p) return l;
        const rate = posPrice(p, list, bulkUnitsOn);
        const bulk = bulkUnitsOn && (list === 'bulk_retail' || list === 'bulk_wholesale') && !!p.hasConversion && Number(p.conversionRate) > 1;
        const unit = bulk ? p.bulkUnit || 'Box' : p.unit || 'pcs';
        const conv = bulk ? Number(p.conversionRate) || 1 : 1;
        return { ...l, rate, selectedUnit: unit, amount: rate * Number(l.qty), trueDeductQty: Number(l.qty) * conv };
      }),
    );
  };

  // ---- customer and daily bills
  const today = getTodayIST();
  const todays = useMemo(
    () => (dailyMode ? invoices.filter((b) => isOpenDailyBill(b, today, companyId, settings)).sort((a, b) => String(b.date).localeCompare(String(a.date))) : []),
    [dailyMode, invoices, today, companyId, settings],
  );
  const todaysShown = useMemo(() => {
    const digits = String(buyer.phone ?? '').replace(/\D/g, '');
    return digits ? todays.filter((b) => String(b.customerPhone ?? '').replace(/\D/g, '').includes(digits)) : todays;
  }, [todays, buyer.phone]);

  const dropLoaded = useCallback(() => {
    setLoaded(null);
    setCart((c) => c.filter((l) => !l.fromDailyBill));
  }, []);

  const loadBill = useCallback(
    (bill: InvoiceRecord) => {
      if (String(bill.companyId || 'default') !== companyId && companyId !== 'default') return console.warn('[TouchPOS] Daily bill of another company refused');
      showToast(`Loading Daily Bill #${bill.invoiceNo}.`, 'info');
      setMode(bill.category === 'service' || bill.category === 'repair' ? 'service' : 'sales');
      const lines = (bill.items ?? []).map((l) => {
        const qty = Number(l.qty) || 0;
        const rate = Number(l.rate) || 0;
        const used = (Number(l.returnedQty) || 0) + (Number(l.exchangedQty) || 0);
        const addition = !!l.isExchangeAddition || !!l.isExchangeReplacementLine;
        return { ...l, fromDailyBill: true, qty, rate, amount: Number(l.amount) || qty * rate, description: l.description || String(l.name ?? ''), locked: !!l.locked || (!addition && qty > 0 && used >= qty) };
      });
      setCart((c) => [...lines, ...c.filter((l) => !l.fromDailyBill)]);
      setBuyer((b) => ({ ...b, name: bill.customerName || b.name, phone: bill.customerPhone || b.phone, address: bill.customerAddress || b.address, group: bill.customerGroup || b.group, priceListId: bill.priceListId || '' }));
      setDiscount({ type: bill.discountType === 'fixed' ? 'fixed' : 'percentage', value: Number(bill.discountValue) || 0 });
      setCharges({ shipping: Number(bill.shippingCharges) || 0, additional: Number(bill.additionalCharges) || 0 });
      setSupplyType(bill.gstSupplyType === 'inter' || bill.type === 'inter' ? 'inter' : 'intra');
      setMethod(bill.paymentMethod || '');
      if (bill.paymentSplit) setSplit({ ...NO_SPLIT, ...(bill.paymentSplit as Partial<Split>) });
      setLoaded(bill);
      setShowTodays(false);
    },
    [companyId, showToast],
  );

  const lookupDaily = (phone: string, on: boolean) => {
    if (!on || normalizePhone(phone).length < 10) return;
    const args = { phone, companyId, category: mode, priceListId: priceList, settings };
    if (loaded && loadedBillStillFits(loaded, args)) return;
    if (loaded) dropLoaded();
    try {
      const found = findTodaysDailyBills(invoices, { ...args, today });
      if (found.length === 1) loadBill(found[0]);
      else if (found.length > 1) {
        setShowTodays(true);
        showToast(`Found ${found.length} Daily Bill(s) for this number. Please select below.`, 'info');
      }
    } catch (error) {
      console.warn('Daily Bill Check Error', error);
    }
  };

  const applyCustomer = (c: Obj, phone: string) => {
    setBuyer((b) => ({ ...b, ...c, phone, name: String(c.name ?? ''), address: String(c.address ?? ''), mPin: String(c.mPin ?? b.mPin ?? '') }));
    setReturning(true);
    showToast('Customer Found!', 'success');
    if (!dailyMode) {
      setDailyMode(true);
      showToast('Daily Bill Auto-Enabled', 'info');
    }
    lookupDaily(phone, true);
  };

  const onPhone = (text: string) => {
    setBuyer((b) => ({ ...b, phone: text }));
    const n = normalizePhone(text);
    const c = n.length >= 10 ? findCustomerByPhone(customers, text, companyId, settings) : customers.find((x) => x.phone === text && text.length >= 3);
    if (c) return applyCustomer(c as Obj, text);
    setReturning(false);
    if (loaded) dropLoaded();
  };

  const onMpin = (text: string) => {
    const pin = cleanMpin(text);
    setBuyer((b) => ({ ...b, mPin: pin }));
    if (pin.length < 3) return;
    const c = customers.find((x) => x.mPin === pin && (!x.companyId || x.companyId === companyId || companyId === 'default')) as Obj | undefined;
    if (!c) return;
    if (buyer.phone && c.phone && normalizePhone(String(buyer.phone)) !== normalizePhone(String(c.phone))) {
      showToast(`M-PIN ${pin} is already used by ${c.name || 'another customer'} (${c.phone})`, 'error');
      return setBuyer((b) => ({ ...b, mPin: '' }));
    }
    showToast('Customer matched by M-PIN!', 'success');
    applyCustomer(c, String(c.phone ?? ''));
  };

  const pickContact = async () => {
    const c = await contacts.pickContact();
    if (!c) return;
    setBuyer((b) => ({ ...b, name: c.name || b.name }));
    if (c.phone.length >= 10) onPhone(c.phone);
    else setBuyer((b) => ({ ...b, phone: c.phone }));
  };

  const toggleDaily = () => {
    if (dailyMode) {
      setDailyMode(false);
      dropLoaded();
      setShowTodays(false);
      showToast('Daily Bill Mode OFF', 'info');
    } else {
      setDailyMode(true);
      setShowTodays(true);
      showToast('Daily Bill Mode ON', 'info');
    }
  };

  // ---- returns and exchanges from earlier bills
  const policy = (seller.exchangePolicy ?? null) as ExchangePolicy | null;
  const eligibilityOf = useCallback(
    (line: InvoiceItem, bill: InvoiceRecord) => {
      const p = products.find((x) => x.id === line.productId);
      return getReturnEligibility({ category: p?.category ?? line.category ?? 'General', subCategory: p?.subCategory ?? line.subCategory, type: p?.type ?? line.type, billCategory: mode }, policy, bill.date);
    },
    [products, mode, policy],
  );
  const exchangeOffered = returnsAllowedFor(mode, policy) && shown.some((p) => getReturnEligibility({ category: p.category, subCategory: p.subCategory, type: p.type, billCategory: mode }, policy).allowed);
  const history = useMemo(
    () => (exchangeOn && !historyHidden ? returnHistory(invoices, { phone: String(buyer.phone ?? ''), companyId, mode, loaded, cart, policy }) : []),
    [exchangeOn, historyHidden, invoices, buyer.phone, companyId, mode, loaded, cart, policy],
  );
  const startReturn = (line: InvoiceItem, bill: InvoiceRecord, intent: 'exchange' | 'refund') => {
    const r = startReturnCheck({ line, bill, companyId, eligibility: eligibilityOf(line, bill), canOverride: isOwner || can('posProcessReturns'), intent, cart });
    if (!r.ok) return showToast(r.message, 'error');
    if (r.override) showToast(r.override, 'warning');
    setPendingReturn({ line, bill, intent, remaining: r.remaining });
  };
  const acceptReturn = (choice: 'resale' | 'damaged', reason: string) => {
    const d = pendingReturn;
    setPendingReturn(null);
    if (!d) return;
    const condition = choice === 'damaged' ? 'damaged' : 'resellable';
    const catalogue = products.find((p) => p.id === d.line.productId);
    const product: ProductRecord = {
      ...(catalogue ?? {}), id: String(d.line.productId || d.line.id), name: String(d.line.description || d.line.name || ''), sellPrice: Number(d.line.rate) || 0,
      buyPrice: Number(d.line.buyRate) || 0, hsn: d.line.hsn, gstRate: Number(d.line.gstRate) || 0, type: String(d.line.type || 'product'), category: d.line.category,
    };
    let base = cart;
    if (d.intent === 'refund') {
      base = [];
      setTds(0);
      setLoaded(null);
      setDailyMode(false);
      setDiscount({ type: 'fixed', value: 0 });
      setCharges({ shipping: 0, additional: 0 });
      setReplacementPending(false);
      setRefundMode(true);
    }
    const r = posAddProduct(base, product, { mode, priceList, bulkUnitsOn, returnMode: true, returnFields: returnFieldsFor(d.line, d.bill, d.remaining, condition, reason, mode) });
    say(r.toasts);
    if (!r.changed) return;
    setCart(r.items);
    if (d.intent === 'exchange') setReplacementPending(true);
    showToast(`Return added. ${condition === 'damaged' ? 'Damaged stock' : 'Resellable stock'} will be recorded when you generate the bill.`, 'success');
  };
  const toggleExchange = () => {
    setExchangeOn((on) => !on);
    setHistoryHidden(false);
  };

  // ---- customer sign-off before the bill is made
  const signing = useMemo(() => normalizeServiceDropoffSigning(seller.serviceDropoffSigning ?? (settings as Obj | null)?.serviceDropoffSigning), [seller, settings]);
  const docKind = getDocumentCategory({ mode: 'invoice', priceList, category: mode });
  const signatureRequired = isSignatureRequired({ exchange: isExchangeContext(false, cart), settings: signing, kind: docKind });
  const signatureNeeded = signatureRequired && !sign.signature && !sign.skipped;
  const ackText = getAcknowledgmentText(signing, docKind);
  const signLabel = String(buyer.name || 'POS bill');
  const signAudit = (action: string, summary: string, method: string, reason: string) =>
    logAction(action, {
      entity: 'invoice', entityLabel: signLabel, category: 'billing', severity: action === 'signature_skipped' ? 'warning' : 'info', companyId,
      metadata: { customer: buyer.name ?? '', phone: buyer.phone ?? '', amount: total, method, reason, source: 'pos', locked: true, summary },
    } as never);
  const sendSignLink = async () => {
    setPadOpen({ note: t(sign.link?.saved ? 'billing.signMsg.posPadSent' : 'billing.signMsg.posPadFirst') });
    if (!isBrowserOnline()) return showToast(t('billing.signMsg.offline'), 'warning');
    const number = whatsappNumber(buyer.phone);
    if (!number) return showToast(t('billing.signMsg.posNoPhone'), 'error');
    const amount = loaded ? Number(loaded.grandTotal) || total : total;
    const open = (link: string) => window.open(whatsappChatLink(number, signRequestMessage({ name: buyer.name || 'Customer', kind: refundOnly ? 'refund' : 'bill', total: formatCurrency(amount), link })), '_blank', 'noopener');
    if (sign.link) {
      open(sign.link.url);
      return showToast(t('billing.signMsg.posReopen'), 'info');
    }
    if (creatingLink.current) return;
    creatingLink.current = true;
    const shareId = generateId();
    const url = signingPageLink(buildSettings.signHost, shareId);
    open(url);
    try {
      const made = await createSignLink({
        shareId, companyId, channel: 'whatsapp', customerName: String(buyer.name ?? ''), customerPhone: String(buyer.phone ?? ''), amount,
        acknowledgmentText: ackText, conditionLabel: docKind === 'service' ? signing.conditionLabel : '',
      });
      setSign((x) => ({ ...x, link: { shareId: made.shareId, url: made.url, saved: true } }));
      showToast(t('billing.signMsg.sent'), 'success');
    } catch (error) {
      setSign((x) => ({ ...x, link: null }));
      showToast(signLinkFailText(error), 'error');
    } finally {
      creatingLink.current = false;
    }
  };
  // Waiting for the customer's phone: ask at once and every 2.5 s.
  useEffect(() => {
    const link = sign.link;
    if (!link?.saved || !signatureRequired || sign.signature || sign.skipped) return;
    let stopped = false;
    const poll = async () => {
      try {
        const st = await signLinkStatus(link.shareId, companyId);
        if (stopped || !st.signed || !st.signatureImageUrl || appliedSignature.current === link.shareId) return;
        appliedSignature.current = link.shareId;
        setSign((x) => ({ ...x, signature: st.signatureImageUrl, method: 'link', skipped: false }));
        setPadOpen(null);
        showToast(t('billing.signMsg.posSigned'), 'success');
        setTimeout(() => checkoutRef.current(), 150);
      } catch (error) {
        console.warn('[POS] Waiting for customer signature:', error);
      }
    };
    void poll();
    const timer = setInterval(poll, 2500);
    return () => {
      stopped = true;
      clearInterval(timer);
    };
  }, [sign.link, sign.signature, sign.skipped, signatureRequired, companyId, showToast, t]);
  const signedOnce = useRef<string | null>(null);
  useEffect(() => {
    if (sign.method === 'link' && sign.link && signedOnce.current !== sign.link.shareId) {
      signedOnce.current = sign.link.shareId;
      signAudit('signature_phone', `Customer signed on their phone at POS for ${signLabel}`, 'phone_link', '');
    }
  });
  const workflow = () =>
    signatureRequired && (sign.signature || sign.skipped)
      ? buildServiceWorkflow({
          requested: sign.skipped ? 'skipped' : 'signed', signature: sign.signature, method: sign.method, reason: signReason, link: sign.link ? { shareId: sign.link.shareId } : null,
          loaded: null, companyId, kind: docKind, signatureRequired: true, conditionLabel: signing.conditionLabel, dropoff: { conditionText: '', checklistItems: [] },
          acknowledgmentText: ackText, buyer: { name: buyer.name, phone: buyer.phone },
        })
      : null;

  // ---- coupon and loyalty
  const applyCoupon = () => {
    const r = checkBillingCoupon({ code: couponCode, vouchers: (voucherRows ?? []) as VoucherRecord[], invoices, lines: cart, companyId, settings });
    if (!r) return;
    if (!r.ok) return showToast(r.message, 'error');
    setDiscount({ type: r.voucher.type === 'fixed' ? 'fixed' : 'percentage', value: Number(r.voucher.value) || 0 });
    setCoupon(r.voucher);
    showToast(`Coupon Applied: ${r.voucher.code} `, 'success');
  };
  const points = Number(customer?.points) || 0;
  const canRedeem = loyalty.enabled && !!customer && !loaded && points >= Math.max(loyalty.minRedeemPoints, 1);

  // ---- new bill, hold, recall
  const productNames = useMemo(() => products.filter((p) => !p.parentId).map((p) => String(p.name ?? '')), [products]);
  const importLines = (lines: ImportedLine[]) => {
    const r = importParsedItems(cart, lines, products, { mode, priceList });
    setCart(r.items);
    if (r.rejected.length) console.warn('[TouchPOS] Import rejected:', r.rejected.join(', '));
    say(r.toasts);
  };

  const clearBill = () => {
    setCart([]);
    setBuyer({});
    setReturning(false);
    setDiscount({ type: 'fixed', value: 0 });
    setCharges({ shipping: 0, additional: 0 });
    setSplit(NO_SPLIT);
    setMethod('');
    setTds(0);
    setDailyMode(false);
    setLoaded(null);
    setShowTodays(false);
    setCategory('All');
    setSub('All');
    setSupplyType('intra');
    setExchangeOn(false);
    setRefundMode(false);
    setReplacementPending(false);
    setPendingReturn(null);
    setCoupon(null);
    setCouponCode('');
    setRedeem(false);
    setSign({ signature: null, method: null, skipped: false, link: null });
    setSignReason('');
    setPadOpen(null);
    setReasonFor(null);
    setCustomFields({ customField1: '', customField2: '' });
    setFulfillmentStatus('');
    setEway({});
    setEditing(null);
    appliedSignature.current = null;
  };

  const newBill = () => {
    clearBill();
    showToast('Started New Bill', 'success');
  };

  const hold = async () => {
    if (!cart.length) return showToast('Cart is empty', 'error');
    try {
      const order = buildHeldOrder({ cart, buyer, discount, charges, mode, amount: total, supplyType });
      await holdOrder(order);
      logAction('pos_hold_order', { entity: 'order', entityId: order.id, metadata: { customer: buyer.name ?? '', amount: total } } as never);
      showToast('Order Held Successfully', 'success');
      setHeldOpen(false);
      setCart([]);
      setTds(0);
      setBuyer({});
      setReturning(false);
      setDiscount({ type: 'fixed', value: 0 });
      setCharges({ shipping: 0, additional: 0 });
    } catch (error) {
      console.warn('[TouchPOS] Hold failed:', error);
      showToast('Failed to hold order', 'error');
    }
  };

  const recall = async (o: HeldOrder) => {
    try {
      const row = await takeHeldOrder(o.id, storeId || null);
      if (!row) return;
      const s = restoreHeldOrder(row);
      // The recalled cart replaces the open one; it is never added to it.
      setCart(s.cart as InvoiceItem[]);
      setBuyer(s.buyer as PosBuyerForm);
      setDiscount(s.discount);
      setCharges(s.charges);
      setMode(s.mode);
      setSupplyType(s.supplyType);
      setLoaded(null);
      setReturning(false);
      logAction('pos_recall_order', { entity: 'order', entityId: o.id, metadata: { customer: o.customerName } } as never);
      showToast('Order Recalled', 'success');
      setHeldOpen(false);
    } catch (error) {
      console.warn('[TouchPOS] Recall failed:', error);
    }
  };

  const removeHeld = async (o: HeldOrder) => {
    if (!can('posAccess') && !isOwner) return showToast("You don't have permission to delete held orders", 'error');
    if (!window.confirm('Delete this held order?')) return;
    try {
      await deleteHeldOrder(o.id, storeId || null);
      logAction('pos_delete_held_order', { entity: 'order', entityId: o.id } as never);
      showToast('Held Order Deleted', 'success');
    } catch (error) {
      console.warn('[TouchPOS] Delete of held order failed:', error);
    }
  };

  // ---- mobile drawer with its own history entry
  const openDrawer = () => {
    setDrawer(true);
    window.history.pushState({ view: 'touchpos', drawer: true }, '', '#touchpos/cart');
  };
  const closeDrawer = () => {
    if ((window.history.state as Obj | null)?.drawer) window.history.back();
    else setDrawer(false);
  };
  useEffect(() => {
    const onPop = () => setDrawer(!!(window.history.state as Obj | null)?.drawer);
    const onClose = () => setDrawer(false);
    window.addEventListener('popstate', onPop);
    window.addEventListener('app-close-drawer', onClose);
    return () => {
      window.removeEventListener('popstate', onPop);
      window.removeEventListener('app-close-drawer', onClose);
    };
  }, []);

  // ---- desktop cart resize
  const dragFrom = useRef<{ x: number; w: number } | null>(null);
  const onDragStart = (e: React.PointerEvent) => {
    const panel = (e.currentTarget as HTMLElement).parentElement;
    dragFrom.current = { x: e.clientX, w: panel?.getBoundingClientRect().width ?? 320 };
    (e.currentTarget as HTMLElement).setPointerCapture?.(e.pointerId);
  };
  const onDragMove = (e: React.PointerEvent) => {
    if (!dragFrom.current) return;
    setCartWidth(clampCartWidth(dragFrom.current.w + (dragFrom.current.x - e.clientX)));
  };
  const onDragEnd = () => {
    if (!dragFrom.current) return;
    dragFrom.current = null;
    setCartWidth((w) => {
      if (w !== null) safeLocalStorage()?.setItem(CART_WIDTH_KEY, String(w));
      return w;
    });
  };
  const resetWidth = () => {
    safeLocalStorage()?.removeItem(CART_WIDTH_KEY);
    setCartWidth(null);
  };

  // ---- checkout
  const services = useMemo(
    () => billingSaveServices({ storeId, companyId, settings, seller, user: { ...currentUser, permissions: currentUser.permissions as Record<string, boolean> }, logAction: (a, d) => logAction(a, d as never) }),
    [storeId, companyId, settings, seller, currentUser, logAction],
  );

  // Printing never stops a checkout: a failure is only logged.
  const printAfterCheckout = (saved: InvoiceRecord) => {
    const how = autoPrintAfterCheckout({ nativeShell: isNativeShell(), phone: isMobileDevice(), autoPrintMobile: seller.autoPrintMobile, autoPrintPC: seller.autoPrintPC });
    if (how === 'none') return;
    try {
      const open = props.handlers.onViewInvoice as ((inv: Obj) => void) | undefined;
      open?.(saved as unknown as Obj);
      if (how === 'print') setTimeout(() => {
        try {
          window.print();
        } catch (error) {
          console.warn('[TouchPOS] Auto-print failed:', error);
        }
      }, 300);
    } catch (error) {
      console.warn('[TouchPOS] Auto-print failed:', error);
    }
  };
  // Products the sale leaves running low go on the day's restock drafts (one per product).
  const restockAfterCheckout = async (lines: InvoiceItem[]) => {
    try {
      const low = restockAfterSale(lines, products);
      const user = { name: String(currentUser.name ?? ''), id: String(currentUser.id ?? '') };
      const base = { storeId: storeId || String(seller.id || 'main'), companyId, user };
      let n = 0;
      for (const category of ['sales', 'service'] as const) {
        if (!low[category].length) continue;
        const r = await mergeRestockDrafts({ ...base, category, items: low[category] });
        n += r?.itemCount ?? 0;
      }
      if (n > 0) showToast(`Auto-restock draft created for ${n} items`, 'info');
    } catch (error) {
      console.warn('Auto-restock failed', error);
    }
  };

  const checkout = async () => {
    const refusal = posCheckoutRefusal({
      gstOn, showGstCustomerType: !!tax.showGstCustomerType, buyer, canCreateSales: canCreate, busy: busyRef.current, cart, paymentMethod: method, split, total, shipping: charges.shipping,
    });
    if (refusal?.kind === 'busy') return console.log('[TouchPOS] Checkout already in progress, ignoring click');
    if (refusal) return showToast(refusal.message, 'error');
    const ewayProblem = gstOn ? Object.values(checkEwayDetails(eway, getTodayIST()))[0] : undefined;
    if (ewayProblem) return showToast(`E-Way Bill details: ${ewayProblem}`, 'error');
    if (signatureNeeded) return void sendSignLink();
    busyRef.current = true;
    setBusy(true);
    const started = performance.now();
    try {
      const splitUsed: PaymentSplit = method === 'split' ? { ...split } : { cash: 0, upi: 0, card: 0, credit: 0, [method]: 100 };
      const record = posTotalsRecord(totals, { discountType: discount.type, discountValue: discount.value, tds: tax.tdsEnabled ? tds : 0, paymentMode: method, split: splitUsed, voucherCode: coupon?.code ?? '' });
      const buyerRecord = posBuyerRecord(buyer, seller as never);
      const signed = workflow();
      const details = {
        tdsReceived: record.tdsReceived, type: supplyType, gstSupplyType: supplyType, companyId: companyId || 'default', documentStatus: 'final' as const,
        customField1: customFields.customField1, customField2: customFields.customField2, ...(fulfillmentStatus ? { fulfillmentStatus } : {}),
        ...(signed ? { serviceWorkflow: signed } : {}),
        ...(gstOn && ewayForSave(eway) ? { ewayDetails: ewayForSave(eway) } : {}),
      };
      let saved: InvoiceRecord | null = null;
      if (loaded && dailyMode && !refundMode) {
        const stored = ((await localDb.invoices.get(loaded.id)) as InvoiceRecord | undefined) ?? loaded;
        const m = mergeIntoDailyBill({
          stored, cart, discountType: discount.type, discountValue: discount.value, shippingCharges: charges.shipping, additionalCharges: charges.additional,
          paymentMethod: method, paymentSplit: splitUsed, gstOn, company: tax as never, tdsEnabled: !!tax.tdsEnabled, tdsEntered: tds, buyerGroup: String(buyer.group ?? ''),
          screenCategory: mode, priceListId: priceList, wholesaleDoc: isWholesaleList(priceList), isWholesale: isWholesaleList(priceList) || !!stored.isWholesale,
        });
        const merged = { ...m.record, type: supplyType, gstSupplyType: supplyType, voucherCode: coupon?.code || stored.voucherCode || '', ...(details.ewayDetails ? { ewayDetails: details.ewayDetails } : {}), ...(signed ? { serviceWorkflow: signed, documentStatus: 'final' } : {}) } as InvoiceRecord;
        await updateInvoice(services, merged, m.newLines);
        saved = merged;
        showToast(m.message, m.kind);
      } else {
        const category = posBillCategory(cart, priceList, mode);
        const lines = category === 'exchange' || category === 'refund' ? applyReturnMode(cart, category === 'exchange' ? 'exchange' : 'pure_refund') : cart;
        saved = await saveInvoice(
          services,
          { invoiceDetails: { category: mode }, buyer: buyerRecord, items: lines },
          record as never,
          category,
          [],
          { overrideItems: lines, overrideBuyer: buyerRecord, shouldAutoGenerateNo: true, skipSave: false, overrideInvoiceDetails: { ...details, date: getTodayIST() } },
        );
      }
      if (!saved) return;
      printAfterCheckout(saved);
      if (!signatureRequired) void restockAfterCheckout(cart);
      logAction('pos_checkout', { entity: 'invoice', entityId: saved.id, metadata: { amount: total, customer: buyerRecord.name, phone: buyerRecord.phone, mode } } as never);
      const earned = loyalty.enabled && record.pointsEarned > 0 ? ` | Earned ${record.pointsEarned} Pts` : '';
      showToast(`Order Placed! Mode: ${method.toUpperCase()}${earned}`, 'success');
      clearBill();
      focusSearch();
    } catch (error) {
      const message = error instanceof Error && error.message ? error.message : 'Unknown error';
      showToast(`Checkout failed: ${message}`, 'error');
    } finally {
      busyRef.current = false;
      setBusy(false);
      console.log(`[TouchPOS] Checkout completed in ${Math.round(performance.now() - started)}ms`);
    }
  };
  useEffect(() => {
    checkoutRef.current = () => void checkout();
  });

  // ---- drawing
  const lineCount = cart.length;
  const qtySum = cart.reduce((s, l) => s + (Number(l.qty) || 0), 0);
  const inclusive = cart.some((l) => l.isTaxInclusive && Number(l.gstRate) > 0);
  const splitSum = (['cash', 'upi', 'card', 'credit'] as const).reduce((s, k) => s + splitAmount(split[k], payable), 0);
  const priceLists: [string, string][] = [['', t('pos.retail')], ['wholesale', t('pos.wholesale')], ['party', t('pos.party')]];
  if (bulkUnitsOn) priceLists.push(['bulk_retail', t('pos.bulkRetail')], ['bulk_wholesale', t('pos.bulkWholesale')]);
  const chip = (active: boolean) => `rounded-full border px-3 py-1 text-sm font-semibold ${active ? 'border-indigo-600 bg-indigo-600 text-white' : 'border-gray-300 bg-white text-gray-700'}`;

  const rail = (
    <nav aria-label={t('pos.categories')} className="flex flex-col gap-1 overflow-y-auto border-r bg-gray-50 p-1">
      {categories.map((c) => (
        <button key={c} type="button" aria-pressed={category === c} onClick={() => { setCategory(c); setSub('All'); }}
          className={`relative rounded-lg px-1 py-2 text-center text-xs font-semibold ${category === c ? 'bg-indigo-600 text-white' : 'bg-white text-gray-700'}`}>
          {c === 'All' ? t('pos.all') : c}
          {dotted.has(c.toLowerCase()) ? <span aria-hidden className="absolute right-1 top-1 h-1.5 w-1.5 rounded-full bg-amber-500" /> : null}
        </button>
      ))}
    </nav>
  );

  const grid = (
    <section className="flex min-w-0 flex-col overflow-hidden">
      <div className="flex flex-wrap items-center gap-2 border-b p-2">
        {canSales || isOwner ? <button type="button" className={chip(mode === 'sales')} onClick={() => { setMode('sales'); setSub('All'); }}>{t('pos.sales')}</button> : null}
        {canService || isOwner ? <button type="button" className={chip(mode === 'service')} onClick={() => { setMode('service'); setSub('All'); }}>{t('pos.service')}</button> : null}
        <input ref={searchBox} aria-label={t('pos.searchLabel')} placeholder={t('pos.search')} value={search}
          onChange={(e) => setSearch(e.target.value)} onKeyDown={(e) => { if (e.key === 'Enter') { e.preventDefault(); onSearchEnter(); } }}
          className="min-w-[10rem] flex-1 rounded-lg border px-3 py-2" />
        <button type="button" aria-label={t('pos.camera')} title={t('pos.camera')} onClick={() => setCameraOpen(true)} className="rounded-lg border px-2 py-2"><Icon name="photo_camera" /></button>
        <BillingImports onAddLines={importLines} knownProductNames={productNames} />
        <button type="button" aria-label={t('pos.quickAdd')} title={t('pos.quickAdd')} onClick={() => setQuickAdd(emptyQuickAdd(mode))} className="rounded-lg border px-3 py-2 text-lg font-bold">+</button>
        {earnings && staffId ? (
          <span className="rounded-lg bg-emerald-50 px-2 py-1 text-xs font-semibold text-emerald-800" data-testid="staff-earnings">
            {t('pos.earnings', { total: formatCurrency(earnings.total) })} · {t('pos.balance', { balance: formatCurrency(earnings.balance) })}
          </span>
        ) : null}
      </div>
      {form === 'mobile' ? (
        <div className="flex gap-1 overflow-x-auto border-b p-1">
          {categories.map((c) => <button key={c} type="button" className={chip(category === c)} onClick={() => { setCategory(c); setSub('All'); }}>{c === 'All' ? t('pos.all') : c}</button>)}
        </div>
      ) : null}
      {subs.length > 1 ? (
        <div className="flex gap-1 overflow-x-auto border-b p-1">
          {subs.map((s) => <button key={s} type="button" className={chip(sub === s)} onClick={() => setSub(s)}>{s === 'All' ? t('pos.allItems') : s}</button>)}
        </div>
      ) : null}
      {history.length ? (
        <div className="max-h-[45%] overflow-y-auto border-b bg-red-50 p-2" aria-label={t('pos.historyTitle')} role="region">
          <div className="mb-1 flex items-center justify-between">
            <h3 className="font-bold">{t('pos.historyTitle')} <span className="text-xs font-normal text-gray-600">{t('pos.eligibleBills')}</span></h3>
            <button type="button" onClick={() => setHistoryHidden(true)} className="text-sm text-red-700">{t('pos.hideHistory')}</button>
          </div>
          {history.map((b) => (
            <div key={b.id} className="mb-2 rounded border bg-white p-2 text-sm">
              <p className="font-semibold">#{b.invoiceNo} · {b.paymentMethod} · {String(b.date ?? '').slice(0, 16).replace('T', ' ')} · {formatCurrency(b.grandTotal)}</p>
              {(b.items ?? []).filter((l) => Number(l.qty) > 0).map((l) => {
                const left = getRemainingQty(l);
                return (
                  <div key={l.id} className="flex items-center gap-2 py-0.5">
                    <span className="flex-1">{l.description} · Sold: {formatCurrency(l.rate)} · Qty: {l.qty} {partlyReturnedLabel(l)}</span>
                    {l.locked || left <= 0 ? <span className="rounded bg-gray-200 px-1 text-xs">{String(l.lockReason ?? '').toUpperCase().includes('EXCHANG') ? 'EXCHANGED' : String(l.lockReason ?? '').toUpperCase().includes('REFUND') ? 'REFUNDED' : 'RETURNED'}</span> : (
                      <>
                        <button type="button" onClick={() => startReturn(l, b, 'exchange')} className="rounded border border-red-300 px-2 text-xs">{t('pos.exchange')}</button>
                        <button type="button" onClick={() => startReturn(l, b, 'refund')} className="rounded border border-red-300 px-2 text-xs">{t('pos.refund')}</button>
                      </>
                    )}
                  </div>
                );
              })}
            </div>
          ))}
          <p className="text-xs font-bold text-gray-600">{t('pos.selectNew')}</p>
        </div>
      ) : null}
      <div className="grid flex-1 auto-rows-min grid-cols-[repeat(auto-fill,minmax(8.5rem,1fr))] gap-2 overflow-y-auto p-2" data-testid="pos-grid">
        {shown.map((p) => {
          const b = tileBadges(p, bulkUnitsOn);
          const look = tileIcon(p.name);
          const image = p.image || p.imageUrl || p.image_url;
          return (
            <button key={p.id} type="button" aria-label={p.name} onClick={() => add(p)} className="flex flex-col items-center gap-1 rounded-xl border bg-white p-2 text-center shadow-sm active:scale-95">
              {image ? <img src={String(image)} alt="" className="h-14 w-14 rounded object-cover" /> : <span style={{ color: look.colour }}><Icon name={look.icon} className="text-4xl" /></span>}
              <span className="line-clamp-2 text-sm font-semibold">{p.name}</span>
              <span className="text-sm text-indigo-700">{formatCurrency(posPrice(p, priceList, bulkUnitsOn))}</span>
              {b.noStock ? <span className="rounded bg-red-100 px-1 text-xs text-red-700">{t('pos.noStock')}</span> : null}
              {b.lowStock !== null ? <span className="rounded bg-amber-100 px-1 text-xs text-amber-800">{t('pos.lowStock', { n: b.lowStock })}</span> : null}
              {b.bulk ? <span className="text-xs text-gray-500">{t('pos.bulkAvailable', { unit: b.bulk })}</span> : null}
            </button>
          );
        })}
        {!shown.length && sub !== 'All' ? (
          <div className="col-span-full p-6 text-center text-gray-600">
            <p className="font-semibold">{t('pos.noProducts', { category, sub })}</p>
            <p className="text-sm">{t('pos.noProductsHint')}</p>
          </div>
        ) : null}
      </div>
    </section>
  );

  const payCols = paymentColumns(width, form) === 3 ? 'grid-cols-3' : 'grid-cols-5';
  const cartPanel = (
    <aside aria-label={t('pos.cart')} className="relative flex h-full min-h-0 flex-col overflow-hidden border-l bg-white">
      {form === 'desktop' ? (
        <div role="separator" aria-orientation="vertical" title={t('pos.resize')} aria-label={t('pos.resize')} onPointerDown={onDragStart} onPointerMove={onDragMove}
          onPointerUp={onDragEnd} onDoubleClick={resetWidth} className="absolute inset-y-0 left-0 z-10 w-1.5 cursor-col-resize hover:bg-indigo-300" />
      ) : null}
      <header className="flex items-center gap-2 border-b p-2">
        {form === 'mobile' ? <button type="button" onClick={closeDrawer} className="rounded border px-2 py-1">{t('pos.back')}</button> : null}
        <h2 className="flex-1 font-bold" data-testid="cart-title">
          {loaded ? <>{t('pos.bill', { no: loaded.invoiceNo })} <span className="rounded bg-amber-200 px-1 text-xs">{t('pos.daily')}</span></> : t('pos.currentOrder')}
        </h2>
        <button type="button" onClick={() => setHeldOpen(true)} className="rounded border px-2 py-1 text-sm">{t('pos.recall')}{held.length ? ` (${held.length})` : ''}</button>
        <button type="button" onClick={() => void hold()} className="rounded border px-2 py-1 text-sm">{t('pos.hold')}</button>
        <button type="button" onClick={newBill} className="rounded border px-2 py-1 text-sm">{t('pos.newBill')}</button>
      </header>
      <div className="flex-1 overflow-y-auto">
        <div className="space-y-1 border-b p-2">
          <div className="flex gap-1">
            <input aria-label={t('pos.phone')} placeholder={t('pos.phone')} inputMode="tel" value={String(buyer.phone ?? '')} onChange={(e) => onPhone(e.target.value)} className="min-w-0 flex-1 rounded border px-2 py-1" />
            <input aria-label={t('pos.mpin')} placeholder={t('pos.mpin')} inputMode="numeric" value={String(buyer.mPin ?? '')} onChange={(e) => onMpin(e.target.value)} className="w-16 rounded border px-2 py-1" />
            {contacts.isSupported ? <button type="button" aria-label={t('pos.pickContact')} title={t('pos.pickContact')} onClick={() => void pickContact()} className="rounded border px-2"><Icon name="contacts" /></button> : null}
          </div>
          {returning ? <p className="text-xs font-semibold text-green-700">{t('pos.returning')}</p> : null}
          <input aria-label={t('pos.name')} placeholder={t('pos.name')} value={String(buyer.name ?? '')} onChange={(e) => setBuyer((b) => ({ ...b, name: e.target.value }))} className="w-full rounded border px-2 py-1" />
          <input aria-label={t('pos.address')} placeholder={t('pos.address')} value={String(buyer.address ?? '')} onChange={(e) => setBuyer((b) => ({ ...b, address: e.target.value }))} className="w-full rounded border px-2 py-1" />
          {gstOn ? <input aria-label={t('pos.gstin')} placeholder={t('pos.gstin')} value={String(buyer.gstin ?? '')} onChange={(e) => setBuyer((b) => ({ ...b, gstin: e.target.value.toUpperCase().replace(/[^A-Z0-9]/g, '').slice(0, 15) }))} className="w-full rounded border px-2 py-1" /> : null}
          <GstCustomerTypeSelect value={String(buyer.gstCustomerChoice ?? '')} gstin={String(buyer.gstin ?? '')} gstOn={gstOn} showChoice={!!tax.showGstCustomerType}
            onChange={(choice) => setBuyer((b) => ({ ...b, gstCustomerChoice: choice }))}
            note={(type) => t('pos.gstNote', { pricing: isWholesaleList(priceList) ? t('pos.wholesale') : t('pos.retail'), type })} />
          {gstOn && (gstLookup.gstinLookupStatus === 'loading' || gstLookup.gstinLookupStatus === 'error' || gstLookup.gstinRegStatus) ? (
            <p className="text-xs text-gray-600" role="status">
              {gstLookup.gstinLookupStatus === 'loading' ? t('pos.verifying') : gstLookup.gstinLookupStatus === 'error' ? t('pos.lookupFailed') : gstLookup.gstinLookupStatus === 'invalid' ? gstLookup.gstinRegStatus : t('pos.portalStatus', { status: gstLookup.gstinRegStatus })}
            </p>
          ) : null}
          <div className="flex gap-1">
            <input aria-label={t('pos.pincode')} placeholder={t('pos.pincode')} inputMode="numeric" value={String(buyer.pincode ?? '')} onChange={(e) => setBuyer((b) => ({ ...b, pincode: e.target.value.replace(/\D/g, '').slice(0, 6) }))} className="w-24 rounded border px-2 py-1" />
            <input aria-label={t('pos.city')} placeholder={t('pos.city')} list="pos-localities" value={String(buyer.city ?? '')} onChange={(e) => setBuyer((b) => ({ ...b, city: e.target.value }))} className="min-w-0 flex-1 rounded border px-2 py-1" />
            <select aria-label={t('pos.state')} value={String(buyer.state ?? '')} onChange={(e) => setBuyer((b) => ({ ...b, state: e.target.value }))} className="w-28 rounded border px-1 py-1">
              <option value="">{t('pos.selectState')}</option>
              {STATE_OPTIONS.map((st) => <option key={st} value={st}>{st}</option>)}
            </select>
            <datalist id="pos-localities">{pinLookup.localities.map((l) => <option key={l} value={l} />)}</datalist>
          </div>
          <LocalityPicker pin={String(buyer.pincode ?? '')} localities={pinLookup.localities} city={String(buyer.city ?? '')} onPick={pinLookup.pickLocality} />
          {pinLookup.hint && String(buyer.pincode ?? '').length === 6 ? <p className="text-xs text-gray-600" role="status">{pinLookup.hint}</p> : null}
          <div className="flex flex-wrap items-center gap-2 text-sm">
            <label className="flex items-center gap-1">{t('pos.priceList')}
              <select aria-label={t('pos.priceList')} value={priceList} onChange={(e) => choosePriceList(e.target.value)} className="rounded border px-1 py-0.5">
                {priceLists.map(([v, l]) => <option key={v} value={v}>{l}</option>)}
              </select>
            </label>
            <label className="flex items-center gap-1"><input type="checkbox" checked={dailyMode} onChange={toggleDaily} />{t('pos.dailyBill')}</label>
            {gstOn ? (
              <select aria-label="GST supply type" value={supplyType} onChange={(e) => setSupplyType(e.target.value === 'inter' ? 'inter' : 'intra')} className="rounded border px-1 py-0.5">
                <option value="intra">{t('pos.intra')}</option><option value="inter">{t('pos.inter')}</option>
              </select>
            ) : null}
            {exchangeOffered || exchangeOn ? <label className="flex items-center gap-1"><input type="checkbox" checked={exchangeOn} onChange={toggleExchange} />{t('pos.exchange')}</label> : null}
          </div>
        </div>
        {dailyMode && showTodays ? (
          <div className="border-b bg-amber-50 p-2">
            <h3 className="text-sm font-bold">{t('pos.todaysInvoices')}</h3>
            {todaysShown.length ? todaysShown.map((b) => (
              <button key={b.id} type="button" onClick={() => loadBill(b)} className="mt-1 block w-full rounded border bg-white p-2 text-left text-sm">
                <span className="font-semibold">{b.customerName || t('pos.walkIn')}</span> #{b.invoiceNo} · {String(b.date ?? '').slice(11, 16)} · {b.customerPhone || 'N/A'} · {t('pos.items', { n: (b.items ?? []).length })} · {formatCurrency(b.grandTotal)}
              </button>
            )) : <p className="text-sm text-gray-600">{t('pos.noMatches')}</p>}
            <button type="button" onClick={() => { dropLoaded(); setShowTodays(false); }} className="mt-1 text-sm font-semibold text-indigo-700">{t('pos.startFresh')}</button>
          </div>
        ) : null}
        <ul className="divide-y">
          {cart.map((l) => (
            <li key={l.id} className={`p-2 text-sm ${Number(l.qty) < 0 ? 'bg-red-50' : ''}`} data-testid="cart-line">
              <div className="flex items-center gap-2">
              <div className="min-w-0 flex-1">
                <p className="truncate font-semibold">{l.description}</p>
                <p className="text-xs text-gray-500">{formatCurrency(l.rate)} × {l.qty}{gstOn && Number(l.gstRate) > 0 ? ` · ${l.gstRate}%` : ''}</p>
              </div>
              <button type="button" aria-label={`${t('pos.editLine')} ${l.description}`} aria-expanded={editing === l.id} onClick={() => setEditing((e) => (e === l.id ? null : String(l.id)))} className="rounded p-1 text-gray-600"><Icon name="tune" /></button>
              <button type="button" aria-label={`${t('pos.decrease')} ${l.description}`} onClick={() => { const r = stepLine(l, -1, stockOf(l.productId)); if (r.toast) say([r.toast]); setCart((c) => c.map((x) => (x.id === l.id ? r.line : x))); }} className="h-8 w-8 rounded border">−</button>
              <span className="w-6 text-center" data-testid="line-qty">{l.qty}</span>
              <button type="button" aria-label={`${t('pos.increase')} ${l.description}`} onClick={() => { const r = stepLine(l, 1, stockOf(l.productId)); if (r.toast) say([r.toast]); setCart((c) => c.map((x) => (x.id === l.id ? r.line : x))); }} className="h-8 w-8 rounded border">+</button>
              <button type="button" aria-label={`${t('pos.remove')} ${l.description}`} onClick={() => { const r = removeLine(cart, String(l.id)); if (r.toast) say([r.toast]); setCart(r.items); }} className="rounded p-1 text-red-600"><Icon name="delete" /></button>
              </div>
              {editing === l.id ? <LineEditor line={l} gstOn={gstOn} showWarranty={showWarranty} h={lineHandlers(l)} /> : null}
            </li>
          ))}
        </ul>
      </div>
      <footer className="space-y-2 border-t p-2 text-sm">
        <div className="flex gap-2">
          <label className="flex flex-1 items-center gap-1">{t('pos.discount')}
            <input aria-label={t('pos.discount')} type="number" min={0} value={discount.value || ''} onChange={(e) => setDiscount((d) => ({ ...d, value: Math.max(0, Number(e.target.value) || 0) }))} className="w-16 rounded border px-1" />
            <select aria-label={`${t('pos.discount')} type`} value={discount.type} onChange={(e) => setDiscount((d) => ({ ...d, type: e.target.value === 'percentage' ? 'percentage' : 'fixed' }))} className="rounded border">
              <option value="fixed">{t('pos.fixed')}</option><option value="percentage">{t('pos.percentage')}</option>
            </select>
          </label>
          <label className="flex items-center gap-1">{t('pos.shipping')}
            <input aria-label={t('pos.shipping')} type="number" min={0} value={charges.shipping || ''} onChange={(e) => setCharges((c) => ({ ...c, shipping: Math.max(0, Number(e.target.value) || 0) }))} className="w-16 rounded border px-1" />
          </label>
        </div>
        <div className="flex gap-1">
          <input aria-label={t('pos.coupon')} placeholder={t('pos.coupon')} value={couponCode} onChange={(e) => setCouponCode(e.target.value.toUpperCase())} className="min-w-0 flex-1 rounded border px-1" />
          <button type="button" onClick={applyCoupon} className="rounded border px-2">{t('pos.apply')}</button>
        </div>
        {loyalty.enabled && customer ? (
          <div className="flex items-center justify-between rounded bg-amber-50 px-2 py-1 text-xs">
            <span>{t('pos.loyaltyPoints')}: {points}{loyalty.rupeesPerPoint !== 1 ? ` (${formatCurrency(points * loyalty.rupeesPerPoint)})` : ''}</span>
            {canRedeem ? <button type="button" onClick={() => setRedeem((r) => !r)} className="rounded border px-2">{redeem ? t('pos.cancel') : t('pos.redeem')}</button> : null}
          </div>
        ) : null}
        <div data-testid="pos-summary">
          <div className="flex justify-between font-semibold"><span>{t('pos.total')} {qtySum} {t('pos.nos')}</span><span>{formatCurrency(totals.purchaseTotal)}</span></div>
          {gstOn && totals.totalTax ? (
            <p className="text-xs text-gray-600">
              {supplyType === 'inter' ? `IGST: ${formatCurrency(totals.totalTax)}` : `CGST: ${formatCurrency(taxHalfShare(totals.totalTax))} + SGST: ${formatCurrency(taxOtherHalfShare(totals.totalTax))}`}
              {inclusive ? t('pos.inclPrice') : ''}
            </p>
          ) : null}
          {totals.discount > 0 ? <p className="text-xs text-green-700">{t('pos.savings', { amount: formatCurrency(totals.discount) })}</p> : null}
          {totals.returnTotal > 0 ? (
            <>
              <div className="flex justify-between text-red-700"><span>{t('pos.lessReturns')}</span><span>−{formatCurrency(totals.returnTotal)}</span></div>
              {hasReturns && !refundOnly ? <p className="text-xs">{t('pos.exchangeBill')} ({t('pos.exchangeNote')})</p> : null}
              <div className="flex justify-between font-bold"><span>{total >= 0 ? t('pos.netPayable') : t('pos.refundDue')}</span><span>{formatCurrency(Math.abs(total))}</span></div>
            </>
          ) : null}
        </div>
        {tax.tdsEnabled ? (
          <label className="flex items-center gap-1">{t('pos.tds')}
            <input aria-label={t('pos.tds')} type="number" min={0} value={tds || ''} onChange={(e) => setTds(Math.min(Math.max(0, Number(e.target.value) || 0), Math.max(0, total)))} className="w-20 rounded border px-1" />
            <span>{t('pos.cashToCollect', { amount: formatCurrency(total - tds) })}</span>
          </label>
        ) : null}
        {fieldTitles.some(Boolean) || tracking ? (
          <div className="flex flex-wrap items-center gap-1" role="group" aria-label={t('pos.customFields')}>
            {fieldTitles.map((title, i) => (title ? (
              <input key={i} aria-label={title} placeholder={title} value={i === 0 ? customFields.customField1 : customFields.customField2}
                onChange={(e) => setCustomFields((f) => ({ ...f, [i === 0 ? 'customField1' : 'customField2']: e.target.value }))} className="min-w-0 flex-1 rounded border px-1" />
            ) : null))}
            {tracking ? <FulfillmentStatusSelector type={getFulfillmentType({ category: mode })} document={{ category: mode, fulfillmentStatus }} onChange={setFulfillmentStatus} variant="inline" /> : null}
          </div>
        ) : null}
        {gstOn ? <EWayBillCard value={eway} onChange={setEway} /> : null}
        {cart.length && !method ? <p className="text-xs font-semibold text-amber-700">{t('pos.selectMethod')}</p> : null}
        <div className={`grid ${payCols} gap-1`}>
          {METHODS.map((m) => (
            <button key={m} type="button" aria-pressed={method === m} onClick={() => { setMethod(m); if (m !== 'split') setSplit(NO_SPLIT); }} className={chip(method === m)}>{t(`pos.${m}`)}</button>
          ))}
        </div>
        {method === 'upi' && seller.upiId ? (
          <div className="flex flex-col items-center text-xs">
            <UpiQr upiId={String(seller.upiId)} name={String(seller.upiName || seller.name || '')} total={Math.max(0, payable)} />
            <span>{t('pos.scanToPay')} · {formatCurrency(total)}</span>
          </div>
        ) : null}
        {method === 'split' ? (
          <div className="grid grid-cols-2 gap-1">
            {(['cash', 'upi', 'card', 'credit'] as const).map((k) => (
              <label key={k} className="flex items-center gap-1">{t(`pos.${k}`)}
                <input aria-label={`Split ${t(`pos.${k}`)}`} type="number" min={0} disabled={payable <= 0} defaultValue={split[k] ? splitAmount(split[k], payable) : ''}
                  onChange={(e) => setSplit((s) => ({ ...s, [k]: splitShare(e.target.value, payable) }))} className="w-20 rounded border px-1" />
              </label>
            ))}
            <p className={`col-span-2 text-xs ${Math.abs(splitSum - payable) < 0.01 ? 'text-green-700' : 'text-gray-700'}`}>
              {t('pos.splitTotal', { sum: splitSum.toFixed(2) })}{splitSum < payable ? t('pos.splitCredit', { rest: (payable - splitSum).toFixed(2) }) : ''}
            </p>
          </div>
        ) : null}
        {signatureRequired ? (
          <SignOffBlock state={sign} ack={ackText} refund={refundOnly} note={t('billing.posSavedAfter')} onSign={() => setPadOpen({ note: '' })} onSkip={() => setReasonFor({ kind: 'skip' })} />
        ) : null}
        {canCreate ? (
          <button type="button" disabled={busy} onClick={() => void checkout()} className="w-full rounded-xl bg-indigo-600 py-3 text-lg font-bold text-white disabled:opacity-60">
            {signatureNeeded ? t('pos.sendSignLink') : refundOnly ? t('pos.generateRefund') : t('pos.checkout', { total: formatCurrency(total) })}
          </button>
        ) : <p className="rounded-xl bg-gray-200 py-3 text-center font-bold">{t('pos.notPermitted')}</p>}
      </footer>
    </aside>
  );

  const template = gridTemplate(width, cartWidth);
  return (
    <div data-view="touchpos" data-form={form} className="h-full min-h-0">
      {template ? (
        <div className="grid h-[calc(100vh-4rem)] min-h-0" style={{ gridTemplateColumns: template }}>
          {rail}
          {grid}
          {cartPanel}
        </div>
      ) : (
        <div className="flex h-[calc(100vh-8rem)] min-h-0 flex-col">
          {grid}
          {/* Above the phone's bottom bar (which would cover the checkout button), below dialogs. */}
          {drawer ? <div className="fixed inset-0 z-[45] flex flex-col bg-white">{cartPanel}</div> : (
            <button type="button" onClick={openDrawer} className="fixed bottom-20 right-4 z-30 rounded-full bg-indigo-600 px-5 py-3 font-bold text-white shadow-lg">
              {t('pos.viewCart')} ({lineCount})
            </button>
          )}
        </div>
      )}
      {heldOpen ? (
        <Dialog title={t('pos.heldOrders')} onClose={() => setHeldOpen(false)} closeLabel={t('pos.close')}>
          {held.length ? (
            <ul className="space-y-2">
              {held.map((o) => (
                <li key={o.id} className="flex items-center gap-2 rounded border p-2 text-sm" data-testid="held-order">
                  <div className="min-w-0 flex-1">
                    <p className="truncate font-semibold">{heldOrderTitle(o)}</p>
                    <p className="text-xs text-gray-600">{o.customerName || t('pos.walkIn')} {o.customerPhone} · {new Date(o.date).toLocaleString()} · {formatCurrency(o.amount)} · {t('pos.items', { n: (o.cart ?? []).length })}</p>
                  </div>
                  <button type="button" onClick={() => void recall(o)} className="rounded bg-indigo-600 px-3 py-1 font-semibold text-white">{t('pos.recall')}</button>
                  {currentUser.permissions?.posAccess === false ? null : (
                    <button type="button" aria-label={t('pos.deleteHeld')} onClick={() => void removeHeld(o)} className="rounded p-1 text-red-600"><Icon name="delete" /></button>
                  )}
                </li>
              ))}
            </ul>
          ) : <p className="text-gray-600">{t('pos.noHeld')}</p>}
        </Dialog>
      ) : null}
      <SignPadDialog
        open={!!padOpen && !reasonFor}
        heading={[String(seller.name || 'Shop'), String(buyer.name || 'Customer'), formatCurrency(total)].join(' · ')}
        note={padOpen?.note ?? ''}
        dropoff={[]}
        ack={ackText}
        saveLabel={t('billing.posSignSave')}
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
          const fromPad = !!padOpen;
          setReasonFor(null);
          setPadOpen(null);
          setSignReason(reason);
          if (r?.kind === 'skip') {
            signAudit('signature_skipped', `Skipped customer signature on POS for ${signLabel}. Reason: ${reason}`, 'skipped', reason);
            setSign((x) => ({ ...x, signature: null, method: null, skipped: true }));
            showToast(t('billing.signMsg.skippedBill'), 'info');
          } else if (r?.drawn) {
            signAudit('signature_in_shop', `Customer signed on this phone at POS for ${signLabel}. Reason: ${reason}`, 'in_shop', reason);
            setSign((x) => ({ ...x, signature: r.drawn!, method: 'in_shop', skipped: false }));
          }
          if (fromPad) setTimeout(() => checkoutRef.current(), 150);
        }}
      />
      <BarcodeScannerModal isOpen={cameraOpen} onClose={() => setCameraOpen(false)} onScan={scan} />
      {quickAdd ? (
        <QuickAddDialog form={quickAdd} mode={mode} saving={quickSaving} suggestions={quickSuggestions} onChange={setQuickAdd} onSave={() => void saveQuickAdd()} onClose={() => setQuickAdd(null)} />
      ) : null}
      <DamagedGoodsModal isOpen={!!pendingReturn} productName={pendingReturn ? String(pendingReturn.line.description || pendingReturn.line.name || '') : ''} onClose={() => setPendingReturn(null)} onSelect={acceptReturn} />
      <VariantChooser variants={variantFor ? variantsOf(products, variantFor) : null} priceOf={(v) => posPrice(v, priceList, bulkUnitsOn)} onPick={(v) => { setVariantFor(null); add(v, { skipPicker: true }); }} onClose={() => setVariantFor(null)} />
    </div>
  );
}
