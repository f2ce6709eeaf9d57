// A party's statement: every bill, payment and direct entry with the running balance, the receive,
// give and delete actions, the WhatsApp statement in four tones, and the printable sheet that the
// browser prints or saves as PDF.
import { useMemo, useState } from 'react';
import { createPortal } from 'react-dom';
import { formatCurrency } from '../core/utils';
import { getInvoiceCreditAmount } from './ledgerFormat';
import { holdsStrict } from '../core/views/access';
import type { ToastType } from '../core/events';
import { buildPartyStatement, statementTotals, type LedgerParty, type Movement, type Row, type StatementRow, type StatementTotals } from './ledgerRules';
import { statementMessage, statementPdfName, toneMessage, type Tone } from './statementText';
import { Dialog, buttonClass, inputClass, primaryClass } from './ui';
import { openExternalUrl, sendLink, toWhatsAppNumber } from './whatsapp';
import { prepareOfflineImages } from '../sync/media/offlineImages';
import { printLedgerReceipt } from '../printing';
import { t } from '../core/i18n';
import './ledgerTexts';

const PRINT_CLASS = 'ledger-printing';
const PRINT_CSS = `
.ledger-statement-print { position: absolute; left: -10000px; top: 0; width: 760px; background: #fff; color: #111; }
@media print {
  @page { size: A4; margin: 12mm; }
  body.${PRINT_CLASS} > *:not(.ledger-statement-print) { display: none !important; }
  body.${PRINT_CLASS} .ledger-statement-print { position: static; left: 0; -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}`;

/** Prints only the statement sheet; the mark goes when printing ends, or after two minutes. */
export function printStatementPage(title?: string): void {
  const body = document.body;
  const oldTitle = document.title;
  body.classList.add(PRINT_CLASS);
  if (title) document.title = title;
  let done = false;
  const clear = () => {
    if (done) return;
    done = true;
    body.classList.remove(PRINT_CLASS);
    document.title = oldTitle;
    window.removeEventListener('afterprint', clear);
  };
  window.addEventListener('afterprint', clear);
  setTimeout(clear, 120_000);
  // the logo from the device copy, so a statement printed offline still carries it
  void prepareOfflineImages(body).catch(() => undefined).finally(() => window.print());
}

export interface StatementProps {
  party: LedgerParty;
  movements: Movement[];
  seller: Record<string, unknown>;
  role: string;
  perms: Record<string, unknown>;
  showToast: (message: string, type?: ToastType) => void;
  onGive: () => void;
  onDeleteEntry: (id: string) => void;
  onReceive: (max: number | null, targetInvoiceId: string | null) => void;
  onClose: () => void;
}

