// A document as a roll receipt on the page (previews, thermal PDFs, printing as a picture), in one of
// the five plain thermal layouts, black on white at the paper's printable width.
import { forwardRef, type CSSProperties } from 'react';
import { buildGstSummaryLines } from '../../sales/supplyType';
import { BillMetaLines, CustomerHandoverSection, InvoiceBarcode, QrSvg, isGstOn, money, serialAttributes } from '../blocks';
import { upiPaymentText } from '../blockRules';
import { withIndic } from '../a4/common';
import { computeTdsAndCash, formatLineTotal, getServiceWorkflow, isSettledLine } from '../documentRules';
import { getPaperWidth, getPaperWidthMm, isRollTemplate, normalizeThermalLayout } from '../settings';
import { rollReceiptComponent } from './rollReceiptSlot';

type Obj = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any -- free-form documents

const CONTENT_MM: Record<number, number> = { 58: 56, 80: 78, 110: 104, 203: 198 };
const QR_PX: Record<number, number> = { 58: 75, 80: 100, 110: 120, 203: 140 };
const NAME_BUDGET: Record<number, number> = { 58: 16, 80: 24, 110: 34, 203: 48 };

export function receiptTitle(doc: Obj, gstOn: boolean): string {
  if (doc.docType === 'service_estimate') return 'SERVICE ESTIMATE';
  if (doc.docType === 'sales_estimate') return 'SALES ESTIMATE';
  if (doc.billingMode === 'quote' || doc.type === 'quotation') return 'QUOTATION';
  if (doc.category === 'service') return 'SERVICE BILL';
  if (doc.isWholesale || doc.priceListId === 'wholesale') return 'WHOLESALE INVOICE';
  if (doc.priceListId === 'bulk_retail') return gstOn ? 'BULK RETAIL TAX INVOICE' : 'BULK RETAIL INVOICE';
  if (doc.priceListId === 'bulk_wholesale') return gstOn ? 'BULK WHOLESALE TAX INVOICE' : 'BULK WHOLESALE INVOICE';
  return gstOn ? 'TAX INVOICE' : 'INVOICE';
}

export interface DocumentReceiptProps { seller: Obj; buyer: Obj; invoiceDetails: Obj; items: Obj[]; totals: Obj; templateSettings: Obj }

