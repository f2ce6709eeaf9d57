// The viewer of one saved bill, quote or estimate: the document as printed, its job status and
// its print action.
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../frame/utils';
import { checkUserPermission, isOwnerRole } from '../auth/permissions';
import { indianDate } from './documentFormat';
import { getFulfillmentType, isStatusTrackingEnabled } from './fulfillment';
import { FulfillmentStatusSelector } from './FulfillmentStatusSelector';
import { documentTitle, viewerTotals } from './invoiceHistory';
import { lineQty } from './invoiceRecord';
import { categoryTemplateBlock } from '../settings/templates';
import './documentTexts';

type Obj = Record<string, unknown>;

export default function InvoiceViewerModal({ invoice, isOpen, onClose, seller, currentUser, onFulfillmentStatusChange, showToast, type = 'invoice' }: {
  invoice: Obj | null;
  isOpen: boolean;
  onClose: () => void;
  seller: Obj;
  currentUser: { role?: string | null; permissions?: unknown };
  onFulfillmentStatusChange: (doc: Obj, status: string) => void;
  showToast: (m: string, type?: 'success' | 'error' | 'info' | 'warning') => void;
  type?: 'invoice' | 'quote';
}) {
  const { t } = useTranslation();
  if (!isOpen || !invoice) return null;
  const gstOn = seller.isGSTEnabled === true;
  const draft = invoice.documentStatus === 'draft';
  const title = draft ? 'Signature draft · not a tax invoice' : documentTitle(type === 'quote' ? { ...invoice, type: 'quotation' } : invoice, gstOn);
  const totals = viewerTotals(invoice, gstOn);
  const items = (Array.isArray(invoice.items) ? invoice.items : []) as Obj[];
  const user = currentUser as never;
  const mayChange = isOwnerRole(currentUser.role) || ['invoicesEdit', 'invoicesCreate', 'serviceInvoicesCreate', 'quotesEdit'].some((k) => checkUserPermission(user, k));
  const print = () => {
    if (draft) return showToast('Signature drafts cannot be printed as invoices.', 'error');
    try {
      window.print();
    } catch (error) {
      console.warn('[Viewer] Print failed:', error);
    }
  };
  // An estimate's first field is its ready-by time; other bills' fields are titled by their template.
  const block = categoryTemplateBlock(seller.templateSettings as Obj | undefined, String(invoice.category || 'sales'));
  const fieldRows = ([[1, invoice.customField1], [2, invoice.customField2]] as const)
    .filter(([, v]) => !!v)
    .map(([n, v]) => [invoice.type === 'estimate' && n === 1 ? String((seller.templateSettings as Obj | undefined)?.readyByLabel || 'Ready By') : String(block[`customFieldTitle${n}`] || `Field ${n}`), String(v)] as const);
  const row = (label: string, value: number) => (
    <div className="flex justify-between"><span>{label}</span><span>{formatCurrency(value)}</span></div>
  );
  return (
    <div role="dialog" aria-modal="true" aria-label={title} className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 print:static print:bg-white">
      <div className="max-h-[92vh] w-[44rem] overflow-auto rounded-lg bg-white p-5 shadow-xl print:shadow-none">
        <div className="mb-3 flex items-start justify-between gap-2 print:hidden">
          <div className="flex gap-2">
            {!draft && <button type="button" className="rounded bg-indigo-600 px-3 py-1 font-semibold text-white" onClick={print}>{t('docs.print')}</button>}
          </div>
          <button type="button" className="rounded border px-3 py-1" onClick={onClose}>{t('docs.close')}</button>
        </div>
        <article data-testid="viewer-document" className="space-y-3 text-sm">
          <header className="text-center">
            <p className="text-lg font-bold">{String(seller.name ?? '')}</p>
            <h2 className="text-base font-bold tracking-wide">{title}</h2>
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
            <thead><tr className="border-b text-left"><th>{t('docs.item')}</th><th className="text-right">Qty</th><th className="text-right">Rate</th><th className="text-right">{t('docs.amount')}</th></tr></thead>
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
          {isStatusTrackingEnabled(seller as never) && !draft && (
            <div className="print:hidden">
              <FulfillmentStatusSelector type={getFulfillmentType(invoice)} document={invoice} disabled={!mayChange} onChange={(s) => onFulfillmentStatusChange(invoice, s)} />
            </div>
          )}
        </article>
      </div>
    </div>
  );
}
