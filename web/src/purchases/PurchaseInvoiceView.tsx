// One purchase bill: who billed whom, its lines and totals, its payment and stock state; add its
// stock, pay a daily bill (whole or a line), share it on WhatsApp or save its PDF.
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { openExternalUrl } from '../core/platform/openExternal';
import { formatCurrency, getTodayIST } from '../core/utils';
import { frameService, type DocumentShareRequest } from '../core/views/frameServices';
import type { FrameViewProps } from '../core/views/viewProps';
import type { LocalRow } from '../sync/localDb';
import { PayDialog, type PayAnswer } from './PayoutDialogs';
import { payDailyPurchase } from './payoutOperations';
import { purchaseInvoicePdf } from './purchasePdf';
import { purchaseShareText, shareInvoiceNo, sharePhone, whatsappUrl } from './purchaseShare';
import { billDue, billPaid, billStatus, billTotal } from './supplierBalance';
import { Dialog, buttonClass, ddmmyyyy, inputClass, primaryClass } from './ui';
import './payoutTexts';
import './purchaseViewTexts';

const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);
const lineAmount = (l: LocalRow, gst: boolean) => num(l.total) || (gst ? 0 : num(l.taxable)) || num(l.qty) * num(l.buyRate ?? l.rate);

export function PurchaseInvoiceView({ bill, supplier, gst, storeName, storeId, companyId, canStock, stockDone, shareOnOpen, onAddStock, onDownload, onClose, showToast }: {
  bill: LocalRow; supplier: LocalRow | null; gst: boolean; storeName: string; storeId: string; companyId: string; canStock: boolean; stockDone: boolean;
  /** opened from a bill card's Share: the share starts at once */
  shareOnOpen?: boolean;
  onAddStock(): void; onDownload(): void; onClose(): void; showToast: FrameViewProps['showToast'];
}) {
  const { t } = useTranslation();
  const [asking, setAsking] = useState(false);
  const [phone, setPhone] = useState('');
  const [paying, setPaying] = useState<{ line: string | null; amount: number } | null>(null);
  const [sharing, setSharing] = useState<DocumentShareRequest | null>(null);
  const ShareDialog = frameService('documentShare')?.Dialog;
  const daily = bill.isDailyMode === true;
  const lines = (Array.isArray(bill.items) ? bill.items : []) as LocalRow[];
  const paidNames = new Set(((bill.paidItemNames as string[] | undefined) ?? []).map((n) => n.toLowerCase()));
  const st = billStatus(bill).paymentStatus;
  const chip = st === 'unpaid' ? t('purchaseView.unpaid')
    : `${st === 'paid' ? t('purchaseView.paid') : t('purchaseView.partial', { amount: formatCurrency(billPaid(bill)) })} · ${String(bill.paymentSource || 'business')} · ${String(bill.paymentMode || 'cash').toUpperCase()}`;

  const send = (raw: string) => {
    const number = sharePhone(raw);
    if (!number) return showToast(t('purchaseView.badPhone'), 'error');
    setAsking(false);
    const no = shareInvoiceNo(bill);
    // the PDF as a hosted link when the share dialog has landed; else a plain WhatsApp text
    if (ShareDialog) {
      return setSharing({
        storeId, storeName, documentNo: no, date: String(bill.date || getTodayIST()).slice(0, 10), partyName: String(bill.supplierName ?? ''), phone: number,
        email: String(supplier?.email ?? '') || undefined, amount: billTotal(bill), fileName: `purchase_invoice_${no}_${Date.now()}.pdf`,
        title: t('purchaseView.shareTitle', { no }), emailSubject: t('purchaseView.shareSubject', { store: storeName }),
        makePdf: async () => (await purchaseInvoicePdf(bill, gst)).output('blob'),
      });
    }
    const message = purchaseShareText({ storeName, supplier: String(bill.supplierName ?? ''), invoiceNo: shareInvoiceNo(bill), amount: billTotal(bill), date: String(bill.date ?? '') });
    openExternalUrl(whatsappUrl(number, message)).then(() => showToast(t('purchaseView.opened'), 'success'), () => showToast(t('purchaseView.shareFailed'), 'error'));
  };
  const share = () => {
    const known = String(supplier?.phone || supplier?.whatsapp || '');
    if (known) send(known);
    else setAsking(true);
  };
  useEffect(() => {
    if (!shareOnOpen) return undefined;
    const id = setTimeout(share, 0);
    return () => clearTimeout(id);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- once, when opened to share
  }, []);
  const pay = async (a: PayAnswer) => {
    if (!paying) return;
    try {
      const ok = await payDailyPurchase({ supplierName: String(bill.supplierName ?? ''), mode: 'daily', tab: bill.scope === 'service' ? 'service' : 'sales', storeId, companyId }, bill, paying.line, a);
      showToast(ok ? t('purchaseView.paidDaily') : t('purchaseView.nothingDue'), ok ? 'success' : 'warning');
      setPaying(null);
      if (ok && !paying.line) onClose();
    } catch (error) {
      console.error('[PurchaseInvoiceView] daily payment failed', error);
      showToast(t('purchaseView.payFailed'), 'error');
    }
  };
  const variant = (l: LocalRow) => [l.shadeCode && t('purchaseView.shade', { v: l.shadeCode }), l.size && t('purchaseView.size', { v: l.size }), l.colour && t('purchaseView.colour', { v: l.colour })].filter(Boolean).join(' · ');

  return (
    <Dialog title={t('purchaseView.title')} subtitle={`${ddmmyyyy(bill.date)} · ${bill.scope === 'service' ? t('purchaseView.service') : t('purchaseView.sales')} (${daily ? t('purchaseView.daily') : t('purchaseView.standard')})`} onClose={onClose} wide>
      <div className="mb-3 grid gap-3 text-sm md:grid-cols-2">
        <div><p className="text-xs text-gray-500">{t('purchaseView.billFrom')}</p><p className="font-semibold">{String(bill.ownerName || storeName)}</p>{gst && bill.ownerGstin ? <p>GSTIN {String(bill.ownerGstin)}</p> : null}</div>
        <div><p className="text-xs text-gray-500">{t('purchaseView.supplier')}</p><p className="font-semibold">{String(bill.supplierName ?? '')}</p><p>{String(bill.supplierAddress ?? '')}</p>{gst && bill.gstin ? <p>GSTIN {String(bill.gstin)}</p> : null}</div>
      </div>
      <table className="w-full text-sm">
        <thead><tr className="text-left text-xs text-gray-500"><th>{t('purchaseView.item')}</th><th>{t('purchaseView.qty')}</th>{gst && <th>{t('purchaseView.gst')}</th>}<th className="text-right">{t('purchaseView.amount')}</th>{daily && <th className="text-right">{t('purchaseView.status')}</th>}</tr></thead>
        <tbody className="divide-y">
          {lines.map((l, i) => (
            <tr key={i} aria-label={`Bill line ${String(l.name ?? '')}`}>
              <td>{String(l.name ?? '')}{gst && l.hsn ? ` · HSN: ${String(l.hsn)}` : ''}{variant(l) && <span className="ml-1 text-xs text-purple-700">{variant(l)}</span>}</td>
              <td>{String(l.qty ?? '')} {String(l.unit ?? '')}</td>
              {gst && <td>{String(l.gstRate ?? 0)}</td>}
              <td className="text-right">{formatCurrency(lineAmount(l, gst))}</td>
              {daily && <td className="text-right">{paidNames.has(String(l.name ?? '').toLowerCase()) ? <span className="font-semibold text-green-700">{t('purchaseView.paid')}</span>
                : <button type="button" className={buttonClass} onClick={() => setPaying({ line: String(l.name ?? ''), amount: Math.round(num(l.qty) * num(l.buyRate) * (1 + num(l.gstRate) / 100) * 100) / 100 })}>{t('purchaseView.pay')}</button>}</td>}
            </tr>
          ))}
        </tbody>
      </table>
      <div className="mt-3 space-y-1 text-right text-sm">
        {gst && <p>{t('purchaseView.taxable')} {formatCurrency(num(bill.taxable))} · {t('purchaseView.gstTotal')} {formatCurrency(num(bill.tax))}</p>}
        <p className="font-semibold">{t('purchaseView.total')} {formatCurrency(billTotal(bill))}</p>
        {st !== 'paid' && <p className="text-red-600">{t('purchaseView.due')} {formatCurrency(billDue(bill))}</p>}
        <p><span data-testid="view-status" className="rounded bg-gray-100 px-2 py-0.5 text-xs font-semibold">{chip}</span></p>
        {bill.stockAddedAt ? <p className="text-xs text-gray-500">{t('purchaseView.stockOn', { date: new Date(String(bill.stockAddedAt)).toLocaleDateString('en-IN', { day: 'numeric', month: 'short', year: 'numeric' }) })}</p> : null}
      </div>
      <div className="mt-3 flex flex-wrap justify-end gap-2">
        {!daily && canStock && <button type="button" className={buttonClass} disabled={stockDone} onClick={onAddStock}>{stockDone ? t('purchaseView.stockDone') : t('purchaseView.addStock')}</button>}
        {daily && st !== 'paid' && <button type="button" className={primaryClass} onClick={() => setPaying({ line: null, amount: billDue(bill) })}>{t('purchaseView.payToSupplier')}</button>}
        <button type="button" className={buttonClass} onClick={share}>{t('purchaseView.share')}</button>
        <button type="button" className={buttonClass} onClick={onDownload}>{t('purchaseView.download')}</button>
      </div>
      {asking && (
        <div role="group" aria-label={t('purchaseView.phone')} className="mt-3 space-y-2 rounded-lg bg-amber-50 p-3 text-sm">
          <p>{t('purchaseView.noPhone')} “{String(bill.supplierName ?? '')}”</p>
          <p>{t('purchaseView.askPhone')}</p>
          <input aria-label={t('purchaseView.phone')} inputMode="tel" className={inputClass} value={phone} onChange={(e) => setPhone(e.target.value)} />
          <button type="button" className={primaryClass} onClick={() => send(phone)}>{t('purchaseView.send')}</button>
        </div>
      )}
      {sharing && ShareDialog && <ShareDialog request={sharing} onClose={() => setSharing(null)} showToast={showToast} />}
      {paying && <PayDialog req={{ title: paying.line ? t('payouts.payItem') : t('purchaseView.payToSupplier'), subtitle: paying.line ?? String(bill.supplierName ?? ''), amount: paying.amount, standard: false, day: !paying.line }} onClose={() => setPaying(null)} onConfirm={pay} />}
    </Dialog>
  );
}