export function PartyStatement({ party, movements, seller, role, perms, showToast, onGive, onDeleteEntry, onReceive, onClose }: StatementProps) {
  const rows = useMemo(() => buildPartyStatement(party.id, movements), [party.id, movements]);
  const totals = useMemo(() => statementTotals(rows), [rows]);
  const bills = useMemo(() => new Map(movements.filter((m) => m.isBill && m.partyId === party.id).map((m) => [String(m.invoice!.id), m.invoice!])), [movements, party.id]);
  const [tab, setTab] = useState<'all' | 'business' | 'personal'>('all');
  const [sharing, setSharing] = useState(false);
  const canShare = holdsStrict({ role, permissions: perms }, 'invoicesShare');
  const shown = rows.filter((r) => tab === 'all' || (tab === 'business' ? r.type === 'DEBIT' || r.accountType !== 'personal' : r.type === 'CREDIT' && r.accountType === 'personal'));
  const badge = t(totals.toCollect > 0.01 ? 'statement.toCollect' : totals.advance > 0.01 ? 'statement.advance' : 'statement.settled');

  const openShare = () => {
    if (!canShare) return showToast(t('statement.noShareRight'), 'error');
    if (!party.phone) return showToast(t('statement.noPartyPhone'), 'error');
    setSharing(true);
  };
  const shareBill = (invoice: Row) => {
    if (!canShare) return showToast(t('statement.noShareRight'), 'error');
    const number = toWhatsAppNumber(invoice.customerPhone);
    if (!invoice.customerPhone) return showToast(t('statement.noBillPhone'), 'error');
    if (!number) return showToast(t('statement.badBillPhone'), 'error');
    const text = `Hi ${invoice.customerName || 'Customer'}, your bill ${invoice.invoiceNo || invoice.number || ''} of ${formatCurrency(invoice.grandTotal)} from ${seller.storeName || seller.name || 'Kestrova Store'}. Due now: ${formatCurrency(getInvoiceCreditAmount(invoice))}.`;
    void openExternalUrl(sendLink(number, text)).catch((e) => { console.warn('[Ledger share]', e); showToast(t('statement.shareFailed'), 'error'); });
  };
  // the roll printer takes the statement when it can print without a dialog; else the sheet prints
  const printStatement = async () => {
    try {
      const done = await printLedgerReceipt({ party: { name: party.name, phone: party.phone ? String(party.phone) : undefined }, transactions: rows, totalBalance: totals.toCollect, advance: totals.advance });
      if (done.silent) return;
    } catch (error) {
      console.warn('[Ledger print] roll printer failed, printing the sheet:', error);
    }
    printStatementPage();
  };
  const pdf = () => {
    const name = statementPdfName(party.name);
    showToast(t('statement.generating'), 'info');
    try {
      printStatementPage(name.replace(/\.pdf$/, ''));
      showToast(t('statement.pdfDone', { name }), 'success');
    } catch (error) {
      console.error('Ledger PDF generation failed:', error);
      showToast(t('statement.pdfFailed', { message: error instanceof Error ? error.message : t('statement.unknownError') }), 'error');
    }
  };

  return (
    <aside aria-label={t('statement.of', { name: party.name })} className="fixed inset-y-0 right-0 z-[8000] flex w-full max-w-2xl flex-col overflow-y-auto bg-white shadow-2xl">
      <header className="border-b p-4">
        <div className="flex items-start justify-between gap-2">
          <div>
            <h2 className="text-lg font-semibold">{party.name}</h2>
            <p className="text-sm text-gray-500">{party.phone || t('statement.noPhone')}</p>
            <span className="mt-1 inline-block rounded-full bg-gray-100 px-2 py-0.5 text-xs font-semibold">{badge}</span>
          </div>
          <div className="text-right">
            <p className="text-xs text-gray-500">{t('statement.totalToCollect')}</p>
            <p className="text-2xl font-bold" data-testid="statement-to-collect">{formatCurrency(totals.toCollect)}</p>
            {totals.advance > 0.01 && <p className="text-sm text-emerald-700">{t('statement.advanceOnAccount', { amount: formatCurrency(totals.advance) })}</p>}
            {totals.toCollect > 0.01 && <button type="button" className={`${primaryClass} mt-1`} onClick={() => onReceive(totals.toCollect, null)}>{t('statement.receiveLiye')}</button>}
          </div>
          <button type="button" aria-label={t('statement.close')} className="text-xl" onClick={onClose}>×</button>
        </div>
        <div className="mt-3 flex flex-wrap gap-2">
          <button type="button" className={buttonClass} onClick={openShare}>{t('statement.share')}</button>
          <button type="button" className={buttonClass} onClick={pdf}>{t('statement.pdf')}</button>
          <button type="button" className={buttonClass} onClick={() => void printStatement()}>{t('statement.print')}</button>
          <button type="button" className={buttonClass} onClick={onGive}>{t('statement.give')}</button>
        </div>
        <Tiles totals={totals} />
        <div role="tablist" className="mt-3 flex gap-2">
          {([['all', t('statement.all', { n: rows.length })], ['business', t('statement.business')], ['personal', t('statement.personal')]] as const).map(([id, label]) => (
            <button key={id} role="tab" aria-selected={tab === id} type="button" className={`${buttonClass} aria-selected:bg-indigo-50`} onClick={() => setTab(id)}>{label}</button>
          ))}
        </div>
      </header>
      <ul className="divide-y">
        {shown.length === 0 && <li className="p-4 text-sm text-gray-500">{t('statement.none')}</li>}
        {shown.map((r) => {
          const bill = r.invoiceId ? bills.get(r.invoiceId) : undefined;
          const owed = bill ? getInvoiceCreditAmount(bill) : 0;
          const isBillRow = r.desc === 'Invoice Generated';
          return (
            <li key={r.id} className="flex items-start justify-between gap-3 p-3 text-sm" data-testid="statement-row">
              <div>
                <p className="text-xs text-gray-500">{r.date} {r.time}</p>
                <p className="font-medium">{descText(r.desc)}{(r.type === 'CREDIT' || r.isDirectKhata) && <span className="ml-2 rounded bg-gray-100 px-1 text-xs">{t(r.accountType === 'personal' ? 'statement.personal' : 'statement.business')}</span>}{r.isDirectKhata && r.paymentMode && <span className="ml-1 text-xs uppercase">{r.paymentMode}</span>}</p>
                <p className="text-xs text-gray-500">{t('statement.ref', { ref: r.ref })}</p>
                {r.itemSummary && <p className="text-xs text-gray-500">{t('statement.items', { items: r.itemSummary })}</p>}
                <div className="mt-1 flex gap-2">
                  {r.isDirectKhata && <button type="button" className="text-xs text-red-600" onClick={() => { if (window.confirm(t('statement.deleteAsk'))) onDeleteEntry(r.khataEntryId!); }}>{t('statement.delete')}</button>}
                  {bill && <button type="button" className="text-xs text-indigo-700" onClick={() => shareBill(bill)}>{t('statement.shareBill')}</button>}
                  {bill && isBillRow && owed > 0.1 && <button type="button" className="text-xs font-semibold text-emerald-700" onClick={() => onReceive(owed, r.invoiceId!)}>{t('statement.receive')}</button>}
                </div>
              </div>
              <div className="text-right">
                {isBillRow ? (
                  owed < 0.01 ? <p className="font-semibold text-emerald-700">{t('statement.paid', { amount: formatCurrency(0) })}</p> : <p className="font-semibold text-red-700">{t('statement.dueNow', { amount: formatCurrency(owed) })}</p>
                ) : <p className={r.type === 'DEBIT' ? 'text-red-700' : 'text-emerald-700'}>{r.type === 'DEBIT' ? '+' : '-'} {formatCurrency(r.amount)}</p>}
                {isBillRow && ((owed < 0.01 && r.amount > 0.01) || r.amount - owed > 0.01) && <p className="text-xs text-gray-500">{t('statement.bill', { amount: formatCurrency(r.amount) })}</p>}
                <p className="text-xs text-gray-500">{t('statement.bal', { amount: formatCurrency(r.runningBalance) })}</p>
              </div>
            </li>
          );
        })}
      </ul>
      {sharing && <ShareStatementDialog party={party} rows={rows} totals={totals} showToast={showToast} onClose={() => setSharing(false)} />}
      {createPortal(<StatementSheet party={party} rows={rows} totals={totals} seller={seller} />, document.body)}
    </aside>
  );
}

