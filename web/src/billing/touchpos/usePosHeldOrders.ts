// A new bill, and orders put on hold to serve the next customer and recalled later.
import { t } from '../../core/i18n';
import type { InvoiceItem } from '../../sales/invoiceRecord';
import type { PosBuyerForm } from './posCheckout';
import { buildHeldOrder, deleteHeldOrder, heldOrderTitle, holdOrder, restoreHeldOrder, takeHeldOrder, type HeldOrder } from './heldOrders';
import { heldTitleWords } from './texts';
import type { PosState } from './usePosState';
import '../sellTexts';

export function usePosHeldOrders(s: PosState) {
  const {
    showToast, logAction, storeId, isOwner, can, mode, setMode, cart, setCart, buyer, setBuyer, setReturning, discount, setDiscount, charges, setCharges, setTds,
    setSupplyType, setLoaded, setHeldOpen, total, supplyType, clearBill, loaded,
  } = s;

  const newBill = () => {
    clearBill();
    showToast(t('pos.newBillStarted'), 'success');
  };

  const hold = async () => {
    if (!cart.length) return showToast(t('pos.emptyCart'), 'error');
    try {
      const order = buildHeldOrder({ cart, buyer, discount, charges, mode, amount: total, supplyType });
      await holdOrder(order);
      logAction('pos_hold_order', { entity: 'order', entityId: order.id, metadata: { customer: buyer.name ?? '', amount: total } } as never);
      showToast(t('pos.orderHeld'), 'success');
      setHeldOpen(false);
      setCart([]);
      setTds(0);
      setBuyer({});
      setReturning(false);
      setDiscount({ type: 'fixed', value: 0 });
      setCharges({ shipping: 0, additional: 0 });
    } catch (error) {
      console.warn('[TouchPOS] Hold failed:', error);
      showToast(t('pos.holdFailed'), 'error');
    }
  };

  const recall = async (o: HeldOrder) => {
    try {
      // The order being built is held before the recalled one takes the screen: never dropped.
      // A loaded daily bill is saved already and needs no hold.
      let parked: HeldOrder | null = null;
      if (cart.length && !loaded) {
        parked = buildHeldOrder({ cart, buyer, discount, charges, mode, amount: total, supplyType });
        await holdOrder(parked);
        logAction('pos_hold_order', { entity: 'order', entityId: parked.id, metadata: { customer: buyer.name ?? '', amount: total } } as never);
      }
      const row = await takeHeldOrder(o.id, storeId || null);
      if (!row) {
        if (parked) showToast(t('pos.heldBeforeRecall', { title: heldOrderTitle(parked, heldTitleWords()) }), 'info');
        if (parked) clearBill();
        return;
      }
      const r = restoreHeldOrder(row);
      // The recalled cart replaces the open one; it is never added to it.
      setCart(r.cart as InvoiceItem[]);
      setBuyer(r.buyer as PosBuyerForm);
      setDiscount(r.discount);
      setCharges(r.charges);
      setMode(r.mode);
      setSupplyType(r.supplyType);
      setLoaded(null);
      setReturning(false);
      logAction('pos_recall_order', { entity: 'order', entityId: o.id, metadata: { customer: o.customerName } } as never);
      showToast(parked ? `${t('pos.orderRecalled')} · ${t('pos.heldBeforeRecall', { title: heldOrderTitle(parked, heldTitleWords()) })}` : t('pos.orderRecalled'), 'success');
      setHeldOpen(false);
    } catch (error) {
      console.warn('[TouchPOS] Recall failed:', error);
      showToast(t('pos.holdFailed'), 'error');
    }
  };

  const removeHeld = async (o: HeldOrder) => {
    if (!can('posAccess') && !isOwner) return showToast(t('sellMsg.heldNoPermission'), 'error');
    if (!window.confirm('Delete this held order?')) return;
    try {
      await deleteHeldOrder(o.id, storeId || null);
      logAction('pos_delete_held_order', { entity: 'order', entityId: o.id } as never);
      showToast(t('sellMsg.heldDeleted'), 'success');
    } catch (error) {
      console.warn('[TouchPOS] Delete of held order failed:', error);
    }
  };

  return { newBill, hold, recall, removeHeld };
}

export type PosHeldOrders = ReturnType<typeof usePosHeldOrders>;
