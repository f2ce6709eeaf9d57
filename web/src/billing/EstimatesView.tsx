// "Estimates": booked orders with their ready-by time, advance and stock, delivered into invoices.
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { FrameViewProps } from '../core/views/viewProps';
import { formatCurrency, getDateInIST, getTodayIST } from '../core/utils';
import { checkUserPermission, isOwnerRole } from '../auth/permissions';
import { useStoreContext } from '../stores/StoreContext';
import { getCompanyEffectiveSettings, matchesCompanyScope, type CompanySettingsSource } from '../stores/companies';
import { localDb } from '../sync/localDb';
import { useLiveQuery } from '../sync/useLiveQuery';
import type { DocumentHandlers } from './documentHandlers';
import { indianStamp } from './documentFormat';
import { estimatePrintForm, formatReadyBy, missingPrices } from './estimateRules';
import { documentTitle, viewerTotals } from './invoiceHistory';
import { openDocumentInWhatsApp } from './viewerActions';
import { getFulfillmentType, isStatusTrackingEnabled } from './fulfillment';
import { FulfillmentStatusSelector } from './FulfillmentStatusSelector';
import { addDays } from './quoteSave';
import './documentTexts';
import { DateField } from '../core/ui/DateField';
import './historyTexts';

type Obj = Record<string, unknown>;
type Range = 'today' | 'week' | 'month' | 'pick';
type StatusTab = 'open' | 'converted' | 'all';
const PAGE = 75;

