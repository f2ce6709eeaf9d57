// The roll layouts ("roll1", "roll2", "roll3") written from the receipt model as ESC/POS text.
import { EscPosBuilder, type EscPosOptions } from '../escpos/builder';
import { qrModuleForPaper } from '../paperWidth';
import { encodeClassicReceipt } from './classicReceipt';
import { formatDateTimeIN } from './dates';
import { buildReceiptModel, isRollLayout, type ReceiptModel } from './receiptModel';
import { str, type InvoicePrintData, type Rec } from './printData';
import { labelledRow, titleRule, twoColumnRow, wrapText } from './textLayout';

const m2 = (v: number) => (Math.round((v + Math.sign(v) * Number.EPSILON) * 100) / 100).toFixed(2);

function qtyUnit(qty: number, unit: string): string {
  const q = Number.isInteger(qty) ? String(qty) : String(Math.round(qty * 1000) / 1000);
  return unit ? `${q} ${unit}` : q;
}

export function encodePresetReceipt(b: EscPosBuilder, data: InvoicePrintData, settings: Rec = {}, paperWidth: unknown = b.paper): EscPosBuilder {
  const model = buildReceiptModel(data, settings, paperWidth);
  return writeRollModel(b, model, data);
}

export function writeRollModel(b: EscPosBuilder, model: ReceiptModel, data: InvoicePrintData = {}): EscPosBuilder {
  const W = b.cols;
  const rule = (c: string) => b.line(c.repeat(W));
  const layout = model.preset;
  const h = model.header;

  // 1-2: header
  b.align('center');
  if (h.logo && data.logoEscPos) b.image(data.logoEscPos).feed(1);
  if (h.name) {
    const name = h.name.toUpperCase();
    const wide = name.length <= Math.floor(W / 2);
    const tall = name.length <= W;
    b.printMode(0x08 | (tall ? 0x10 : 0) | (wide ? 0x20 : 0));
    for (const part of wrapText(name, wide ? Math.floor(W / 2) : W)) b.line(part);
    b.printMode(0);
  }
  const headLines = [h.tagline, ...h.address, h.phone && `Ph: ${h.phone}`, h.email, h.gstin && `GSTIN: ${h.gstin}`].filter(Boolean) as string[];
  for (const t of headLines) for (const part of wrapText(t, W)) b.line(part);
  b.align('left');
  rule('-');

  // 3: title
  if (layout === 3) b.align('center').bold(true).line(model.title).bold(false).align('left');
  else titleRule(b, model.title);

  // 4: invoice and customer rows
  const labels = [...model.meta, ...model.buyer].map((r) => r.label.length);
  const lw = Math.min(13, Math.max(6, ...labels));
  rule(layout === 2 ? '=' : '-');
  for (const r of model.meta) labelledRow(b, r.label, r.value, lw);
  if (model.buyer.length) {
    rule('-');
    for (const r of model.buyer) labelledRow(b, r.label, r.value, lw);
  }
  rule(layout === 2 ? '=' : '-');

  // 5: column head
  // a no-charge bill on wide paper has no figures to head
  if (model.narrow) twoColumnRow(b.bold(true), 'Item', 'Qty x Rate = Amt').bold(false);
  else if (!model.zeroValue) {
    const tail = ' ' + 'Qty'.padStart(5) + ' ' + 'Rate'.padStart(8) + ' ' + 'Amount'.padStart(9);
    b.bold(true).line('Item'.padEnd(W - tail.length) + tail).bold(false);
  }
  rule('-');

  // 6: items
  for (const it of model.items) {
    const name = (layout === 3 ? `${it.no}. ` : '') + it.name;
    const amount = it.settled ? '' : m2(it.amount);
    if (model.narrow) {
      b.bold(true);
      for (const part of wrapText(name, W)) b.line(part);
      b.bold(false);
      if (model.zeroValue) b.line(`Qty: ${qtyUnit(it.qty, it.unit)}`);
      else twoColumnRow(b, `${qtyUnit(it.qty, it.unit)} x ${m2(it.rate)}`, amount);
    } else {
      const tail = ' ' + qtyUnit(it.qty, it.unit).padStart(5) + (model.zeroValue ? '' : ' ' + m2(it.rate).padStart(8) + ' ' + amount.padStart(9));
      if (tail.length > W - 8) {
        for (const part of wrapText(name, W)) b.line(part);
        twoColumnRow(b, `${qtyUnit(it.qty, it.unit)} x ${m2(it.rate)}`, amount);
      } else {
        const parts = wrapText(name, W - tail.length);
        b.line((parts[0] ?? '').padEnd(W - tail.length) + tail);
        for (const p of parts.slice(1)) b.line(p);
      }
    }
    if (it.mark) b.bold(true).line(`  ${it.mark}`).bold(false);
    const subs = [...it.sub];
    if (layout === 3 && !model.narrow) {
      const extra = [!subs.some((t) => t.startsWith('HSN')) && it.hsn ? `HSN ${it.hsn}` : '', model.gstOn && it.gstRate > 0 ? `GST ${it.gstRate}%` : ''].filter(Boolean).join(' | ');
      if (extra) subs.push(extra);
    }
    for (const t of subs) for (const part of wrapText(t, W - 2)) b.line(`  ${part}`);
    if (layout !== 1) rule('.');
  }
  if (layout === 1) rule('-');

  // 7: tax summary
  if (layout === 3 && model.taxSummary) {
    b.align('center').bold(true).line('TAX SUMMARY (GST)').bold(false).align('left');
    const inter = model.taxSummary.inter;
    const cw = Math.floor(W / (inter ? 3 : 4));
    const row = (cells: string[]) => b.line(cells.map((c) => c.padStart(cw)).join(''));
    row(inter ? ['GST%', 'Taxable', 'IGST'] : ['GST%', 'Taxable', 'CGST', 'SGST']);
    for (const r of model.taxSummary.rows) row(inter ? [`${r.rate}%`, m2(r.taxable), m2(r.tax)] : [`${r.rate}%`, m2(r.taxable), m2(r.cgst), m2(r.sgst)]);
    rule('-');
  }

  // 8: totals
  if (!model.zeroValue) {
    if (model.itemCount > 0) twoColumnRow(b, 'Items', String(model.itemCount));
    for (const r of model.money) twoColumnRow(b, `${r.label}:`, m2(r.value));
    if (model.priceNote) b.align('right').line(`(${model.priceNote})`).align('left');
    rule('=');
    b.bold(true);
    twoColumnRow(b, model.credit ? 'CREDIT TOTAL:' : 'GRAND TOTAL:', `Rs.${m2(model.grand)}`);
    b.bold(false);
    rule('=');
  }

  // 9: payment, words, bank
  for (const r of model.payment) twoColumnRow(b, `${r.label}:`, r.value);
  if (model.amountInWords) {
    rule('-');
    for (const part of wrapText(`Amount in Words: ${model.amountInWords}`, W)) b.line(part);
  }
  if (model.bank) {
    rule('-');
    b.bold(true).line('BANK DETAILS').bold(false);
    if (model.bank.bankName) b.line(model.bank.bankName);
    if (model.bank.accountNo) b.line(`A/c: ${model.bank.accountNo}`);
    if (model.bank.ifsc) b.line(`IFSC: ${model.bank.ifsc}`);
  }

  // 10: payment QR
  if (model.qr.on && model.qr.upiUri) {
    b.feed(1).align('center').bold(true).line('SCAN & PAY').bold(false);
    b.qrCode(model.qr.upiUri, qrModuleForPaper(model.paper));
    b.feed(1).line(`UPI: ${model.qr.upiId}`).feed(1).align('left');
  }

  // 11: social, terms, thank-you
  if (model.social.length) {
    rule('-');
    for (const r of model.social) twoColumnRow(b, r.label, r.value);
  }
  if (model.terms.length || model.exchangeDays) {
    rule('-');
    b.bold(true).line('Terms & Conditions:');
    if (model.exchangeDays) b.line(`Exchange valid within ${model.exchangeDays} days.`);
    b.bold(false);
    for (const t of model.terms.slice(0, 6)) for (const part of wrapText(t, W)) b.line(part);
  }
  if (model.thankYou) {
    rule('-');
    b.align('center').bold(true);
    for (const part of wrapText(model.thankYou, W)) b.line(part);
    b.bold(false).align('left');
  }

  // 12: service hand-over
  const ho = model.handover;
  if (ho) {
    rule('-');
    if (ho.checklist.length) {
      b.bold(true).line('Items received from customer').bold(false);
      for (const c of ho.checklist) for (const part of wrapText(`${c.text}: ${/^yes$/i.test(c.answer) ? 'Yes' : 'No'}`, W)) b.line(part);
    }
    if (ho.condition) for (const part of wrapText(`${ho.conditionLabel}: ${ho.condition}`, W)) b.line(part);
    if (ho.acknowledgment) for (const part of wrapText(ho.acknowledgment, W)) b.line(part);
    if (ho.signature) {
      if (data.customerSignatureEscPos) b.feed(1).image(data.customerSignatureEscPos);
      b.line(`Signed ${formatDateTimeIN(ho.signedAt)}`.trim());
    }
    if (ho.skipped) b.bold(true).line('Customer signature skipped.').bold(false);
  }

  // 13: signature lines
  if (model.signatureLines) {
    b.feed(2);
    if (data.signatureEscPos) b.align('right').image(data.signatureEscPos).align('left');
    const H = Math.floor((W - 2) / 2);
    b.line('_'.repeat(H) + '  ' + '_'.repeat(H));
    b.line('Customer Sign'.slice(0, H).padEnd(H) + '  ' + 'Authorised Sign'.slice(0, H).padEnd(H));
  }
  return b.feed(1).cut();
}

/** The one entry for invoice receipts: roll layouts through the model, every other layout classic. */
export function encodeEscPosReceipt(data: InvoicePrintData, paperWidth: unknown = '80mm', currency = '₹', settings: Rec = {}, options: EscPosOptions = {}): Uint8Array {
  const s: Rec = { ...settings, ...(data.templateSettings ?? {}) };
  const layout = str(s.thermalLayout) || 'standard';
  if (isRollLayout(layout)) {
    const b = new EscPosBuilder(paperWidth, options).init();
    return encodePresetReceipt(b, data, s, paperWidth).build();
  }
  return encodeClassicReceipt(data, paperWidth, currency, s, options);
}
