// Supplier Pay: what each supplier of the active company is owed, day by day, in Standard mode
// (stock it delivered) or Daily mode (bill lines sold without stocking), by sales or service.
// A non-owner sees only the tabs their billing rights cover.
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../core/utils';
import { holdsStrict, isOwnerRole } from '../core/views/access';
import type { FrameViewProps } from '../core/views/viewProps';
import { billsNamingSuppliers } from '../sync/billSuppliers';
import { localDb } from '../sync/localDb';
import { useLiveQuery } from '../sync/useLiveQuery';
import { matchesCompanyScope } from '../stores/companies';
import { useStoreContext } from '../stores/StoreContext';
import { emitWindowEvent } from '../core/events';
import { removeSupplierFromDaily } from './dailyRemoval';
import { removeStandardSupplier, standardRemovalMessage } from './standardRemoval';
import { SupplierPayoutSheet } from './SupplierPayoutSheet';
import { buildSupplierDueRows } from './supplierDues';
import { supplierBalance, isPurchaseBill, belongsToSupplier } from './supplierBalance';
import { buttonClass, primaryClass, usePurchaseData } from './ui';
import './payoutDeleteTexts';
import './payoutTexts';

type Tab = 'sales' | 'service';
const MODE_KEY = 'supplierPayouts_dailyMode';

/** The tabs a user may see: the owner both; others the side their billing rights allow. */
export function payoutTabs(role: unknown, perms: Record<string, unknown>): Tab[] {
  if (isOwnerRole(role)) return ['sales', 'service'];
  const who = { role: String(role ?? ''), permissions: perms };
  const out: Tab[] = [];
  if (holdsStrict(who, 'invoicesCreate')) out.push('sales');
  if (holdsStrict(who, 'serviceInvoicesCreate')) out.push('service');
  return out;
}

const readDailyMode = () => {
  try {
    return JSON.parse(localStorage.getItem(MODE_KEY) ?? 'false') === true;
  } catch {
    return false;
  }
};

