// The formal GST family ("trova1" to "trova14"): bordered tables in the manner of printed tax
// invoices, with HSN/SAC and taxable-value columns, a tax analysis, the amount in words and a "For"
// line above the signature. Each template's labels and extra blocks come from the table below.
import type { CSSProperties, ReactNode } from 'react';
import { numberToWords } from '../../core/utils/money';
import { buildGstSummaryLines, computeTaxableAndTax, formatRateNumber, taxHalfShare, taxOtherHalfShare } from '../../sales/supplyType';
import { LineDetails, PayAndFollowQrBlock, PaymentSummary, SellerAddressLines, SignatureBlock, BuyerLines, money } from '../blocks';
import { computeTdsAndCash, formatLineTotal, isSettledLine } from '../documentRules';
import { getFooterThankYou, getPlaceOfSupply, getRecipientCopyLabel, getReverseChargeText, getTermsText } from '../prepare';
import { textStyle, withIndic, type TemplateProps } from './common';

type FCol = 'no' | 'desc' | 'hsn' | 'qty' | 'unit' | 'rate' | 'gst' | 'disc' | 'taxable' | 'tax' | 'amount';
interface Formal {
  seller?: string; buyer?: string; analysis?: 'hsn' | 'line' | 'rows' | null; words?: string; grand?: string; font?: string;
  bank?: string | null; qr?: boolean; sellerLines?: boolean; copy?: string; extra?: string; declaration?: string; colour?: string;
  cols?: [FCol, string][]; frame?: 'sidebar' | 'band' | 'box' | 'ornate'; dated?: string; payment?: string; refs?: boolean; scanPay?: boolean;
}
const GOODS5: [FCol, string][] = [['desc', 'Description of Goods'], ['hsn', 'HSN/SAC'], ['qty', 'Quantity'], ['rate', 'Rate'], ['unit', 'Per'], ['taxable', 'Amount']];
const FORMAL: Record<string, Formal> = {
  trova1: {
    buyer: 'Bill To (Receiver)', words: 'Total Amount in Words', grand: 'Total', frame: 'sidebar',
    cols: [['no', '#'], ['desc', 'Description of Goods / Services'], ['hsn', 'HSN/SAC'], ['qty', 'Qty'], ['unit', 'Unit'], ['rate', 'Rate'], ['taxable', 'Taxable Value'], ['amount', 'Total']],
  },
  trova2: {
    copy: 'ORIGINAL FOR RECIPIENT', analysis: 'hsn', grand: 'Total Invoice Value', dated: 'Date of Issue',
    cols: [['no', '#'], ['desc', 'Description of Goods/Services'], ['hsn', 'HSN/SAC'], ['qty', 'Qty'], ['rate', 'Unit Price'], ['taxable', 'Taxable Value']],
  },
  trova5: { seller: 'Exporter / Seller', analysis: 'hsn', words: 'Amount Chargeable (in words)', bank: "Company's Bank Details", font: 'Georgia, serif', cols: GOODS5, refs: true },
  trova6: { analysis: 'hsn', bank: null, colour: '#1e3a8a', cols: GOODS5, frame: 'band', payment: 'Payment Terms' },
  trova7: { analysis: 'rows', grand: 'Grand Total: ', cols: GOODS5, frame: 'box', payment: 'Mode/Terms' },
  trova8: { seller: 'From', buyer: 'Bill To', words: 'Indian Rupees ', qr: false, cols: [['desc', 'Description of Services'], ['hsn', 'HSN/SAC'], ['gst', 'GST %'], ['taxable', 'Amount']] },
  trova12: { analysis: 'hsn', sellerLines: false, declaration: 'SUBJECT TO KARNATAKA JURISDICTION', font: 'Georgia, serif', extra: 'Tax Amount (in words): ' },
  trova13: {
    analysis: 'line', grand: 'TOTAL PAYABLE AMOUNT', dated: 'Invoice Date', scanPay: true,
    cols: [['no', 'Sr.'], ['hsn', 'HSN/SAC'], ['desc', 'Description'], ['qty', 'Qty'], ['unit', 'Unit'], ['rate', 'Rate (₹)'], ['disc', 'Disc (₹)'], ['taxable', 'Taxable (₹)'], ['gst', 'Tax %'], ['tax', ''], ['amount', 'Amount (₹)']],
  },
  trova14: {
    colour: '#002D62', grand: 'Grand Total', frame: 'ornate',
    cols: [['no', '#'], ['desc', 'Description'], ['hsn', 'HSN'], ['qty', 'Qty'], ['unit', 'Unit'], ['rate', 'Rate'], ['amount', 'Amount']],
  },
};
const DEFAULT_COLS: [FCol, string][] = [['no', '#'], ['desc', 'Description of Goods / Services'], ['hsn', 'HSN/SAC'], ['qty', 'Qty'], ['unit', 'Per'], ['rate', 'Rate'], ['gst', 'GST %'], ['taxable', 'Taxable Value']];
const WIDTH: Partial<Record<FCol, number>> = { no: 5, hsn: 11, qty: 8, unit: 8, rate: 12, gst: 8, disc: 9, taxable: 14, tax: 12, amount: 14 };