function Tiles({ totals }: { totals: StatementTotals }) {
  const last = totals.remaining < -0.01 ? [t('statement.advance'), Math.abs(totals.remaining)] as const : [t('statement.remaining'), Math.max(0, totals.remaining)] as const;
  return (
    <dl className="mt-3 grid grid-cols-4 gap-2 text-center text-xs">
      {([[t('statement.totalCredit'), totals.totalCredit], [t('statement.business'), totals.business], [t('statement.personal'), totals.personal], last] as const).map(([label, value]) => (
        <div key={label} className="rounded-lg bg-gray-50 p-2"><dt className="text-gray-500">{label}</dt><dd className="font-semibold">{formatCurrency(value)}</dd></div>
      ))}
    </dl>
  );
}

function ShareStatementDialog({ party, rows, totals, showToast, onClose }: { party: LedgerParty; rows: StatementRow[]; totals: StatementTotals; showToast: StatementProps['showToast']; onClose: () => void }) {
  const [text, setText] = useState(() => statementMessage(party.name, rows, totals));
  const chips: [string, Tone][] = [[t('statement.chip.quick'), 'friendly'], [t('statement.chip.friendly'), 'friendly'], [t('statement.chip.professional'), 'professional'], [t('statement.chip.urgent'), 'urgent']];
  const send = () => {
    const number = toWhatsAppNumber(party.phone);
    if (!number) return showToast(t('statement.badPhone'), 'error');
    void openExternalUrl(sendLink(number, text)).catch((e) => console.warn('[Ledger] Statement share failed:', e));
    onClose();
  };
  return (
    <Dialog title={t('statement.shareTitle')} subtitle={t('statement.shareHint')} onClose={onClose}>
      <div className="mb-2 flex flex-wrap gap-2">{chips.map(([label, tone]) => <button key={label} type="button" className={buttonClass} onClick={() => setText(toneMessage(tone, party.name, rows, totals))}>{label}</button>)}</div>
      <textarea aria-label={t('statement.message')} rows={10} className={inputClass} placeholder={t('statement.placeholder')} value={text} onChange={(e) => setText(e.target.value)} />
      <button type="button" className={`${primaryClass} mt-2 w-full py-2`} onClick={send}>{t('statement.shareWhatsApp')}</button>
    </Dialog>
  );
}

// The printed statement is a document handed to the party: like the bills, it keeps its English words
// whatever language the screen is in.
const SHEET = {
  title: 'Ledger Statement', khata: '(Khata)', generated: 'Generated:', statementFor: 'Statement for', amountToCollect: 'Amount to collect',
  advanceOnAccount: 'Advance on account', totalCredit: 'Total Credit', business: '🏢 Business', personal: '👤 Personal', advance: 'Advance', remaining: 'Remaining',
  columns: ['Date', 'Time', 'Description', 'Ref / Mode', 'Debit (Gave)', 'Credit (Got)', 'Balance'], none: 'No transactions.', tag: 'Tag:',
  totalToCollect: 'Total to collect', footer: 'Generated by Kestrova', store: 'Kestrova Store',
};

