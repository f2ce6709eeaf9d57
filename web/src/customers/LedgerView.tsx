// The Ledger Book: every party's balance as of a day, the day-by-day outstanding, estimates that
// wait for delivery, credit given and money received, and each party's statement.
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatShortDateIN, LEDGER_MAX_RANGE_DAYS } from './ledgerFormat';
import { formatCurrency, getTodayIST } from '../core/utils';
import { holdsStrict } from '../core/views/access';
import type { FrameViewProps } from '../core/views/viewProps';
import { useStoreContext } from '../stores/StoreContext';
import { matchesCompanyScope } from '../stores/companies';
import { localDb } from '../sync/localDb';
import { useLiveQuery } from '../sync/useLiveQuery';
import { deleteKhataEntry, giveCredit, receiveFromParty, type KhataInput, type LedgerContext } from './ledgerOperations';
import { balanceState, hasPendingBills, ledgerMovements, outstandingDays, partiesFromMovements, type LedgerParty, type Row } from './ledgerRules';
import { GiveCreditModal } from './GiveCreditModal';
import { ReceivePaymentModal, type ReceivePaymentRequest } from './ReceivePaymentModal';
import { RouteSheetDialog } from './RouteSheetDialog';
import { PartyStatement } from './PartyStatement';
import { addCustomerTexts } from './texts';
import './ledgerTexts';
import { dateLocaleFor } from '../core/i18n';
import { DateRangeBar, buttonClass, inputClass, primaryClass, useCompanyData, type DateRange } from './ui';
import { openExternalUrl, sendLink, toWhatsAppNumber } from './whatsapp';

addCustomerTexts();

type Tab = 'all' | 'sales' | 'service' | 'settled';

const lastText = (ms: number, locale: string) => (ms > 0 ? new Date(ms).toLocaleString(locale, { timeZone: 'Asia/Kolkata', day: 'numeric', month: 'short', year: 'numeric', hour: '2-digit', minute: '2-digit', hour12: true }) : '—');