export const DocumentReceipt = forwardRef<HTMLDivElement, DocumentReceiptProps>(function DocumentReceipt(p, ref) {
  const s = p.templateSettings ?? {};
  const layout = normalizeThermalLayout(s.thermalLayout || s.template);
  const paper = getPaperWidth(s);
  const mmW = getPaperWidthMm(paper);
  const Roll = isRollTemplate(layout) ? rollReceiptComponent() : null;
  if (Roll) {
    const data = { seller: p.seller, buyer: p.buyer, invoiceDetails: p.invoiceDetails, items: p.items, totals: p.totals };
    const doc = p.invoiceDetails ?? {};
    const blocks = {
      qr: (text: string, size: number) => <QrSvg text={text} size={size} label="Scan & Pay" />,
      barcode: <InvoiceBarcode value={doc.invoiceNo ?? doc.number} settings={s} paperWidth={paper} />,
    };
    return <Roll data={data} settings={{ ...s, thermalLayout: layout, paperWidth: paper }} blocks={blocks} innerRef={ref} />;
  }
  const seller = p.seller ?? {};
  const doc = p.invoiceDetails ?? {};
  const gstOn = isGstOn(seller);
  const eco = layout === 'eco';
  const total = Number(p.totals?.grandTotal ?? p.totals?.totalAmount ?? 0);
  const zero = total === 0;
  const { tdsReceived, cashToCollect } = computeTdsAndCash(doc, total);
  const rule: CSSProperties = layout === 'classic' ? { borderTop: '1px dashed #000', margin: '5px 0' } : layout === 'modern' ? { borderTop: '1px solid rgba(0,0,0,0.2)', margin: '8px 0' }
    : eco ? { borderTop: '1px dotted #000', margin: '2px 0' } : { borderTop: '1px solid #000', margin: '5px 0' };
  const name = String(seller.name || 'STORE NAME').toUpperCase();
  const budget = NAME_BUDGET[mmW] ?? 24;
  const nameScale = name.length > budget ? Math.max(0.65, budget / name.length) : 1;
  const gst = buildGstSummaryLines({ items: p.items, totals: p.totals, supplyMode: doc.gstSupplyType === 'inter' ? 'inter' : 'intra' });
  const wf = getServiceWorkflow(doc, p.items);
  return (
    <div ref={ref} data-thermal-receipt="1" data-paper-width={paper} data-zero-value={zero ? '1' : '0'}
      style={{ width: `${CONTENT_MM[mmW] ?? 78}mm`, padding: eco ? 2 : 5, background: '#fff', color: '#000', boxSizing: 'border-box',
        fontFamily: withIndic(layout === 'classic' ? '"Courier New"' : 'Arial, Helvetica'), fontSize: eco ? 10 : 12, lineHeight: eco ? 1.1 : 1.3 }}>
      <div style={layout === 'bold' ? { background: '#000', color: '#fff', padding: 10, borderRadius: 6, textAlign: 'center' } : { textAlign: 'center' }}>
        {seller.logo && s.showLogo !== false && <img src={seller.logo} alt="Logo" style={{ maxHeight: 60, maxWidth: '70%' }} />}
        {s.logo !== false && <div style={{ fontWeight: 700, fontSize: `${(layout === 'bold' ? 1.3 : 1.15) * nameScale}em`, whiteSpace: 'nowrap' }}>{name}</div>}
        {s.showSellerStreet !== false && seller.address && <div>{seller.address}</div>}
        {[s.showSellerState !== false && seller.state, s.showSellerPincode !== false && seller.pincode].filter(Boolean).join(' - ')}
        {seller.email && s.showSellerEmail !== false && <div>{seller.email}</div>}
        {s.showSellerPhone !== false && seller.phone && <div>Ph: {seller.phone}{gstOn && seller.gstin ? ` | GSTIN: ${seller.gstin}` : ''}</div>}
      </div>
      <div style={rule} />
      <div style={{ textAlign: 'center', fontWeight: 700 }}>{receiptTitle(doc, gstOn)}</div>
      <div style={rule} />
      <div style={{ border: '1px dashed #000', padding: '0 4px', textAlign: 'center', margin: '2px 0' }}><BillMetaLines doc={doc} settings={s} layout="inline" /></div>
      {s.showInvDetails !== false && <div style={{ display: 'flex', justifyContent: 'space-between' }}><span>{doc.date ? new Date(doc.date).toLocaleDateString('en-IN') : ''}</span><span># {doc.invoiceNo ?? doc.number}</span></div>}
      {p.buyer?.name && p.buyer.name !== 'Walk-in Customer' && s.showBuyerName !== false && <div>To: {p.buyer.name}{p.buyer.phone && s.showBuyerPhone !== false ? ` · Ph: ${p.buyer.phone}` : ''}</div>}
      <div style={rule} />
      <table style={{ width: '100%', borderCollapse: 'collapse', tableLayout: 'fixed' }}>
        <thead><tr><th style={{ textAlign: 'left', width: zero ? '70%' : '45%' }}>Item</th><th style={{ width: zero ? '30%' : '15%' }}>Qty</th>
          {!zero && <><th style={{ width: '20%', textAlign: 'right' }}>Rt</th><th style={{ width: '20%', textAlign: 'right' }}>Amt</th></>}</tr></thead>
        <tbody>
          {p.items.map((l, i) => (
            <tr key={l.id ?? i} className="invoice-item-row" style={{ verticalAlign: 'top' }}>
              <td style={{ overflow: 'hidden', textOverflow: 'ellipsis', maxWidth: mmW === 58 ? 90 : 160, whiteSpace: eco ? 'nowrap' : undefined }}>
                {l.description ?? l.name}
                {l.printLineMark && <div style={{ color: '#dc2626' }}>{l.printLineMark}</div>}
                {serialAttributes(l).map(([k, v]) => <div key={k}>{k}: {v}</div>)}
                {s.showHSN !== false && l.hsn && <div>HSN: {String(l.hsn).replace(/\s/g, '')}</div>}
              </td>
              <td style={{ textAlign: 'center' }}>{l.qty ?? l.quantity}{l.unit ? ` ${l.unit}` : ''}</td>
              {!zero && <><td style={{ textAlign: 'right' }}>{Number(l.rate).toFixed(2)}</td><td style={{ textAlign: 'right' }}>{isSettledLine(l) ? formatLineTotal(l) : (Number(l.amount ?? (Number(l.qty) || 0) * (Number(l.rate) || 0))).toFixed(2)}</td></>}
            </tr>
          ))}
        </tbody>
      </table>
      <div style={rule} />
      {!zero && (
        <div>
          <div style={{ display: 'flex', justifyContent: 'space-between' }}><span>Subtotal:</span><span>{money(p.totals.subTotal ?? p.totals.taxableAmount)}</span></div>
          {Number(p.totals.discount) > 0 && <div style={{ display: 'flex', justifyContent: 'space-between' }}><span>Disc{doc.couponCode ? ` (${doc.couponCode})` : ''}:</span><span>-{money(p.totals.discount)}</span></div>}
          {Number(p.totals.shipping) > 0 && <div style={{ display: 'flex', justifyContent: 'space-between' }}><span>Ship:</span><span>{money(p.totals.shipping)}</span></div>}
          {Number(p.totals.additional) > 0 && <div style={{ display: 'flex', justifyContent: 'space-between' }}><span>Add&apos;l:</span><span>{money(p.totals.additional)}</span></div>}
          {gstOn && s.showGSTBreakdown !== false && Number(p.totals.totalTax) > 0 && gst.rows.map((r) => <div key={r.label} style={{ display: 'flex', justifyContent: 'space-between' }}><span>{r.label}</span><span>{money(r.amount)}</span></div>)}
          <div style={{ display: 'flex', justifyContent: 'space-between', fontWeight: 700, fontSize: '1.3em', ...(layout === 'modern' ? { background: '#f3f4f6', borderRadius: 4, padding: 2 } : {}) }}>
            <span>{layout === 'modern' ? 'TOTAL' : 'TOTAL:'}</span><span>{money(total)}</span></div>
          {tdsReceived > 0 && <><div>TDS received: {money(tdsReceived)}</div><div style={{ fontWeight: 700 }}>Cash to collect: {money(cashToCollect)}</div></>}
          {doc.paymentMethod && <div>Pay Method: {String(doc.paymentMethod).toUpperCase()}</div>}
        </div>
      )}
      {s.showFooter !== false && (
        <div style={{ textAlign: 'center' }}>
          <div style={rule} />
          {(s.footerThankYou || seller.footerThankYou) && <div style={{ fontWeight: 700, fontStyle: 'italic' }}>{s.footerThankYou || seller.footerThankYou}</div>}
          {s.showBankDetails === true && (seller.bankName || seller.accountNo) && <div>BANK DETAILS: {seller.bankName} A/c: {seller.accountNo} IFSC: {seller.ifsc}</div>}
          {s.showTerms !== false && seller.salesTerms && <div>TERMS: {seller.salesTerms}</div>}
          {s.showQR !== false && seller.upiId && !zero && <div style={{ display: 'flex', flexDirection: 'column', alignItems: 'center' }}><QrSvg text={upiPaymentText(seller, cashToCollect)} size={QR_PX[mmW] ?? 100} label="Scan & Pay" /><div>UPI: {seller.upiId}</div></div>}
          <InvoiceBarcode value={doc.invoiceNo ?? doc.number} settings={s} paperWidth={paper} />
          {layout === 'modern' && <div style={{ fontSize: 9, color: '#6b7280' }}>Digitally Generated Receipt</div>}
        </div>
      )}
      <CustomerHandoverSection workflow={wf} thermal />
    </div>
  );
});
