// The cart's lines: name, rate and quantity, the steppers and remove, and the line's own editor when
// opened. A return line shows on red.
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import { Icon } from '../../core/ui/Icon';
import { removeLine, stepLine } from './posCart';
import { LineEditor } from './LineEditor';
import type { PosScreen } from './usePosScreen';

export function CartLines({ pos }: { pos: PosScreen }) {
  const { t } = useTranslation();
  const { s, actions } = pos;
  const { cart, setCart, gstOn, editing, setEditing, stockOf, say } = s;
  return (
    <ul className="divide-y" aria-label={t('pos.orderLines')}>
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
          {editing === l.id ? <LineEditor line={l} gstOn={gstOn} showWarranty={s.showWarranty} h={actions.lineHandlers(l)} /> : null}
        </li>
      ))}
    </ul>
  );
}