const td = 'border border-black p-1 align-top';

export function FormalTemplate(p: TemplateProps) {
  const f = FORMAL[p.templateId] ?? FORMAL.trova5;
  const { seller, buyer, doc, settings: s, totals, items, gstOn, inter, styles } = p;
  const colour = f.colour ?? (p.templateId === 'trova13' || p.templateId === 'trova14' ? styles.primaryColor : '#000000');
  const lines = items.filter((l) => String(l.description ?? l.name ?? '').trim());
  const total = Number(totals.totalAmount ?? totals.grandTotal ?? 0);
  const { cashToCollect } = computeTdsAndCash(doc, total);
  const hsnOn = s.showHSN !== false;
  const taxable = (l: typeof lines[number]) => {
    const a = isSettledLine(l) ? 0 : (Number(l.qty ?? l.quantity) || 0) * (Number(l.rate) || 0);
    return gstOn ? computeTaxableAndTax(a, l.gstRate, !!l.isTaxInclusive) : { taxable: a, tax: 0 };
  };
  const groups = new Map<string, { hsn: string; rate: number; taxable: number; tax: number }>();
  for (const l of lines) {
    const key = `${l.hsn ?? l.hsnCode ?? ''}|${Number(l.gstRate) || 0}`;
    const g = groups.get(key) ?? { hsn: String(l.hsn ?? l.hsnCode ?? '—'), rate: Number(l.gstRate) || 0, taxable: 0, tax: 0 };
    const t = taxable(l);
    g.taxable += t.taxable;
    g.tax += t.tax;
    groups.set(key, g);
  }
  const gst = buildGstSummaryLines({ items: lines, totals, supplyMode: inter ? 'inter' : 'intra' });
  const cols = (f.cols ?? DEFAULT_COLS).filter(([c]) => (c !== 'hsn' || (gstOn && hsnOn)) && ((c !== 'gst' && c !== 'tax') || gstOn));
  // wide column sets shrink the fixed columns so the description keeps at least a third of the row
  const fixedSum = cols.reduce((sum, [c]) => sum + (WIDTH[c] ?? 0), 0);
  const width = (c: FCol) => (WIDTH[c] ? `${(WIDTH[c]! * Math.min(1, 66 / fixedSum)).toFixed(1)}%` : undefined);
  const priced = (c: FCol) => c === 'rate' || c === 'disc' || c === 'taxable' || c === 'tax' || c === 'amount';
  const lineTax = (l: typeof lines[number]) => taxable(l).tax;
  const head = (c: FCol, label: string) => (c === 'tax' ? (inter ? 'IGST' : 'CGST / SGST') : label);
  const value = (l: typeof lines[number], c: FCol, i: number): ReactNode => {
    switch (c) {
      case 'no': return i + 1;
      case 'desc': return <><b>{l.description ?? l.name}</b><LineDetails line={l} settings={s} /></>;
      case 'hsn': return l.hsn || l.hsnCode || '—';
      case 'qty': return l.qty ?? l.quantity;
      case 'unit': return l.unit || l.selectedUnit || '—';
      case 'rate': return money(l.rate);
      case 'gst': return Number(l.gstRate) ? `${formatRateNumber(l.gstRate)}%` : '—';
      case 'disc': return money(Number(l.discountAmount ?? l.discount ?? 0) || 0);
      case 'taxable': return isSettledLine(l) ? formatLineTotal(l, money) : money(taxable(l).taxable);
      case 'tax': return inter ? money(lineTax(l)) : `${money(taxHalfShare(lineTax(l)))} / ${money(taxOtherHalfShare(lineTax(l)))}`;
      case 'amount': return isSettledLine(l) ? formatLineTotal(l, money) : money(taxable(l).taxable + lineTax(l));
    }
  };
  const number = doc.invoiceNo ?? doc.number ?? '—';
  const dated = doc.date ? new Date(doc.date).toLocaleDateString('en-IN') : '—';
  const sellerCell = (
    <>
      {f.seller && <div className="text-[10px] font-bold">{f.seller}</div>}
      {seller.logo && <img src={seller.logo} alt="Logo" style={{ height: 48 }} />}
      <div className="text-base font-bold" style={textStyle(s, 'companyName')}>{seller.name}</div>
      {f.sellerLines !== false && <SellerAddressLines seller={seller} settings={s} />}
      {p.templateId === 'trova14' && (seller.gstin || seller.gstNumber) && <div>GSTIN: {seller.gstin ?? seller.gstNumber}</div>}
      {p.templateId === 'trova14' && seller.pan && <div>PAN: {seller.pan}</div>}
    </>
  );
  const facts = (
    <>
      <div style={textStyle(s, 'invoiceNumber')}>Invoice No: <b>{number}</b></div>
      <div style={textStyle(s, 'invoiceDate')}>{f.dated ?? 'Dated'}: {dated}</div>
      {f.refs && <><div>Delivery Note: {doc.deliveryNote || '—'}</div><div>Reference No. &amp; Date: {doc.referenceNo || '—'}</div><div>Other References: {doc.otherReferences || '—'}</div></>}
      <div>{f.payment ?? 'Mode/Terms of Payment'}: {doc.paymentMethod || doc.paymentStatus || '—'}</div>
      {gstOn && <div>Place of Supply: {getPlaceOfSupply(doc, buyer, seller) || '—'}</div>}
      {gstOn && (getReverseChargeText(doc) || p.templateId === 'trova13') && <div>Reverse Charge: {getReverseChargeText(doc) || 'No'}</div>}
      {[1, 2].map((n) => s[`customFieldTitle${n}`] && doc[`customField${n}`] ? <div key={n}>{s[`customFieldTitle${n}`]}: {doc[`customField${n}`]}</div> : null)}
    </>
  );
  const buyerCell = (
    <>
      <div className="text-[10px] font-bold">{f.buyer ?? 'Buyer (Bill to)'}</div>
      <BuyerLines buyer={buyer} settings={s} seller={seller} doc={doc} />
    </>
  );
  const itemTable = (
    <table className="mt-1 w-full border-collapse" style={{ tableLayout: 'fixed' }}>
      <thead style={{ display: 'table-header-group' }}>
        <tr style={f.frame === 'band' || f.frame === 'ornate' ? { background: colour, color: '#ffffff' } : { color: colour }}>
          {cols.map(([c, label]) => (
            <th key={c} className={`${td} ${c === 'desc' ? 'text-left' : ''}`} style={{ width: width(c), ...(c === 'desc' ? textStyle(s, 'tableHeaders') : {}) }}
              data-price={priced(c) ? '1' : undefined}>{head(c, label)}</th>
          ))}
        </tr>
      </thead>
      <tbody>
        {lines.map((l, i) => (
          <tr key={l.id ?? i} className="invoice-item-row" style={{ breakInside: 'avoid' }}>
            {cols.map(([c]) => (
              <td key={c} className={`${td} ${c === 'no' || c === 'hsn' || c === 'unit' ? 'text-center' : c === 'desc' ? '' : 'text-right'}`} data-price={priced(c) ? '1' : undefined}>{value(l, c, i)}</td>
            ))}
          </tr>
        ))}
      </tbody>
    </table>
  );
  const frameStyle: CSSProperties = f.frame === 'ornate' ? { border: `4px double ${colour}`, outline: '2px solid #f97316', outlineOffset: 3, padding: 10 }
    : f.frame === 'box' ? { border: '2px solid #000', padding: 6 } : {};
  return (
    <div className="text-[12px]" style={{ fontFamily: withIndic(f.font ?? 'Arial'), color: '#000', ...frameStyle }}>
      {(f.copy || getRecipientCopyLabel(s, seller)) && <div className="text-right text-[10px] font-bold">{getRecipientCopyLabel(s, seller) || f.copy}</div>}
      {f.frame === 'band'
        ? <h1 className="mb-1 px-2 py-1.5 text-center text-lg font-bold text-white" style={{ background: colour, ...textStyle(s, 'documentTitle', { color: '#ffffff' }) }}>{p.title}</h1>
        : <h1 className={`mb-1 text-center text-lg font-bold ${f.frame === 'ornate' ? 'tracking-[0.3em]' : ''}`} style={textStyle(s, 'documentTitle', { color: colour })}>{p.title}</h1>}
      {f.frame === 'sidebar' ? (
        <div className="grid grid-cols-[32%_1fr] gap-2">
          <aside className="space-y-2 border-r-2 pr-2" style={{ borderColor: colour }}>
            <div>{sellerCell}</div><div className="border-t border-black pt-1">{buyerCell}</div><div className="border-t border-black pt-1">{facts}</div>
          </aside>
          <div>{itemTable}</div>
        </div>
      ) : (
        <>
          <table className="w-full border-collapse">
            <tbody>
              <tr><td className={td} style={{ width: '55%' }}>{sellerCell}</td><td className={td}>{facts}</td></tr>
              <tr><td className={td} colSpan={2}>{buyerCell}</td></tr>
            </tbody>
          </table>
          {itemTable}
        </>
      )}
      <table className="w-full border-collapse" data-price="1" data-totals="1">
        <tbody>
          {gstOn && <tr><td className={`${td} text-right`}>Total Taxable Value</td><td className={`${td} w-1/4 text-right`}>{money(totals.taxableAmount ?? totals.subTotal)}</td></tr>}
          {gstOn && s.showGSTBreakdown !== false && gst.rows.map((r) => (
            <tr key={r.label}><td className={`${td} text-right`}>{f.analysis === 'rows' ? `Output ${r.label}` : r.label}</td><td className={`${td} text-right`}>{money(r.amount)}</td></tr>
          ))}
          {Number(totals.discount) > 0 && <tr><td className={`${td} text-right`}>Discount</td><td className={`${td} text-right`}>-{money(totals.discount)}</td></tr>}
          {Number(totals.shipping) > 0 && <tr><td className={`${td} text-right`}>Shipping</td><td className={`${td} text-right`}>{money(totals.shipping)}</td></tr>}
          {Number(totals.additional) > 0 && <tr><td className={`${td} text-right`}>Additional charges</td><td className={`${td} text-right`}>{money(totals.additional)}</td></tr>}
          <tr><td className={`${td} text-right font-bold`}>{f.grand ?? 'Total'}</td><td className={`${td} text-right font-bold`} style={textStyle(s, 'grandTotal')}>{money(total)}</td></tr>
          <tr><td className={td} colSpan={2}>{f.words ?? 'Amount Chargeable (in words)'}: <b>{numberToWords(Math.round(Math.abs(total)))}</b>
            {f.extra && gstOn && <div>{f.extra}{numberToWords(Math.round(Number(totals.totalTax) || 0))}</div>}
            <PaymentSummary doc={doc} total={total} colours={styles} totals={totals} /></td></tr>
        </tbody>
      </table>
      {gstOn && s.showGSTBreakdown !== false && (f.analysis === 'hsn' || f.analysis === 'line') && (
        <table className="mt-1 w-full border-collapse text-[11px]" data-price="1">
          {p.templateId === 'trova2' && <caption className="text-left font-bold">HSN/SAC Wise Tax Analysis</caption>}
          {p.templateId === 'trova6' && <caption className="text-left font-bold">Tax Analysis</caption>}
          <thead><tr><th className={td}>HSN/SAC</th><th className={td}>{p.templateId === 'trova6' ? 'Taxable Val' : 'Taxable Value'}</th>
            {inter ? <th className={td}>{p.templateId === 'trova6' ? 'IGST' : 'Integrated Tax'}</th> : <><th className={td}>{p.templateId === 'trova6' ? 'CGST' : 'Central Tax'}</th><th className={td}>{p.templateId === 'trova6' ? 'SGST' : 'State Tax'}</th></>}<th className={td}>Total Tax Amount</th></tr></thead>
          <tbody>
            {[...groups.values()].filter((g) => g.rate > 0).map((g) => (
              <tr key={`${g.hsn}${g.rate}`}><td className={td}>{g.hsn} @{formatRateNumber(g.rate)}%</td><td className={`${td} text-right`}>{money(g.taxable)}</td>
                {inter ? <td className={`${td} text-right`}>{money(g.tax)}</td> : <><td className={`${td} text-right`}>{money(taxHalfShare(g.tax))}</td><td className={`${td} text-right`}>{money(taxOtherHalfShare(g.tax))}</td></>}
                <td className={`${td} text-right`}>{money(g.tax)}</td></tr>
            ))}
          </tbody>
        </table>
      )}
      <table className="invoice-footer mt-1 w-full border-collapse" data-footer="1" style={{ breakInside: 'avoid' }}>
        <tbody>
          <tr>
            <td className={td} style={{ width: '55%' }}>
              {f.bank !== null && s.showBankDetails !== false && (seller.bankName || seller.accountNo) && (
                <div data-price="1"><b>{f.bank ?? 'Bank Details'}</b><div>{seller.bankName}</div><div>A/c: {seller.accountNo ?? seller.accountNumber}</div>
                  <div>{f.bank === "Company's Bank Details" ? 'Branch & IFS Code: ' : 'IFSC: '}{seller.ifsc}{seller.branch ? ` · ${seller.branch}` : ''}</div></div>
              )}
              {s.showTerms !== false && <div className="mt-1"><b>Declaration</b>{getTermsText(seller, doc).split('\n').map((t, i) => <div key={i}>{t}</div>)}</div>}
              {f.declaration && <div className="mt-1 text-center font-bold">{f.declaration}</div>}
              {f.scanPay && <div className="mt-1 font-bold">Scan &amp; Pay</div>}
              {f.qr !== false && <PayAndFollowQrBlock seller={seller} settings={s} total={total} cash={cashToCollect} layout="row" />}
            </td>
            <td className={`${td} text-right`}>
              <div>For {seller.name}</div>
              <SignatureBlock seller={seller} settings={s} label="Authorised Signatory" onLayoutChange={p.onSignatureLayout} />
            </td>
          </tr>
        </tbody>
      </table>
      {getFooterThankYou(s, seller) && <div className="mt-1 text-center">{getFooterThankYou(s, seller)}</div>}
    </div>
  );
}
