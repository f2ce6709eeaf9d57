// "Quotations history": the saved quotes (and restock requests) of the active company, with
// view, edit, convert and delete, one at a time or in bulk.
import { useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { offerPurchasePrefill } from '../core/views/purchasePrefill';
import type { FrameViewProps } from '../core/views/viewProps';
import { formatCurrency } from '../core/utils';
import { checkUserPermission } from '../auth/permissions';
import { useStoreContext } from '../stores/StoreContext';
import { matchesCompanyScope, type CompanySettingsSource } from '../stores/companies';
import { localDb } from '../sync/localDb';
import { useLiveQuery } from '../sync/useLiveQuery';
import type { DocumentHandlers } from './documentHandlers';
import { firstItemText, indianDate, indianTime } from './documentFormat';
import './documentTexts';
import './historyTexts';

type Obj = Record<string, unknown>;
const PAGE = 75;

export default function QuotationsView({ currentUser, users, requestConfirm, handlers, isMobile, setCurrentView }: FrameViewProps) {
  const { t } = useTranslation();
  const h = handlers as unknown as DocumentHandlers;
  const store = useStoreContext();
  const settings = (store.activeStore?.settings ?? null) as CompanySettingsSource | null;
  const companyId = store.activeCompanyId || 'default';
  const rows = useLiveQuery(() => localDb.quotations.toArray(), []);
  const [search, setSearch] = useState('');
  const [shown, setShown] = useState(PAGE);
  const [picked, setSelected] = useState<Set<string>>(new Set());
  const dragging = useRef<boolean | null>(null);

  const list = useMemo(() => {
    const q = search.trim().toLowerCase();
    return ((rows ?? []) as Obj[])
      .filter((r) => r.docType !== 'sales_estimate' && r.docType !== 'service_estimate')
      .filter((r) => matchesCompanyScope(r.companyId, companyId, settings))
      .filter((r) => !q || String(r.customerName ?? '').toLowerCase().includes(q) || String(r.invoiceNo ?? '').toLowerCase().includes(q))
      .sort((a, b) => String(b.date ?? '').localeCompare(String(a.date ?? '')));
  }, [rows, search, companyId, settings]);
  const page = list.slice(0, shown);
  // rows that leave the shown page leave the selection
  const pageIds = new Set(page.map((r) => String(r.id)));
  const selected = new Set([...picked].filter((id) => pageIds.has(id)));
  const changeSearch = (text: string) => {
    setSearch(text);
    setShown(PAGE);
    setSelected(new Set());
  };
  useEffect(() => {
    const onScroll = () => {
      if (shown < list.length && window.innerHeight + window.scrollY >= document.body.scrollHeight - 280) setShown((n) => n + PAGE);
    };
    window.addEventListener('scroll', onScroll, { passive: true });
    const up = () => (dragging.current = null);
    window.addEventListener('mouseup', up);
    return () => {
      window.removeEventListener('scroll', onScroll);
      window.removeEventListener('mouseup', up);
    };
  }, [shown, list.length]);

  const can = (key: string) => checkUserPermission(currentUser, key);
  const servedBy = (r: Obj) => String((users.find((u) => u.id === r.createdBy)?.name as string | undefined) ?? r.createdBy ?? '-') || '-';
  const toggle = (id: string, on: boolean) => setSelected((s) => {
    const next = new Set([...s].filter((x) => pageIds.has(x)));
    if (on) next.add(id);
    else next.delete(id);
    return next;
  });
  const allOn = page.length > 0 && page.every((r) => selected.has(String(r.id)));
  const someOn = !allOn && page.some((r) => selected.has(String(r.id)));

  const bulkDelete = () => {
    const ids = page.map((r) => String(r.id)).filter((id) => selected.has(id));
    requestConfirm(t('docMsg.deleteQuotesTitle', { count: ids.length }), t('docMsg.deleteQuotesBody'), () => {
      void h.onBulkDeleteQuotes(ids).then(() => setSelected(new Set())).catch(() => {});
    });
  };

  // a restock request becomes a purchase bill: its lines go to the purchase editor
  const startPurchase = (r: Obj) => {
    offerPurchasePrefill({ items: (Array.isArray(r.items) ? r.items : []) as Obj[], quoteId: String(r.id), category: String(r.category ?? r.restockCategory ?? 'sales') });
    setCurrentView('purchaseInvoices');
  };

  const actions = (r: Obj) => {
    const restock = r.docType === 'restock';
    const converted = r.status === 'Converted';
    const btn = 'rounded border px-2 py-0.5 text-xs';
    return (
      <div className="flex flex-wrap gap-1">
        <button type="button" className={btn} onClick={() => h.onViewQuote(r)}>{t('docs.viewQuote')}</button>
        {can('quotesEdit') && <button type="button" className={btn} onClick={() => h.onEditQuote(r)}>{t('docs.editQuote')}</button>}
        {!converted && !restock && can('quotesConvert') && <button type="button" className={btn} onClick={() => void h.onConvertQuote(r)}>{t('docs.convert')}</button>}
        {!converted && restock && <button type="button" className={btn} onClick={() => startPurchase(r)}>{t('docMsg.createPurchase')}</button>}
        {can('quotesDelete') && (
          <button type="button" className={`${btn} text-red-700`} onClick={() => requestConfirm(isMobile ? t('docMsg.deleteShort') : t('docMsg.deleteQuoteTitle'), isMobile ? t('docMsg.deleteQuoteShort') : t('docMsg.deleteQuoteBody'), () => void h.onDeleteQuote(String(r.id)))}>
            {t('docs.delete')}
          </button>
        )}
      </div>
    );
  };

  return (
    <div className="space-y-3 p-4" data-view="quotations">
      <div className="flex flex-wrap items-center justify-between gap-2">
        <h1 className="text-xl font-bold">{t('views.quotationsHistory')}</h1>
        {selected.size > 0 ? (
          <div className="flex items-center gap-2">
            <span>{t('docs.selected', { count: selected.size })}</span>
            {can('quotesDelete') && <button type="button" className="rounded bg-red-600 px-3 py-1 text-white" onClick={bulkDelete}>{t('docs.deletePermanently')}</button>}
            <button type="button" className="rounded border px-3 py-1" onClick={() => setSelected(new Set())}>{t('docs.cancel')}</button>
          </div>
        ) : (
          <input className="w-full rounded border px-2 py-1 sm:w-72" placeholder={t('docs.search')} aria-label={t('docs.search')} value={search} onChange={(e) => changeSearch(e.target.value)} />
        )}
      </div>
      {list.length === 0 ? (
        <p className="text-gray-500">{t('docs.noQuotes')}</p>
      ) : isMobile ? (
        <ul className="space-y-2" aria-label={t('views.quotationsHistory')}>
          {page.map((r) => {
            const id = String(r.id);
            const restock = r.docType === 'restock';
            return (
              <li key={id} className="flex items-start gap-2 rounded border bg-white p-2 text-sm" data-quote={String(r.invoiceNo ?? '')}>
                <input type="checkbox" className="mt-1" aria-label={`${t('docs.selectRow')} ${String(r.invoiceNo ?? '')}`} checked={selected.has(id)} onChange={(e) => toggle(id, e.target.checked)} />
                <div className="min-w-0 flex-1 space-y-1">
                  <div className="flex items-center justify-between gap-2">
                    <span className="font-mono font-semibold">{String(r.invoiceNo ?? '')}</span>
                    <span className={`rounded-full px-2 text-xs font-bold ${restock ? 'bg-amber-100 text-amber-800' : 'bg-gray-100'}`}>{restock ? t('docMsg.restockBadge') : String(r.status || 'Draft').toUpperCase()}</span>
                  </div>
                  <div className="flex justify-between gap-2">
                    <span className="truncate font-semibold">{restock ? t('docMsg.restockRequest') : String(r.customerName ?? '')}</span>
                    <span className="shrink-0 font-semibold">{formatCurrency(Number(r.grandTotal) || 0)}</span>
                  </div>
                  <div className="flex justify-between gap-2 text-xs text-gray-500">
                    <span className="truncate">{firstItemText(r.items, 20)} · {servedBy(r)}</span>
                    <span className="shrink-0">{indianDate(r.date)} {indianTime(r.date)}</span>
                  </div>
                  {actions(r)}
                </div>
              </li>
            );
          })}
        </ul>
      ) : (
        <table className="w-full border-collapse text-sm">
          <thead>
            <tr className="border-b text-left">
              <th>
                <input type="checkbox" aria-label={t('docs.selectAll')} checked={allOn} ref={(el) => { if (el) el.indeterminate = someOn; }} onChange={(e) => setSelected(e.target.checked ? new Set(page.map((r) => String(r.id))) : new Set())} />
              </th>
              {['date', 'quoteNo', 'customer', 'item', 'servedBy', 'amount', 'time', 'validUntil', 'status', 'actions'].map((k) => <th key={k} className="px-1 py-1">{t(`docs.${k}`)}</th>)}
            </tr>
          </thead>
          <tbody>
            {page.map((r) => {
              const id = String(r.id);
              return (
                <tr key={id} className="border-b align-top">
                  <td>
                    <input
                      type="checkbox" aria-label={`${t('docs.selectRow')} ${String(r.invoiceNo ?? '')}`} checked={selected.has(id)}
                      onMouseDown={(e) => { dragging.current = !selected.has(id); toggle(id, dragging.current); e.preventDefault(); }}
                      onMouseEnter={() => { if (dragging.current !== null) toggle(id, dragging.current); }}
                      onChange={() => {}} onKeyDown={(e) => { if (e.key === ' ') toggle(id, !selected.has(id)); }}
                    />
                  </td>
                  <td className="px-1">{indianDate(r.date)}</td>
                  <td className="px-1 font-mono">{String(r.invoiceNo ?? '')}</td>
                  <td className="px-1">{r.docType === 'restock' ? <>{t('docMsg.restockRequest')} <span className="rounded bg-amber-100 px-1 text-xs">{t('docMsg.lowStock')}</span></> : String(r.customerName ?? '')}</td>
                  <td className="px-1">{firstItemText(r.items, 20)}</td>
                  <td className="px-1">{servedBy(r)}</td>
                  <td className="px-1">{formatCurrency(Number(r.grandTotal) || 0)}</td>
                  <td className="px-1">{indianTime(r.date)}</td>
                  <td className="px-1">{r.validUntil ? indianDate(r.validUntil) : '-'}</td>
                  <td className="px-1">{String(r.status || 'Draft')}</td>
                  <td className="px-1">{actions(r)}</td>
                </tr>
              );
            })}
          </tbody>
        </table>
      )}
      {shown < list.length && <p className="text-center text-xs text-gray-500">{t('docMsg.loadingMore', { shown: page.length, total: list.length })}</p>}
      {list.length > 0 && (
        <p className="text-xs text-gray-500">
          {shown < list.length ? `${t('docs.showing', { shown: page.length, total: list.length })} · ${t('docMsg.scrollMore')}` : t('docs.showing', { shown: page.length, total: list.length })}
        </p>
      )}
    </div>
  );
}
