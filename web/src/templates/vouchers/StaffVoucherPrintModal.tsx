// The voucher of a payment to a staff member: shown in a dialog, printed on a roll or A4, saved as a
// PDF or sent on WhatsApp. The print format is remembered per device.
import { useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import '../dialogTexts';
import { formatCurrency } from '../../core/utils/money';
import { generatePdf } from '../pdf/pdfGenerator';
import { PRINT_FORMAT_KEY, VOUCHER_FORMATS, voucherFigures, voucherPdfName, voucherWhatsappText, type VoucherFigures, type VoucherFormat } from './staffVoucher';

type Obj = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any -- free-form records

const m = (n: number) => formatCurrency(n);
const Row = ({ k, v }: { k: string; v: string }) => <div className="flex justify-between gap-2"><span>{k}</span><span className="font-semibold">{v}</span></div>;

function summary(f: VoucherFigures): [string, string][] {
  if (f.kind === 'repayment') return [['Total Loan Before Repayment:', m(f.loanBefore)], ['Repayment Amount Received:', m(f.net)], ['Remaining Loan Balance:', m(f.remainingAfter)]];
  if (f.kind === 'loan') return [['Total Loan Amount Given:', m(f.loanAmount)], ['Recovered to Date:', m(f.recovered)], ['Outstanding Loan Balance:', m(f.outstanding)]];
  const rows: [string, string][] = f.kind === 'daily'
    ? [['Settlement Date:', f.date], ['Daily Wage Rate:', m(f.dailyRate)], ['Days Settled:', String(f.days)], ['Base Gross Wage:', m(f.baseGross)]]
    : [['Payroll Month:', String(f.month)], ['Base Gross Salary:', m(f.baseGross)]];
  if (f.extra > 0) rows.push(['Extra Amount:', `+${m(f.extra)}`]);
  if (f.advance > 0) rows.push(['Advance / Kharcha Deducted:', `-${m(f.advance)}`]);
  rows.push(['Net Amount Disbursed:', m(f.net)]);
  return rows;
}

export function StaffVoucherCompact({ f }: { f: VoucherFigures }) {
  return (
    <div className="space-y-1 text-xs" data-voucher="compact">
      <div className="text-center"><div className="font-bold">{f.issuer.name}</div>{f.issuer.phone && <div>Ph: {f.issuer.phone}</div>}{f.issuer.gstin && <div>GSTIN: {f.issuer.gstin}</div>}</div>
      <div className="text-center font-bold">{f.title}</div>
      <Row k="Voucher No." v={f.number} /><Row k="Transaction Time" v={String(f.time || '—')} /><Row k="Transaction Date" v={f.date} /><Row k="Payment Mode" v={f.mode} />
      <Row k="Staff Member" v={f.staffName} />{f.staffPhone && <Row k="Mobile" v={f.staffPhone} />}
      <div className="font-bold">Transaction Summary</div>
      {summary(f).map(([k, v]) => <Row key={k} k={k} v={v} />)}
      {f.kind === 'repayment' && f.remainingAfter <= 0 && <div className="font-bold text-green-700">✓ Loan Fully Cleared</div>}
      <div>Amount in Words: {f.words}</div>
      <Row k={f.fundingLabel} v={f.funding} /><Row k="Purpose / Reason" v={f.purpose} />{f.notes && <Row k="Notes" v={f.notes} />}
      <div className="flex justify-between pt-6"><span className="border-t px-2">Authorized Signatory</span><span className="border-t px-2">Staff Signature</span></div>
      <div className="text-center text-[10px] text-gray-500">Printed via Kestrova Attendance &amp; Payroll • {new Date().toLocaleDateString('en-IN')}</div>
    </div>
  );
}

export function StaffVoucherA4({ f }: { f: VoucherFigures }) {
  const rows: [string, string, string, number][] = f.kind === 'repayment'
    ? [['Total Loan Outstanding Before Repayment', 'Staff running loan balance prior to this repayment', 'Previous Due', f.loanBefore],
      ['Repayment Amount Received', '', 'Received', f.net], ['Remaining Outstanding Loan Balance', '', '', f.remainingAfter]]
    : f.kind === 'loan'
      ? [['Principal Loan / Advance Disbursed', '', 'Disbursed', f.loanAmount], ['Recovered to Date', 'Total amount recovered from salary or cash', 'Recovered', f.recovered],
        ['Remaining Outstanding Loan Balance', '', '', f.outstanding]]
      : [[f.kind === 'daily' ? 'Base Gross Wage' : 'Base Gross Salary', '', 'Gross', f.baseGross],
        ...(f.extra > 0 ? [['Extra Amount', 'Added to gross payout', 'Extra', f.extra] as [string, string, string, number]] : []),
        ...(f.advance > 0 ? [['Advance / Kharcha Recovery Deduction', 'Auto-deducted against active employee advance', 'Deducted', -f.advance] as [string, string, string, number]] : []),
        ['Net Amount Disbursed', 'Final payment transferred to staff', 'Disbursed', f.net]];
  return (
    <div className="bg-white p-6 text-sm text-black" data-voucher="a4" style={{ width: 794 }}>
      <div className="flex justify-between border-b pb-2"><div><div className="text-xl font-bold">{f.issuer.name}</div><div>{f.issuer.address}</div>{f.issuer.phone && <div>Ph: {f.issuer.phone}</div>}</div>
        <div className="text-right"><div className="font-bold">{f.title}</div><div>VOUCHER #{f.number}</div></div></div>
      <div className="mt-3 grid grid-cols-2 gap-4">
        <div><div className="font-bold">Staff Member Details</div><div>Name: {f.staffName}</div><div>Mobile: {f.staffPhone || '—'}</div><div>Transaction Type: {f.title}</div></div>
        <div><div className="font-bold">Payment Particulars</div><div>Payment Mode: {f.mode}</div><div>Transaction Date: {f.date}</div></div>
      </div>
      <div className="mt-3 font-bold">Financial Statement Breakdown</div>
      <table className="w-full border-collapse text-xs"><thead><tr>{['Item Description', 'Details / Notes', 'Status', 'Amount (INR)'].map((h) => <th key={h} className="border p-1 text-left">{h}</th>)}</tr></thead>
        <tbody>{rows.map(([a, b, c, v]) => <tr key={a}><td className="border p-1">{a}</td><td className="border p-1">{b}</td><td className="border p-1">{c}</td><td className="border p-1 text-right">{m(v)}</td></tr>)}</tbody></table>
      <div className="mt-3">Amount in Words: INR {f.words}</div>
      <div>Purpose / Reason: {f.purpose}</div><div>Funding Source: {f.funding}</div>{f.notes && <div>Additional Notes: {f.notes}</div>}
      <div className="mt-10 flex justify-between">{['Authorized Signatory', 'Staff Member Signature'].map((s) => <div key={s}><div className="border-t px-6 pt-1">{s}</div><div>Date: ____________________</div></div>)}</div>
      <div className="mt-6 text-center text-xs text-gray-500">Generated via Kestrova Attendance &amp; Payroll Management System · Voucher Ref: #{f.number}</div>
    </div>
  );
}

const readFormat = (): VoucherFormat => {
  try {
    const v = localStorage.getItem(PRINT_FORMAT_KEY);
    return v && v in VOUCHER_FORMATS ? (v as VoucherFormat) : 'thermal-3inch';
  } catch {
    return 'thermal-3inch';
  }
};

export function StaffVoucherPrintModal({ transaction, issuer, onClose, showToast }: {
  transaction: Obj; issuer: Obj; onClose: () => void; showToast: (m: string, type?: 'success' | 'error' | 'info' | 'warning') => void;
}) {
  const { t } = useTranslation();
  const f = voucherFigures(transaction, issuer);
  const [format, setFormat] = useState<VoucherFormat>(readFormat);
  const a4 = useRef<HTMLDivElement>(null);
  const choose = (next: VoucherFormat) => {
    setFormat(next);
    try { localStorage.setItem(PRINT_FORMAT_KEY, next); } catch { /* private mode: the choice lasts this session */ }
    showToast(t('printDialogs.voucher.formatSet', { format: VOUCHER_FORMATS[next].label }), 'info');
  };
  const pdf = async () => {
    try {
      await generatePdf(a4.current!.firstElementChild as HTMLElement, { filename: voucherPdfName(f), margin: 8, imageQuality: 0.98, scale: 2, format: 'a4', orientation: 'portrait', avoid: false });
      showToast(t('printDialogs.voucher.pdfDone'), 'success');
    } catch {
      showToast(t('printDialogs.voucher.pdfFailed'), 'error');
    }
  };
  const whatsapp = () => {
    const phone = String(f.staffPhone).replace(/\D/g, '').slice(-10);
    const w = window.open(`https://wa.me/${phone ? `91${phone}` : ''}?text=${encodeURIComponent(voucherWhatsappText(f))}`, '_blank');
    if (w) w.opener = null;
  };
  return (
    <div role="dialog" aria-modal="true" aria-label={f.title} className="fixed inset-0 z-[70] flex items-center justify-center bg-black/50">
      <div className="max-h-[94vh] w-[26rem] overflow-auto rounded-lg bg-white p-4 shadow-xl">
        <h2 className="mb-2 font-bold">{f.title}</h2>
        <div role="radiogroup" aria-label={t('printDialogs.voucher.format')} className="mb-2 flex gap-1">
          {(Object.keys(VOUCHER_FORMATS) as VoucherFormat[]).map((k) => (
            <label key={k} className={`rounded border px-2 py-1 text-xs ${format === k ? 'border-indigo-600 bg-indigo-50' : ''}`}>
              <input type="radio" className="mr-1" checked={format === k} onChange={() => choose(k)} />{VOUCHER_FORMATS[k].label}</label>
          ))}
        </div>
        <StaffVoucherCompact f={f} />
        <div ref={a4} style={{ position: 'fixed', left: -10000, top: 0 }} aria-hidden="true"><StaffVoucherA4 f={f} /></div>
        <div className="mt-3 flex flex-wrap justify-end gap-2">
          <button type="button" className="rounded border px-3 py-1.5" onClick={() => window.print()}>{t('printDialogs.voucher.print')}</button>
          <button type="button" className="rounded border px-3 py-1.5" onClick={() => void pdf()}>{t('printDialogs.voucher.pdf')}</button>
          <button type="button" className="rounded border border-green-600 px-3 py-1.5 text-green-700" onClick={whatsapp}>{t('printDialogs.voucher.whatsapp')}</button>
          <button type="button" className="rounded border px-3 py-1.5" onClick={onClose}>{t('printDialogs.voucher.close')}</button>
        </div>
      </div>
    </div>
  );
}
