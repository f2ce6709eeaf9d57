// Adding a product to the bill: scanned, picked as a variant or returned from an earlier bill. A
// return in exchange mode is checked against the exchange policy first; the cart rules decide the
// line, and its messages are shown once the cart has taken it.
import { useCallback } from 'react';
import type { SessionUser } from '../../core/views/sessionUser';
import { checkUserPermission } from '../../auth/permissions';
import type { ToastType } from '../../core/events';
import type { ProductRecord } from '../../products/productRecord';
import type { InvoiceItem } from '../../sales/invoiceRecord';
import { addProductToCart, describeReservation, type BillKind, type Toast } from '../cartRules';
import { getReturnEligibility, type ExchangePolicy } from '../returnRules';
import type { BillData } from './useBillData';
import { t } from '../../core/i18n';
import '../sellTexts';

export type AddProductToBill = (
  product: ProductRecord,
  imei?: string,
  /** A returned line; the screen's exchange mode when not given. */
  returnMode?: boolean,
  more?: { returnFields?: Partial<InvoiceItem>; added?: Toast },
) => void;

export function useAddProductToBill({ data, exchangeMode, category, billKind, priceList, currentUser, showToast, say, setItems, replacementPending, setReplacementPending }: {
  data: Pick<BillData, 'seller' | 'reservations' | 'customPriceOf' | 'serialTracking'>;
  exchangeMode: boolean;
  category: string;
  billKind: BillKind;
  priceList: string;
  currentUser: SessionUser;
  showToast: (message: string, type?: ToastType) => void;
  say: (list: Toast[]) => void;
  setItems: (u: (l: InvoiceItem[]) => InvoiceItem[]) => void;
  /** The next sale replaces a returned line. */
  replacementPending: boolean;
  setReplacementPending: (v: boolean) => void;
}): AddProductToBill {
  const { seller, reservations, customPriceOf, serialTracking } = data;
  return useCallback(
    (product: ProductRecord, imei = '', returnMode = exchangeMode, more: { returnFields?: Partial<InvoiceItem>; added?: Toast } = {}) => {
      if (returnMode && !more.returnFields) {
        const ok = getReturnEligibility({ category: product.category, subCategory: product.subCategory, type: product.type, billCategory: category }, seller.exchangePolicy as ExchangePolicy);
        if (!ok.allowed) {
          if (!checkUserPermission(currentUser, 'posProcessReturns')) return showToast(t('sellMsg.blocked', { reason: ok.reason }), 'error');
          showToast(t('sellMsg.permissionOverride', { reason: ok.reason }), 'info');
        }
      }
      const note = describeReservation(reservations.get(product.id));
      const custom = returnMode ? null : customPriceOf(product);
      if (custom?.fromRows) showToast(t('sellMsg.customPricelist'), 'info');
      setItems((cart) => {
        const base = cart.filter((l) => String(l.description ?? '').trim() !== '' || Number(l.rate) > 0);
        const r = addProductToCart(base, product, {
          priceList, billKind, returnMode, imei, serialTracking,
          // the flag lapses once no returned line is left to replace
          replacementPending: replacementPending && base.some((l) => Number(l.qty) < 0),
          reservationNote: note, returnFields: more.returnFields, customPrice: custom?.price,
        });
        // "added" only when the cart took it: a product out of stock or at its limit was not added.
        queueMicrotask(() => {
          say(r.changed && more.added ? [...r.toasts, more.added] : r.toasts);
          if (r.replacementUsed) setReplacementPending(false);
        });
        return r.changed ? r.items : cart;
      });
    },
    [exchangeMode, category, seller, currentUser, showToast, reservations, setItems, priceList, billKind, replacementPending, say, serialTracking, customPriceOf, setReplacementPending],
  );
}
