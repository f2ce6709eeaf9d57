// The invoice history: the bills of the chosen day (or of every loaded date while searching),
// grouped by customer, with each customer's bills and their actions.
import { saveStandingDiscount } from './standingDiscount';
import { useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { FrameViewProps } from '../core/views/viewProps';
import { formatCurrency, getDateInIST, getTodayIST } from '../core/utils';
import { isBrowserOnline } from '../core/env/browserEnv';
import { frameService } from '../core/views/frameServices';
import { onWindowEvent } from '../core/events';
import { checkUserPermission, isOwnerRole } from '../auth/permissions';
import { useStoreContext } from '../stores/StoreContext';
import { getCompanyEffectiveSettings, matchesCompanyScope, type CompanySettingsSource } from '../stores/companies';
import { localDb } from '../sync/localDb';
import { useLiveQuery } from '../sync/useLiveQuery';
import { manualSync } from '../sync/syncEngine';
import { billingSaveServices } from './billingServices';
import type { DocumentHandlers } from './documentHandlers';
import { firstItemText, indianDate, indianTime } from './documentFormat';
import { getFulfillmentType, isActiveInvoice, isStatusTrackingEnabled, shareWhatsAppNumber } from './fulfillment';
import { openDocumentInWhatsApp } from './viewerActions';
import { documentTemplates } from '../templates/companyTemplates';
import { ShippingLabelModal } from '../templates/shipping/ShippingLabelModal';
import { FulfillmentStatusSelector } from './FulfillmentStatusSelector';
import { HISTORY_TABS, billsByDay, bulkDeleteChoices, documentTitle, typeBadgeTitle, viewerTotals, bulkDeleteSummary, filterHistory, groupByCustomer, historyStart, isServiceBill, type CustomerGroup, type HistoryTab } from './invoiceHistory';
import type { InvoiceRecord } from '../sales/invoiceRecord';
import { deleteInvoice } from './invoiceSave';
import { getReturnEligibility, type ExchangePolicy } from './returnRules';
import { ReturnExchangeDialog } from './ReturnExchangeDialog';
import { CustomerDiscountDialog } from './CustomerDiscountDialog';
import './documentTexts';
import { servedByName } from './servedBy';
import { DateField } from '../core/ui/DateField';
import './historyTexts';

type Obj = Record<string, unknown>;
const TAB_KEYS: Record<HistoryTab, string> = {
  all: 'tabAll', sales: 'tabSales', wholesale: 'tabWholesale', service: 'tabService', exchange: 'tabExchange', refunded: 'tabRefunded', shipping: 'tabShipping', credits: 'tabCredits',
};

export default function InvoicesView({ currentUser, users, showToast, requestConfirm, handlers, seller, logAction, isMobile: narrow }: FrameViewProps) {
  const { t } = useTranslation();
  const h = handlers as unknown as DocumentHandlers;
  const store = useStoreContext();
  const settings = (store.activeStore?.settings ?? null) as CompanySettingsSource | null;
  const companyId = store.activeCompanyId || 'default';
  const storeId = store.activeStore?.id ?? currentUser.storeId ?? '';
  const companySeller = useMemo(() => getCompanyEffectiveSettings(settings, companyId, seller) as Obj, [settings, companyId, seller]);
  const [today] = useState(getTodayIST());
  const start = historyStart(today);
  const rows = useLiveQuery(() => localDb.invoices.where('date').aboveOrEqual(start).toArray(), [start]);
  const [found, setFound] = useState<Obj[]>([]);
  const [tab, setTab] = useState<HistoryTab>('all');
  const [search, setSearch] = useState('');
  const [day, setDay] = useState(today);
  const [openKey, setOpenKey] = useState<string | null>(null);
  const [returning, setReturning] = useState<InvoiceRecord | null>(null);
  const [labelFor, setLabelFor] = useState<Obj | null>(null);
  const [searching, setSearching] = useState(false);
  const [selected, setSelected] = useState<Set<string>>(new Set());
  const [picker, setPicker] = useState<{ bills: Obj[]; ticked: Set<string> } | null>(null);
  const [discountFor, setDiscountFor] = useState<CustomerGroup | null>(null);
  const dragging = useRef<boolean | null>(null);

  const owner = isOwnerRole(currentUser.role);
  const canSales = owner || checkUserPermission(currentUser, 'invoicesCreate');
  const canService = owner || checkUserPermission(currentUser, 'serviceInvoicesCreate');
  const can = (k: string) => owner || checkUserPermission(currentUser, k);
  const canStatus = owner || can('invoicesEdit') || canSales || canService;
  const tracking = isStatusTrackingEnabled(companySeller as never);
  const tabs = HISTORY_TABS.filter((x) => !((x === 'sales' || x === 'wholesale') && !canSales) && !(x === 'service' && !canService));
  const shownTab = tabs.includes(tab) ? tab : 'all';

  useEffect(() => onWindowEvent('global-search', (d) => {
    if (d?.type !== 'invoice') return;
    setSearch(String(d.searchTerm ?? ''));
    setTab('all');
    setSelected(new Set());
  }), []);

  // a new tab or search shows other rows, so the selection starts again
  const changeSearch = (v: string) => { setSearch(v); setSelected(new Set()); };
  const chooseTab = (x: HistoryTab) => { setTab(x); setSelected(new Set()); };
  useEffect(() => {
    const stop = () => { dragging.current = null; };
    window.addEventListener('mouseup', stop);
    return () => window.removeEventListener('mouseup', stop);
  }, []);

  const bills = useMemo(() => {
    const local = ((rows ?? []) as Obj[]).filter((b) => getDateInIST(b.date as string) >= start);
    const ids = new Set(local.map((b) => String(b.id)));
    return [...local, ...found.filter((b) => !ids.has(String(b.id)))];
  }, [rows, found, start]);
  const filtered = filterHistory(bills, {
    tab: shownTab, search, day, inScope: (c) => matchesCompanyScope(c, companyId, settings),
    mayView: (b) => owner || (isServiceBill(b) ? canService : canSales),
  });
  const groups = groupByCustomer(filtered);
  const openGroup = groups.find((g) => g.key === openKey) ?? null;

  const servedBy = (b: Obj) => servedByName(b, { currentUser, storeId, users, ownerLabel: t('docs.owner'), staffLabel: t('docs.staff') });

  const cloudSearch = async () => {
    setSearching(true);
    try {
      const r = await manualSync.searchRemoteInvoices(search.trim(), storeId);
      if (!r.success) return showToast(String(r.error || t('docMsg.searchFailed')), 'error');
      const results = (r.results ?? []) as Obj[];
      if (!results.length) return showToast(t('docMsg.noneOnServer'), 'info');
      setFound((f) => [...f, ...results.filter((x) => !f.some((y) => y.id === x.id))]);
      showToast(t('docMsg.foundOnline', { count: results.length }), 'success');
    } finally {
      setSearching(false);
    }
  };

  const returnAllowed = (b: Obj) => {
    if (!can('posProcessReturns') || !isActiveInvoice(b) || b.type === 'credit_note' || Number(b.grandTotal) < 0) return false;
    const policy = (companySeller.exchangePolicy ?? null) as ExchangePolicy | null;
    const service = b.category === 'service';
    if (service ? policy?.serviceAllowed !== true : policy?.salesAllowed === false) return false;
    return !getReturnEligibility({ category: service ? 'Service' : 'General', billCategory: b.category }, policy, b.date).isExpired;
  };

  const remove = (b: Obj) => requestConfirm(t('docMsg.deleteInvoiceTitle'), t('docMsg.deleteInvoiceBody'), async () => {
    const services = billingSaveServices({ storeId, companyId, settings, seller, user: currentUser as never, logAction });
    const r = await deleteInvoice(services, String(b.id));
    if (r !== false) logAction('invoice_delete', { entity: 'invoice', entityId: String(b.invoiceNo), metadata: { amount: b.grandTotal, customer: b.customerName } });
  });

  const toggle = (key: string, on: boolean) => setSelected((s) => {
    const next = new Set(s);
    if (on) next.add(key);
    else next.delete(key);
    return next;
  });
  const openPicker = () => {
    const { bills: offered, preticked } = bulkDeleteChoices(groups, selected, day, search.trim() !== '');
    if (!offered.length) return showToast(t('docMsg.noBillsToDelete'), 'error');
    setPicker({ bills: offered, ticked: preticked });
  };
  const bulkDelete = (picked: Obj[]) => {
    const sum = picked.reduce((a, b) => a + (Number(b.grandTotal) || 0), 0);
    requestConfirm(t('docMsg.bulkDeleteTitle', { count: picked.length, total: formatCurrency(sum) }), t('docMsg.bulkDeleteBody'), async () => {
      if (!isBrowserOnline()) return showToast(t('docMsg.offlineDelete'), 'error');
      setPicker(null);
      showToast(t('docMsg.bulkDeleting'), 'info');
      const services = billingSaveServices({ storeId, companyId, settings, seller, user: currentUser as never, logAction });
      let deleted = 0;
      let pending = 0;
      let failed = 0;
      for (const b of picked) {
        const r = await deleteInvoice(services, String(b.id));
        if (r === false) failed++;
        else {
          if (r === 'pending') pending++;
          else deleted++;
          logAction('invoice_delete_bulk', { entity: 'invoice', entityId: String(b.invoiceNo), metadata: { amount: b.grandTotal, customer: b.customerName } });
        }
      }
      setSelected(new Set());
      const done = bulkDeleteSummary(deleted, pending, failed);
      showToast(done.message, done.type);
    });
  };

  const changeStatus = (b: Obj, status: string) => {
    if (!canStatus) return showToast(t('docMsg.noStatusRight'), 'error');
    if (!isActiveInvoice(b)) return showToast(t('docMsg.statusLocked'), 'error');
    void h.onFulfillmentStatusChange(b, status);
  };

  const share = (b: Obj, g: CustomerGroup) => {
    if (b.documentStatus === 'draft') return showToast(t('docMsg.draftNoShare'), 'error');
    if (!can('invoicesShare')) return showToast(t('docMsg.noShareRight'), 'error');
    const phone = String(b.customerPhone || (g.phone === 'N/A' ? '' : g.phone)).trim();
    if (!phone) return showToast(t('docMsg.noPhone'), 'error');
    if (!shareWhatsAppNumber(phone)) return showToast(t('docMsg.badPhone'), 'error');
    const gstOn = companySeller.isGSTEnabled === true;
    if (!openDocumentInWhatsApp({ ...b, customerPhone: phone }, companySeller, documentTitle(b, gstOn), viewerTotals(b, gstOn).total)) showToast(t('docMsg.shareFailed'), 'error');
  };

  // the page behind the customer panel stays where it was
  const panelOpen = openGroup !== null;
  useEffect(() => {
    if (!panelOpen) return;
    const y = window.scrollY;
    const before = document.body.style.overflow;
    document.body.style.overflow = 'hidden';
    return () => {
      document.body.style.overflow = before;
      window.scrollTo(0, y);
    };
  }, [panelOpen]);

  const customerBills = (g: CustomerGroup) => {
    // the customer's bills of the scope: every date while searching, else the chosen day
    const key = g.key;
    return filterHistory(bills, { tab: 'all', search: '', day, inScope: (c) => matchesCompanyScope(c, companyId, settings), mayView: () => true })
      .concat(search.trim() ? bills.filter((b) => getDateInIST(b.date as string) !== day) : [])
      .filter((b) => groupByCustomer([b])[0].key === key && b.documentStatus !== 'draft' && matchesCompanyScope(b.companyId, companyId, settings))
      .sort((a, b) => String(b.date ?? '').localeCompare(String(a.date ?? '')));
  };

  const btn = 'rounded border px-2 py-0.5 text-xs';
  // the usual methods in the screen's language; anything else as the bill stores it
  const payName = (m: unknown) => {
    const key = String(m || 'cash').trim().toLowerCase();
    return ['cash', 'upi', 'card', 'credit', 'split'].includes(key) ? t(`docMsg.${key}`) : String(m);
  };
  const billDiscount = (b: Obj) => (Number(b.discountValue) > 0 ? `-${b.discountType === 'percentage' ? `${Number(b.discountValue)}%` : formatCurrency(Number(b.discountValue))}` : '-');
  const billStatus = (b: Obj, variant: 'inline' | 'compact' = 'inline') => (tracking ? <FulfillmentStatusSelector type={getFulfillmentType(b)} document={b} variant={variant} disabled={!canStatus} onChange={(s) => changeStatus(b, s)} /> : null);
  const billActions = (b: Obj, g: CustomerGroup) => (
    <div className="mt-1 flex flex-wrap gap-1">
      <button type="button" className={btn} onClick={() => { setOpenKey(null); h.onViewInvoice(b); }}>{t('docs.view')}</button>
      <button type="button" className={btn} onClick={() => share(b, g)}>{t('docs.whatsapp')}</button>
      {can('invoicesEdit') && <button type="button" className={btn} onClick={() => { setOpenKey(null); h.onLoadInvoice(b); }}>{t('docs.edit')}</button>}
      {returnAllowed(b) && <button type="button" className={btn} onClick={() => setReturning(b as InvoiceRecord)}>{t('docs.returnItems')}</button>}
      {Number(b.shippingCharges) > 0 && <button type="button" className={btn} onClick={() => setLabelFor(b)}>{t('docMsg.shippingLabel')}</button>}
      {can('invoicesDelete') && <button type="button" className={`${btn} text-red-700`} onClick={() => remove(b)}>{t('docs.delete')}</button>}
    </div>
  );
  return (
    <div className="space-y-3 p-4" data-view="invoices">
      <div className="flex flex-wrap items-center justify-between gap-2">
        <h1 className="text-xl font-bold">{t('docs.history')}</h1>
        <div className="flex w-full items-center gap-2 sm:w-auto">
          <input className="w-full rounded border px-2 py-1 sm:w-72" placeholder={t('invoicesPage.searchCustomer')} aria-label={t('invoicesPage.searchCustomer')} value={search} onChange={(e) => changeSearch(e.target.value)} />
          <DateField label={t('docs.day')} value={day} onChange={(v) => setDay(v || today)} />
        </div>
      </div>
      <div role="tablist" className="flex flex-wrap gap-1">
        {tabs.map((x) => (
          <button key={x} role="tab" type="button" aria-selected={shownTab === x} onClick={() => chooseTab(x)} className={`rounded-full border px-3 py-1 text-sm ${shownTab === x ? 'border-indigo-600 bg-indigo-600 text-white' : 'bg-white'}`}>
            {t(`invoicesPage.${TAB_KEYS[x]}`)}
          </button>
        ))}
      </div>
      {selected.size > 0 && (
        <div className="flex items-center gap-2 rounded bg-indigo-50 px-3 py-2 text-sm">
          <span className="font-semibold">{t('docs.selected', { count: selected.size })}</span>
          {can('invoicesDelete') && <button type="button" className="rounded bg-red-600 px-3 py-1 font-semibold text-white" onClick={openPicker}>{t('docs.deletePermanently')}</button>}
          <button type="button" className="rounded border bg-white px-3 py-1" onClick={() => setSelected(new Set())}>{t('docs.cancel')}</button>
        </div>
      )}
      {groups.length === 0 ? (
        <div className="space-y-2 text-gray-500">
          <p>{t('invoicesPage.emptyLocal')}</p>
          {search.trim() && <button type="button" className="rounded border px-3 py-1" disabled={searching} onClick={() => void cloudSearch()}>{searching ? t('docs.searchingCloud') : t('docs.searchOnline')}</button>}
        </div>
      ) : narrow ? (
        <ul className="space-y-2" aria-label={t('docs.history')}>
          {groups.map((g) => (
            <li key={g.key} className="flex items-start gap-2 rounded border bg-white p-2 text-sm">
              <input type="checkbox" className="mt-1" aria-label={t('docs.selectCustomer', { name: g.name })} checked={selected.has(g.key)} onChange={(e) => toggle(g.key, e.target.checked)} />
              <button type="button" className="min-w-0 flex-1 text-left" aria-label={t('docs.openCustomer', { name: g.name })} onClick={() => setOpenKey(g.key)}>
                <div className="flex justify-between gap-2">
                  <span className="truncate font-semibold">{g.name}</span>
                  <span className="shrink-0 font-semibold">{formatCurrency(g.totalAmount)}</span>
                </div>
                <div className="flex justify-between gap-2 text-gray-600">
                  <span className="truncate">{g.phone} · {firstItemText(g.bills[0]?.items, 36)}</span>
                  <span className="shrink-0">{/T/.test(String(g.bills[0]?.date ?? '')) ? indianTime(g.bills[0]?.date) : '—'}</span>
                </div>
                <div className="flex flex-wrap gap-x-3 text-xs text-gray-500">
                  <span>{t('invoicesPage.colInvoices')}: {g.invoiceCount}</span>
                  <span>{t('invoicesPage.colServedBy')}: {servedBy(g.bills[0])}</span>
                  {shownTab === 'credits' && <span>{t('invoicesPage.colCreditBalance')}: {formatCurrency(g.totalDue)}</span>}
                  {shownTab === 'shipping' && <span>{t('invoicesPage.colShippingCharge')}: {formatCurrency(g.totalShipping)}</span>}
                </div>
              </button>
            </li>
          ))}
        </ul>
      ) : (
        <table className="w-full border-collapse text-sm">
          <thead>
            <tr className="border-b text-left">
              <th className="px-1">
                <input type="checkbox" aria-label={t('docs.selectAll')} checked={groups.length > 0 && groups.every((g) => selected.has(g.key))}
                  onChange={(e) => setSelected(e.target.checked ? new Set(groups.map((g) => g.key)) : new Set())} />
              </th>
              {['colCustomerName', 'colItem', 'colPhone', 'colInvoices', 'colServedBy'].map((k) => <th key={k} className="px-1">{t(`invoicesPage.${k}`)}</th>)}
              {shownTab === 'credits' && <th className="px-1">{t('invoicesPage.colCreditBalance')}</th>}
              {shownTab === 'shipping' && <th className="px-1">{t('invoicesPage.colShippingCharge')}</th>}
              {['colTotalSpent', 'colTime', 'colAction'].map((k) => <th key={k} className="px-1">{t(`invoicesPage.${k}`)}</th>)}
            </tr>
          </thead>
          <tbody>
            {groups.map((g) => (
              <tr key={g.key} className="cursor-pointer border-b hover:bg-indigo-50" onClick={() => setOpenKey(g.key)}>
                <td className="px-1" onClick={(e) => e.stopPropagation()}
                  onMouseDown={() => { dragging.current = !selected.has(g.key); }}
                  onMouseEnter={() => { if (dragging.current !== null) toggle(g.key, dragging.current); }}>
                  <input type="checkbox" aria-label={t('docs.selectCustomer', { name: g.name })} checked={selected.has(g.key)} onChange={(e) => toggle(g.key, e.target.checked)} />
                </td>
                <td className="px-1 font-semibold">{g.name}</td>
                <td className="px-1">{firstItemText(g.bills[0]?.items, 15)}</td>
                <td className="px-1">{g.phone}</td>
                <td className="px-1">{g.invoiceCount}</td>
                <td className="px-1">{servedBy(g.bills[0])}</td>
                {shownTab === 'credits' && <td className="px-1">{formatCurrency(g.totalDue)}</td>}
                {shownTab === 'shipping' && <td className="px-1">{formatCurrency(g.totalShipping)}</td>}
                <td className="px-1">{formatCurrency(g.totalAmount)}</td>
                <td className="px-1">{/T/.test(String(g.bills[0]?.date ?? '')) ? indianTime(g.bills[0]?.date) : '—'}</td>
                <td className="px-1"><button type="button" className={btn}>{t('invoicesPage.open')}</button></td>
              </tr>
            ))}
          </tbody>
        </table>
      )}

      {openGroup && (
        <div role="dialog" aria-modal="true" aria-label={openGroup.name} className="fixed inset-0 z-40 flex justify-end bg-black/30">
          <div className="h-full w-full max-w-[44rem] space-y-3 overflow-auto bg-white p-4 shadow-xl">
            <div className="flex items-center justify-between">
              <h2 className="text-lg font-bold">{openGroup.name} · {openGroup.phone}</h2>
              <button type="button" className="rounded border px-2" onClick={() => setOpenKey(null)}>{t('docs.close')}</button>
            </div>
            <details open className="rounded border p-2 text-sm">
              <summary className="cursor-pointer font-semibold">{t('docs.personal')}</summary>
              <dl className="mt-1 grid grid-cols-2 gap-x-4 gap-y-0.5">
                {([['name', openGroup.name], ['phone', openGroup.phone], ['emailLabel', openGroup.email], ['gstin', openGroup.gstin]] as const).map(([k, v]) => (
                  <div key={k} className="flex gap-2"><dt className="text-gray-500">{t(`docs.${k}`)}</dt><dd>{v || t('docMsg.notGiven')}</dd></div>
                ))}
              </dl>
              <p className="mt-2 font-semibold">{t('docs.address')}</p>
              <dl className="grid grid-cols-2 gap-x-4 gap-y-0.5">
                {([['street', openGroup.street], ['city', openGroup.city || openGroup.address], ['state', openGroup.state], ['pincode', openGroup.pincode]] as const).map(([k, v]) => (
                  <div key={k} className="flex gap-2"><dt className="text-gray-500">{t(`docs.${k}`)}</dt><dd>{v || t('docMsg.notGiven')}</dd></div>
                ))}
              </dl>
            </details>
            <details open className="rounded border p-2 text-sm">
              <summary className="cursor-pointer font-semibold">{t('docs.financial')}</summary>
              <dl className="mt-1 grid grid-cols-2 gap-x-4 gap-y-0.5">
                <div className="flex gap-2"><dt className="text-gray-500">{t('docs.totalSpent')}</dt><dd className="font-semibold">{formatCurrency(openGroup.totalAmount)}</dd></div>
                <div className="flex gap-2"><dt className="text-gray-500">{t('docs.totalInvoices')}</dt><dd>{openGroup.invoiceCount}</dd></div>
                <div className="flex gap-2"><dt className="text-gray-500">{t('docs.totalDiscount')}</dt><dd>{formatCurrency(openGroup.totalDiscount)}</dd></div>
                <div className="flex gap-2"><dt className="text-gray-500">{t('docs.lastVisit')}</dt><dd>{indianDate(openGroup.lastVisit)}</dd></div>
              </dl>
              <button type="button" className="mt-2 rounded border border-indigo-600 px-3 py-1 font-semibold text-indigo-700 disabled:opacity-50" disabled={openGroup.invoiceCount === 0} onClick={() => setDiscountFor(openGroup)}>
                {t('docs.applyDiscount')}
              </button>
            </details>
            <h3 className="font-semibold">{t('docs.customerBills')} <span className="text-xs text-gray-500">{search.trim() ? t('invoicesPage.historyAllDates') : day === today ? t('invoicesPage.historyToday') : indianDate(day)}</span></h3>
            {customerBills(openGroup).length === 0 ? <p>{t('docs.noHistory')}</p> : (
              <div className="space-y-3">
                {billsByDay(customerBills(openGroup)).map((d) => (
                  <section key={d.day} aria-label={indianDate(d.day)}>
                    {search.trim() && <h4 className="mb-1 text-xs font-semibold text-gray-600">{t('docs.dayHeading', { date: indianDate(d.day), count: d.bills.length, total: formatCurrency(d.total) })}</h4>}
              {narrow ? (
                <ul className="space-y-2">
                  {d.bills.map((b) => (
                    <li key={String(b.id)} className="rounded border p-2 text-sm" data-bill={String(b.invoiceNo)}>
                      <div className="flex flex-wrap items-center justify-between gap-2">
                        <span className="font-mono font-semibold">{String(b.invoiceNo)}</span>
                        <span className="rounded bg-gray-100 px-1 text-xs font-bold">{typeBadgeTitle(b)}</span>
                        <span>{indianDate(b.date)} {indianTime(b.date)}</span>
                        <span>{firstItemText(b.items, 36)}</span>
                        <span>{servedBy(b)}</span>
                        <span className="font-semibold">{formatCurrency(Number(b.grandTotal) || 0)}</span>
                        <span title={t('docs.discount')}>{billDiscount(b)}</span>
                        <span>{payName(b.paymentMethod)}</span>
                      </div>
                      {billStatus(b)}
                      {billActions(b, openGroup)}
                    </li>
                  ))}
                </ul>
              ) : (
                <table className="w-full border-collapse text-xs">
                  <thead>
                    <tr className="border-b text-left">
                      {['date', 'invoiceNo', 'item', 'staff', 'type', 'amount', 'discount', 'payment', 'time'].concat(tracking ? ['status'] : []).map((k) => <th key={k} className="px-1 py-1">{t(`docs.${k}`)}</th>)}
                    </tr>
                  </thead>
                  {d.bills.map((b) => (
                    // a bill's figures and, under them, its actions
                    <tbody key={String(b.id)} className="border-b" data-bill={String(b.invoiceNo)}>
                      <tr className="align-top">
                        <td className="px-1 py-1">{indianDate(b.date)}</td>
                        <td className="px-1 py-1 font-mono font-semibold">{String(b.invoiceNo)}</td>
                        <td className="px-1 py-1">{firstItemText(b.items, 12)}</td>
                        <td className="px-1 py-1">{servedBy(b)}</td>
                        <td className="px-1 py-1"><span className="rounded bg-gray-100 px-1 font-semibold">{typeBadgeTitle(b)}</span></td>
                        <td className="px-1 py-1 font-semibold">{formatCurrency(Number(b.grandTotal) || 0)}</td>
                        <td className="px-1 py-1">{billDiscount(b)}</td>
                        <td className="px-1 py-1">{payName(b.paymentMethod)}</td>
                        <td className="px-1 py-1">{indianTime(b.date)}</td>
                        {tracking && <td className="px-1 py-1">{billStatus(b, 'compact')}</td>}
                      </tr>
                      <tr><td colSpan={tracking ? 10 : 9} className="px-1 pb-1">{billActions(b, openGroup)}</td></tr>
                    </tbody>
                  ))}
                </table>
              )}
                  </section>
                ))}
              </div>
            )}
          </div>
        </div>
      )}

      {labelFor && <ShippingLabelModal invoice={labelFor} seller={companySeller} templates={documentTemplates(labelFor)} onClose={() => setLabelFor(null)} />}

      {picker && (
        <div role="dialog" aria-modal="true" aria-label={t('docs.pickTitle')} className="fixed inset-0 z-50 flex items-center justify-center bg-black/40">
          <div className="max-h-[85vh] w-full max-w-[34rem] space-y-2 overflow-auto rounded-lg bg-white p-4 shadow-xl text-sm">
            <h2 className="text-lg font-bold">{t('docs.pickTitle')}</h2>
            <p className="text-gray-600">{t('docs.pickHint')}</p>
            <div className="flex gap-2">
              <button type="button" className={btn} onClick={() => setPicker({ ...picker, ticked: new Set(picker.bills.map((b) => String(b.id))) })}>{t('docs.selectAllBills')}</button>
              <button type="button" className={btn} onClick={() => setPicker({ ...picker, ticked: new Set() })}>{t('docs.clear')}</button>
            </div>
            <ul className="divide-y">
              {picker.bills.map((b) => {
                const id = String(b.id);
                return (
                  <li key={id}>
                    <label className="flex items-center gap-2 py-1">
                      <input type="checkbox" aria-label={t('docs.selectBill', { number: String(b.invoiceNo) })} checked={picker.ticked.has(id)} onChange={(e) => {
                        const ticked = new Set(picker.ticked);
                        if (e.target.checked) ticked.add(id);
                        else ticked.delete(id);
                        setPicker({ ...picker, ticked });
                      }} />
                      <span className="flex-1">{String(b.invoiceNo)} · {String(b.customerName || 'Customer')}</span>
                      <span className="text-gray-500">{indianDate(b.date)}</span>
                      <span className="w-24 text-right font-semibold">{formatCurrency(Number(b.grandTotal) || 0)}</span>
                    </label>
                  </li>
                );
              })}
            </ul>
            <div className="flex justify-end gap-2 border-t pt-2">
              <button type="button" className="rounded border px-3 py-1" onClick={() => setPicker(null)}>{t('docs.cancel')}</button>
              {(() => {
                const picked = picker.bills.filter((b) => picker.ticked.has(String(b.id)));
                const sum = picked.reduce((a, b) => a + (Number(b.grandTotal) || 0), 0);
                return (
                  <button type="button" className="rounded bg-red-600 px-3 py-1 font-semibold text-white disabled:opacity-50" disabled={picked.length === 0} onClick={() => bulkDelete(picked)}>
                    {t('docs.deleteSelected', { count: picked.length, total: formatCurrency(sum) })}
                  </button>
                );
              })()}
            </div>
          </div>
        </div>
      )}

      {discountFor && (
        <CustomerDiscountDialog group={discountFor} onClose={() => setDiscountFor(null)} onApply={(type, value) => {
          // kept for the billing screen, which applies it the next time this customer is picked
          saveStandingDiscount({ customerPhone: discountFor.phone, customerName: discountFor.name, discountType: type, discountValue: value });
          logAction('invoice_bulk_discount', { entity: 'customer', entityId: discountFor.phone, metadata: { type, value, customer: discountFor.name } });
          showToast(t('docMsg.discountApplied', { value: `${value}${type === 'percentage' ? '%' : '₹'}`, name: discountFor.name }), 'success');
          setDiscountFor(null);
        }} />
      )}

      {returning && (
        <ReturnExchangeDialog
          invoice={returning}
          onClose={() => setReturning(null)}
          showToast={showToast}
          seller={companySeller}
          settings={settings}
          storeId={storeId}
          companyId={companyId}
          logAction={logAction as never}
          onTriggerInstantSync={() => { if (storeId && isBrowserOnline()) void frameService('sync')?.runSyncCycle(storeId, { background: true }).catch(() => {}); }}
          onReturnSuccess={(result) => setFound((f) => f.map((x) => (x.id !== returning.id ? x : result.type === 'credit_note' ? { ...x, exchangeStatus: 'has_returns' } : result)))}
        />
      )}
    </div>
  );
}
