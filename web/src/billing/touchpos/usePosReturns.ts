// Returns and exchanges from the customer's earlier bills: which bills are offered, the checks on
// one line, and the return line added once the cashier says whether the goods can be sold again.
import { useCallback, useMemo } from 'react';
import type { ProductRecord } from '../../products/productRecord';
import type { InvoiceItem, InvoiceRecord } from '../../sales/invoiceRecord';
import { getReturnEligibility, type ExchangePolicy } from '../returnRules';
import { returnFieldsFor, returnHistory, returnsAllowedFor, startReturnCheck } from './posReturns';
import { posAddProduct } from './posCart';
import type { PosState } from './usePosState';
import { t } from '../../core/i18n';
import '../sellTexts';

export function usePosReturns(s: PosState) {
  const {
    showToast, seller, products, phoneBills: invoices, companyId, isOwner, can, mode, cart, setCart, buyer, loaded, setLoaded, setTds, setDailyMode, setDiscount, setCharges,
    setReplacementPending, setRefundMode, exchangeOn, setExchangeOn, historyHidden, setHistoryHidden, pendingReturn, setPendingReturn, priceList, bulkUnitsOn,
    shown, say,
  } = s;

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
    showToast(t(condition === 'damaged' ? 'sellMsg.returnAddedDamaged' : 'sellMsg.returnAdded'), 'success');
  };
  const toggleExchange = () => {
    setExchangeOn((on) => !on);
    setHistoryHidden(false);
  };

  return { exchangeOffered, history, startReturn, acceptReturn, toggleExchange, hideHistory: () => setHistoryHidden(true) };
}

export type PosReturns = ReturnType<typeof usePosReturns>;