export default function LedgerView(props: FrameViewProps) {
  const { t, i18n } = useTranslation();
  const locale = dateLocaleFor(i18n.language);
  const { currentUser, perms, showToast, seller, handlers } = props;
  const { activeStore, activeCompanyId } = useStoreContext();
  const { invoices, customers, entries } = useCompanyData();
  const today = getTodayIST();
  const [range, setRange] = useState<DateRange>({ from: today, to: today });
  const [tab, setTab] = useState<Tab>('all');
  const [group, setGroup] = useState('');
  const [search, setSearch] = useState('');
  const [openParty, setOpenParty] = useState<string | null>(null);
  const [creditModal, setCreditModal] = useState<{ kind: 'give' | 'receive'; party?: { name: string; phone: string } } | null>(null);
  const [receive, setReceive] = useState<ReceivePaymentRequest | null>(null);
  const [routeSheet, setRouteSheet] = useState(false);

  const ctx: LedgerContext = { role: currentUser.role, storeId: activeStore?.id ?? currentUser.storeId ?? null, companyId: activeCompanyId, settings: activeStore?.settings ?? null, showToast };
  const onGiveCredit = (input: KhataInput) => void giveCredit(ctx, input);
  const onReceiveKhata = (input: KhataInput) => void receiveFromParty(ctx, { party: { name: input.partyName ?? '', phone: input.partyPhone ?? '' }, amount: input.amount, date: input.date ?? '', mode: input.mode ?? 'cash', ref: input.note, accountType: input.accountType }, false);

  const estimates = useLiveQuery(async () => ((await localDb.quotations.toArray()) as Row[]), []) ?? [];
  const waiting = estimates.filter((q) => matchesCompanyScope(q.companyId, activeCompanyId, activeStore?.settings, activeStore?.id) && (q.docType === 'sales_estimate' || q.docType === 'service_estimate') && q.status !== 'Converted' && Number(q.balanceDue) > 0);

  const movements = useMemo(() => ledgerMovements(invoices, entries, customers), [invoices, entries, customers]);
  const parties = useMemo(() => partiesFromMovements(movements, range.to), [movements, range.to]);
  const toCollect = parties.reduce((s, p) => s + (p.totalBalance > 0 ? p.totalBalance : 0), 0);
  const advance = parties.reduce((s, p) => s + (p.totalBalance < 0 ? p.totalBalance : 0), 0);
  const { span } = outstandingDays(range.from, range.to);
  const daily = useMemo(() => outstandingDays(range.from, range.to).days
    .map((d) => [d, partiesFromMovements(movements, d).reduce((s, p) => s + (p.totalBalance > 0 ? p.totalBalance : 0), 0)] as const), [range.from, range.to, movements]);
  const groups = useMemo(() => [...new Set([...customers.map((c) => String(c.group ?? '')), ...invoices.map((i) => String(i.customerGroup ?? ''))].filter(Boolean))].sort(), [customers, invoices]);

  const listed = parties.filter((p) => {
    if (search && !p.name.toLowerCase().includes(search.toLowerCase())) return false;
    if (group && p.group !== group) return false;
    if (tab === 'sales') return p.salesBalance > 0.1;
    if (tab === 'service') return p.serviceBalance > 0.1;
    if (tab === 'settled') return p.totalBalance <= 0.1;
    return true;
  });
  const shownBalance = (p: LedgerParty) => (tab === 'sales' ? p.salesBalance : tab === 'service' ? p.serviceBalance : p.totalBalance);
  const allTimeParty = useMemo(() => partiesFromMovements(movements).find((p) => p.id === openParty) ?? parties.find((p) => p.id === openParty) ?? null, [movements, parties, openParty]);

  const remind = (p: LedgerParty) => {
    if (!p.phone) return showToast(t('ledgerBook.noPhoneNumber'), 'error');
    const text = `Hi ${p.name}, Your pending balance is ${formatCurrency(shownBalance(p))}. Please pay earliest.`;
    void openExternalUrl(sendLink(toWhatsAppNumber(p.phone), text)).catch((e) => console.warn('[Ledger] Reminder failed:', e));
  };
  const confirmReceive = (req: ReceivePaymentRequest, r: { amount: number; mode: string; ref: string; splitAmounts: { cash: number; upi: number; card: number } | null; accountType: string }) => {
    const pending = hasPendingBills(invoices, req.party);
    void receiveFromParty(ctx, { party: req.party, amount: r.amount, date: new Date().toISOString(), mode: r.mode, ref: r.ref, splitAmounts: r.splitAmounts, targetInvoiceId: req.targetInvoiceId, accountType: r.accountType }, pending);
  };
  const canConvert = holdsStrict({ role: currentUser.role, permissions: perms }, 'quotesConvert');
  const deliver = handlers.onDeliverEstimate as ((q: Row) => void) | undefined;

  return (
    <div className="mx-auto max-w-6xl space-y-4 p-4">
      <header className="flex flex-wrap items-end justify-between gap-3">
        <div>
          <h1 className="text-2xl font-bold">{t('ledgerView.title')}</h1>
          <p className="text-sm text-gray-500">{t('ledgerView.subtitle')}</p>
        </div>
        <DateRangeBar range={range} onChange={setRange} />
      </header>

      {waiting.length > 0 && (
        <section className="rounded-xl border border-amber-200 bg-amber-50 p-3">
          <h2 className="font-semibold">{t('ledgerBook.estimatesTitle')}</h2>
          <p className="text-sm">{t('ledgerBook.estimatesBalance', { amount: formatCurrency(waiting.reduce((s, q) => s + Number(q.balanceDue), 0)) })}</p>
          <ul className="mt-2 space-y-1 text-sm">
            {waiting.map((q) => (
              <li key={q.id} className="flex flex-wrap items-center justify-between gap-2">
                <span>{q.customerName || t('ledgerBook.customer')} · {q.number || q.quotationNo} <b>{t(q.docType === 'service_estimate' ? 'ledgerBook.service' : 'ledgerBook.sales')}</b> {t('ledgerBook.estimateSums', { total: formatCurrency(q.grandTotal), advance: formatCurrency(q.advancePaid), phone: q.customerPhone ?? '' })}</span>
                <span className="font-semibold">{formatCurrency(q.balanceDue)}</span>
                {canConvert && deliver && <button type="button" className={buttonClass} onClick={() => deliver(q)}>{t('ledgerBook.receiveConvert')}</button>}
              </li>
            ))}
          </ul>
        </section>
      )}

      <section className="rounded-xl bg-indigo-600 p-4 text-white">
        <p className="text-sm">{t('ledgerBook.toCollectAsOf', { range: range.from === range.to ? range.from : `${range.from} → ${range.to}` })}</p>
        <p className="text-3xl font-bold" data-testid="ledger-to-collect">{formatCurrency(toCollect)}</p>
        {advance < -0.009 && <p className="text-sm">{t('ledgerBook.overReceived', { amount: formatCurrency(-advance) })}</p>}
        <p className="mt-1 text-xs opacity-80">{t('ledgerBook.toCollectHint')}</p>
      </section>

      {daily.length > 0 && (
        <section className="rounded-xl border p-3">
          <h2 className="font-semibold">{t('ledgerBook.dailyTitle')}</h2>
          {span > LEDGER_MAX_RANGE_DAYS && <p className="text-xs text-gray-500">{t('ledgerBook.dailyCapped', { span })}</p>}
          <ul className="mt-2 grid grid-cols-2 gap-1 text-sm md:grid-cols-4">
            {daily.map(([d, sum]) => <li key={d} className="flex justify-between rounded bg-gray-50 px-2 py-1"><span>{formatShortDateIN(d, locale)}</span><span className="font-medium">{formatCurrency(sum)}</span></li>)}
          </ul>
        </section>
      )}

      <section className="flex flex-wrap items-center gap-2">
        <div role="tablist" className="flex gap-1">
          {(['all', 'sales', 'service', 'settled'] as const).map((id) => <button key={id} role="tab" aria-selected={tab === id} type="button" className={`${buttonClass} capitalize aria-selected:bg-indigo-50`} onClick={() => setTab(id)}>{t(`ledgerBook.tab.${id}`)}</button>)}
        </div>
        <select aria-label={t('ledgerBook.group')} className="rounded-lg border border-gray-300 px-2 py-1.5 text-sm" value={group} onChange={(e) => setGroup(e.target.value)}>
          <option value="">{t('ledgerBook.allBlocks')}</option>
          {groups.map((g) => <option key={g} value={g}>{g}</option>)}
        </select>
        {group && <button type="button" className={buttonClass} onClick={() => setRouteSheet(true)}>{t('ledgerBook.routeSheet')}</button>}
        <button type="button" className={primaryClass} onClick={() => setCreditModal({ kind: 'give' })}>{t('ledgerView.giveCredit')}</button>
        <button type="button" className={primaryClass} onClick={() => setCreditModal({ kind: 'receive' })}>{t('ledgerView.receive')}</button>
        <input type="search" aria-label={t('ledgerView.search')} placeholder={t('ledgerView.search')} className={`${inputClass} max-w-xs`} value={search} onChange={(e) => setSearch(e.target.value)} />
      </section>

      <table className="w-full text-sm">
        <thead><tr className="border-b text-left text-gray-500"><th>{t('ledgerBook.col.party')}</th><th>{t('ledgerBook.col.last')}</th><th>{t('ledgerBook.col.status')}</th><th className="text-right">{t('ledgerBook.col.balance')}</th><th className="pl-4">{t('ledgerBook.col.transactions')}</th><th /></tr></thead>
        <tbody>
          {listed.map((p) => {
            const bal = shownBalance(p);
            const state = balanceState(bal);
            return (
              <tr key={p.id} className="border-b" data-testid="ledger-party">
                <td className="py-2"><p className="font-medium">{p.name}</p><p className="text-xs text-gray-500">{p.phone || t('ledgerBook.noPhone')}</p></td>
                <td className="text-xs">{t('ledgerBook.lastAt', { when: lastText(p.lastDate, locale) })}</td>
                <td>{t(state === 'settled' ? 'ledgerBook.settled' : state === 'advance' ? 'ledgerBook.advance' : 'ledgerBook.toCollect')}</td>
                <td className="text-right font-semibold">{state === 'settled' ? formatCurrency(0) : state === 'advance' ? `- ${formatCurrency(-bal)}` : `+ ${formatCurrency(bal)}`}</td>
                <td className="pl-4">{t(tab === 'service' && p.serviceTotal === 0 && p.servicePaid === 0 ? 'ledgerBook.noHistory' : 'ledgerBook.viewHistory')}</td>
                <td className="space-x-1 text-right">
                  <button type="button" className={buttonClass} onClick={() => remind(p)}>{t('ledgerBook.whatsApp')}</button>
                  {state === 'collect' && <button type="button" className={buttonClass} onClick={() => setReceive({ party: { name: p.name, phone: p.phone }, max: bal > 0.01 ? bal : null, targetInvoiceId: null })}>{t('ledgerBook.receive')}</button>}
                  <button type="button" className={buttonClass} onClick={() => setOpenParty(p.id)}>{t('ledgerView.viewDetails')}</button>
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
      {listed.length === 0 && <div className="rounded-xl border border-dashed p-6 text-center text-sm text-gray-500"><p>{t('ledgerView.none')}</p><p>{t('ledgerBook.tryAllTime')}</p></div>}

      {allTimeParty && (
        <PartyStatement
          party={allTimeParty} movements={movements} seller={seller} role={currentUser.role} perms={perms} showToast={showToast}
          onGive={() => setCreditModal({ kind: 'give', party: { name: allTimeParty.name, phone: allTimeParty.phone } })}
          onDeleteEntry={(id) => void deleteKhataEntry(ctx, id)}
          onReceive={(max, target) => setReceive({ party: { name: allTimeParty.name, phone: allTimeParty.phone }, max, targetInvoiceId: target })}
          onClose={() => setOpenParty(null)}
        />
      )}
      {creditModal && <GiveCreditModal kind={creditModal.kind} party={creditModal.party} customers={customers} onSubmit={creditModal.kind === 'give' ? onGiveCredit : onReceiveKhata} onClose={() => setCreditModal(null)} />}
      {receive && <ReceivePaymentModal request={receive} onConfirm={(r) => confirmReceive(receive, r)} onClose={() => setReceive(null)} />}
      {routeSheet && <RouteSheetDialog group={group} parties={listed} onClose={() => setRouteSheet(false)} />}
    </div>
  );
}
