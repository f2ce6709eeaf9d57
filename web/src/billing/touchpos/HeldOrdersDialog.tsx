// The held orders, newest first: one is recalled into the cart (replacing it) or deleted.
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import { Icon } from '../../core/ui/Icon';
import { heldOrderTitle, type HeldOrder } from './heldOrders';
import { Dialog } from './PosParts';
import { heldTitleWords } from './texts';

export function HeldOrdersDialog({ orders, canDelete, onRecall, onDelete, onClose }: {
  orders: HeldOrder[];
  canDelete: boolean;
  onRecall(order: HeldOrder): void;
  onDelete(order: HeldOrder): void;
  onClose(): void;
}) {
  const { t } = useTranslation();
  return (
    <Dialog title={t('pos.heldOrders')} onClose={onClose} closeLabel={t('pos.close')}>
      {orders.length ? (
        <ul className="space-y-2">
          {orders.map((o) => (
            <li key={o.id} className="flex items-center gap-2 rounded border p-2 text-sm" data-testid="held-order">
              <div className="min-w-0 flex-1">
                <p className="truncate font-semibold">{heldOrderTitle(o, heldTitleWords())}</p>
                <p className="text-xs text-gray-600">{o.customerName || t('pos.walkIn')} {o.customerPhone} · {new Date(o.date).toLocaleString()} · {formatCurrency(o.amount)} · {t('pos.items', { n: (o.cart ?? []).length })}</p>
              </div>
              <button type="button" onClick={() => onRecall(o)} className="rounded bg-indigo-600 px-3 py-1 font-semibold text-white">{t('pos.recall')}</button>
              {canDelete ? (
                <button type="button" aria-label={t('pos.deleteHeld')} onClick={() => onDelete(o)} className="rounded p-1 text-red-600"><Icon name="delete" /></button>
              ) : null}
            </li>
          ))}
        </ul>
      ) : <p className="text-gray-600">{t('pos.noHeld')}</p>}
    </Dialog>
  );
}
