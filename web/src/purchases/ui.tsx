// Pieces the purchase screens share: a dialog, button styles and the live purchase data of the
// active company.
import { useMemo, type ReactNode } from 'react';
import { PanelDialog } from '../core/ui/PanelDialog';
import { useStoreContext } from '../stores/StoreContext';
import { getCompanyEffectiveSettings, matchesCompanyScope } from '../stores/companies';
import { localDb, type LocalRow } from '../sync/localDb';
import { useLiveQuery } from '../sync/useLiveQuery';

export function Dialog(props: { title: string; subtitle?: string; onClose: () => void; children: ReactNode; wide?: boolean }) {
  return <PanelDialog {...props} wideClass="max-w-5xl" />;
}

export const inputClass = 'w-full rounded-lg border border-gray-300 px-3 py-2 text-sm';
export const buttonClass = 'rounded-lg border border-gray-300 bg-white px-3 py-1.5 text-sm font-medium text-gray-700 hover:bg-gray-50 disabled:opacity-50';
export const primaryClass = 'rounded-lg bg-indigo-600 px-3 py-1.5 text-sm font-semibold text-white hover:bg-indigo-700 disabled:opacity-50';
export const dangerClass = 'rounded-lg border border-red-200 bg-white px-3 py-1.5 text-sm font-medium text-red-600 hover:bg-red-50';

export interface PurchaseData {
  storeId: string; companyId: string; settings: LocalRow; gst: boolean;
  /** the store's own settings, which tell which company is the default one */
  storeSettings: LocalRow;
  purchases: LocalRow[]; suppliers: LocalRow[]; products: LocalRow[]; expenses: LocalRow[];
}

/** The active company's purchases, suppliers, products and expenses, kept live. */
export function usePurchaseData(seller: LocalRow): PurchaseData {
  const { activeStore, activeCompanyId } = useStoreContext();
  const storeId = String(activeStore?.id ?? '');
  const storeSettings = activeStore?.settings as LocalRow | undefined;
  const rows = useLiveQuery(async () => ({
    purchases: await localDb.purchases.toArray(), suppliers: await localDb.suppliers.toArray(),
    products: await localDb.products.toArray(), expenses: await localDb.expenses.toArray(),
  }), []);
  return useMemo(() => {
    const mine = (r: LocalRow) => (!r.storeId || !storeId || r.storeId === storeId) && matchesCompanyScope(r.companyId ?? r.company_id, activeCompanyId, (storeSettings ?? {}) as never, storeId);
    const settings = { ...seller, ...getCompanyEffectiveSettings((storeSettings ?? {}) as never, activeCompanyId, seller) } as LocalRow;
    return {
      storeId, companyId: activeCompanyId || 'default', settings, gst: settings.isGSTEnabled === true, storeSettings: storeSettings ?? {},
      purchases: (rows?.purchases ?? []).filter(mine), suppliers: (rows?.suppliers ?? []).filter(mine),
      products: (rows?.products ?? []).filter(mine), expenses: (rows?.expenses ?? []).filter(mine),
    };
  }, [rows, storeId, activeCompanyId, storeSettings, seller]);
}

export const ddmmyyyy = (ymd: unknown) => {
  const [y, m, d] = String(ymd ?? '').slice(0, 10).split('-');
  return d ? `${d}-${m}-${y}` : String(ymd ?? '');
};
