// Returns and exchanges: the customer's recent bills and which of their lines may come back, a
// returned line added with its condition, and a saved line of the open daily bill refunded on a
// bill of its own.
import { useCallback, useEffect, useMemo, useRef } from 'react';
import type { ToastType } from '../../core/events';
import type { SessionUser } from '../../core/views/sessionUser';
import { generateId, getTodayIST, normalizePhone } from '../../core/utils';
import { checkUserPermission } from '../../auth/permissions';
import type { ProductRecord } from '../../products/productRecord';
import type { InvoiceItem, InvoiceRecord } from '../../sales/invoiceRecord';
import type { BuyerState, InvoiceDetailsState } from '../invoiceBuild';
import type { BillKind } from '../cartRules';
import { isOpenDailyBill } from '../dailyBills';
import { checkReturnFromHistory, exchangeOffered, getReturnEligibility, type ExchangePolicy } from '../returnRules';
import type { VoucherRecord } from '../vouchers';
import type { AddProductToBill } from './addProductToBill';
import type { BillData } from './useBillData';
import { t } from '../../core/i18n';
import '../sellTexts';

export type ReturnDialogState = { line: InvoiceItem; bill: InvoiceRecord; intent: 'exchange' | 'refund' };

export function useBillReturns(a: {
  data: Pick<BillData, 'phoneBills' | 'products' | 'companyId' | 'settings' | 'seller'>;
  buyerPhone: BuyerState['phone'];
  today: string;
  items: InvoiceItem[];
  cartLines: InvoiceItem[];
  loaded: InvoiceRecord | null;
  category: string;
  billKind: BillKind;
  exchangeMode: boolean;
  setExchangeMode: (v: boolean) => void;
  replacementPending: boolean;
  setReplacementPending: (v: boolean) => void;
  returnDialog: ReturnDialogState | null;
  setReturnDialog: (v: ReturnDialogState | null) => void;
  currentUser: SessionUser;
  addProductToBill: AddProductToBill;
  /** A refund is a bill of its own: what the open bill carried is cleared first. */
  clearForRefund: () => void;
  setDetails: (u: (d: InvoiceDetailsState) => InvoiceDetailsState) => void;
  setItems: (l: InvoiceItem[]) => void;
  setShowTodays: (v: boolean) => void;
  setCoupon: (v: VoucherRecord | null) => void;
  setCouponCode: (v: string) => void;
  setRedeem: (v: boolean) => void;
  fetchNumber: () => Promise<void>;
  showToast: (message: string, type?: ToastType) => void;
}) {
  const { phoneBills: invoices, products, companyId, settings, seller } = a.data;
  const { buyerPhone, today, items, cartLines, loaded, category, billKind, exchangeMode, setExchangeMode, replacementPending, setReplacementPending } = a;
  const { returnDialog, setReturnDialog, currentUser, addProductToBill, clearForRefund, setDetails, setItems, setShowTodays, setCoupon, setCouponCode, setRedeem, fetchNumber, showToast } = a;

  const recentBills = useMemo(() => {
    const n = normalizePhone(buyerPhone);
    if (n.length < 10) return [];
    const list = invoices
      .filter((b) => normalizePhone(String(b.customerPhone ?? '')) === n && isOpenDailyBill({ ...b, date: today }, today, companyId, settings))
      .sort((a, b) => String(b.date).localeCompare(String(a.date)))
      .slice(0, 10)
      .map((b) => (loaded && b.id === loaded.id ? { ...b, items } : b));
    return list;
  }, [buyerPhone, invoices, today, companyId, settings, loaded, items]);
  // the catalogue's part is weighed once per catalogue, not on every keystroke of a line
  const catalogueExchangeable = useMemo(() => {
    const ofKind = (t: unknown) => (billKind === 'service' ? t === 'spare' || t === 'service' : !t || t === 'product');
    function* candidates() {
      for (const p of products) if (ofKind(p.type)) yield { info: { category: p.category, subCategory: p.subCategory, type: p.type } };
    }
    return exchangeOffered({ billCategory: category, policy: seller.exchangePolicy as ExchangePolicy, candidates: candidates() });
  }, [billKind, products, category, seller.exchangePolicy]);
  const canExchange = useMemo(() => {
    function* candidates() {
      for (const l of cartLines) if (String(l.description ?? '').trim()) yield { info: { category: l.category, subCategory: l.subCategory, itemType: l.itemType } };
      for (const b of recentBills) for (const l of b.items ?? []) if (Number(l.qty) > 0) yield { info: { category: l.category, subCategory: l.subCategory, itemType: l.itemType }, saleDate: b.date };
    }
    return catalogueExchangeable || exchangeOffered({ billCategory: category, policy: seller.exchangePolicy as ExchangePolicy, candidates: candidates() });
  }, [catalogueExchangeable, cartLines, recentBills, category, seller.exchangePolicy]);
  // The next sale replaces a returned line only while a return is in the cart and the bill is the same.
  const loadedId = loaded?.id ?? null;
  const replacementBill = useRef(loadedId);
  useEffect(() => {
    const billChanged = replacementBill.current !== loadedId;
    replacementBill.current = loadedId;
    if (replacementPending && (billChanged || !cartLines.some((l) => Number(l.qty) < 0))) setReplacementPending(false);
  }, [replacementPending, cartLines, loadedId, setReplacementPending]);
  // With earlier bills of this buyer on show, returns come from the panel; without, by negative qty.
  const startReturn = () => {
    setExchangeMode(true);
    showToast(recentBills.length ? 'Exchange Mode on — use Return from History below.' : 'Exchange Mode on — use Return from History or negative qty.', 'info');
  };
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
    if (!line || !bill || !stored || Number(stored.qty) <= 0) return showToast(t('sellMsg.saveBeforeRefund'), 'warning');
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
      clearForRefund();
      void fetchNumber();
    }
    addProductToBill(product, '', true, { returnFields });
    if (d.intent !== 'refund') setReplacementPending(true);
    showToast(condition === 'damaged' ? (d.intent === 'refund' ? 'Damaged return added. Generate the refund bill to finish.' : 'Damaged return added. Add a replacement or generate a refund bill.') : `Return (${d.line.category || 'product'}) added. Stock will be restored on save.`, 'info');
    if (exchangeMode && condition === 'resale') setTimeout(() => showToast(t('sellMsg.exchangeTip'), 'warning'), 1000);
  };
  return { recentBills, canExchange, startReturn, eligibility, returnFromHistory, refundSavedLine, addReturnLine };
}
