// The coloured A4 family: one layout (header, customer panel, line table, totals, footer) whose
// labels, columns, type and header style each template sets in the table below.
import { numberToWords } from '../../core/utils/money';
import { computeTaxableAndTax } from '../../sales/supplyType';
import {
  CustomerPanel, GstBreakdownLines, LineDetails, PayAndFollowQrBlock, PaymentSummary, Row, SellerAddressLines, SignatureBlock, money,
} from '../blocks';
import { computeTdsAndCash, formatLineTotal, isSettledLine } from '../documentRules';
import { getFooterThankYou, getTermsText } from '../prepare';
import { textStyle, withIndic, type TemplateProps } from './common';

type Col = 'desc' | 'hsn' | 'warranty' | 'qty' | 'rate' | 'gst' | 'total' | 'no';
interface Look {
  cols: [Col, string][]; invoiceNo?: string; billTo?: string; grand?: string; font?: string; words?: boolean; signature?: boolean; qr?: boolean;
  header?: 'bar' | 'banner' | 'dark'; taxRowsAlways?: boolean; bank?: string; discount?: string; shipping?: string; additional?: string; thanks?: string;
}

const base: [Col, string][] = [['desc', 'Description'], ['hsn', 'HSN'], ['warranty', 'Warranty'], ['qty', 'Qty'], ['rate', 'Sale'], ['gst', 'GST'], ['total', 'Total']];
const ITEM5: [Col, string][] = [['desc', 'Item'], ['hsn', 'HSN'], ['qty', 'Qty'], ['rate', 'Price'], ['total', 'Total']];
const LOOKS: Record<string, Look> = {
  classic: { cols: base },
  modern: { cols: base, invoiceNo: 'Invoice Number' },
  professional: { cols: [['desc', 'Item'], ['hsn', 'HSN'], ['warranty', 'Warranty'], ['qty', 'Qty'], ['rate', 'Price'], ['total', 'Total']], invoiceNo: 'Invoice #:', font: 'Georgia, serif', words: false },
  compact: { cols: [['desc', 'Item'], ['hsn', 'HSN'], ['qty', 'Qty'], ['rate', 'Rate'], ['total', 'Amt']], font: '"Courier New", monospace', words: false, discount: 'Disc:', shipping: 'Ship:', additional: "Add'l:" },
  colorful: { cols: [['desc', 'Description'], ['hsn', 'HSN'], ['qty', 'Qty'], ['total', 'Total']], billTo: 'Invoiced To', grand: 'Invoice Total', thanks: 'Thank you for your business!' },
  detailed: { cols: [['no', 'Sl.'], ['desc', 'Description'], ['hsn', 'HSN'], ['warranty', 'Warranty'], ['qty', 'Qty'], ['rate', 'Rate'], ['gst', 'GST'], ['total', 'Amount']], grand: 'Grand Total' },
  executive: { cols: [['desc', 'Description'], ['hsn', 'HSN'], ['warranty', 'Warranty'], ['qty', 'Qty'], ['rate', 'Price'], ['total', 'Total']], billTo: 'Billed To', words: false },
  bold: { cols: ITEM5, billTo: 'Billed To', grand: 'TOTAL', bank: 'Bank Information', header: 'dark' },
  clean: { cols: [['desc', 'Description'], ['hsn', 'HSN'], ['qty', 'Qty'], ['rate', 'Price'], ['total', 'Total']], invoiceNo: 'Invoice No', billTo: 'Billed To' },
  geometric: { cols: [['desc', 'Item Details'], ['hsn', 'HSN'], ['qty', 'Qty'], ['rate', 'Price'], ['gst', 'GST'], ['total', 'Total']], grand: 'Invoice Total', signature: false },
  curve: { cols: base, invoiceNo: 'Invoice No', billTo: 'Billed To', bank: 'Bank Information', header: 'banner' },
  tech: { cols: [['desc', 'ITEM_DESC'], ['qty', 'QTY'], ['rate', 'UNIT_PRICE'], ['total', 'LINE_TOTAL']], billTo: 'Client_Node', grand: 'FINAL_TOTAL', bank: '> BANK_DATA', font: '"Courier New", monospace', qr: false },
  enterprise: { cols: [['desc', 'Item Description'], ['hsn', 'HSN'], ['qty', 'Qty'], ['rate', 'Price'], ['total', 'Total']], bank: 'Payment Details', words: false, header: 'dark' },
  corporate: { cols: [['desc', 'Description'], ['hsn', 'HSN'], ['qty', 'Qty'], ['rate', 'Rate'], ['total', 'Amount']], billTo: 'Invoiced To:', grand: 'Invoice Total', words: false },
  vibrant: { cols: [['desc', 'Item'], ['qty', 'Qty'], ['rate', 'Price'], ['total', 'Total']], signature: false, words: false, taxRowsAlways: true, header: 'banner' },
  hightech: { cols: [['desc', 'Item'], ['qty', 'Qty'], ['rate', 'Rate'], ['total', 'Total']], billTo: 'Client', grand: 'Total Payable', bank: 'BANK_DETAILS >>', words: false, taxRowsAlways: true, header: 'dark' },
  simple: { cols: [['desc', 'Item'], ['qty', 'Qty'], ['rate', 'Price'], ['total', 'Total']], billTo: 'Invoice Details', words: false, taxRowsAlways: true },
  premiumred: { cols: [['no', '#'], ['desc', 'Item Description'], ['hsn', 'HSN'], ['qty', 'Qty'], ['rate', 'Rate'], ['total', 'Total']], header: 'banner' },
  elegant: { cols: base, font: '"Playfair Display", Georgia, serif', additional: 'Extra', thanks: 'Thank you for your business' },
  businessblue: { cols: [['no', '#'], ['desc', 'Item Description'], ['hsn', 'HSN'], ['qty', 'Qty'], ['rate', 'Rate'], ['total', 'Amount']], additional: 'Extra Charges', header: 'banner' },
  freshteal: { cols: base, grand: 'Invoice Total', additional: 'Extra Charges', thanks: 'Thank you for your business', font: 'Poppins, sans-serif' },
  corporatebanner: { cols: base, billTo: 'Bill To', header: 'banner', font: 'Montserrat, sans-serif' },
};

