// The stock forecast: each item's daily sales, days of stock left and a suggested reorder, as a
// table or, on a phone, a list of cards.
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { matchesCompanyScope } from '../../stores/companies';
import { localDb } from '../../sync/localDb';
import { useLiveQuery } from '../../sync/useLiveQuery';
import { FORECAST_DAYS, buildStockForecast, type ForecastRow } from '../lowStock';
import type { ProductsScreen } from './useProductsScreen';

export function ForecastPanel({ s }: { s: ProductsScreen }) {
  const { t } = useTranslation();
  const { products, tab, companyId, settings, storeId } = s;
  // the bills of the forecast's days (and one more, for stamps written in other zones), by the date index
  const rows = useLiveQuery(async () => {
    const from = new Date(Date.now() - (FORECAST_DAYS + 1) * 86_400_000).toISOString().slice(0, 10);
    return (await localDb.invoices.where('date').aboveOrEqual(from).toArray()).filter((i) => !storeId || i.storeId === storeId);
  }, [storeId]);
  const invoices = useMemo(() => rows ?? [], [rows]);
  const forecast = useMemo(() => buildStockForecast(products.filter((p) => (p.type || 'product') === tab && !p.parentId), invoices.filter((i) => matchesCompanyScope(i.companyId, companyId, settings, storeId))), [products, tab, invoices, companyId, settings, storeId]);
  const reorderButton = (f: ForecastRow) => (
    <button type="button" className="rounded border px-2 py-0.5 text-xs" aria-label={`${t('products.reorder')} ${f.name}`} onClick={() => s.reorder(f)}>{t('products.reorder')}</button>
  );
  return (
    <section aria-label={t('products.aiTitle')}>
      <h2 className="font-semibold">{t('products.aiTitle')}</h2>
      <p className="text-sm text-gray-600">{t('products.aiHint')}</p>
      {forecast.length === 0 ? <p>{t('products.noForecast')}</p> : s.phone ? (
        <ul className="mt-2 flex flex-col gap-2">
          {forecast.slice(0, 200).map((f) => (
            <li key={f.id} aria-label={f.name} className="rounded border p-2 text-sm">
              <div className="flex justify-between font-medium"><span>{f.name}</span><span>{t(f.stockAlert === 'out' ? 'products.cardOut' : f.stockAlert === 'low' ? 'products.cardLow' : 'products.cardOk')}</span></div>
              <div className="text-gray-600">{t('products.currentStock')}: {Number(f.qty) || 0} · {t('products.daily')}: {f.dailyVelocity.toFixed(2)} · {t('products.daysLeft')}: {f.daysLeft >= 999 ? '∞' : `${f.daysLeft} Days`}</div>
              <div className="flex items-center justify-between">
                <span>{t(f.movement === 'fast' ? 'products.cardFast' : f.movement === 'slow' ? 'products.cardSlow' : 'products.cardIdle')}</span>
                {f.suggestedOrder > 0 ? reorderButton(f) : <span className="text-gray-500">{t('products.noReorder')}</span>}
              </div>
            </li>
          ))}
        </ul>
      ) : (
        <table className="mt-2 w-full text-sm">
          <thead><tr><th className="text-left">{t('products.name')}</th><th>{t('products.currentStock')}</th><th>{t('products.daily')}</th><th>{t('products.daysLeft')}</th><th>{t('products.alert')}</th><th>{t('products.movement')}</th><th>{t('products.suggested')}</th><th /></tr></thead>
          <tbody>
            {forecast.slice(0, 200).map((f) => (
              <tr key={f.id} className="border-t">
                <td>{f.name}</td><td className="text-center">{Number(f.qty) || 0}</td><td className="text-center">{f.dailyVelocity.toFixed(2)}</td>
                <td className="text-center">{f.daysLeft >= 999 ? '∞' : `${f.daysLeft} Days`}</td>
                <td className="text-center">{f.stockAlert === 'out' ? '🔴 Out of stock' : f.stockAlert === 'low' ? '🟠 Low stock' : '🟢 OK'}</td>
                <td className="text-center">{f.movement === 'fast' ? '⚡ Fast moving' : f.movement === 'slow' ? '🐢 Slow moving' : '💤 Not moving'}</td>
                <td className="text-center">{f.suggestedOrder > 0 ? `+${f.suggestedOrder} ${f.unit || 'pcs'}` : '-'}</td>
                <td className="text-center">{f.suggestedOrder > 0 && reorderButton(f)}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </section>
  );
}
