// The classic roll layouts ("standard", "classic", "modern", "bold", "eco"), written straight from
// the invoice. "bold" prints the total double height; "eco" saves paper with dotted rules.
import { getLoyaltySettings, loyaltyPointsForAmount } from '../../sales/totals';
import { EscPosBuilder, type EscPosOptions } from '../escpos/builder';
import { qrModuleForPaper } from '../paperWidth';
import { formatDateIN, formatTime12 } from './dates';
import { handoverOf } from './handover';
import {
  applyBuyerVisibility,
  applySellerVisibility,
  computeTdsAndCash,
  field,
  getBillCreatorLabel,
  getTermsText,
  invoiceNumber,
  isGstEnabled,
  isSettledLine,
  lineMark,
  lineQty,
  lineRate,
  lineValue,
  num,
  on,
  round2,
  settledText,
  str,
  type InvoicePrintData,
  type Rec,
} from './printData';
import { gstRows, priceNote, resolveSupplyMode } from './taxRows';
import { buildUpiUri } from './upi';
import { wrapText } from './textLayout';

/** The symbol and the amount with two decimals; "₹" prints as "Rs." since no roll code page has it. */
export function formatReceiptMoney(amount: unknown, symbol = 'Rs.'): string {
  const sym = symbol === '₹' ? 'Rs.' : symbol;
  return `${sym}${round2(num(amount)).toFixed(2)}`;
}

const plain = (v: number) => String(Math.round(v * 1000) / 1000);

