// Receipts for printers reached through a language engine, as printer-neutral lines: the roll
// layouts from the receipt model, every other layout as one plain invoice.
import { formatDateIN } from '../receipt/dates';
import { computeTdsAndCash, field, invoiceNumber, isGstEnabled, num, str, type InvoicePrintData, type Rec } from '../receipt/printData';
import { buildReceiptModel, isRollLayout } from '../receipt/receiptModel';
import { gstRows, priceNote, resolveSupplyMode } from '../receipt/taxRows';
import { wrapText } from '../receipt/textLayout';
import { buildUpiUri } from '../receipt/upi';
import { columnsForWidth } from './escpos';
import type { ReceiptLine } from './receiptLines';

const m2 = (v: number) => (Math.round((v + Math.sign(v) * Number.EPSILON) * 100) / 100).toFixed(2);
const rs = (v: number) => `Rs${m2(v)}`;

export interface ReceiptLinesOptions {
  paperMm?: number;
  currency?: string;
  settings?: Rec;
  rollBuilder?: boolean;
  logoRaster?: { widthBytes: number; height: number; data: Uint8Array } | null;
  showQr?: boolean;
  showBarcode?: boolean;
  footer?: string;
}

export function receiptToLines(data: InvoicePrintData, settings: Rec = {}, paperMm = 58): ReceiptLine[] {
  const W = columnsForWidth(paperMm);
  const model = buildReceiptModel(data, settings, paperMm >= 100 ? '110mm' : paperMm >= 72 ? '80mm' : '58mm');
  const out: ReceiptLine[] = [];
  const h = model.header;
  if (h.name) {
    const name = h.name.toUpperCase();
    out.push({ type: 'text', text: name, align: 'center', bold: true, size: name.length <= W / 2 ? 2 : 1 });
  }
  for (const t of [h.tagline, ...h.address, h.phone && `Ph: ${h.phone}`, h.email, h.gstin && `GSTIN: ${h.gstin}`].filter(Boolean) as string[])
    out.push({ type: 'text', text: wrapText(t, W).join('\n'), align: 'center' });
  out.push({ type: 'line' }, { type: 'text', text: model.title, align: 'center', bold: true });
  for (const r of [...model.meta, ...model.buyer]) out.push({ type: 'row', left: `${r.label}:`, right: r.value });
  out.push({ type: 'line' }, { type: 'row', left: 'Item', right: model.zeroValue ? 'Qty' : 'Qty x Rate = Amt', bold: true }, { type: 'line' });
  for (const it of model.items) {
    out.push({ type: 'text', text: wrapText((model.preset === 3 ? `${it.no}. ` : '') + it.name, W).join('\n'), bold: true });
    if (it.mark) out.push({ type: 'text', text: it.mark });
    for (const s of it.sub) out.push({ type: 'text', text: `  ${s}` });
    if (model.preset === 3) {
      if (it.gstRate > 0) out.push({ type: 'text', text: `  GST ${it.gstRate}%` });
      if (it.hsn) out.push({ type: 'text', text: `  HSN ${it.hsn}` });
    }
    const qty = `${it.qty}${it.unit ? ` ${it.unit}` : ''}`;
    if (model.zeroValue) out.push({ type: 'row', left: '', right: qty });
    else out.push({ type: 'row', left: `  ${qty} x ${m2(it.rate)}`, right: it.settled ? '' : m2(it.amount) });
  }
  out.push({ type: 'line' });
  for (const r of model.taxSummary?.rows ?? [])
    out.push({ type: 'row', left: `GST ${r.rate}% on ${m2(r.taxable)}`, right: model.taxSummary!.inter ? `IGST ${m2(r.tax)}` : `C ${m2(r.cgst)} S ${m2(r.sgst)}` });
  if (!model.zeroValue) {
    if (model.itemCount) out.push({ type: 'row', left: 'Items', right: String(model.itemCount) });
    for (const r of model.money) out.push({ type: 'row', left: `${r.label}:`, right: m2(r.value) });
    if (model.priceNote) out.push({ type: 'text', text: `(${model.priceNote})`, align: 'right' });
    out.push({ type: 'dline' }, { type: 'row', left: model.credit ? 'CREDIT TOTAL:' : 'GRAND TOTAL:', right: rs(model.grand), bold: true }, { type: 'dline' });
  }
  for (const r of model.payment) out.push({ type: 'row', left: `${r.label}:`, right: r.value });
  if (model.amountInWords) out.push({ type: 'text', text: wrapText(`Amount in Words: ${model.amountInWords}`, W).join('\n') });
  if (model.bank) {
    out.push({ type: 'text', text: 'BANK DETAILS', bold: true });
    for (const t of [model.bank.bankName, model.bank.accountNo && `A/c: ${model.bank.accountNo}`, model.bank.ifsc && `IFSC: ${model.bank.ifsc}`]) if (t) out.push({ type: 'text', text: t });
  }
  if (model.qr.on && model.qr.upiUri) out.push({ type: 'text', text: 'Scan & Pay', align: 'center' }, { type: 'qr', value: model.qr.upiUri, size: 5 });
  for (const r of model.social) out.push({ type: 'row', left: r.label, right: r.value });
  if (model.terms.length || model.exchangeDays) {
    out.push({ type: 'line' }, { type: 'text', text: 'Terms & Conditions:', bold: true });
    if (model.exchangeDays) out.push({ type: 'text', text: `Exchange valid within ${model.exchangeDays} days.` });
    for (const t of model.terms.slice(0, 6)) out.push({ type: 'text', text: wrapText(t, W).join('\n') });
  }
  if (model.thankYou) out.push({ type: 'text', text: model.thankYou, align: 'center', bold: true });
  if (model.signatureLines) out.push({ type: 'feed', lines: 2 }, { type: 'row', left: 'Customer Sign', right: 'Authorised Sign' });
  return out;
}