const DESC_KEYS: Record<string, string> = { 'Invoice Generated': 'statement.desc.invoice', 'You Gave (Maine Diye)': 'statement.desc.gave', 'You Got (Maine Liye)': 'statement.desc.got' };

/** A row's description in the screen's language; the row itself keeps the English one. */
function descText(desc: string): string {
  const paid = /^Payment Received \((.*)\)$/.exec(desc);
  if (paid) return t('statement.desc.payment', { mode: paid[1] });
  return DESC_KEYS[desc] ? t(DESC_KEYS[desc]) : desc;
}

function StatementSheet({ party, rows, totals, seller }: { party: LedgerParty; rows: StatementRow[]; totals: StatementTotals; seller: Record<string, unknown> }) {
  const contact = [seller.address, seller.phone ? `Ph: ${seller.phone}` : '', seller.email].filter(Boolean).join('  •  ');
  const generated = new Date().toLocaleString('en-IN', { timeZone: 'Asia/Kolkata' });
  const last = totals.advance > 0.01 ? [SHEET.advance, totals.advance] as const : [SHEET.remaining, Math.max(0, totals.remaining)] as const;
  return (
    <div className="ledger-statement-print p-6 font-sans text-sm" aria-hidden="true" data-testid="ledger-statement-sheet">
      <style>{PRINT_CSS}</style>
      <div className="flex justify-between border-b pb-3">
        <div className="flex gap-3">
          {typeof seller.logo === 'string' && seller.logo && <img src={seller.logo} alt="" style={{ height: 56 }} />}
          <div>
            <p className="text-lg font-bold">{String(seller.storeName || seller.name || SHEET.store)}</p>
            {contact && <p>{contact}</p>}
            {Boolean(seller.isGSTEnabled) && Boolean(seller.gstin) && <p>GSTIN: {String(seller.gstin)}</p>}
          </div>
        </div>
        <div className="text-right"><p className="text-lg font-bold">{SHEET.title}</p><p>{SHEET.khata}</p><p>{SHEET.generated} {generated}</p></div>
      </div>
      <div className="mt-3 flex justify-between">
        <div><p className="text-xs text-gray-500">{SHEET.statementFor}</p><p className="font-semibold">{party.name}</p><p>{party.phone}</p></div>
        <div className="text-right"><p className="text-xs text-gray-500">{SHEET.amountToCollect}</p><p className="text-xl font-bold">{formatCurrency(totals.toCollect)}</p>
          {totals.advance > 0.01 && <p>{SHEET.advanceOnAccount}: {formatCurrency(totals.advance)}</p>}</div>
      </div>
      <div className="mt-3 grid grid-cols-4 gap-2 text-center">
        {([[SHEET.totalCredit, totals.totalCredit], [SHEET.business, totals.business], [SHEET.personal, totals.personal], last] as const).map(([l, v]) => <div key={l} className="rounded border p-2"><p className="text-xs">{l}</p><p className="font-semibold">{formatCurrency(v)}</p></div>)}
      </div>
      <table className="mt-3 w-full border-collapse">
        <thead><tr className="border-b text-left">{SHEET.columns.map((c) => <th key={c}>{c}</th>)}</tr></thead>
        <tbody>
          {rows.length === 0 && <tr><td colSpan={7}>{SHEET.none}</td></tr>}
          {[...rows].reverse().map((r) => (
            <tr key={r.id} className="border-b align-top">
              <td>{r.date}</td><td>{r.time}</td>
              <td>{r.desc}{r.isDirectKhata && <div className="text-xs">{SHEET.tag} {r.accountType === 'personal' ? SHEET.personal : SHEET.business}{r.paymentMode && ` • ${r.paymentMode.toUpperCase()}`}</div>}{r.itemSummary && <div className="text-xs">{r.itemSummary}</div>}</td>
              <td>{r.ref}</td>
              <td>{r.type === 'DEBIT' ? `+ ${formatCurrency(r.amount)}` : ''}</td>
              <td>{r.type === 'CREDIT' ? `+ ${formatCurrency(r.amount)}` : ''}</td>
              <td>{r.runningBalance < -0.01 ? `- ${formatCurrency(-r.runningBalance)} (Adv)` : formatCurrency(r.runningBalance)}</td>
            </tr>
          ))}
        </tbody>
      </table>
      <div className="mt-3 text-right"><p className="font-semibold">{SHEET.totalToCollect} {formatCurrency(totals.toCollect)}</p>{totals.advance > 0.01 && <p>{SHEET.advanceOnAccount} {formatCurrency(totals.advance)}</p>}</div>
      <p className="mt-4 text-center text-xs text-gray-500">{SHEET.footer}</p>
    </div>
  );
}
