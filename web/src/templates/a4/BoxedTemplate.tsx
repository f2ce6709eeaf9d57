// The boxed black-and-white template ("trovaty1" to "trovaty5"): every cell bordered, table heads
// repeated on each page, rows never split. The variant number only changes the extra-details block.
import type { CSSProperties } from 'react';
import { numberToWords } from '../../core/utils/money';
import { buildGstSummaryLines, computeTaxableAndTax, taxHalfShare, taxOtherHalfShare } from '../../sales/supplyType';
import { BuyerLines, InvoiceBarcode, LineDetails, PayAndFollowQrBlock, QrSvg, SellerAddressLines, SignatureBlock, money, serialAttributes } from '../blocks';
import { computeTdsAndCash, isSettledLine } from '../documentRules';
import { getEoeNote, getFooterThankYou, getPlaceOfSupply, getRecipientCopyLabel, getReverseChargeText, getStoreTermsText } from '../prepare';
import { readTyOption } from '../settings';
import { textStyle, withIndic, type TemplateProps } from './common';

type Obj = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any -- free-form documents

const cell: CSSProperties = { border: '1px solid #000', padding: '5px 7px', verticalAlign: 'top' };
const EXTRA_TITLES: Record<number, string> = { 3: 'EXCHANGE DETAILS', 4: 'RETURN AND INSPECTION DETAILS', 5: 'EXCHANGE / LINKED RETURN DETAILS', 1: 'DOCUMENT DETAILS' };

export const boxedVariant = (id: string) => {
  const n = Number(/(\d)$/.exec(id)?.[1]);
  return n >= 1 && n <= 5 ? n : 1;
};

/** The boxed title: credit notes say so, and without GST the tax words go. */
export function boxedTitle(title: string | null | undefined, doc: Obj, lines: Obj[], gstOn: boolean): string {
  const credit = doc.type === 'credit_note' || (lines.length > 0 && lines.every((l) => Number(l.qty ?? l.quantity) < 0));
  let t = title || (gstOn ? 'TAX INVOICE' : 'INVOICE');
  if (credit && !['quotation', 'estimate', 'purchase', 'purchase_invoice'].includes(String(doc.type))) t = 'CREDIT NOTE · SALES RETURN';
  if (!gstOn) t = t.replace(/GST /g, '').replace('TAX INVOICE', 'INVOICE');
  return t;
}

// Black-and-white bills print every picture in grey: logo, QR codes, signatures, item photos and icons.
const MONO_ASSETS_CSS = '[data-mono-assets="1"] img, [data-mono-assets="1"] svg { filter: grayscale(1); }';