export default function EstimatesView({ currentUser, showToast, handlers, isMobile, setCurrentView, seller }: FrameViewProps) {
  const { t } = useTranslation();
  const h = handlers as unknown as DocumentHandlers & { setBillingMode?: (m: string) => void; onResetInvoice?: () => void; autoConvertEstimateId?: string | null; onAutoConvertHandled?: () => void };
  const store = useStoreContext();
  const settings = (store.activeStore?.settings ?? null) as CompanySettingsSource | null;
  const companyId = store.activeCompanyId || 'default';
  const rows = useLiveQuery(() => localDb.quotations.toArray(), []);
  const [range, setRange] = useState<Range>('today');
  const [day, setDay] = useState(getTodayIST());
  const [tab, setTab] = useState<StatusTab>('open');
  const [search, setSearch] = useState('');
  // the page grows within one filter; a new filter or search starts again at one page
  const [paging, setPaging] = useState({ key: '', n: PAGE });
  const [deliver, setDeliver] = useState<Obj | null>(null);
  const [mode, setMode] = useState('cash');
  const [busy, setBusy] = useState(false);
  const [deleting, setDeleting] = useState<Obj | null>(null);
  const [reason, setReason] = useState('');
  const [now] = useState(() => Date.now());
  const owner = isOwnerRole(currentUser.role);
  const can = (k: string) => owner || checkUserPermission(currentUser, k);
  const tracking = isStatusTrackingEnabled(getCompanyEffectiveSettings(settings, companyId, seller) as never);

  const estimates = useMemo(() => ((rows ?? []) as Obj[]).filter((r) => (r.docType === 'sales_estimate' || r.docType === 'service_estimate') && matchesCompanyScope(r.companyId, companyId, settings)), [rows, companyId, settings]);
  const isConverted = (r: Obj) => r.status === 'Converted';
  const counts = { open: estimates.filter((r) => !isConverted(r)).length, converted: estimates.filter(isConverted).length, all: estimates.length };
  const list = useMemo(() => {
    const q = search.trim().toLowerCase();
    const today = getTodayIST();
    return estimates
      .filter((r) => {
        const d = getDateInIST(r.date as string);
        if (range === 'today') return d === day;
        if (range === 'week') return d <= today && d >= addDays(today, -6);
        if (range === 'month') return d.slice(0, 7) === day.slice(0, 7);
        return true;
      })
      .filter((r) => (tab === 'all' ? true : tab === 'converted' ? isConverted(r) : !isConverted(r)))
      .filter((r) => !q || String(r.customerName ?? '').toLowerCase().includes(q) || String(r.invoiceNo ?? '').toLowerCase().includes(q) || String(r.customerPhone ?? '').includes(q))
      .sort((a, b) => String(b.date ?? '').localeCompare(String(a.date ?? '')));
  }, [estimates, range, day, tab, search]);
  const filterKey = `${range}|${day}|${tab}|${search}`;
  const shown = paging.key === filterKey ? paging.n : PAGE;
  const setShown = (f: (n: number) => number) => setPaging({ key: filterKey, n: f(shown) });
  const overdue = (r: Obj) => !isConverted(r) && !!r.readyBy && new Date(String(r.readyBy)).getTime() < now;
  const overdueCount = estimates.filter(overdue).length;

  const startConvert = (r: Obj) => {
    if (missingPrices(r)) {
      showToast(t('docMsg.pricesFirst'), 'error');
      h.onEditEstimate(r);
      return;
    }
    setMode('cash');
    setDeliver(r);
  };
  // a delivery asked for by the ledger screen starts as soon as the estimate is listed
  useEffect(() => {
    const id = h.autoConvertEstimateId;
    if (!id) return;
    const r = estimates.find((e) => e.id === id);
    if (!r) return;
    h.onAutoConvertHandled?.();
    // a request from another screen, answered once the list holds the estimate
    // eslint-disable-next-line react-hooks/set-state-in-effect
    startConvert(r);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [h.autoConvertEstimateId, estimates]);

  const [sharing, setSharing] = useState(false);
  const shareEstimate = (r: Obj) => {
    if (!can('invoicesShare')) return showToast(t('docMsg.noShareRight'), 'error');
    if (!String(r.customerPhone ?? '').trim()) return showToast(t('docMsg.phoneForWhatsApp'), 'error');
    if (sharing) return;
    setSharing(true);
    try {
      const s = getCompanyEffectiveSettings(settings, r.companyId ?? companyId, seller) as Obj;
      const doc = estimatePrintForm(r);
      const gstOn = s.isGSTEnabled === true;
      if (!openDocumentInWhatsApp(doc, s, documentTitle(doc, gstOn), viewerTotals(doc, gstOn).total)) throw new Error('WhatsApp did not open');
    } catch (error) {
      showToast(t('docMsg.whatsAppFailed', { message: error instanceof Error ? error.message : String(error) }), 'error');
    } finally {
      setSharing(false);
    }
  };

  const reminder = (r: Obj) => {
    const phone = String(r.customerPhone ?? '');
    if (!phone) return showToast(t('docMsg.phoneForReminder'), 'error');
    const digits = phone.replace(/\D/g, '').replace(/^0+/, '');
    if (digits.length < 10) return showToast(t('docMsg.badCustomerPhone'), 'error');
    const s = getCompanyEffectiveSettings(settings, r.companyId ?? companyId, seller) as Obj;
    const shop = String(s.storeName || s.name || 'our shop');
    const name = String(r.customerName || 'Customer');
    const text = overdue(r)
      ? `Hello ${name}, your order ${String(r.invoiceNo)} is ready for pickup at ${shop}. Thank you!`
      : `Hello ${name}, a reminder — your order ${String(r.invoiceNo)} will be ready by ${formatReadyBy(r.readyBy)} at ${shop}. Thank you!`;
    try {
      window.open(`https://wa.me/91${digits.slice(-10)}?text=${encodeURIComponent(text)}`, '_blank');
    } catch {
      showToast(t('docMsg.whatsAppNotOpened'), 'error');
    }
  };

  const changeStatus = (r: Obj, status: string) => {
    if (!can('quotesEdit')) return showToast(t('docMsg.noEstimateStatusRight'), 'error');
    void h.onFulfillmentStatusChange(r, status);
  };

  const total = deliver ? Number(deliver.grandTotal) || 0 : 0;
  const advance = deliver ? Math.min(Number(deliver.advancePaid) || 0, total) : 0;
  const balance = Math.max(0, total - advance);
  const btn = 'rounded border px-2 py-0.5 text-xs';
  const chip = (on: boolean) => `rounded-full border px-3 py-1 text-sm ${on ? 'border-indigo-600 bg-indigo-600 text-white' : 'bg-white'}`;
  const page = list.slice(0, shown);

  return (
    <div className="space-y-3 p-4" data-view="estimates">
      <div className="flex flex-wrap items-center justify-between gap-2">
        <div>
          <h1 className="text-xl font-bold">{t('docs.estimates')}</h1>
          <p className="text-sm text-gray-500">{t('docs.estimatesHint')}</p>
        </div>
        {(owner || can('quotesCreate') || can('quotesEdit')) && (
          <button type="button" className="rounded bg-indigo-600 px-3 py-1 font-semibold text-white" onClick={() => { void h.onResetInvoice?.(); h.setBillingMode?.('estimate'); setCurrentView('billing'); }}>{t('docs.newEstimate')}</button>
        )}
      </div>
      <div className="flex flex-wrap items-center gap-2">
        {(['today', 'week', 'month', 'pick'] as Range[]).map((r) => (
          <button key={r} type="button" aria-pressed={range === r} className={chip(range === r)} onClick={() => { setRange(r); if (r === 'month') setDay(getTodayIST()); }}>
            {t(`docs.${r === 'pick' ? 'pickDate' : r}`)}
          </button>
        ))}
        <DateField label={t('docs.date')} value={day} onChange={(v) => { setDay(v); setRange('today'); }} />
        <input className="w-full rounded border px-2 py-1 sm:w-64" placeholder={t('docs.estSearch')} aria-label={t('docs.estSearch')} value={search} onChange={(e) => setSearch(e.target.value)} />
      </div>
      <div className="flex flex-wrap items-center gap-2">
        {(['open', 'converted', 'all'] as StatusTab[]).map((s) => (
          <button key={s} type="button" aria-pressed={tab === s} className={chip(tab === s)} onClick={() => setTab(s)}>{t(`docs.${s}`, { count: counts[s] })}</button>
        ))}
        {overdueCount > 0 && <span className="font-semibold text-red-600">{t('docs.overdue', { count: overdueCount })}</span>}
      </div>
      {page.length === 0 ? (
        <p className="text-gray-500">{isMobile ? t('docMsg.noEstimatesPhone') : t('docs.noEstimates')}</p>
      ) : (
        // wide on a phone: the table scrolls sideways inside its own box, the page does not
        <div className="overflow-x-auto">
        <table className="w-full min-w-[56rem] border-collapse text-sm">
          <thead>
            <tr className="border-b text-left">
              {['date', 'estNo', 'type', 'customer', 'readyBy', 'createdBy', 'total', 'balance', 'payment', 'status', 'actions'].map((k) => <th key={k} className="px-1 py-1">{t(`docs.${k}`)}</th>)}
            </tr>
          </thead>
          <tbody>
            {page.map((r) => {
              const converted = isConverted(r);
              const adv = Number(r.advancePaid) || 0;
              return (
                <tr key={String(r.id)} className="border-b align-top">
                  <td className="px-1">{indianStamp(r.date)}</td>
                  <td className="px-1 font-mono">{String(r.invoiceNo ?? '')}</td>
                  <td className="px-1">{r.docType === 'service_estimate' ? t('docMsg.kindService') : t('docMsg.kindSales')}</td>
                  <td className="px-1">{String(r.customerName ?? '')}<div className="text-xs text-gray-500">{String(r.customerPhone ?? '')}</div></td>
                  <td className="px-1">{formatReadyBy(r.readyBy) || '—'}{overdue(r) && <span className="ml-1 font-bold text-red-600">{t('docMsg.overdue')}</span>}</td>
                  <td className="px-1">{String(r.createdBy ?? '')}</td>
                  <td className="px-1">{formatCurrency(Number(r.grandTotal) || 0)}</td>
                  <td className="px-1">{formatCurrency(converted ? 0 : Number(r.balanceDue) || 0)}</td>
                  <td className="px-1">{converted ? t('docMsg.payDone') : r.paymentStatus === 'paid' ? t('docMsg.payPaid') : adv > 0 ? t('docMsg.payAdvance', { amount: formatCurrency(adv) }) : t('docMsg.payCredit')}</td>
                  <td className="px-1">
                    {String(r.status || 'Open')}
                    {tracking && <FulfillmentStatusSelector type={getFulfillmentType(r)} document={r} variant="compact" onChange={(s) => changeStatus(r, s)} />}
                  </td>
                  <td className="px-1">
                    <div className="flex flex-wrap gap-1">
                      <button type="button" className={btn} onClick={() => h.onViewEstimate(r)}>{t('docs.viewPrint')}</button>
                      <button type="button" className={btn} disabled={sharing} onClick={() => shareEstimate(r)}>{t('docs.shareWhatsApp')}</button>
                      {!converted && r.customerPhone ? <button type="button" className={btn} onClick={() => reminder(r)}>{t('docMsg.sendReminder')}</button> : null}
                      {!converted && can('quotesEdit') && <button type="button" className={btn} onClick={() => h.onEditEstimate(r)}>{t('docs.edit')}</button>}
                      {!converted && can('quotesConvert') && <button type="button" className={btn} onClick={() => startConvert(r)}>{t('docs.deliver')}</button>}
                      {can('quotesDelete') && <button type="button" className={`${btn} text-red-700`} onClick={() => { setReason(''); setDeleting(r); }}>{t('docs.delete')}</button>}
                    </div>
                  </td>
                </tr>
              );
            })}
          </tbody>
        </table>
        </div>
      )}
      {shown < list.length && <button type="button" className="rounded border px-3 py-1" onClick={() => setShown((n) => n + PAGE)}>{t('docs.loadMore', { shown: page.length, total: list.length })}</button>}

      {deliver && (
        <div role="dialog" aria-modal="true" aria-label={t('docs.deliverTitle')} className="fixed inset-0 z-50 flex items-center justify-center bg-black/40">
          <div className="w-96 space-y-2 rounded-lg bg-white p-4 shadow-xl">
            <h2 className="text-lg font-bold">{t('docs.deliverTitle')}</h2>
            <dl className="grid grid-cols-2 gap-1 text-sm">
              <dt>{t('docs.estimate')}</dt><dd>{String(deliver.invoiceNo)}</dd>
              <dt>{t('docs.customer')}</dt><dd>{String(deliver.customerName ?? '')}</dd>
              <dt>{t('docs.total')}</dt><dd>{formatCurrency(total)}</dd>
              <dt>{t('docs.advance')}</dt><dd>{formatCurrency(advance)}</dd>
              <dt>{t('docs.balance')}</dt><dd>{formatCurrency(balance)}</dd>
            </dl>
            {balance > 0 ? (
              <fieldset className="space-y-1 text-sm">
                <legend className="font-semibold">{t('docs.settle', { amount: formatCurrency(balance) })}</legend>
                {[['cash', t('docMsg.cash')], ['upi', t('docMsg.upi')], ['card', t('docMsg.card')], ['credit', t('docs.keepCredit')]].map(([id, label]) => (
                  <label key={id} className="flex items-center gap-2"><input type="radio" name="balance-mode" checked={mode === id} onChange={() => setMode(id)} />{label}</label>
                ))}
              </fieldset>
            ) : (
              <p className="text-sm">{t('docs.fullyPaid')}</p>
            )}
            <p className="text-xs text-gray-500">{t('docs.deliverNote')}</p>
            <div className="flex justify-end gap-2">
              <button type="button" className="rounded border px-3 py-1" onClick={() => setDeliver(null)}>{t('docs.cancel')}</button>
              <button type="button" disabled={busy} className="rounded bg-emerald-600 px-3 py-1 font-semibold text-white" onClick={async () => {
                setBusy(true);
                try {
                  await h.onConvertEstimate(deliver, { balanceMode: balance > 0 ? mode : 'cash' });
                } finally {
                  setBusy(false);
                  setDeliver(null);
                }
              }}>{busy ? t('docs.converting') : t('docs.confirmDeliver')}</button>
            </div>
          </div>
        </div>
      )}

      {deleting && (
        <div role="dialog" aria-modal="true" aria-label={t('docs.deleteEstimate')} className="fixed inset-0 z-50 flex items-center justify-center bg-black/40">
          <div className="w-96 space-y-2 rounded-lg bg-white p-4 shadow-xl">
            <h2 className="text-lg font-bold">{t('docs.deleteEstimate')}</h2>
            <p className="text-sm">
              {deleting.status === 'Converted' && deleting.convertedInvoiceId
                ? t('docMsg.deletingConverted', { number: String(deleting.invoiceNo) })
                : t('docMsg.deletingOne', { number: String(deleting.invoiceNo) })}
              {deleting.stockDeducted ? ' Stock will be restored.' : ''} This cannot be undone.
            </p>
            <label className="block text-sm">
              {t('docs.reason')}
              <textarea className="w-full rounded border px-2 py-1" placeholder={t('docs.reasonHint')} aria-label={t('docs.reason')} value={reason} onChange={(e) => setReason(e.target.value)} />
            </label>
            <div className="flex justify-end gap-2">
              <button type="button" className="rounded border px-3 py-1" onClick={() => setDeleting(null)}>{t('docs.cancel')}</button>
              <button type="button" className="rounded bg-red-600 px-3 py-1 font-semibold text-white" onClick={() => {
                if (!reason.trim()) return showToast(t('docMsg.reasonRequired'), 'error');
                const e = deleting;
                setDeleting(null);
                void h.onDeleteEstimate(e, reason.trim());
              }}>{t('docs.delete')}</button>
            </div>
          </div>
        </div>
      )}
    </div>
  );
}
