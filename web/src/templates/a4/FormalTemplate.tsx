// The formal GST family ("trova1" to "trova14"): bordered tables in the manner of printed tax
// invoices, with HSN/SAC and taxable-value columns, a tax analysis, the amount in words and a "For"
// line above the signature. Each template's labels and extra blocks come from the table below.
import { numberToWords } from '../../core/utils/money';
import { buildGstSummaryLines, computeTaxableAndTax, formatRateNumber, taxHalfShare, taxOtherHalfShare } from '../../sales/supplyType';
import { LineDetails, PayAndFollowQrBlock, PaymentSummary, SellerAddressLines, SignatureBlock, BuyerLines, money } from '../blocks';
import { computeTdsAndCash, formatLineTotal, isSettledLine } from '../documentRules';
import { getFooterThankYou, getPlaceOfSupply, getRecipientCopyLabel, getReverseChargeText, getTermsText } from '../prepare';
import { textStyle, withIndic, type TemplateProps } from './common';

interface Formal {
  seller?: string; buyer?: string; analysis?: 'hsn' | 'line' | 'rows' | null; words?: string; grand?: string; font?: string;
  bank?: string | null; qr?: boolean; sellerLines?: boolean; copy?: string; extra?: string; declaration?: string; colour?: string;
}
const FORMAL: Record<string, Formal> = {
  trova1: { buyer: 'Bill To (Receiver)', words: 'Total Amount in Words', grand: 'Total' },
  trova2: { copy: 'ORIGINAL FOR RECIPIENT', analysis: 'hsn', grand: 'Total Invoice Value' },
  trova5: { seller: 'Exporter / Seller', analysis: 'hsn', words: 'Amount Chargeable (in words)', bank: "Company's Bank Details", font: 'Georgia, serif' },
  trova6: { analysis: 'hsn', bank: null, colour: '#1e3a8a' },
  trova7: { analysis: 'rows', grand: 'Grand Total: ' },
  trova8: { seller: 'From', buyer: 'Bill To', words: 'Indian Rupees ', qr: false },
  trova12: { analysis: 'hsn', sellerLines: false, declaration: 'SUBJECT TO KARNATAKA JURISDICTION', font: 'Georgia, serif', extra: 'Tax Amount (in words): ' },
  trova13: { analysis: 'line', grand: 'TOTAL PAYABLE AMOUNT' },
  trova14: { colour: '#002D62', grand: 'Grand Total' },
};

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
  return (
    <div className="text-[12px]" style={{ fontFamily: withIndic(f.font ?? 'Arial'), color: '#000' }}>
      {(f.copy || getRecipientCopyLabel(s, seller)) && <div className="text-right text-[10px] font-bold">{getRecipientCopyLabel(s, seller) || f.copy}</div>}
      <h1 className="mb-1 text-center text-lg font-bold" style={textStyle(s, 'documentTitle', { color: colour })}>{p.title}</h1>
      <table className="w-full border-collapse">
        <tbody>
          <tr>
            <td className={td} style={{ width: '55%' }}>
              {f.seller && <div className="text-[10px] font-bold">{f.seller}</div>}
              {seller.logo && <img src={seller.logo} alt="Logo" style={{ height: 48 }} />}
              <div className="text-base font-bold" style={textStyle(s, 'companyName')}>{seller.name}</div>
              {f.sellerLines !== false && <SellerAddressLines seller={seller} settings={s} />}
            </td>
            <td className={td}>
              <div style={textStyle(s, 'invoiceNumber')}>Invoice No: <b>{doc.invoiceNo ?? doc.number ?? '—'}</b></div>
              <div style={textStyle(s, 'invoiceDate')}>{p.templateId === 'trova2' ? 'Date of Issue' : 'Dated'}: {doc.date ? new Date(doc.date).toLocaleDateString('en-IN') : '—'}</div>
              <div>Mode/Terms of Payment: {doc.paymentMethod || doc.paymentStatus || '—'}</div>
              {gstOn && <div>Place of Supply: {getPlaceOfSupply(doc, buyer, seller) || '—'}</div>}
              {gstOn && getReverseChargeText(doc) && <div>Reverse Charge: {getReverseChargeText(doc)}</div>}
              {[1, 2].map((n) => s[`customFieldTitle${n}`] && doc[`customField${n}`] ? <div key={n}>{s[`customFieldTitle${n}`]}: {doc[`customField${n}`]}</div> : null)}
            </td>
          </tr>
          <tr>
            <td className={td} colSpan={2}>
              <div className="text-[10px] font-bold">{f.buyer ?? 'Buyer (Bill to)'}</div>
              <BuyerLines buyer={buyer} settings={s} seller={seller} doc={doc} />
            </td>
          </tr>
        </tbody>
      </table>
      <table className="mt-1 w-full border-collapse" style={{ tableLayout: 'fixed' }}>
        <thead style={{ display: 'table-header-group' }}>
          <tr style={{ color: colour }}>
            <th className={td} style={{ width: '5%' }}>#</th>
            <th className={`${td} text-left`} style={textStyle(s, 'tableHeaders')}>Description of Goods / Services</th>
            {gstOn && hsnOn && <th className={td} style={{ width: '11%' }}>HSN/SAC</th>}
            <th className={td} style={{ width: '8%' }}>Qty</th>
            <th className={td} style={{ width: '8%' }}>Per</th>
            <th className={td} style={{ width: '12%' }} data-price="1">Rate</th>
            {gstOn && <th className={td} style={{ width: '8%' }}>GST %</th>}
            <th className={td} style={{ width: '14%' }} data-price="1">{gstOn ? 'Taxable Value' : 'Amount'}</th>
          </tr>
        </thead>
        <tbody>
          {lines.map((l, i) => (
            <tr key={l.id ?? i} className="invoice-item-row" style={{ breakInside: 'avoid' }}>
              <td className={`${td} text-center`}>{i + 1}</td>
              <td className={td}><b>{l.description ?? l.name}</b><LineDetails line={l} settings={s} /></td>
              {gstOn && hsnOn && <td className={`${td} text-center`}>{l.hsn || l.hsnCode || '—'}</td>}
              <td className={`${td} text-right`}>{l.qty ?? l.quantity}</td>
              <td className={`${td} text-center`}>{l.unit || l.selectedUnit || '—'}</td>
              <td className={`${td} text-right`} data-price="1">{money(l.rate)}</td>
              {gstOn && <td className={`${td} text-right`}>{Number(l.gstRate) ? `${formatRateNumber(l.gstRate)}%` : '—'}</td>}
              <td className={`${td} text-right`} data-price="1">{isSettledLine(l) ? formatLineTotal(l, money) : money(taxable(l).taxable)}</td>
            </tr>
          ))}
        </tbody>
      </table>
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
          <thead><tr><th className={td}>HSN/SAC</th><th className={td}>Taxable Value</th>
            {inter ? <th className={td}>Integrated Tax</th> : <><th className={td}>Central Tax</th><th className={td}>State Tax</th></>}<th className={td}>Total Tax Amount</th></tr></thead>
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
