// Small pieces the customer and ledger screens share: a dialog, the date-range bar and the live
// data of the active company.
import { useMemo, type ReactNode } from 'react';
import { PanelDialog } from '../core/ui/PanelDialog';
import { useTranslation } from 'react-i18next';
import { getTodayIST } from '../core/utils';
import { istNoon } from '../core/utils';
import { useStoreContext } from '../stores/StoreContext';
import { matchesCompanyScope } from '../stores/companies';
import { localDb } from '../sync/localDb';
import { useLiveQuery } from '../sync/useLiveQuery';
import type { Row } from './ledgerRules';
import { DateField } from '../core/ui/DateField';

export function Dialog(props: { title: string; subtitle?: string; onClose: () => void; children: ReactNode; wide?: boolean }) {
  return <PanelDialog {...props} wideClass="max-w-4xl" />;
}

export const inputClass = 'w-full rounded-lg border border-gray-300 px-3 py-2 text-sm';
export const buttonClass = 'rounded-lg border border-gray-300 bg-white px-3 py-1.5 text-sm font-medium text-gray-700 hover:bg-gray-50';
export const primaryClass = 'rounded-lg bg-indigo-600 px-3 py-1.5 text-sm font-semibold text-white hover:bg-indigo-700 disabled:opacity-50';

export const ALL_TIME_FROM = '2020-01-01';

/** Monday of the IST week of a day. */
export function mondayOf(ymd: string): string {
  const d = istNoon(ymd);
  if (!d) return ymd;
  const back = (d.getUTCDay() + 6) % 7;
  return new Date(d.getTime() - back * 86_400_000).toISOString().slice(0, 10);
}

export interface DateRange {
  from: string;
  to: string;
}

export function DateRangeBar({ range, onChange }: { range: DateRange; onChange: (r: DateRange) => void }) {
  const { t } = useTranslation();
  const today = getTodayIST();
  const presets: [string, DateRange][] = [
    [t('dateRange.today'), { from: today, to: today }],
    [t('dateRange.thisWeek'), { from: mondayOf(today), to: today }],
    [t('dateRange.thisMonth'), { from: `${today.slice(0, 8)}01`, to: today }],
    [t('dateRange.allTime'), { from: ALL_TIME_FROM, to: today }],
  ];
  return (
    <div className="flex flex-wrap items-center gap-2">
      {presets.map(([label, r]) => (
        <button key={label} type="button" aria-pressed={range.from === r.from && range.to === r.to} className={`${buttonClass} aria-pressed:bg-indigo-50 aria-pressed:text-indigo-700`} onClick={() => onChange(r)}>
          {label}
        </button>
      ))}
      <DateField label={t('dateRange.from')} className="rounded-lg border border-gray-300 px-2 py-1 text-sm" value={range.from} onChange={(v) => onChange({ ...range, from: v || today })} />
      <DateField label={t('dateRange.to')} className="rounded-lg border border-gray-300 px-2 py-1 text-sm" value={range.to} onChange={(v) => onChange({ ...range, to: v || today })} />
    </div>
  );
}

export interface CompanyData {
  invoices: Row[];
  customers: Row[];
  entries: Row[];
  ready: boolean;
}

/** The active company's invoices, customers and ledger entries, live. */
export function useCompanyData(): CompanyData {
  const { activeCompanyId, activeStore } = useStoreContext();
  const settings = activeStore?.settings ?? null;
  const storeId = activeStore?.id ?? null;
  const data = useLiveQuery(async () => {
    const [invoices, customers, entries] = await Promise.all([
      localDb.invoices.toArray() as Promise<Row[]>,
      localDb.customers.toArray() as Promise<Row[]>,
      (localDb.ledger_entries.toArray() as Promise<Row[]>).catch(() => [] as Row[]),
    ]);
    return { invoices, customers, entries };
  }, []);
  return useMemo(() => {
    const scope = (r: Row) => matchesCompanyScope(r.companyId, activeCompanyId, settings, storeId);
    if (!data) return { invoices: [], customers: [], entries: [], ready: false };
    return { invoices: data.invoices.filter(scope), customers: data.customers.filter(scope), entries: data.entries.filter(scope), ready: true };
  }, [data, activeCompanyId, settings, storeId]);
}
