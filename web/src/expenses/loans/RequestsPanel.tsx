// Customer requests: items customers asked for that the shop did not have, with the stock-arrived
// alert, the most asked items, telling the customer on WhatsApp and the request's states.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { openExternalUrl } from '../../core/platform/openExternal';
import { PanelDialog } from '../../core/ui/PanelDialog';
import { formatCurrency, generateId } from '../../core/utils';
import type { FrameViewProps } from '../../core/views/viewProps';
import type { LocalRow } from '../../sync/localDb';
import { deleteLocalRecord, saveLocalRecord } from '../../sync/localWrite';
import { formatDmy } from '../schedule/cycleDates';
import { lanSend } from '../../core/views/lanSend';
import { whatsAppLink } from './loanMessages';
import {
  buildArrivalMessage, getReminderRequest, groupOpenRequests, hasRequestedStockArrived, isOpenRequest, isRequestNote, joinIstDateTime, matchesRequestScope, noteRecord, parseNoteMeta,
  requestProductSuggestions, setReminderRequestStatus, setRequestMeta, splitIstDateTime, telLink, type RequestScopeFilter, type RequestStatus,
} from './noteRules';
import './loansTexts';

const input = 'w-full rounded-lg border border-gray-300 px-3 py-2 text-sm';
type Draft = {
  id?: string; customerName: string; item: string; qty: string; advance: string; scope: 'sales' | 'service'; phone: string; productId: string | null; productName: string;
  followDate: string; followTime: string; notes: string;
};
const blankDraft = (): Draft => ({ customerName: '', item: '', qty: '', advance: '', scope: 'sales', phone: '', productId: null, productName: '', followDate: '', followTime: '', notes: '' });
const SCOPES: RequestScopeFilter[] = ['all', 'sales', 'service'];
const scopeKey = { all: 'notesPanel.scopeAll', sales: 'notesPanel.scopeSales', service: 'notesPanel.scopeService' } as const;

