// What the cashier does to the cart: tiles, the search box and the wedge scanner add products; a
// line's own details are edited; quick add, imports, the price list and a coupon change it.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { generateId } from '../../core/utils';
import { sanitizeBarcode } from '../../products/barcodes';
import { useHardwareScanner } from '../../products/useHardwareScanner';
import type { ProductRecord } from '../../products/productRecord';
import type { InvoiceItem } from '../../sales/invoiceRecord';
import { saveLocalRecord } from '../../sync/localWrite';
import type { ImportedLine } from '../../scanning/importLines';
import { describeReservation } from '../cartRules';
import { checkBillingCoupon, normalizeVoucherCode, type VoucherRecord } from '../vouchers';
import { readCouponRows } from '../billLookups';
import { posPrice, variantsOf } from './posCatalogue';
import { hsnRateFor, matchHsn, posAddProduct, posSwitchUnit } from './posCart';
import { buildQuickProduct, quickAddRefusal, quickAddSuggestions } from './posQuickAdd';
import { importParsedItems } from './posImport';
import type { LineEditHandlers } from './LineEditor';
import type { PosState } from './usePosState';
import { t } from '../../core/i18n';
import '../sellTexts';

export function usePosCartActions(s: PosState) {
  const {
    showToast, storeId, seller, companyId, gstOn, bulkUnitsOn, products, reservations, settings, mode, cart, setCart, setBuyer,
    setSearch, search, setDiscount, setCoupon, couponCode, setVariantFor, replacementPending, setReplacementPending, quickAdd, setQuickAdd, quickSaving,
    setQuickSaving, priceList, shown, codeIndex, stockOf, say, focusSearch, checkoutRef, productsLoaded,
  } = s;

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
      showToast(t('sellMsg.stockAdded'), 'success');
      setQuickAdd(null);
    } catch (error) {
      console.warn('[TouchPOS] Quick add failed:', error);
      showToast(t('sellMsg.addFailed'), 'error');
    } finally {
      setQuickSaving(false);
    }
  };

  // ---- per-line details
  const patchLine = useCallback((id: string, patch: (l: InvoiceItem) => InvoiceItem) => setCart((c) => c.map((l) => (l.id === id ? patch(l) : l))), [setCart]);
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
      say([r.toast]);
    },
    onWarranty: (w) => patchLine(l.id, (x) => ({ ...x, warranty: w, customWarranty: w === 'Custom' ? x.customWarranty ?? '' : '' })),
    onCustomWarranty: (text) => patchLine(l.id, (x) => ({ ...x, customWarranty: text })),
    onUnit: (unit) => {
      const r = posSwitchUnit(l, unit, priceList, stockOf(l.productId));
      if (r.toast) say([r.toast]);
      patchLine(l.id, () => r.line);
    },
  });

  // ---- adding
  const add = useCallback(
    (product: ProductRecord, { skipPicker = false }: { skipPicker?: boolean } = {}) => {
      if (!skipPicker && variantsOf(products, product).length > 1) return setVariantFor(product);
      const r = posAddProduct(cart, product, { mode, priceList, bulkUnitsOn, replacementPending, reservationNote: describeReservation(reservations.get(product.id)) });
      say(r.toasts);
      if (r.changed) setCart(r.items);
      if (r.replacementUsed) setReplacementPending(false);
    },
    [products, cart, mode, priceList, bulkUnitsOn, reservations, say, setVariantFor, replacementPending, setCart, setReplacementPending],
  );

  // a code scanned while the catalogue is still loading waits for it, then lands in the order scanned
  const waitingScans = useRef<string[]>([]);
  const scan = useCallback(
    (raw: string) => {
      const code = sanitizeBarcode(raw);
      if (!code) return;
      if (!productsLoaded) return void waitingScans.current.push(code);
      const m = codeIndex.match(code);
      if (m.ambiguous.length > 1) {
        setSearch(code);
        return showToast(t('sellMsg.ambiguous', { code, names: m.ambiguous.slice(0, 3).map((p) => p.name).join(', ') }), 'warning');
      }
      if (!m.product) return showToast(t('sellMsg.noBarcode', { code }), 'error');
      add(m.product);
      setSearch('');
      focusSearch();
    },
    [productsLoaded, codeIndex, add, showToast, focusSearch, setSearch],
  );
  // one at a time: each is added to the cart the one before it left
  const [replayed, setReplayed] = useState(0);
  useEffect(() => {
    const code = productsLoaded ? waitingScans.current.shift() : undefined;
    if (code === undefined) return;
    scan(code);
    setReplayed((n) => n + 1);
  }, [productsLoaded, scan, replayed]);
  useHardwareScanner(scan, { enabled: true });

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
  }, [cart.length, checkoutRef]);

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

  // ---- coupon
  const applyCoupon = async () => {
    const code = normalizeVoucherCode(couponCode);
    if (!code) return;
    const { vouchers, invoices } = await readCouponRows(code);
    const r = checkBillingCoupon({ code, vouchers: vouchers as VoucherRecord[], invoices, lines: cart, companyId, settings });
    if (!r) return;
    if (!r.ok) return showToast(r.message, 'error');
    setDiscount({ type: r.voucher.type === 'fixed' ? 'fixed' : 'percentage', value: Number(r.voucher.value) || 0 });
    setCoupon(r.voucher);
    showToast(t('sellMsg.couponApplied', { code: r.voucher.code }), 'success');
  };

  // ---- lines from Smart Paste or Scan Bill
  const productNames = useMemo(() => products.filter((p) => !p.parentId).map((p) => String(p.name ?? '')), [products]);
  const importLines = (lines: ImportedLine[]) => {
    const r = importParsedItems(cart, lines, products, { mode, priceList });
    setCart(r.items);
    if (r.rejected.length) console.warn('[TouchPOS] Import rejected:', r.rejected.join(', '));
    say(r.toasts);
  };

  return { quickSuggestions, saveQuickAdd, lineHandlers, add, scan, onSearchEnter, choosePriceList, applyCoupon, productNames, importLines };
}

export type PosCartActions = ReturnType<typeof usePosCartActions>;