export function ColouredTemplate(p: TemplateProps) {
  const look = LOOKS[p.templateId] ?? LOOKS.classic;
  const { seller, buyer, doc, settings: s, styles, totals, items, gstOn } = p;
  const sold = items.filter((l) => Number(l.qty ?? l.quantity ?? 0) >= 0 && String(l.description ?? l.name ?? '').trim());
  const returns = items.filter((l) => Number(l.qty ?? l.quantity ?? 0) < 0);
  const cols = look.cols.filter(([c]) => (c !== 'hsn' || s.showHSN !== false) && (c !== 'warranty' || s.showWarranty !== false) && (c !== 'gst' || gstOn));
  const total = Number(totals.totalAmount ?? totals.grandTotal ?? 0);
  const { cashToCollect } = computeTdsAndCash(doc, total);
  const subtotal = sold.reduce((sum, l) => {
    const amount = isSettledLine(l) ? 0 : (Number(l.qty ?? l.quantity) || 0) * (Number(l.rate) || 0);
    return sum + (gstOn ? computeTaxableAndTax(amount, l.gstRate, !!l.isTaxInclusive).taxable : amount);
  }, 0);
  const showTax = gstOn && (look.taxRowsAlways ? Number(totals.totalTax) > 0 : s.showGSTBreakdown !== false);
  const logoPx = s.logoSize === 'sm' ? 64 : s.logoSize === 'lg' ? 128 : 96;
  const headerBg = look.header === 'dark' || look.header === 'banner' ? styles.primaryColor : undefined;
  const headerFg = headerBg ? '#ffffff' : styles.primaryColor;
  const cell = (l: typeof items[number], c: Col, i: number) => {
    const q = l.qty ?? l.quantity;
    switch (c) {
      case 'no': return i + 1;
      case 'desc': return <><div className="font-semibold">{l.description ?? l.name}</div><LineDetails line={l} settings={s} /></>;
      case 'hsn': return l.hsn || l.hsnCode || '-';
      case 'warranty': return l.warranty || (l.hasWarranty ? 'Yes' : '-');
      case 'qty': return `${q}${l.unit ? ` ${l.unit}` : ''}`;
      case 'rate': return money(l.rate);
      case 'gst': return Number(l.gstRate) ? `${l.gstRate}%` : '—';
      case 'total': return formatLineTotal(l, money);
    }
  };
  return (
    <div className="space-y-3" style={{ fontFamily: withIndic(look.font), color: styles.textColor }}>
      <header className="flex items-start justify-between gap-4 border-b-4 pb-3" style={{ borderColor: styles.primaryColor, background: headerBg, color: headerFg, padding: headerBg ? 12 : undefined }}>
        <div className={`flex gap-3 ${s.logoPosition === 'center' ? 'flex-col items-center text-center' : s.logoPosition === 'right' ? 'flex-row-reverse' : ''}`}>
          {seller.logo && <img src={seller.logo} alt="Logo" style={{ width: logoPx, height: logoPx, objectFit: 'contain' }} />}
          <div>
            <h1 className="text-2xl font-bold" style={textStyle(s, 'documentTitle', { color: headerFg })}>{p.title}</h1>
            {seller.name && <div className="text-lg font-bold" style={textStyle(s, 'companyName')}>{seller.name}</div>}
            <div className="text-xs" style={{ color: headerBg ? '#ffffff' : styles.secondaryColor }}><SellerAddressLines seller={seller} settings={s} /></div>
          </div>
        </div>
        <div className="text-right text-sm">
          <div style={textStyle(s, 'invoiceNumber')}>{look.invoiceNo ?? 'Invoice No:'} {doc.invoiceNo ?? doc.number ?? ''}</div>
          <div style={textStyle(s, 'invoiceDate')}>Date: {doc.date ? new Date(doc.date).toLocaleDateString('en-IN') : ''}</div>
          {[1, 2].map((n) => s[`customFieldTitle${n}`] && doc[`customField${n}`]
            ? <div key={n}>{s[`customFieldTitle${n}`]}: {doc[`customField${n}`]}</div> : null)}
          {doc.returnCondition && <div>Condition: <span className="text-red-600">{doc.returnCondition}</span></div>}
        </div>
      </header>
      <CustomerPanel title={look.billTo ?? 'Bill To:'} buyer={buyer} settings={s} seller={seller} doc={doc} />
      <table className="w-full border-collapse text-sm">
        <thead>
          <tr style={{ background: styles.primaryColor, color: '#ffffff' }}>
            {cols.map(([c, label]) => <th key={c} className={`p-1.5 ${c === 'desc' ? 'text-left' : 'text-right'}`} data-price={c === 'rate' || c === 'total' ? '1' : undefined}
              style={textStyle(s, 'tableHeaders', { color: '#ffffff' })}>{label}</th>)}
          </tr>
        </thead>
        <tbody>
          {sold.length === 0 && <tr className="invoice-item-row"><td colSpan={cols.length} className="p-2 text-center">No items sold</td></tr>}
          {sold.map((l, i) => (
            <tr key={l.id ?? i} className="invoice-item-row border-b border-gray-200 align-top">
              {cols.map(([c]) => <td key={c} className={`p-1.5 ${c === 'desc' ? 'text-left' : 'text-right'}`} data-price={c === 'rate' || c === 'total' ? '1' : undefined}>{cell(l, c, i)}</td>)}
            </tr>
          ))}
        </tbody>
      </table>
      <div className="flex justify-end" data-price="1">
        <div className="w-1/2 space-y-0.5 text-sm" data-totals="1">
          <Row label="Subtotal:" value={money(subtotal)} />
          {showTax && <GstBreakdownLines lines={sold} inter={p.inter} totals={totals} />}
          {returns.map((l, i) => <Row key={i} label={`Less: Exchange / Return (${l.description ?? l.name})`} value={money(Math.abs((Number(l.qty ?? l.quantity) || 0) * (Number(l.rate) || 0)))} className="text-red-600" />)}
          {Number(totals.discount) > 0 && <Row label={`${look.discount ?? `Discount (${doc.discountType === 'percentage' ? `${doc.discountValue}%` : 'Fixed'}):`}`} value={`-${money(totals.discount)}`} style={{ color: styles.accentColor }} />}
          {Number(totals.shipping) > 0 && <Row label={look.shipping ?? 'Shipping:'} value={money(totals.shipping)} />}
          {Number(totals.additional) > 0 && <Row label={look.additional ? `${look.additional}:` : 'Additional:'} value={money(totals.additional)} />}
          <Row label={`${look.grand ?? 'Grand Total'}:`} value={money(total)} className="border-t pt-1 text-base font-bold" style={textStyle(s, 'grandTotal', { color: styles.primaryColor })} />
          <PaymentSummary doc={doc} total={total} colours={styles} totals={totals} />
          {look.words !== false && <div className="text-xs">Amount in words: {numberToWords(Math.round(Math.abs(total)))}</div>}
        </div>
      </div>
      <footer className="invoice-footer grid grid-cols-3 gap-3 border-t-2 pt-2 text-xs" data-footer="1" style={{ borderColor: styles.primaryColor, breakInside: 'avoid' }}>
        <div data-price="1">
          {s.showBankDetails !== false && (seller.bankName || seller.accountNo) && (
            <>
              <div className="font-bold">{look.bank ?? 'Bank Details:'}</div>
              <div>Bank: {seller.bankName}</div>
              <div>A/c: {seller.accountNo ?? seller.accountNumber}</div>
              <div>IFSC: {seller.ifsc}{seller.branch ? ` | Branch: ${seller.branch}` : ''}</div>
            </>
          )}
          {look.bank === 'Payment Details' && !(seller.bankName || seller.accountNo) && <div>No bank details provided</div>}
        </div>
        <div>
          {s.showTerms !== false && (
            <>
              <div className="font-bold">Terms &amp; Conditions:</div>
              <ul className="list-disc pl-4">{getTermsText(seller, doc).split('\n').filter(Boolean).map((t, i) => <li key={i}>{t}</li>)}</ul>
            </>
          )}
          {getFooterThankYou(s, seller) || look.thanks ? <div className="mt-1 font-semibold">{getFooterThankYou(s, seller) || look.thanks}</div> : null}
        </div>
        <div className="flex flex-col items-end gap-2">
          {look.qr !== false && <PayAndFollowQrBlock seller={seller} settings={s} total={total} cash={cashToCollect} colour={styles.primaryColor} />}
          {look.signature !== false && <div className="w-full"><SignatureBlock seller={seller} settings={s} onLayoutChange={p.onSignatureLayout} /></div>}
        </div>
      </footer>
    </div>
  );
}