export function encodeClassicReceipt(data: InvoicePrintData, paperWidth: unknown = '80mm', currency = '₹', settingsIn: Rec = {}, options: EscPosOptions = {}): Uint8Array {
  const s: Rec = { ...settingsIn, ...(data.templateSettings ?? {}) };
  const layout = str(s.thermalLayout) || 'standard';
  const eco = layout === 'eco';
  const b = new EscPosBuilder(paperWidth, options);
  const W = b.cols;
  const money = (v: unknown) => formatReceiptMoney(v, currency);
  const row = (l: string, r: string) => b.columns(l, r);
  const rule = () => b.separator();
  const strongRule = () => (eco ? b.separator('.') : b.doubleSeparator());
  const seller = applySellerVisibility(data.seller, s);
  const gstOn = isGstEnabled(data.seller);
  const totals = (data.totals ?? {}) as Rec;
  const grand = round2(num(totals.grandTotal ?? totals.total));
  const { tdsReceived, cashToCollect } = computeTdsAndCash(data, grand);
  const category = str(field(data, 'category'));

  b.init();
  if (s.logo !== false && data.logoEscPos) b.align('center').image(data.logoEscPos).feed(1);

  // header
  if (s.logo !== false || on(s, 'showSellerStreet') || on(s, 'showSellerState')) {
    b.align('center');
    if (s.logo !== false) {
      const name = (str(data.seller?.name) || 'Business Name').toUpperCase();
      b.size(name.length <= Math.floor(W / 2) ? 'double-width' : name.length <= W ? 'double-height' : 'normal').bold(true).line(name).bold(false).size('normal');
    }
    if (on(s, 'showSellerStreet') || on(s, 'showSellerState')) {
      const street = str(seller.street) || str(seller.address);
      if (on(s, 'showSellerStreet') && street) b.line(street);
      const sp = [on(s, 'showSellerState') ? str(seller.state) : '', on(s, 'showSellerPincode') ? str(seller.pincode) : ''].filter(Boolean).join(' - ');
      if (sp) b.line(sp);
      if (on(s, 'showSellerEmail') && str(seller.email)) b.line(str(seller.email));
      const contact = [on(s, 'showSellerPhone') && (str(seller.phone) || str(seller.contact)) ? `Ph: ${str(seller.phone) || str(seller.contact)}` : '', gstOn && str(seller.gstin) ? `GSTIN: ${str(seller.gstin)}` : ''].filter(Boolean).join(' | ');
      if (contact) b.line(contact);
    }
    b.doubleSeparator();
  }

  // title
  const title = str(field(data, 'billingMode')) === 'quote' ? 'QUOTATION' : category === 'service' ? 'SERVICE BILL' : gstOn ? 'TAX INVOICE' : 'INVOICE';
  b.align('center').bold(true).line(title).bold(false);

  const date = field(data, 'date') ?? field(data, 'createdAt', 'created_at');
  const time = on(s, 'showBillTime') ? formatTime12(date, field(data, 'createdAt', 'created_at')) : '';
  const creator = on(s, 'showBillMadeBy') ? getBillCreatorLabel(data) : '';
  if (time || creator) {
    if (time) b.line(`Time: ${time}`);
    if (creator) b.line(`Bill by: ${creator}`);
    rule();
  }
  b.align('left');

  if (on(s, 'showInvDetails')) {
    row('Invoice:', invoiceNumber(data));
    const d = formatDateIN(date);
    if (d) row('Date:', d);
    for (const n of [1, 2]) {
      const t = str(s[`customFieldTitle${n}`]);
      const v = str(field(data, `customField${n}`));
      if (t && v) row(`${t}:`, v);
    }
  }

  const buyer = applyBuyerVisibility(data.buyer, s, data.seller);
  if ((on(s, 'showBuyerName') || on(s, 'showBuyerAddress')) && data.buyer && str(data.buyer.name) !== 'Walk-in Customer' && str(data.buyer.name)) {
    rule();
    if (str(buyer.name)) b.bold(true).line(`To: ${str(buyer.name)}`).bold(false);
    if (str(buyer.address)) b.line(str(buyer.address));
    if (str(buyer.phone)) b.line(`Ph: ${str(buyer.phone)}`);
    if (str(buyer.email)) b.line(str(buyer.email));
    if (str(buyer.gstin)) b.line(`GSTIN: ${str(buyer.gstin)}`);
  }

  rule();
  b.bold(true).fourColumns('Item', 'Qty', 'Rt', 'Amt').bold(false);
  rule();
  for (const l of data.items ?? []) {
    const qty = lineQty(l);
    const amount = isSettledLine(l) ? settledText(l) : plain(lineValue(l));
    b.fourColumns(str(l.description) || str(l.name) || 'Item', plain(qty), plain(lineRate(l)), amount);
    const subs: string[] = [];
    const mark = lineMark(l);
    if (mark && !isSettledLine(l)) subs.push(mark);
    for (const c of (Array.isArray(l.dropoffChecklist) ? l.dropoffChecklist : []) as Rec[]) if (str(c.label)) subs.push(`${str(c.label)} ${/^yes$/i.test(str(c.answer)) ? 'OK' : 'X'}`);
    const hsn = str(l.hsn ?? l.hsnCode ?? l.sac);
    if (on(s, 'showHSN') && hsn) subs.push(`HSN: ${hsn}`);
    for (const [label, key] of [['IMEI', 'imei'], ['S/N', 'serialNumber'], ['Batch', 'batchNumber']] as const) if (str(l[key])) subs.push(`${label}: ${str(l[key])}`);
    if (s.showItemBuySellPrice === true) {
      const parts = [l.buyPrice != null && str(l.buyPrice) ? `Buy: ${money(l.buyPrice)}` : '', lineRate(l) ? `Sell: ${money(lineRate(l))}` : ''].filter(Boolean);
      if (parts.length) subs.push(parts.join(' · '));
    }
    for (const t of subs) b.line(`  ${t}`);
  }

  rule();
  row('Subtotal:', money(totals.subTotal ?? totals.taxableAmount));
  const discount = num(totals.discount);
  const code = str((data.appliedVoucher as Rec | null)?.code) || str(data.voucherCode) || str(totals.voucherCode) || str(data.invoiceDetails?.voucherCode);
  if (discount > 0) row(code ? `Discount (${code}):` : 'Discount:', money(-discount));
  const tax = num(totals.tax ?? totals.totalTax);
  if (on(s, 'showTaxBreakdown') && tax > 0) {
    if (gstOn) {
      for (const r of gstRows(data.items ?? [], tax, num(totals.taxableAmount), resolveSupplyMode(data))) row(`${r.label}:`, money(r.amount));
      const note = priceNote(data.items ?? []);
      if (note) b.line(`(${note})`);
    } else row('Tax:', money(tax));
  }
  const shipping = num(totals.shipping ?? totals.shippingCharges);
  if (shipping > 0) row('Shipping:', money(shipping));
  const extra = num(totals.additional ?? totals.additionalCharges);
  if (extra > 0) row("Add'l/Extra:", money(extra));
  const points = num(data.pointsRedeemed ?? totals.pointsRedeemed);
  if (points > 0) row('Points Redeemed:', money(-points));

  strongRule();
  b.bold(true);
  if (layout === 'bold') b.size('double-height');
  row('TOTAL:', money(grand));
  b.size('normal').bold(false);
  if (tdsReceived > 0) {
    row('TDS received:', money(tdsReceived));
    row('Cash to collect:', money(cashToCollect));
  }

  const method = str(field(data, 'paymentMethod')).toLowerCase();
  if (method) {
    row('Pay Method:', method.toUpperCase());
    if (method === 'credit') {
      const payments = field(data, 'payments');
      let paid = Array.isArray(payments) ? payments.reduce((a: number, p: Rec) => a + num(p.amount), 0) : 0;
      if (!(paid > 0)) paid = num(field(data, 'receivedAmount'));
      let balance = Math.max(0, grand - paid - tdsReceived);
      const due = field(data, 'balanceDue');
      if (!(paid > 0) && due !== undefined) balance = Math.min(cashToCollect, Math.max(0, num(due)));
      const status = str(field(data, 'paymentStatus')).toLowerCase();
      const settled = balance <= 0.5 || status === 'paid';
      row('Status:', settled ? 'PAID (SETTLED)' : paid + tdsReceived > 0 || status === 'partial' ? 'PARTIALLY PAID' : 'UNPAID (CREDIT)');
      if (paid > 0) row('Received:', money(paid));
      if (!settled && balance > 0.5) row('Credit:', money(balance));
    } else if (method === 'split') {
      const split = (field(data, 'paymentSplit') ?? {}) as Rec;
      const pc = (k: string) => num(split[k]);
      for (const [k, label] of [['cash', 'Cash'], ['upi', 'UPI'], ['card', 'Card'], ['credit', 'Credit']] as const)
        if (pc(k) > 0) row(`${label} (${pc(k)}%):`, money((cashToCollect * pc(k)) / 100));
      const paid = (cashToCollect * (pc('cash') + pc('upi') + pc('card'))) / 100;
      row('Total Paid:', money(paid));
      if (cashToCollect - paid > 0.01) row('Credit:', money(cashToCollect - paid));
    }
  }

  const loyalty = getLoyaltySettings(data.seller as Parameters<typeof getLoyaltySettings>[0]);
  if (loyalty.enabled) {
    const earned = data.pointsEarned != null ? num(data.pointsEarned) : str(data.buyer?.phone) ? loyaltyPointsForAmount(grand, loyalty) : 0;
    const used = data.pointsRedeemedCount != null ? num(data.pointsRedeemedCount) : loyalty.rupeesPerPoint > 0 ? Math.ceil(points / loyalty.rupeesPerPoint) : 0;
    if (earned > 0) row('Points Earned:', `${earned} pts`);
    if (used > 0) row('Points Used:', `${used} pts`);
  }

  strongRule();
  b.feed(1).align('center');
  if (on(s, 'showFooter')) {
    if (on(s, 'showTerms')) {
      const terms = getTermsText(data.seller ?? {}, category).split(/\r?\n/).map((t) => t.trim()).filter(Boolean);
      const days = str(((data.seller?.exchangePolicy ?? {}) as Rec).salesValidity);
      if (terms.length) {
        if (days && category !== 'service') b.bold(true).line(`Exchange valid within ${days} days.`).bold(false);
        b.bold(true).line('TERMS:').bold(false);
        for (const t of terms.slice(0, 5)) for (const part of wrapText(t, W)) b.line(part);
        b.feed(1);
      }
    }
    if (s.showBankDetails === true && (str(seller.bankName) || str(seller.accountNo ?? seller.accountNumber))) {
      b.align('left').bold(true).line('BANK DETAILS:').bold(false);
      if (str(seller.bankName)) b.line(str(seller.bankName));
      b.line(`A/c: ${str(seller.accountNo ?? seller.accountNumber)}`);
      b.line(`IFSC: ${str(seller.ifsc)}`);
      b.feed(1).align('center');
    }
    b.bold(true).line('Thank You!').bold(false).line('Visit Again');
  }
  if (str(seller.whatsappNumber)) b.feed(1).line(`WhatsApp: ${str(seller.whatsappNumber)}`);

  const printQr = on(s, 'showQR') && !!str(seller.upiId);
  console.debug('[receiptEncoder]', printQr ? 'UPI QR printed' : 'UPI QR skipped');
  if (printQr) {
    const uri = buildUpiUri({ pa: str(seller.upiId), pn: str(seller.upiName) || str(data.seller?.name) || 'Merchant', am: round2(cashToCollect).toFixed(2), cu: 'INR' });
    b.feed(2).align('center').bold(true).line('SCAN TO PAY').bold(false).feed(1).qrCode(uri, qrModuleForPaper(b.paper)).feed(1);
  }
  if (!eco) b.feed(1);

  const ho = handoverOf(data);
  if (ho) {
    b.separator();
    if (ho.checklist.length) {
      b.bold(true).line('Items received from customer').bold(false);
      for (const c of ho.checklist) b.line(`${c.text}: ${c.answer === 'yes' ? 'Yes' : 'No'}`);
    }
    if (ho.condition) for (const part of wrapText(`${ho.conditionLabel}: ${ho.condition}`, W)) b.line(part);
    if (ho.acknowledgment) for (const part of wrapText(ho.acknowledgment, W)) b.line(part);
    if (ho.signature && data.customerSignatureEscPos) b.feed(1).image(data.customerSignatureEscPos);
    if (ho.skipped) b.bold(true).line('Customer signature skipped.').bold(false);
    b.align('center');
  }

  if (on(s, 'showSignature')) {
    b.feed(2);
    const sig = data.signatureEscPos;
    if (sig) {
      b.align(sig.justify === 'flex-start' ? 'left' : sig.justify === 'flex-end' ? 'right' : 'center').image(sig).feed(1).align('center').line('Authorized Signatory');
    } else b.align('center').line('_'.repeat(17)).line('Authorized Signatory');
    b.feed(1);
  }
  return b.cut().build();
}
