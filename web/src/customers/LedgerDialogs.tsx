// The Ledger Book's dialogs: credit given, money received without a bill, a payment against bills,
// and the route sheet of a customer group. They only collect input; the operations write.
import { useState } from 'react';
import { formatCurrency, getTodayIST } from '../core/utils';
import { Dialog, buttonClass, inputClass, primaryClass } from './ui';
import type { KhataInput } from './ledgerOperations';
import { dialogDate, type LedgerParty, type Row } from './ledgerRules';
import { sendLink, openExternalUrl } from './whatsapp';


const MODES: [string, string][] = [['cash', 'Cash'], ['upi', 'UPI / GPay'], ['card', 'Card'], ['bank', 'Bank Transfer']];

export function KhataDialog({ kind, party, customers, onSubmit, onClose }: {
  kind: 'give' | 'receive';
  party?: { name: string; phone: string } | null;
  customers: Row[];
  onSubmit: (input: KhataInput) => void;
  onClose: () => void;
}) {
  const give = kind === 'give';
  const [name, setName] = useState('');
  const [phone, setPhone] = useState('');
  const [amount, setAmount] = useState('');
  const [mode, setMode] = useState('cash');
  const [date, setDate] = useState(getTodayIST());
  const [note, setNote] = useState('');
  const [account, setAccount] = useState<'business' | 'personal'>('business');
  const onPhone = (value: string) => {
    setPhone(value);
    const match = customers.find((c) => String(c.phone ?? '') === value.trim());
    if (match && !name) setName(String(match.name ?? ''));
  };
  const submit = () => {
    const value = Number(amount);
    if (!(value > 0)) return;
    onSubmit({
      partyName: (party?.name ?? name).trim() || 'Customer', partyPhone: (party?.phone ?? phone).trim(), amount: value, date: dialogDate(date), mode, note, accountType: account,
    });
    onClose();
  };
  return (
    <Dialog title={give ? 'Give Credit (Maine Diye)' : 'Receive (Maine Liye)'} subtitle={give ? 'Direct udhar / cash given to customer (no invoice needed)' : 'Direct cash received from customer (no invoice needed)'} onClose={onClose}>
      <form className="space-y-3" onSubmit={(e) => { e.preventDefault(); submit(); }}>
        {!party && (
          <>
            <label className="block text-sm font-medium">Customer / Party Name *<input required className={inputClass} value={name} onChange={(e) => setName(e.target.value)} /></label>
            <label className="block text-sm font-medium">Phone Number<input className={inputClass} inputMode="tel" value={phone} onChange={(e) => onPhone(e.target.value)} /></label>
          </>
        )}
        <fieldset>
          <legend className="text-sm font-medium">{give ? 'Give From (Account Source)' : 'Receive Into (Account Source)'}</legend>
          <div className="mt-1 grid grid-cols-2 gap-2">
            {(['business', 'personal'] as const).map((a) => (
              <button key={a} type="button" aria-pressed={account === a} className={`${buttonClass} aria-pressed:border-indigo-500 aria-pressed:bg-indigo-50`} onClick={() => setAccount(a)}>
                {a === 'business' ? '🏢 Business' : '👤 Personal'}
                <span className="block text-xs text-gray-500">{a === 'personal' ? 'Personal pocket cash' : give ? 'Deducts shop cash' : 'Adds to shop cash'}</span>
              </button>
            ))}
          </div>
        </fieldset>
        <label className="block text-sm font-medium">{give ? 'Amount Given (₹) *' : 'Amount Received (₹) *'}<input required type="number" min="1" step="0.01" className={inputClass} value={amount} onChange={(e) => setAmount(e.target.value)} /></label>
        <label className="block text-sm font-medium">Payment Mode
          <select className={inputClass} value={mode} onChange={(e) => setMode(e.target.value)}>{MODES.map(([v, l]) => <option key={v} value={v}>{l}</option>)}</select>
        </label>
        <label className="block text-sm font-medium">Date<input type="date" className={inputClass} value={date} onChange={(e) => setDate(e.target.value)} /></label>
        <label className="block text-sm font-medium">Note / Reason<input className={inputClass} value={note} onChange={(e) => setNote(e.target.value)} /></label>
        <button type="submit" className={`${primaryClass} w-full py-2`}>{give ? 'Give Credit' : 'Receive'}</button>
      </form>
    </Dialog>
  );
}

export interface ReceivePaymentRequest {
  party: { name: string; phone: string };
  max: number | null;
  targetInvoiceId: string | null;
}

export interface ReceivePaymentResult {
  amount: number;
  mode: string;
  ref: string;
  splitAmounts: { cash: number; upi: number; card: number } | null;
  accountType: string;
}

const r2 = (n: number) => Math.round(n * 100) / 100;

