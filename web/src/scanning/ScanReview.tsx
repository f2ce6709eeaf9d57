// The preview of a scanned bill: each line's name, quantity and price to correct or drop, with
// whether the name was found in the stock.
import { useTranslation } from 'react-i18next';
import { nameKey, type ScannedItem, type StockProduct } from './billLines';
import './visionTexts';

export function ScanReview({ mode, items, products, onChange }: {
  /** A pasted list has no banner and whole quantities. */
  mode: 'smart' | 'offline' | 'paste';
  items: ScannedItem[];
  products: readonly StockProduct[];
  onChange: (items: ScannedItem[]) => void;
}) {
  const { t } = useTranslation();
  const set = (i: number, patch: Partial<ScannedItem>) => onChange(items.map((it, j) => (j === i ? { ...it, ...patch } : it)));
  const rename = (i: number, name: string) => {
    const found = products.find((p) => nameKey(p.name) === nameKey(name));
    set(i, found ? { name, productId: found.id, matchHow: 'edit' } : { name, productId: undefined, matchHow: null });
  };
  const num = (v: string) => (Number.isFinite(Number(v)) && Number(v) >= 0 ? Number(v) : 0);
  return (
    <div className="space-y-2">
      {mode !== 'paste' && <p role="status" className={`rounded p-2 text-sm ${mode === 'smart' ? 'bg-emerald-50 text-emerald-900' : 'bg-amber-50 text-amber-900'}`}>
        <strong>{mode === 'smart' ? t('vision.smartBanner') : t('vision.offlineBanner')}</strong>{' '}
        {mode === 'smart' ? t('vision.smartCheck') : t('vision.offlineCheck')}
      </p>}
      <table className="w-full text-sm">
        <thead>
          <tr className="text-left text-gray-600"><th>{t('vision.productName')}</th><th className="w-20">{t('vision.qty')}</th><th className="w-24">{t('vision.price')}</th><th className="w-8" /></tr>
        </thead>
        <tbody>
          {items.map((it, i) => (
            <tr key={i} className="align-top">
              <td>
                <input className="w-full rounded border px-1" aria-label={`${t('vision.productName')} ${i + 1}`} value={it.name} onChange={(e) => rename(i, e.target.value)} />
                {it.productId ? (
                  <span className="block text-xs text-emerald-700">
                    {t('vision.inStock')}
                    {nameKey(it.scannedName) !== nameKey(it.name) && <>{t('vision.scannedAs')} &quot;{it.scannedName}&quot;</>}
                  </span>
                ) : products.length > 0 && <span className="block text-xs text-amber-700">{t('vision.notInStock')}</span>}
              </td>
              <td><input className="w-full rounded border px-1" inputMode="decimal" aria-label={`${t('vision.qty')} ${i + 1}`} value={it.qty} onChange={(e) => set(i, { qty: mode === 'paste' ? Math.trunc(num(e.target.value)) : num(e.target.value) })} /></td>
              <td><input className="w-full rounded border px-1" inputMode="decimal" aria-label={`${t('vision.price')} ${i + 1}`} value={it.rate} onChange={(e) => set(i, { rate: num(e.target.value) })} /></td>
              <td><button type="button" aria-label={t('vision.remove', { n: i + 1 })} className="text-red-600" onClick={() => onChange(items.filter((_, j) => j !== i))}>✕</button></td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