export function BoxedTemplate(p: TemplateProps) {
  const variant = boxedVariant(p.templateId);
  const { seller, buyer, doc, settings: s, totals, items, gstOn, inter } = p;
  const lines = items.filter((l) => String(l.description ?? l.name ?? l.productName ?? '').trim());
  const credit = doc.type === 'credit_note' || (lines.length > 0 && lines.every((l) => Number(l.qty ?? l.quantity) < 0));
  const abs = (n: unknown) => (credit ? Math.abs(Number(n) || 0) : Number(n) || 0);
  const total = abs(totals.totalAmount ?? totals.grandTotal);
  const { tdsReceived, cashToCollect } = computeTdsAndCash(doc, total);
  const size = s.fontSize === 'sm' ? 10 : s.fontSize === 'lg' ? 14 : 11;
  const hsnOn = gstOn && s.showHSN !== false;
  const serialCol = readTyOption(s, 'tyShowSerialColumn') && lines.some((l) => serialAttributes(l).length > 0);
  const serialTitle = s.tySerialColumnTitle || [...new Set(lines.flatMap((l) => serialAttributes(l).map(([k]) => k)))].join(' / ') || 'IMEI 1 / Serial No';
  const lineTaxable = (l: Obj) => {
    const a = isSettledLine(l) ? 0 : Math.abs(Number(l.qty ?? l.quantity) || 0) * (Number(l.rate) || 0);
    return gstOn ? computeTaxableAndTax(a, l.gstRate, !!l.isTaxInclusive) : { taxable: a, tax: 0 };
  };
  const gstRows = buildGstSummaryLines({ items: lines.map((l) => ({ ...l, qty: Math.abs(Number(l.qty ?? l.quantity) || 0) })), totals: { ...totals, totalTax: abs(totals.totalTax) }, supplyMode: inter ? 'inter' : 'intra' });
  const groups = new Map<string, { hsn: string; rate: number; taxable: number; tax: number }>();
  for (const l of lines) {
    const hsn = String(l.hsn ?? l.hsnCode ?? l.sac ?? '—');
    const key = `${hsn}|${Number(l.gstRate) || 0}`;
    const g = groups.get(key) ?? { hsn, rate: Number(l.gstRate) || 0, taxable: 0, tax: 0 };
    const t = lineTaxable(l);
    g.taxable += t.taxable;
    g.tax += t.tax;
    groups.set(key, g);
  }
  const docTaxable = abs(totals.taxableAmount ?? totals.subTotal);
  const docTax = abs(totals.totalTax);
  let hsnRows = [...groups.values()];
  const sumT = hsnRows.reduce((a, g) => a + g.taxable, 0);
  const sumX = hsnRows.reduce((a, g) => a + g.tax, 0);
  if (Math.abs(sumT - docTaxable) > 0.05 || Math.abs(sumX - docTax) > 0.05) {
    hsnRows = [{ hsn: [...new Set(hsnRows.map((g) => g.hsn))].join(', '), rate: 0, taxable: docTaxable, tax: docTax }];
  }
  const einvoice = doc.einvoice ?? {};
  const irn = doc.irn ?? einvoice.irn;
  const signedQr = doc.signedQRCode ?? doc.signedQrCode ?? einvoice.signedQRCode ?? einvoice.signedQrCode;
  const mono = readTyOption(s, 'tyMonochromeAssets');
  const marked = lines.filter((l) => l.printLineMark || Number(l.returnedQty) > 0 || Number(l.exchangedQty) > 0);
  const showExtra = readTyOption(s, 'tyShowExtraDetails') && (marked.length > 0 || doc.originalInvoiceNo || doc.returnCondition || (variant === 2 && serialCol));
  const extraTitle = s.tyExtraDetailsTitle || (variant === 2 ? (marked.length ? 'EXCHANGE / RETURN DETAILS' : `${serialTitle} details`) : EXTRA_TITLES[variant]);
  const pair = (label: string, value: unknown) => <tr key={label}><td style={cell}>{label}</td><td style={cell}>{value === '' || value == null ? '—' : String(value)}</td></tr>;

  return (
    <div data-boxed-template={variant} data-mono-assets={mono ? '1' : undefined} style={{ fontFamily: withIndic('Arial'), fontSize: size, color: '#000', background: '#fff' }}>
      {mono && <style>{MONO_ASSETS_CSS}</style>}
      <h1 style={{ ...textStyle(s, 'documentTitle'), fontSize: 19, fontWeight: 700, textAlign: 'center', margin: '0 0 4px' }}>{boxedTitle(p.title, doc, lines, gstOn)}</h1>
      {gstOn && readTyOption(s, 'tyShowEinvoice') && (irn || signedQr) && (
        <table style={{ width: '100%', borderCollapse: 'collapse' }}><tbody><tr>
          <td style={cell}><b>e-Invoice</b><div>IRN: {irn}</div><div>Ack No: {doc.ackNo ?? einvoice.ackNo}</div>
            <div>Ack Date: {(doc.ackDate ?? einvoice.ackDate) ? new Date(doc.ackDate ?? einvoice.ackDate).toLocaleString('en-IN', { timeZone: 'Asia/Kolkata' }) : ''}</div></td>
          <td style={{ ...cell, textAlign: 'center', width: 120 }}>{signedQr && <QrSvg text={String(signedQr)} size={95} label="e-Invoice QR" />}<div>e-Invoice QR</div></td>
        </tr></tbody></table>
      )}
      {getRecipientCopyLabel(s, seller) && <div style={{ textAlign: 'right', fontSize: size - 1 }}>{getRecipientCopyLabel(s, seller)}</div>}
      <table style={{ width: '100%', borderCollapse: 'collapse', tableLayout: 'fixed' }}>
        <tbody><tr>
          <td style={{ ...cell, width: '46%' }}>
            {seller.logo && <img src={seller.logo} alt="Logo" style={{ height: s.logoSize === 'sm' ? 32 : s.logoSize === 'lg' ? 64 : 48 }} />}
            <div style={{ ...textStyle(s, 'companyName'), fontSize: 16, fontWeight: 700 }}>{seller.name}</div>
            <div style={textStyle(s, 'sellerDetails')}><SellerAddressLines seller={seller} settings={s} /></div>
            {readTyOption(s, 'tyShowShipTo') && <div style={{ marginTop: 6 }}><b>Consignee (Ship to)</b><BuyerLines buyer={doc.shipTo ? { ...buyer, ...doc.shipTo } : buyer} settings={s} seller={seller} /></div>}
            <div style={{ marginTop: 6, ...textStyle(s, 'buyerDetails') }}><b>Buyer (Bill to)</b><BuyerLines buyer={buyer} settings={s} seller={seller} doc={doc} /></div>
          </td>
          <td style={{ ...cell, padding: 0 }}>
            <table style={{ width: '100%', borderCollapse: 'collapse', ...textStyle(s, 'invoiceDetails') }}><tbody>
              {pair('Invoice No.', doc.invoiceNo ?? doc.number)}
              {pair('Dated', doc.date ? new Date(doc.date).toLocaleDateString('en-IN') : '')}
              {pair('Document / Delivery', doc.deliveryNote || doc.category || 'Sales')}
              {pair('Mode / Terms of Payment', doc.paymentMethod || doc.paymentStatus)}
              {readTyOption(s, 'tyShowReferences') && [
                pair('Reference No. & Date', doc.originalInvoiceNo || doc.referenceNo),
                pair("Buyer's Order No.", doc.orderNo || doc.buyerOrderNo),
                pair('Destination', doc.destination || buyer.city),
              ]}
              {[1, 2].map((n) => doc[`customField${n}`] ? pair(s[`customFieldTitle${n}`] || `Custom field ${n}`, doc[`customField${n}`]) : null)}
              {doc.readyBy && pair('Ready by: ', doc.readyBy)}
              {gstOn && pair('Place of supply: ', getPlaceOfSupply(doc, buyer, seller))}
              {gstOn && pair('Reverse charge: ', getReverseChargeText(doc))}
            </tbody></table>
          </td>
        </tr></tbody>
      </table>
      <table style={{ width: '100%', borderCollapse: 'collapse', tableLayout: 'fixed', ...textStyle(s, 'tableContent') }}>
        <thead style={{ display: 'table-header-group' }}>
          <tr style={textStyle(s, 'tableHeaders')}>
            <th style={{ ...cell, width: '5%' }}>Sl No.</th>
            <th style={cell}>Description of Goods / Services</th>
            {hsnOn && <th style={{ ...cell, width: '10%' }}>HSN/SAC</th>}
            {serialCol && <th style={{ ...cell, width: '17%' }}>{serialTitle}</th>}
            <th style={{ ...cell, width: '7%' }}>Qty</th>
            <th style={{ ...cell, width: '12%' }} data-price="1">Rate</th>
            <th style={{ ...cell, width: '8%' }}>per</th>
            <th style={{ ...cell, width: '16%' }} data-price="1">Amount</th>
          </tr>
        </thead>
        <tbody>
          {lines.map((l, i) => (
            <tr key={l.id ?? i} className="invoice-item-row" style={{ height: 40, breakInside: 'avoid' }}>
              <td style={cell}>{i + 1}</td>
              <td style={cell}><b>{l.description ?? l.name ?? l.productName}</b>{l.notes && <div>{l.notes}</div>}<LineDetails line={serialCol ? { ...l, imei: '', imei2: '', model: '', color: '', serialNo: '' } : l} settings={s} credit={credit} /></td>
              {hsnOn && <td style={cell}>{l.hsn || l.hsnCode || l.sac || '—'}</td>}
              {serialCol && <td style={cell}>{serialAttributes(l).map(([k, v]) => <div key={k}>{v}</div>)}</td>}
              <td style={{ ...cell, textAlign: 'right' }}>{abs(l.qty ?? l.quantity)}</td>
              <td style={{ ...cell, textAlign: 'right' }} data-price="1">{money(l.rate)}{gstOn && l.isTaxInclusive && <div>Inclusive</div>}</td>
              <td style={cell}>{l.unit || l.selectedUnit || '—'}</td>
              <td style={{ ...cell, textAlign: 'right' }} data-price="1">{isSettledLine(l) ? (l.printLineMark || 'Settled') : money(lineTaxable(l).taxable)}</td>
            </tr>
          ))}
        </tbody>
      </table>
      <table style={{ width: '100%', borderCollapse: 'collapse', tableLayout: 'fixed' }}>
        <tbody><tr>
          <td style={{ ...cell, width: '55%' }}>
            {showExtra && (
              <div><b>{extraTitle}</b>
                {doc.originalInvoiceNo && <div>Original invoice: {doc.originalInvoiceNo}</div>}
                {doc.returnCondition && <div>Condition: {doc.returnCondition}</div>}
                {(variant === 2 ? lines : marked).map((l, i) => <div key={i}>{l.description ?? l.name} {l.printLineMark ?? ''} · Qty {abs(l.qty ?? l.quantity)}</div>)}
              </div>
            )}
            {gstOn && <div style={{ marginTop: 4 }}>{gstRows.priceNote ? `GST ${gstRows.priceNote} (Inclusive). ` : ''}Item amounts show taxable value.{gstRows.priceNote ? ' Inclusive rates already contain GST.' : ''}</div>}
            {s.showBankDetails !== false && (seller.bankName || seller.accountNo) && (
              <div style={{ marginTop: 4 }} data-price="1"><b>Bank details</b> · {seller.bankName}<div>Account: {seller.accountNo ?? seller.accountNumber} · IFSC: {seller.ifsc}</div>{seller.branch && <div>Branch: {seller.branch}</div>}</div>
            )}
            <div><PayAndFollowQrBlock seller={seller} settings={s} total={total} cash={cashToCollect} layout="row" colour="#000000" /></div>
            <InvoiceBarcode value={doc.invoiceNo ?? doc.number} settings={s} />
          </td>
          <td style={{ ...cell, ...textStyle(s, 'totals') }} data-price="1" data-totals="1">
            {([
              [gstOn ? 'Taxable Value' : 'Subtotal', docTaxable],
              ...(gstOn && s.showGSTBreakdown !== false ? gstRows.rows.map((r) => [credit ? `${r.label} Reversal` : r.label, r.amount]) : []),
              ...(Number(totals.discount) ? [['Discount', -Math.abs(Number(totals.discount))]] : []),
              ...(Number(totals.shipping) ? [['Shipping', abs(totals.shipping)]] : []),
              ...(Number(totals.additional) ? [['Additional charges', abs(totals.additional)]] : []),
            ] as [string, number][]).map(([k, v]) => <div key={k} style={{ display: 'flex', justifyContent: 'space-between' }}><span>{k}</span><span>{money(v)}</span></div>)}
            <div style={{ display: 'flex', justifyContent: 'space-between', fontWeight: 700, borderTop: '1px solid #000', ...textStyle(s, 'grandTotal') }}>
              <span>{credit ? 'Credit Note Total' : 'Invoice Total'}</span><span>{money(total)}</span></div>
            {readTyOption(s, 'tyShowPaymentSummary') && (
              <>
                {tdsReceived > 0 && <div style={{ display: 'flex', justifyContent: 'space-between' }}><span>TDS received</span><span>{money(tdsReceived)}</span></div>}
                {Number(doc.receivedAmount) > 0 && <div style={{ display: 'flex', justifyContent: 'space-between' }}><span>Payment received</span><span>{money(doc.receivedAmount)}</span></div>}
                <div style={{ display: 'flex', justifyContent: 'space-between' }}><span>{credit ? 'Refund / credit value' : Number(doc.receivedAmount) > 0 ? 'Amount after TDS' : 'Cash to collect'}</span><span>{money(cashToCollect)}</span></div>
                {Number(doc.balanceDue) > 0 && <div style={{ display: 'flex', justifyContent: 'space-between', fontWeight: 700 }}><span>Balance due</span><span>{money(doc.balanceDue)}</span></div>}
              </>
            )}
          </td>
        </tr>
        <tr><td style={cell} colSpan={2} data-price="1">{credit ? 'Credit Note Amount' : 'Amount Chargeable'} (in words): <b>{numberToWords(Math.round(total))}</b></td></tr>
        </tbody>
      </table>
      {hsnOn && s.showGSTBreakdown !== false && readTyOption(s, 'tyShowHsnSummary') && (
        <table style={{ width: '100%', borderCollapse: 'collapse' }} data-price="1">
          <thead><tr><th style={cell}>HSN/SAC</th><th style={cell}>Taxable Value</th>
            {inter ? <th style={cell}>Integrated Tax</th> : <><th style={cell}>Central Tax</th><th style={cell}>State Tax</th></>}<th style={cell}>Total Tax</th></tr></thead>
          <tbody>
            {hsnRows.map((g) => (
              <tr key={`${g.hsn}${g.rate}`} data-hsn-row="1"><td style={cell}>{g.hsn}</td><td style={cell}>{money(g.taxable)}</td>
                {inter ? <td style={cell}>{money(g.tax)}</td> : <><td style={cell}>{money(taxHalfShare(g.tax))}</td><td style={cell}>{money(taxOtherHalfShare(g.tax))}</td></>}
                <td style={cell}>{money(g.tax)}</td></tr>
            ))}
            <tr><td style={cell}><b>Total</b></td><td style={cell}>{money(docTaxable)}</td>{inter ? <td style={cell}>{money(docTax)}</td> : <><td style={cell}>{money(taxHalfShare(docTax))}</td><td style={cell}>{money(taxOtherHalfShare(docTax))}</td></>}<td style={cell}>{money(docTax)}</td></tr>
          </tbody>
        </table>
      )}
      <table className="invoice-footer" data-footer="1" style={{ width: '100%', borderCollapse: 'collapse', breakInside: 'avoid', ...textStyle(s, 'footer') }}>
        <tbody><tr>
          <td style={{ ...cell, width: '52%' }}>
            {s.showTerms !== false && getStoreTermsText(seller, doc) && <><b>Declaration / Terms and Conditions</b>{getStoreTermsText(seller, doc).split('\n').map((t, i) => <div key={i}>{t}</div>)}</>}
            {getEoeNote(seller) && <div>{getEoeNote(seller)}</div>}
          </td>
          <td style={{ ...cell, textAlign: 'right' }}>
            <div>for {seller.name}</div>
            <div><SignatureBlock seller={seller} settings={s} label="Authorised Signatory" onLayoutChange={p.onSignatureLayout} /></div>
          </td>
        </tr></tbody>
      </table>
      {getFooterThankYou(s, seller) && <div style={{ textAlign: 'center', marginTop: 4 }}>{getFooterThankYou(s, seller)}</div>}
    </div>
  );
}