export default function VendorPayoutsView(props: FrameViewProps) {
  const { t } = useTranslation();
  const { currentUser, perms, seller, showToast, requestConfirm } = props;
  const data = usePurchaseData(seller);
  const { activeStore, activeCompanyId } = useStoreContext();
  const invoicesAll = useLiveQuery(() => billsNamingSuppliers(localDb, 'any'), []);
  const tabs = payoutTabs(currentUser.role, perms);
  const [tab, setTab] = useState<Tab>(tabs[0] ?? 'sales');
  const [daily, setDaily] = useState(readDailyMode);
  const [openKey, setOpenKey] = useState<string | null>(null);
  const mode = daily ? 'daily' : 'standard';
  const canDelete = holdsStrict({ role: currentUser.role, permissions: perms }, 'vendorsDelete');
  const invoices = useMemo(() => (invoicesAll ?? []).filter((i) => (!i.storeId || i.storeId === data.storeId)
    && matchesCompanyScope(i.companyId ?? i.company_id, activeCompanyId, (activeStore?.settings ?? {}) as never, data.storeId)), [invoicesAll, data.storeId, activeCompanyId, activeStore]);

  const rows = useMemo(() => {
    const bills = data.purchases.filter(isPurchaseBill);
    return buildSupplierDueRows({ mode, scope: tab, products: data.products, invoices, suppliers: data.suppliers, bills }).map((r) => {
      // a supplier with purchase bills is owed what its one balance says, as on Suppliers and each bill
      if (mode === 'standard' && r.supplier && bills.some((b) => belongsToSupplier(b, r.supplier!))) return { ...r, pending: supplierBalance(r.supplier, data.purchases).due };
      return { ...r, pending: r.totalPending };
    }).sort((a, b) => b.pending - a.pending);
  }, [mode, tab, data.products, data.purchases, data.suppliers, invoices]);

  if (tabs.length === 0) return <p className="p-6 text-sm text-gray-500">{t('payouts.noAccess')}</p>;
  const switchMode = () => {
    localStorage.setItem(MODE_KEY, JSON.stringify(!daily));
    setDaily(!daily);
    setOpenKey(null);
  };
  const removeFromDaily = (name: string) => {
    if (!canDelete) return showToast(t('payouts.noDelete'), 'error');
    requestConfirm(t('payouts.removeDailyTitle'), t('payouts.removeDailyText'), () => void (async () => {
      try {
        await removeSupplierFromDaily({ vendorName: name, storeId: data.storeId, companyId: data.companyId, products: data.products, scope: tab });
        const online = typeof navigator === 'undefined' || navigator.onLine;
        if (online) emitWindowEvent('sync-trigger');
        showToast(online ? t('payouts.removedQueued') : t('payouts.removedOffline'), 'success');
      } catch (error) {
        console.error('[VendorPayouts] remove from Daily failed', error);
        showToast(t('payouts.removeFailed'), 'error');
      }
    })());
  };
  const removeStandard = (r: (typeof rows)[number]) => {
    if (!canDelete) return showToast(t('payouts.noDelete'), 'error');
    const side = t(`payoutDelete.${tab}`);
    const lower = t(`payoutDelete.${tab}Lower`);
    requestConfirm(t('payoutDelete.title', { side }), t('payoutDelete.text', { side: lower }), () => void (async () => {
      try {
        const result = await removeStandardSupplier({ vendorName: String(r.supplier?.name || r.name), supplier: r.supplier ?? null, side: tab, storeId: data.storeId, companyId: data.companyId });
        if (typeof navigator === 'undefined' || navigator.onLine) emitWindowEvent('sync-trigger');
        props.logAction('supplier_delete', { entity: 'supplier', entityId: String(r.supplier?.id ?? r.key), entityLabel: r.name, metadata: { side: tab, mode: 'standard', outcome: result.outcome, ...result.reverted } });
        setOpenKey(null);
        showToast(standardRemovalMessage(result, tab, (k, v) => t(k, v), formatCurrency), 'success');
      } catch (error) {
        console.error('[VendorPayouts] standard delete failed', error);
        showToast(t('payoutDelete.failed'), 'error');
      }
    })());
  };
  const open = openKey ? rows.find((r) => r.key === openKey) ?? null : null;
  const due = rows.reduce((s, r) => s + r.pending, 0);
  const explain = t(`payouts.${mode}${tab === 'sales' ? 'Sales' : 'Service'}`);
  const countLabel = daily ? (tab === 'sales' ? t('payouts.colSales') : t('payouts.colJobs')) : tab === 'sales' ? t('payouts.colItems') : t('payouts.colParts');
  const empty = t(`payouts.empty${daily ? 'Daily' : 'Standard'}${tab === 'sales' ? 'Sales' : 'Service'}`);

  return (
    <div className="mx-auto max-w-5xl p-4" data-view="payouts">
      <div className="mb-3 flex flex-wrap items-start justify-between gap-3">
        <div>
          <h1 className="text-xl font-bold">{t('payouts.title')}</h1>
          <p className="text-sm text-gray-500">{t('payouts.subtitle')}</p>
        </div>
        <div className="flex items-center gap-3">
          <button type="button" role="switch" aria-checked={daily} aria-label={daily ? t('payouts.toStandard') : t('payouts.toDaily')} title={daily ? t('payouts.toStandard') : t('payouts.toDaily')} className={buttonClass} onClick={switchMode}>
            {daily ? t('payouts.daily') : t('payouts.standard')}
          </button>
          <div className="text-right text-sm">
            <div className="text-gray-500">{t('payouts.supplierDue')} · {daily ? t('payouts.daily') : t('payouts.standard')} · {t(`payouts.${tab}`)}</div>
            <div data-testid="payouts-total-due" className="text-lg font-bold text-red-600">{formatCurrency(due)}</div>
          </div>
        </div>
      </div>
      <div className="mb-2 flex gap-2">
        {tabs.map((x) => <button key={x} type="button" className={tab === x ? primaryClass : buttonClass} onClick={() => (setTab(x), setOpenKey(null))}>{t(`payouts.${x}`)}</button>)}
      </div>
      <p className="mb-3 text-xs text-gray-500">{explain}</p>
      {rows.length === 0 ? <p className="rounded-lg border border-dashed p-6 text-center text-sm text-gray-500">{empty}</p> : (
        <table className="w-full rounded-lg border bg-white text-sm">
          <thead className="bg-gray-50 text-left text-xs text-gray-500">
            <tr><th className="p-2">{t('payouts.colName')}</th><th className="p-2">{countLabel}</th><th className="p-2 text-right">{t('payouts.colPending')}</th><th className="p-2 text-right">{t('payouts.colAction')}</th></tr>
          </thead>
          <tbody className="divide-y">
            {rows.map((r) => (
              <tr key={r.key} aria-label={`Supplier ${r.name}`}>
                <td className="p-2 font-semibold">{r.name}</td>
                <td className="p-2">{r.count}</td>
                <td data-testid="payout-due" className={`p-2 text-right ${r.pending > 0 ? 'font-semibold text-red-600' : 'text-green-700'}`}>{formatCurrency(r.pending)}</td>
                <td className="p-2 text-right">
                  <button type="button" className={buttonClass} onClick={() => setOpenKey(r.key)}>{t('payouts.viewDetails')}</button>
                  {daily && <button type="button" className={`${buttonClass} ml-2`} onClick={() => removeFromDaily(r.key)}>{t('payouts.removeDaily')}</button>}
                  {!daily && canDelete && <button type="button" aria-label={t('payoutDelete.aria', { name: r.name })} className={`${buttonClass} ml-2 text-red-600`} onClick={() => removeStandard(r)}>{t('payoutDelete.action')}</button>}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
      {open && (
        <SupplierPayoutSheet row={open} props={props} settings={data.settings} products={data.products} onClose={() => setOpenKey(null)} ctx={{
          supplierName: String(open.supplier?.name || open.name), mode, tab, storeId: data.storeId, companyId: data.companyId,
          userId: currentUser.id ? String(currentUser.id) : null,
        }} />
      )}
    </div>
  );
}