export function ReceivePaymentDialog({ request, onConfirm, onClose }: { request: ReceivePaymentRequest; onConfirm: (r: ReceivePaymentResult) => void; onClose: () => void }) {
  const max = request.max !== null ? r2(request.max) : null;
  const [account, setAccount] = useState('business');
  const [mode, setMode] = useState('cash');
  const [amount, setAmount] = useState(max !== null ? String(max) : '');
  const [split, setSplit] = useState({ cash: 0, upi: 0, card: 0 });
  const [ref, setRef] = useState('');
  const value = mode === 'split' ? r2(split.cash + split.upi + split.card) : Number(amount) || 0;
  const setTyped = (text: string) => {
    const n = Number(text);
    setAmount(max !== null && n > max ? String(max) : text);
  };
  const setPart = (key: 'cash' | 'upi' | 'card', text: string) => {
    const next = { ...split, [key]: Math.max(0, Number(text) || 0) };
    if (max !== null && next.cash + next.upi + next.card > max + 0.001) return;
    setSplit(next);
  };
  return (
    <Dialog title="Receive Payment" subtitle={`Record payment from ${request.party.name}`} onClose={onClose}>
      <form className="space-y-3" onSubmit={(e) => {
        e.preventDefault();
        if (!(value > 0)) return;
        onConfirm({ amount: value, mode, ref: mode === 'upi' || mode === 'card' ? ref : '', splitAmounts: mode === 'split' ? split : null, accountType: account });
        onClose();
      }}>
        <label className="block text-sm font-medium">Account (Khata Destination)
          <select className={inputClass} value={account} onChange={(e) => setAccount(e.target.value)}>
            <option value="business">Store Cash / Shop Accounts</option>
            <option value="personal">Personal Pocket / GPay</option>
          </select>
        </label>
        <label className="block text-sm font-medium">Payment Mode
          <select className={inputClass} value={mode} onChange={(e) => { setMode(e.target.value); if (e.target.value === 'split') setAmount(''); }}>
            <option value="cash">Cash</option><option value="upi">UPI / Online</option><option value="card">Card</option><option value="split">Split Payment (Multiple Modes)</option>
          </select>
        </label>
        {mode === 'split' ? (
          <div className="grid grid-cols-3 gap-2">
            {(['cash', 'upi', 'card'] as const).map((k) => (
              <label key={k} className="text-sm font-medium uppercase">{k}<input type="number" min="0" step="0.01" className={inputClass} value={split[k] || ''} onChange={(e) => setPart(k, e.target.value)} /></label>
            ))}
            <p className="col-span-3 text-sm">Total Received: {formatCurrency(value)}{max !== null && <> · Remaining (Credit): {formatCurrency(max - value)}</>}</p>
          </div>
        ) : (
          <label className="block text-sm font-medium">Amount (₹)
            <input type="number" min="0" step="0.01" className={inputClass} value={amount} onChange={(e) => setTyped(e.target.value)} />
            {max !== null && <span className="text-xs text-gray-500">Max: {formatCurrency(max)}{value === max && ' · Full Settlement'}</span>}
          </label>
        )}
        {(mode === 'upi' || mode === 'card') && <label className="block text-sm font-medium">Reference No. / Tran ID<input className={inputClass} value={ref} onChange={(e) => setRef(e.target.value)} /></label>}
        <button type="submit" className={`${primaryClass} w-full py-2`}>Confirm Payment</button>
      </form>
    </Dialog>
  );
}

export function RouteSheetDialog({ group, parties, onClose }: { group: string; parties: LedgerParty[]; onClose: () => void }) {
  const today = new Date().toLocaleDateString('en-IN', { timeZone: 'Asia/Kolkata' });
  const total = parties.reduce((s, p) => s + (p.totalBalance > 0 ? p.totalBalance : 0), 0);
  const share = () => {
    const lines = [`*Route Summary: ${group}* (${today})`, '', ...parties.map((p, i) => `${i + 1}. ${p.name}: ${formatCurrency(p.totalBalance)}`), '', `*TOTAL TO COLLECT: ${formatCurrency(total)}*`];
    void openExternalUrl(sendLink(null, lines.join('\n'))).catch((e) => console.warn('[Ledger] Route share failed:', e));
  };
  return (
    <Dialog title={`Route Sheet: ${group}`} onClose={onClose} wide>
      <div className="ledger-print-sheet">
        <h3 className="font-semibold">Route collection sheet</h3>
        <p className="text-sm">Date: {today}</p>
        <table className="mt-2 w-full border-collapse text-sm">
          <thead><tr className="border-b text-left"><th>#</th><th>Customer Name</th><th>Phone</th><th>Previous Due</th><th>Received</th><th>Sign</th></tr></thead>
          <tbody>{parties.map((p, i) => <tr key={p.id} className="border-b"><td>{i + 1}</td><td>{p.name}</td><td>{p.phone}</td><td>{formatCurrency(p.totalBalance)}</td><td /><td /></tr>)}</tbody>
          <tfoot><tr><td colSpan={3} className="font-semibold">Total Due</td><td className="font-semibold">{formatCurrency(total)}</td><td colSpan={2} /></tr></tfoot>
        </table>
        <p className="mt-2 text-xs text-gray-500">Generated by Kestrova</p>
      </div>
      <div className="mt-3 flex gap-2">
        <button type="button" className={buttonClass} onClick={share}>Share Summary</button>
        <button type="button" className={buttonClass} onClick={() => window.print()}>Print / PDF</button>
      </div>
    </Dialog>
  );
}
