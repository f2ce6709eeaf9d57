// What the touch screen's panels share: the shop's settings and the cashier's rights, the rows read
// from the device, every piece of the open bill's state, the catalogue as filtered, the totals, and
// the search box's focus. Behaviour over this state lives in the usePos* hooks beside it.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { FrameViewProps } from '../../core/views/viewProps';
import { getTodayIST, isMobileDevice } from '../../core/utils';
import { safeLocalStorage, isBrowserOnline } from '../../core/env/browserEnv';
import { checkUserPermission } from '../../auth/permissions';
import { useStoreContext } from '../../stores/StoreContext';
import { getCompanyEffectiveSettings, getCompanyTaxSettings, type CompanySettingsSource } from '../../stores/companies';
import { localDb } from '../../sync/localDb';
import { useLiveQuery } from '../../sync/useLiveQuery';
import { useCompanyProducts } from '../../products/useCompanyProducts';
import { CodeIndex } from '../../products/barcodes';
import type { ProductRecord } from '../../products/productRecord';
import type { InvoiceItem, InvoiceRecord } from '../../sales/invoiceRecord';
import { getEstimateReservations } from '../cartRules';
import { detectSupplyType } from '../../sales/supplyType';
import { getLoyaltySettings } from '../../sales/totals';
import type { SignState } from '../BillingParts';
import { toastText } from '../texts';
import type { VoucherRecord } from '../vouchers';
import { linesForTotals } from '../dailyBills';
import { useBillsAround, useCustomerByPhone, usePhoneBills } from '../billLookups';
import { CART_WIDTH_KEY, posFormFor, readCartWidth } from './posLayout';
import { categoriesWithSubs, fitsPosMode, posCategories, posSubcategories, posVisibleProducts, type PosMode } from './posCatalogue';
import { dropForeignLines } from './posCart';
import { computePosTotals } from './posTotals';
import type { PosBuyerForm } from './posCheckout';
import { sortHeldOrders, type HeldOrder } from './heldOrders';
import { categoryTemplateBlock } from '../../templates/templates';
import { isStatusTrackingEnabled } from '../fulfillment';
import type { QuickAddForm } from './posQuickAdd';
import { fetchStaffEarnings, type Earnings } from './posEarnings';
import { supabase } from '../../backend/supabaseClient';
import type { EwayDetails } from '../ewayDetails';
import { usePosDebugHelpers } from './usePosDebugHelpers';

export type Obj = Record<string, unknown>;
export type Split = { cash: number; upi: number; card: number; credit: number };
export const NO_SPLIT: Split = { cash: 0, upi: 0, card: 0, credit: 0 };
export type PendingReturn = { line: InvoiceItem; bill: InvoiceRecord; intent: 'exchange' | 'refund'; remaining: number };

function useWindowWidth(): number {
  const [w, setW] = useState(() => window.innerWidth);
  useEffect(() => {
    const on = () => setW(window.innerWidth);
    window.addEventListener('resize', on);
    return () => window.removeEventListener('resize', on);
  }, []);
  return w;
}

export function usePosState(props: FrameViewProps) {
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
  const { products, loaded: productsLoaded } = useCompanyProducts({ storeId, settings, companyId, user: currentUser });
  // bills and customers by index: today's bills, the buyer's bills and record
  const today = getTodayIST();
  const todaysRows = useBillsAround(today);
  const todaysBills = useMemo(() => todaysRows ?? [], [todaysRows]);
  // only estimates that hold stock back carry stockStatus 'reserved'
  const quotations = useLiveQuery(() => localDb.quotations.where('stockStatus').equals('reserved').toArray(), []);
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
  const [pendingReturn, setPendingReturn] = useState<PendingReturn | null>(null);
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
  const appliedSignatureRef = useRef<string | null>(null);
  const busyRef = useRef(false);
  const searchBox = useRef<HTMLInputElement>(null);
  // The checkout as last drawn, for the Enter key, the search box and a signature that arrives.
  const checkoutRef = useRef<() => void>(() => {});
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
      // a late retry never takes the keys from a field the cashier has gone to since
      const retry = () => { if (!typingElsewhere()) box.focus(); };
      requestAnimationFrame(retry);
      setTimeout(retry, 50);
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
  const pickCategory = (c: string) => { setCategory(c); setSub('All'); };

  const say = useCallback((list: { message: string; kind: 'success' | 'error' | 'warning' | 'info' }[]) => list.forEach((x) => showToast(toastText(x), x.kind)), [showToast]);

  const templateBlock = useMemo(() => categoryTemplateBlock(seller.templateSettings as Obj | undefined, mode), [seller, mode]);
  const showWarranty = templateBlock.showWarranty !== false;
  const fieldTitles = [String(templateBlock.customFieldTitle1 ?? '').trim(), String(templateBlock.customFieldTitle2 ?? '').trim()];
  const tracking = isStatusTrackingEnabled(seller as never);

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

  usePosDebugHelpers(products);

  // ---- totals
  const customer = useCustomerByPhone(buyer.phone, companyId, settings);
  const phoneBills = usePhoneBills(buyer.phone, today);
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
  const points = Number(customer?.points) || 0;
  const canRedeem = loyalty.enabled && !!customer && !loaded && points >= Math.max(loyalty.minRedeemPoints, 1);

  // ---- company change: TDS and lines of the other company's bills go
  const lastCompany = useRef(companyId);
  useEffect(() => {
    if (lastCompany.current === companyId) return;
    lastCompany.current = companyId;
    setTds(0);
    setCart((c) => dropForeignLines(c));
    setLoaded(null);
  }, [companyId]);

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
    appliedSignatureRef.current = null;
  };

  return {
    t, props, currentUser, showToast, logAction, width, form, storeId, settings, companyId, seller, tax, gstOn, bulkUnitsOn, isOwner, can, canSales, canService, canCreate,
    products, productsLoaded, todaysBills, phoneBills, reservations, held,
    mode, setMode, category, setCategory, sub, setSub, search, setSearch, cart, setCart, buyer, setBuyer, returning, setReturning, discount, setDiscount,
    charges, setCharges, method, setMethod, split, setSplit, tds, setTds, supplyType, setSupplyType, dailyMode, setDailyMode, loaded, setLoaded,
    showTodays, setShowTodays, heldOpen, setHeldOpen, drawer, setDrawer, variantFor, setVariantFor, cartWidth, setCartWidth, busy, setBusy,
    exchangeOn, setExchangeOn, historyHidden, setHistoryHidden, pendingReturn, setPendingReturn, replacementPending, setReplacementPending,
    refundMode, setRefundMode, couponCode, setCouponCode, coupon, setCoupon, redeem, setRedeem, sign, setSign, signReason, setSignReason,
    padOpen, setPadOpen, reasonFor, setReasonFor, cameraOpen, setCameraOpen, quickAdd, setQuickAdd, quickSaving, setQuickSaving, editing, setEditing,
    customFields, setCustomFields, fulfillmentStatus, setFulfillmentStatus, eway, setEway, earnings, staffId,
    appliedSignatureRef, busyRef, searchBox, checkoutRef, priceList, focusSearch,
    categories, dotted, subs, shown, codeIndex, stockOf, pickCategory, say, showWarranty, fieldTitles, tracking,
    customer, loyalty, totals, total, payable, hasReturns, refundOnly, points, canRedeem, today, clearBill,
  };
}

export type PosState = ReturnType<typeof usePosState>;