export function RequestsPanel(props: {
  notes: LocalRow[]; products: LocalRow[]; storeId: string; companyId: string; shopName: string;
  showToast: FrameViewProps['showToast']; requestConfirm?: FrameViewProps['requestConfirm'];
  /** opens with a new request's form */
  startNew?: boolean;
}) {
  const { t, i18n } = useTranslation();
  const [open, setOpen] = useState(true);
  const [scope, setScope] = useState<RequestScopeFilter>('all');
  const [draft, setDraft] = useState<Draft | null>(() => (props.startNew ? blankDraft() : null));
  const stockOf = (id: unknown) => {
    const p = props.products.find((x) => String(x.id) === String(id ?? ''));
    return p ? Number(p.qty ?? p.stock) : undefined;
  };
  const requests = props.notes.filter(isRequestNote);
  const shown = requests.filter((n) => isOpenRequest(n) === open && matchesRequestScope(n, scope));
  const arrived = requests.filter((n) => {
    const r = getReminderRequest(n);
    return isOpenRequest(n) && (r?.status === 'arrived' || hasRequestedStockArrived(r, stockOf(r?.productId)));
  });
  const mostAsked = groupOpenRequests(requests).filter((g) => g.customers > 1).slice(0, 6);

  const store = async (note: LocalRow, isNew: boolean) => {
    try {
      const stored = await saveLocalRecord('owner_notes', noteRecord({ ...note, updatedAt: new Date().toISOString() }), { action: isNew ? 'INSERT' : 'UPDATE' });
      lanSend(isNew ? 'owner_note_saved' : 'owner_note_updated', stored);
      return true;
    } catch {
      props.showToast(t(isNew ? 'notesPanel.msg.saveFailed' : 'notesPanel.msg.changeFailed'), 'error');
      return false;
    }
  };
  const setStatus = (n: LocalRow, status: RequestStatus) => void store({ ...n, ...setReminderRequestStatus(n, status, new Date()) }, false);
  const tell = (n: LocalRow) => {
    const r = getReminderRequest(n) ?? {};
    if (!String(n.phone ?? '').replace(/\D/g, '')) { props.showToast(t('notesPanel.needPhone'), 'error'); return; }
    void openExternalUrl(whatsAppLink(n.phone, buildArrivalMessage({ customerName: r.customerName, item: r.productName || r.item, shopName: props.shopName, lang: i18n.language })));
    setStatus(n, 'informed');
  };
  const save = async () => {
    if (!draft || !draft.customerName.trim() || !draft.item.trim()) return;
    const now = new Date();
    const existing = draft.id ? props.notes.find((n) => String(n.id) === draft.id) : undefined;
    const old = existing ? getReminderRequest(existing) ?? {} : {};
    // a newly linked product remembers its stock, so the alert knows when more came in
    const linkChanged = draft.productId && String(old.productId ?? '') !== draft.productId;
    const meta = setRequestMeta(existing ? parseNoteMeta(existing) : { kind: 'request' }, {
      customerName: draft.customerName, item: draft.item, qty: draft.qty, advance: draft.advance, scope: draft.scope, productId: draft.productId, productName: draft.productId ? draft.productName : '',
      ...(linkChanged ? { stockAtRequest: stockOf(draft.productId) ?? 0 } : {}), ...(existing ? {} : { status: 'waiting' }),
    }, now);
    const note: LocalRow = {
      ...(existing ?? { id: generateId(), category: 'Customer Request', body: '', reminderAt: null, store_id: props.storeId, company_id: props.companyId, createdAt: now.toISOString() }),
      title: `${draft.customerName.trim()}: ${draft.item.trim()}`, phone: draft.phone.trim(), meta,
      body: draft.notes.trim(), reminderAt: joinIstDateTime(draft.followDate, draft.followTime),
    };
    if (await store(note, !existing)) {
      props.showToast(t(existing ? 'notesPanel.msg.updated' : 'notesPanel.msg.saved'), 'success');
      setDraft(null);
    }
  };
  const edit = (n: LocalRow) => {
    const r = getReminderRequest(n) ?? {};
    const follow = splitIstDateTime(n.reminderAt ?? n.reminder_at);
    setDraft({
      id: String(n.id), customerName: String(r.customerName ?? ''), item: String(r.item ?? ''), qty: String(r.qty ?? ''), advance: Number(r.advance) > 0 ? String(r.advance) : '',
      scope: r.scope === 'service' ? 'service' : 'sales', phone: String(n.phone ?? ''), productId: r.productId ? String(r.productId) : null, productName: String(r.productName ?? ''),
      followDate: follow.date, followTime: follow.time, notes: String(n.body ?? ''),
    });
  };
  const remove = (n: LocalRow) => props.requestConfirm?.(t('notesPanel.msg.deleteTitle'), t('notesPanel.msg.deleteBody', { title: String(n.title) }), () => {
    void deleteLocalRecord('owner_notes', String(n.id), { storeId: props.storeId })
      .then(() => props.showToast(t('notesPanel.msg.deleted'), 'success'), () => props.showToast(t('notesPanel.msg.deleteFailed'), 'error'));
  });
  const suggestions = draft && !draft.productId ? requestProductSuggestions(props.products, draft.item, draft.scope) : [];

  return (
    <div>
      <div className="mb-3 flex flex-wrap items-center gap-2">
        {[true, false].map((o) => <button key={String(o)} type="button" aria-pressed={open === o} className={`rounded-full border px-3 py-1 text-xs ${open === o ? 'bg-indigo-600 text-white' : 'bg-white'}`} onClick={() => setOpen(o)}>{t(o ? 'notesPanel.filterOpen' : 'notesPanel.filterClosed')}</button>)}
        <span className="flex gap-1" role="group" aria-label={t('notesPanel.scopeLabel')}>
          {SCOPES.map((k) => <button key={k} type="button" aria-pressed={scope === k} className={`rounded-full border px-3 py-1 text-xs ${scope === k ? 'bg-gray-800 text-white' : 'bg-white'}`} onClick={() => setScope(k)}>{t(scopeKey[k])}</button>)}
        </span>
        <button type="button" className="ml-auto rounded-lg border px-3 py-1.5 text-sm" onClick={() => setDraft(blankDraft())}>{t('notesPanel.addFirstRequest')}</button>
      </div>
      {arrived.length > 0 && (
        <div role="alert" className="mb-3 rounded-lg border border-green-300 bg-green-50 p-2 text-sm">
          <p className="font-semibold">{t('notesPanel.arrivedAlert')}</p>
          {arrived.map((n) => <p key={String(n.id)}>{String(n.title)}</p>)}
        </div>
      )}
      {mostAsked.length > 0 && (
        <div className="mb-3 rounded-lg border bg-white p-2 text-sm" aria-label={t('notesPanel.mostAsked')}>
          <p className="font-semibold">{t('notesPanel.mostAsked')}</p>
          {mostAsked.map((g) => <p key={g.key}>{`${g.item} · ${t('notesPanel.customersWaiting', { count: g.customers })}`}</p>)}
        </div>
      )}
      {shown.length === 0 ? <p className="rounded-lg border border-dashed p-6 text-center text-sm text-gray-600">{t('notesPanel.noRequests')}</p> : (
        <ul className="grid gap-2 md:grid-cols-2">
          {shown.map((n) => {
            const r = getReminderRequest(n) ?? {};
            const status = String(r.status ?? 'waiting') as RequestStatus;
            return (
              <li key={String(n.id)} aria-label={`Request ${String(n.title)}`} className="rounded-lg border bg-white p-3 text-sm">
                <p className="flex justify-between font-semibold">{String(r.customerName ?? '')}<span className="rounded-full bg-gray-100 px-2 text-xs font-normal" data-testid="request-status">{t(`notesPanel.status.${status}`)}</span></p>
                <p>{`${String(r.productName || r.item || '')}${r.qty ? ` · ${String(r.qty)}` : ''}`}</p>
                {Number(r.advance) > 0 && <p className="text-xs text-gray-500">{t('notesPanel.advanceLine', { amount: formatCurrency(Number(r.advance)) })}</p>}
                {!!r.productId && stockOf(r.productId) !== undefined && <p className="text-xs text-gray-500">{t('notesPanel.inStock', { qty: stockOf(r.productId) })}</p>}
                {status === 'informed' && !!r.statusAt && <p className="text-xs text-green-700">{t('notesPanel.toldOn', { date: formatDmy(String(r.statusAt)) })}</p>}
                <div className="mt-2 flex flex-wrap gap-3 text-xs">
                  {isOpenRequest(n) ? (
                    <>
                      <button type="button" className="text-green-700" onClick={() => tell(n)}>{t('notesPanel.tellCustomer')}</button>
                      {status === 'waiting' && <button type="button" className="text-indigo-600" onClick={() => setStatus(n, 'arrived')}>{t('notesPanel.markArrived')}</button>}
                      <button type="button" className="text-indigo-600" onClick={() => setStatus(n, 'collected')}>{t('notesPanel.markCollected')}</button>
                      <button type="button" className="text-red-600" onClick={() => setStatus(n, 'cancelled')}>{t('notesPanel.cancelRequest')}</button>
                    </>
                  ) : <button type="button" className="text-indigo-600" onClick={() => setStatus(n, 'waiting')}>{t('notesPanel.reopen')}</button>}
                  {String(n.phone ?? '').replace(/\D/g, '') && <button type="button" className="text-gray-700" onClick={() => void openExternalUrl(telLink(n.phone))}>{t('notesPanel.call')}</button>}
                  <button type="button" className="text-gray-700" onClick={() => edit(n)}>{t('notesPanel.edit')}</button>
                  {props.requestConfirm && <button type="button" className="text-red-600" onClick={() => remove(n)}>{t('notesPanel.delete')}</button>}
                </div>
              </li>
            );
          })}
        </ul>
      )}
      {draft && (
        <PanelDialog title={t(draft.id ? 'notesPanel.editRequest' : 'notesPanel.newRequest')} onClose={() => setDraft(null)}>
          <form className="grid gap-3 sm:grid-cols-2" onSubmit={(e) => { e.preventDefault(); void save(); }}>
            {([['customerName', 'notesPanel.customerName'], ['item', 'notesPanel.itemWanted'], ['qty', 'notesPanel.qty'], ['advance', 'notesPanel.advance'], ['phone', 'notesPanel.phone']] as const).map(([k, label]) => (
              <div key={k}><label className="mb-1 block text-xs font-semibold" htmlFor={`req-${k}`}>{t(label)}</label>
                <input id={`req-${k}`} className={input} inputMode={k === 'advance' ? 'decimal' : k === 'phone' ? 'tel' : undefined} value={draft[k]} onChange={(e) => setDraft({ ...draft, [k]: e.target.value })} /></div>
            ))}
            <div className="sm:col-span-2">
              {draft.productId ? (
                <p className="flex items-center gap-2 text-xs">{`🔗 ${draft.productName}`}<button type="button" className="text-red-600 underline" onClick={() => setDraft({ ...draft, productId: null, productName: '' })}>{t('notesPanel.unlink')}</button></p>
              ) : suggestions.length > 0 && (
                <ul className="flex flex-wrap gap-1" aria-label={t('notesPanel.suggestions')}>
                  {suggestions.map((p) => <li key={String(p.id)}><button type="button" className="rounded-full border px-2 py-0.5 text-xs" onClick={() => setDraft({ ...draft, productId: String(p.id), productName: String(p.name ?? ''), item: String(p.name ?? '') })}>{String(p.name ?? '')}</button></li>)}
                </ul>
              )}
            </div>
            <div><label className="mb-1 block text-xs font-semibold" htmlFor="req-scope">{t('notesPanel.scopeLabel')}</label>
              <select id="req-scope" className={input} value={draft.scope} onChange={(e) => setDraft({ ...draft, scope: e.target.value === 'service' ? 'service' : 'sales' })}>
                <option value="sales">{t('notesPanel.scopeSales')}</option><option value="service">{t('notesPanel.scopeService')}</option>
              </select>
              <p className="mt-1 text-xs text-gray-500">{t(draft.scope === 'service' ? 'notesPanel.scopeServiceHelp' : 'notesPanel.scopeSalesHelp')}</p></div>
            <fieldset><legend className="mb-1 block text-xs font-semibold">{t('notesPanel.followUp')}</legend>
              <div className="flex gap-2">
                <input type="date" aria-label={t('notesPanel.reminderDate')} className={input} value={draft.followDate} onChange={(e) => setDraft({ ...draft, followDate: e.target.value })} />
                <input type="time" aria-label={t('notesPanel.reminderTime')} className={input} value={draft.followTime} disabled={!draft.followDate} onChange={(e) => setDraft({ ...draft, followTime: e.target.value })} />
              </div></fieldset>
            <div className="sm:col-span-2"><label className="mb-1 block text-xs font-semibold" htmlFor="req-notes">{t('notesPanel.requestNotes')}</label>
              <textarea id="req-notes" className={input} rows={2} value={draft.notes} onChange={(e) => setDraft({ ...draft, notes: e.target.value })} /></div>
            <div className="flex justify-end gap-2 sm:col-span-2">
              <button type="button" className="rounded-lg border px-3 py-1.5 text-sm" onClick={() => setDraft(null)}>{t('notesPanel.cancel')}</button>
              <button type="submit" className="rounded-lg bg-indigo-600 px-3 py-1.5 text-sm font-semibold text-white">{t(draft.id ? 'notesPanel.saveChanges' : 'notesPanel.save')}</button>
            </div>
          </form>
        </PanelDialog>
      )}
    </div>
  );
}