export function buildReceiptLines(data: InvoicePrintData, options: ReceiptLinesOptions = {}): ReceiptLine[] {
  const paperMm = options.paperMm ?? 58;
  const settings = { ...(options.settings ?? {}), ...(data.templateSettings ?? {}) };
  if (options.rollBuilder && isRollLayout(settings.thermalLayout)) return receiptToLines(data, settings, paperMm);
  const W = columnsForWidth(paperMm);
  const seller = (data.seller ?? {}) as Rec;
  const gstOn = isGstEnabled(seller);
  const totals = (data.totals ?? {}) as Rec;
  const grand = num(totals.grandTotal ?? totals.total);
  const out: ReceiptLine[] = [];
  if (options.logoRaster) out.push({ type: 'image', raster: options.logoRaster });
  out.push({ type: 'text', text: (str(seller.name) || 'Business Name').toUpperCase(), align: 'center', bold: true, size: 2 });
  const street = str(seller.street) || str(seller.address);
  if (street) out.push({ type: 'text', text: street, align: 'center' });
  const place = [seller.city, seller.state, seller.pincode].map(str).filter(Boolean).join(' ');
  if (place) out.push({ type: 'text', text: place, align: 'center' });
  if (str(seller.phone)) out.push({ type: 'text', text: `Ph: ${str(seller.phone)}`, align: 'center' });
  if (gstOn && str(seller.gstin)) out.push({ type: 'text', text: `GSTIN: ${str(seller.gstin)}`, align: 'center' });
  out.push({ type: 'line' }, { type: 'text', text: gstOn ? 'TAX INVOICE' : 'INVOICE', align: 'center', bold: true });
  const no = invoiceNumber(data);
  if (no) out.push({ type: 'row', left: 'Invoice:', right: no });
  const date = formatDateIN(field(data, 'date') ?? field(data, 'createdAt'));
  if (date) out.push({ type: 'row', left: 'Date:', right: date });
  const buyer = (data.buyer ?? {}) as Rec;
  if (str(buyer.name) && str(buyer.name) !== 'Walk-in Customer') {
    out.push({ type: 'line' }, { type: 'text', text: `To: ${str(buyer.name)}`, bold: true });
    if (str(buyer.phone)) out.push({ type: 'text', text: `Ph: ${str(buyer.phone)}` });
    if (str(buyer.address)) out.push({ type: 'text', text: str(buyer.address) });
    if (gstOn && str(buyer.gstin)) out.push({ type: 'text', text: `GSTIN: ${str(buyer.gstin)}` });
  }
  out.push({ type: 'line' }, { type: 'row', left: W >= 40 ? 'Item  Qty x Rate' : 'Item', right: 'Amount', bold: true }, { type: 'line' });
  for (const l of data.items ?? []) {
    const qty = num(l.qty ?? l.quantity ?? 1);
    const rate = num(l.rate ?? l.price ?? l.sellPrice);
    out.push({ type: 'text', text: str(l.name) || str(l.description) || 'Item' });
    out.push({ type: 'row', left: `  ${qty} x ${m2(rate)}`, right: rs(num(l.amount ?? qty * rate)) });
    if (num(l.discount) > 0) out.push({ type: 'row', left: '  Discount', right: rs(-num(l.discount)) });
    if (gstOn && num(l.gstRate) > 0) {
      out.push({ type: 'text', text: `  GST ${num(l.gstRate)}%` });
      if (str(l.hsn ?? l.hsnCode)) out.push({ type: 'text', text: `  HSN ${str(l.hsn ?? l.hsnCode)}` });
    }
  }
  out.push({ type: 'line' });
  const sub = num(totals.subTotal ?? totals.taxableAmount);
  if (sub) out.push({ type: 'row', left: 'Subtotal:', right: rs(sub) });
  if (num(totals.discount) > 0) out.push({ type: 'row', left: 'Discount:', right: rs(-num(totals.discount)) });
  const tax = num(totals.tax ?? totals.totalTax);
  if (tax > 0) {
    if (gstOn) {
      for (const r of gstRows(data.items ?? [], tax, num(totals.taxableAmount), resolveSupplyMode(data))) out.push({ type: 'row', left: `${r.label}:`, right: rs(r.amount) });
      const note = priceNote(data.items ?? []);
      if (note) out.push({ type: 'text', text: `(${note})` });
    } else out.push({ type: 'row', left: 'Tax:', right: rs(tax) });
  }
  out.push({ type: 'dline' }, { type: 'row', left: 'TOTAL:', right: rs(grand), bold: true }, { type: 'dline' });
  const { tdsReceived, cashToCollect } = computeTdsAndCash(data, grand);
  if (tdsReceived > 0) out.push({ type: 'row', left: 'TDS received:', right: rs(tdsReceived) }, { type: 'row', left: 'Cash to collect:', right: rs(cashToCollect), bold: true });
  if (options.showQr !== false && str(seller.upiId)) {
    const uri = buildUpiUri({ pa: str(seller.upiId), pn: str(seller.name) || 'Store', cu: 'INR', am: cashToCollect > 0 ? m2(cashToCollect) : undefined, tn: no ? `Inv ${no}` : undefined });
    out.push({ type: 'text', text: 'Scan to pay (UPI)', align: 'center' }, { type: 'qr', value: uri, size: 5 });
  }
  if (options.showBarcode && no) out.push({ type: 'barcode', value: no });
  out.push({ type: 'text', text: options.footer || str(seller.footerNote) || 'Thank you! Visit again.', align: 'center' });
  return out;
}

export function buildTestReceiptLines(paperMm = 58, name = 'Kestrova Test'): ReceiptLine[] {
  return [
    { type: 'text', text: name, align: 'center', bold: true, size: 2 },
    { type: 'text', text: `Paper ${paperMm} mm  (${columnsForWidth(paperMm)} columns)`, align: 'center' },
    { type: 'line' },
    { type: 'row', left: 'Item', right: 'Amount', bold: true },
    { type: 'row', left: '  2 x 50.00', right: '100.00' },
    { type: 'row', left: '  1 x 25.50', right: '25.50' },
    { type: 'dline' },
    { type: 'row', left: 'TOTAL:', right: 'Rs125.50', bold: true },
    { type: 'dline' },
    { type: 'text', text: 'Test receipt printed OK' },
  ];
}
