// The stock list on a phone: one card per row with its stock status.
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../core/utils';
import type { ListRow } from './productList';
import { stockStatus } from './productList';
import type { ProductRecord } from './productRecord';
import { useEffect, useState, type ReactNode } from 'react';

const PHONE = '(max-width: 767px)';

/** True on a phone-wide window; only one of the table and the cards is on the page at a time. */
export function usePhoneWidth(): boolean {
  const query = () => typeof window !== 'undefined' && typeof window.matchMedia === 'function' && window.matchMedia(PHONE).matches;
  const [phone, setPhone] = useState(query);
  useEffect(() => {
    if (typeof window.matchMedia !== 'function') return;
    const m = window.matchMedia(PHONE);
    const on = () => setPhone(m.matches);
    m.addEventListener('change', on);
    return () => m.removeEventListener('change', on);
  }, []);
  return phone;
}

const STATUS_STYLE: Record<ReturnType<typeof stockStatus>, string> = {
  VARIANTS: 'bg-purple-100 text-purple-800', 'OUT OF STOCK': 'bg-red-100 text-red-800', 'LOW STOCK': 'bg-amber-100 text-amber-800', 'IN STOCK': 'bg-green-100 text-green-800',
};

export function ProductCards(props: {
  rows: ListRow[]; selected: ReadonlySet<string>; onToggle: (id: string, on: boolean) => void; onOpen: (row: ListRow) => void;
  image: (p: ProductRecord) => ReactNode; actions: (p: ProductRecord, row: ListRow) => ReactNode;
  /** the card opened in place, and what it shows under its summary */
  editingId?: string | null; editor?: (p: ProductRecord) => ReactNode;
}) {
  const { t } = useTranslation();
  if (props.rows.length === 0) return <p className="p-4 text-center text-gray-500">{t('products.noProducts')}</p>;
  return (
    <ul className="flex flex-col gap-2" aria-label={t('navigation.stockInventory')}>
      {props.rows.map((row) => {
        const { product: p, isVariant, variantCount } = row;
        const status = stockStatus(p, variantCount);
        return (
          <li key={p.id} aria-label={p.name} className={`rounded-lg border bg-white p-3 shadow-sm ${isVariant ? 'ml-6' : ''} ${props.editingId === String(p.id) ? 'border-blue-400' : ''}`} onClick={() => props.onOpen(row)}>
            <div className="flex gap-3">
            <input type="checkbox" className="mt-1" aria-label={`${t('products.select')} ${p.name}`} checked={props.selected.has(String(p.id))}
              onClick={(e) => e.stopPropagation()} onChange={(e) => props.onToggle(String(p.id), e.target.checked)} />
            {props.image(p)}
            <div className="min-w-0 flex-1">
              <div className="flex items-start justify-between gap-2">
                <b className="truncate">{isVariant ? '↳ ' : ''}{p.name}</b>
                <span className={`shrink-0 rounded px-1.5 text-xs font-semibold ${STATUS_STYLE[status]}`}>{t(`products.status.${status}`)}</span>
              </div>
              <div className="text-xs text-gray-500">{p.category || 'General'}{p.vendor ? ` · ${p.vendor}` : ''}</div>
              <div className="mt-1 flex flex-wrap gap-x-3 text-sm">
                <span>{t('products.sell')}: <b>{formatCurrency(Number(p.sellPrice) || 0)}</b></span>
                <span>{t('products.stock')}: <b>{Number(p.qty) || 0} {p.unit || 'pcs'}</b></span>
                {variantCount > 0 && <span className="text-gray-500">{t('products.variants', { n: variantCount })}</span>}
              </div>
              <div className="mt-1 flex flex-wrap items-center gap-x-3 gap-y-1" onClick={(e) => e.stopPropagation()}>{props.actions(p, row)}</div>
            </div>
            </div>
            {props.editingId === String(p.id) && props.editor?.(p)}
          </li>
        );
      })}
    </ul>
  );
}
