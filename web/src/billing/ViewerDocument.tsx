// A saved document drawn as it prints: seller, title, buyer, lines and the stored totals.
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../core/utils';
import { indianDate } from './documentFormat';
import type { ViewerTotals } from './invoiceHistory';
import { lineQty } from '../sales/invoiceRecord';
import { categoryTemplateBlock } from '../templates/templates';
import './documentTexts';
import './historyTexts';

type Obj = Record<string, unknown>;

/** The document itself, as the viewer, the print preview and the phone view draw it. */
export function ViewerDocument({ invoice, seller, title, heading = title, totals, gstOn }: { invoice: Obj; seller: Obj; title: string; heading?: string; totals: ViewerTotals; gstOn: boolean }) {
  // An estimate's first field is its ready-by time; other bills' fields are titled by their template.
  const block = categoryTemplateBlock(seller.templateSettings as Obj | undefined, String(invoice.category || 'sales'));
  const fieldRows = ([[1, invoice.customField1], [2, invoice.customField2]] as const)
    .filter(([, v]) => !!v)
    .map(([n, v]) => [invoice.type === 'estimate' && n === 1 ? String((seller.templateSettings as Obj | undefined)?.readyByLabel || 'Ready By') : String(block[`customFieldTitle${n}`] || `Field ${n}`), String(v)] as const);
  const { t } = useTranslation();
  const items = (Array.isArray(invoice.items) ? invoice.items : []) as Obj[];
  const row = (label: string, value: number) => (
    <div className="flex justify-between"><span>{label}</span><span>{formatCurrency(value)}</span></div>
  );
  return (
    <article data-testid="viewer-document" className="space-y-3 text-sm">
      <header className="text-center">
        <p className="text-lg font-bold">{String(seller.storeName || seller.name || '')}</p>
        {/* the screen reads the title in the app's language, paper keeps the document's own */}
        <h2 className="text-base font-bold tracking-wide">{heading === title ? title : <><span className="print:hidden">{heading}</span><span className="hidden print:inline">{title}</span></>}</h2>
      </header>
      <div className="flex justify-between">
        <div>
          <p className="font-semibold">{String(invoice.customerName || 'Customer')}</p>
          {invoice.customerPhone ? <p>{String(invoice.customerPhone)}</p> : null}
        </div>
        <div className="text-right">
          <p className="font-mono font-semibold">#{String(invoice.invoiceNo ?? '')}</p>
          <p>{indianDate(invoice.date)}</p>
          {fieldRows.map(([label, value]) => <p key={label}>{label}: {value}</p>)}
          {invoice.validUntil ? <p>{t('docs.validUntil')}: {indianDate(invoice.validUntil)}</p> : null}
        </div>
      </div>
      <table className="w-full border-collapse">
        <thead><tr className="border-b text-left"><th>{t('docs.item')}</th><th className="text-right">{t('docMsg.colQty')}</th><th className="text-right">{t('docMsg.colRate')}</th><th className="text-right">{t('docs.amount')}</th></tr></thead>
        <tbody>
          {items.map((l, i) => (
            <tr key={String(l.id ?? i)} className="border-b">
              <td>{String(l.description || l.name || 'Item')}</td>
              <td className="text-right">{lineQty(l)}</td>
              <td className="text-right">{formatCurrency(Number(l.rate ?? l.price) || 0)}</td>
              <td className="text-right">{formatCurrency(lineQty(l) * (Number(l.rate ?? l.price) || 0))}</td>
            </tr>
          ))}
        </tbody>
      </table>
      <div className="ml-auto w-64 space-y-0.5">
        {row(t('docs.taxable'), totals.taxable)}
        {gstOn && row(t('docs.tax'), totals.tax)}
        {totals.discount ? row(t('docs.discount'), -totals.discount) : null}
        {totals.shipping ? row(t('docs.shipping'), totals.shipping) : null}
        <div className="flex justify-between border-t pt-1 text-base font-bold" data-testid="viewer-total"><span>{t('docs.grandTotal')}</span><span>{formatCurrency(totals.total)}</span></div>
      </div>
    </article>
  );
}
