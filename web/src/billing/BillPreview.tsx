// The bill as it will print: the billing screen shows it before and while "Save & Print" prints.
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../core/utils';
import { amountInWords } from './amountWords';
import { indianDate } from './documentFormat';
import type { InvoiceItem } from '../sales/invoiceRecord';
import type { BillTotals } from '../sales/totals';
import './documentTexts';
import './texts';
import { handoverOf } from '../printing/receipt/handover';
import './historyTexts';

type Obj = Record<string, unknown>;

export interface PreviewData {
  title: string;
  number: string;
  date: string;
  seller: Obj;
  buyer: Obj;
  lines: InvoiceItem[];
  totals: BillTotals;
  gstOn: boolean;
  supply: string;
  /** The sign-off record the bill will carry. */
  serviceWorkflow?: Obj | null;
}

export function BillPreview({ data }: { data: PreviewData }) {
  const { t, i18n } = useTranslation();
  const s = data.seller;
  const b = data.buyer;
  const row = (label: string, value: number, strong = false) => (
    <div className={`flex justify-between ${strong ? 'border-t pt-1 text-base font-bold' : ''}`}><span>{label}</span><span>{formatCurrency(value)}</span></div>
  );
  const half = data.totals.totalTax / 2;
  const handover = data.serviceWorkflow ? handoverOf({ serviceWorkflow: data.serviceWorkflow, items: [] } as never) : null;
  return (
    <article data-testid="bill-preview" aria-label={data.title} className="mx-auto w-full max-w-[210mm] space-y-3 bg-white p-6 text-sm shadow print:max-w-none print:p-0 print:shadow-none">
      <header className="flex justify-between border-b pb-2">
        <div>
          <p className="text-lg font-bold">{String(s.name ?? '')}</p>
          {s.address ? <p>{String(s.address)}</p> : null}
          {s.phone ? <p>{String(s.phone)}</p> : null}
          {data.gstOn && s.gstin ? <p>GSTIN: {String(s.gstin)}</p> : null}
        </div>
        <div className="text-right">
          <h2 className="text-base font-bold tracking-wide">{data.title}</h2>
          <p className="font-mono">#{data.number || '—'}</p>
          <p>{indianDate(data.date)}</p>
        </div>
      </header>
      <div>
        <p className="font-semibold">{String(b.name || t('docMsg.walkingCustomer'))}</p>
        {b.phone ? <p>{String(b.phone)}</p> : null}
        {[b.street, b.city, b.state, b.pincode].filter(Boolean).length ? <p>{[b.street, b.city, b.state, b.pincode].filter(Boolean).join(', ')}</p> : null}
        {b.gstin ? <p>GSTIN: {String(b.gstin)}</p> : null}
      </div>
      <table className="w-full border-collapse">
        <thead><tr className="border-b text-left"><th>#</th><th>{t('docs.item')}</th><th>{t('docMsg.colHsn')}</th><th className="text-right">{t('docMsg.colQty')}</th><th className="text-right">{t('docMsg.colRate')}</th>{data.gstOn && <th className="text-right">{t('docMsg.colGst')}</th>}<th className="text-right">{t('docs.amount')}</th></tr></thead>
        <tbody>
          {data.lines.map((l, i) => (
            <tr key={l.id} className="border-b">
              <td>{i + 1}</td>
              <td>{l.description}</td>
              <td>{l.hsn || ''}</td>
              <td className="text-right">{Number(l.qty) || 0}</td>
              <td className="text-right">{formatCurrency(Number(l.rate) || 0)}</td>
              {data.gstOn && <td className="text-right">{l.gstRate === '' ? '-' : Number(l.gstRate) || 0}</td>}
              <td className="text-right">{formatCurrency((Number(l.qty) || 0) * (Number(l.rate) || 0))}</td>
            </tr>
          ))}
        </tbody>
      </table>
      <div className="ml-auto w-72 space-y-0.5">
        {row(t('docs.taxable'), data.totals.taxableAmount)}
        {data.gstOn && data.totals.totalTax > 0 && (data.supply === 'inter' ? row('IGST', data.totals.totalTax) : <>{row('CGST', half)}{row('SGST', half)}</>)}
        {data.totals.discount ? row(t('docs.discount'), -data.totals.discount) : null}
        {data.totals.shipping ? row(t('docs.shipping'), data.totals.shipping) : null}
        {row(t('docs.grandTotal'), data.totals.totalAmount, true)}
      </div>
      <p className="italic">{amountInWords(Math.round(Math.abs(data.totals.totalAmount)), i18n.language)}</p>
      {handover && (
        <section className="space-y-1 border-t pt-2" aria-label={t('billing.signature')}>
          {handover.checklist.length > 0 && (
            <div>
              <p className="font-semibold">{t('billing.itemsReceived')}</p>
              <ul>{handover.checklist.map((c) => <li key={c.id}>{c.text}: {c.answer === 'yes' ? t('billing.yes') : t('billing.no')}</li>)}</ul>
            </div>
          )}
          {handover.condition && <p><span className="font-semibold">{handover.conditionLabel}:</span> <span className="whitespace-pre-line">{handover.condition}</span></p>}
          {handover.acknowledgment && <p>{handover.acknowledgment}</p>}
          {handover.signature ? (<img src={handover.signature} alt={t('billing.signature')} className="h-16" />) : handover.skipped ? (<p className="text-gray-600">{t('billing.skipped')}</p>) : null}
        </section>
      )}
    </article>
  );
}
