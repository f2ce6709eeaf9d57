// The variant chooser of the billing screen and the touch POS: a family's variants with their
// stock and the price of the bill's list. Out-of-stock variants show but cannot be picked.
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../core/utils';
import type { ProductRecord } from '../products/productRecord';
import './texts';

export function VariantChooser({ variants, priceOf, onPick, onClose }: {
  variants: ProductRecord[] | null;
  priceOf(variant: ProductRecord): number;
  onPick(variant: ProductRecord): void;
  onClose(): void;
}) {
  const { t } = useTranslation();
  if (!variants) return null;
  // every variant shows; when none is in stock the cashier is told so rather than left to look
  return (
    <div className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-3" onClick={onClose}>
      <div role="dialog" aria-label={t('billing.variant')} className="max-h-[85vh] w-full max-w-lg overflow-auto rounded-xl bg-white p-4 shadow-xl" onClick={(e) => e.stopPropagation()}>
        <div className="mb-3 flex items-center justify-between">
          <h2 className="text-lg font-bold">{t('billing.variant')}</h2>
          <button type="button" aria-label={t('billing.close')} onClick={onClose} className="rounded px-2 py-1 hover:bg-gray-100">✕</button>
        </div>
        <p className="mb-2 text-xs font-bold text-gray-500">{t('billing.variantsFound', { n: variants.length })}</p>
        {variants.every((v) => (Number(v.qty) || 0) <= 0) && <p className="mb-2 text-sm text-gray-600">{t('billing.noVariants')}</p>}
        <div className="grid grid-cols-2 gap-2">
          {variants.map((v) => {
            const out = (Number(v.qty) || 0) <= 0;
            return (
              <button key={v.id} type="button" disabled={out} onClick={() => onPick(v)} className="rounded border p-2 text-left text-sm disabled:opacity-50">
                <span className="block font-semibold">{v.name}</span>
                <span className="text-xs">{out ? t('billing.outOfStock') : `${t('billing.left', { n: v.qty })} · ${formatCurrency(priceOf(v))}`}</span>
              </button>
            );
          })}
        </div>
      </div>
    </div>
  );
}
