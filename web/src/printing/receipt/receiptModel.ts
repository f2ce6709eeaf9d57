// One invoice as a printer-neutral roll receipt: every block, in order, with its texts and
// figures decided. The ESC/POS renderer, language printers and the screen all draw from it.
import { numberToWords } from '../../core/utils';
import { normalizePaperWidth, type PaperWidth } from '../paperWidth';
import { formatDmy, formatTime12 } from './dates';
import { handoverOf, type Handover } from './handover';
import {
  applyBuyerVisibility,
  applySellerVisibility,
  computeTdsAndCash,
  field,
  getBillCreatorLabel,
  getFooterThankYou,
  getTermsText,
  invoiceNumber,
  isGstEnabled,
  isSet,
  isSettledLine,
  lineMark,
  lineQty,
  lineRate,
  lineValue,
  num,
  on,
  originalInvoiceNumber,
  priceListOf,
  round2,
  str,
  type InvoicePrintData,
  type Rec,
  type ReceiptLineItem,
} from './printData';
import { gstRows, perRateSums, priceNote, resolveSupplyMode } from './taxRows';
import { buildUpiUri } from './upi';

export interface Row {
  key: string;
  label: string;
  value: string;
}
export interface MoneyRow {
  key: string;
  label: string;
  value: number;
}
export interface PaymentRow extends Row {
  money: boolean;
}
export interface ModelItem {
  no: number;
  name: string;
  sub: string[];
  mark: string;
  settled: boolean;
  hsn: string;
  qty: number;
  unit: string;
  rate: number;
  gstRate: number;
  amount: number;
}

export interface ReceiptModel {
  preset: 1 | 2 | 3;
  paper: PaperWidth;
  narrow: boolean;
  credit: boolean;
  zeroValue: boolean;
  gstOn: boolean;
  title: string;
  header: { logo: string; name: string; tagline: string; address: string[]; phone: string; email: string; gstin: string };
  meta: Row[];
  buyer: Row[];
  items: ModelItem[];
  cols: { hsn: boolean; gst: boolean };
  itemCount: number;
  taxSummary: { inter: boolean; rows: { rate: number; taxable: number; tax: number; cgst: number; sgst: number }[] } | null;
  money: MoneyRow[];
  grand: number;
  cashToCollect: number;
  priceNote: string;
  amountInWords: string;
  payment: PaymentRow[];
  bank: { bankName: string; accountNo: string; ifsc: string } | null;
  terms: string[];
  exchangeDays: string;
  thankYou: string;
  qr: { on: boolean; image: string; upiUri: string; upiId: string };
  social: Row[];
  signatureLines: boolean;
  signatureImage: string;
  handover: Handover | null;
}

export function rollTemplateNumber(settings: Rec): 1 | 2 | 3 {
  const m = str(settings.thermalLayout ?? settings.template).match(/^roll(\d+)$/i);
  const n = m ? Number(m[1]) : 1;
  return n === 2 || n === 3 ? n : 1;
}

export function isRollLayout(layout: unknown): boolean {
  return /^roll[123]$/i.test(str(layout));
}

const m2 = (v: number) => round2(v).toFixed(2);

export function amountInWords(total: number): string {
  const paise = Math.round(Math.abs(total) * 100);
  const rupees = Math.floor(paise / 100);
  const rest = paise % 100;
  const words = numberToWords(rupees);
  if (!rest) return words;
  const paiseWords = numberToWords(rest).replace(/ Rupees Only$/, '');
  return words.replace(/Rupees Only$/, `Rupees and ${paiseWords} Paise Only`);
}

function titleOf(data: InvoicePrintData, credit: boolean, gstOn: boolean): string {
  if (credit) return 'CREDIT NOTE - SALES RETURN';
  const docType = str(field(data, 'docType'));
  if (docType === 'service_estimate') return 'SERVICE ESTIMATE';
  if (docType === 'sales_estimate') return 'SALES ESTIMATE';
  if (str(field(data, 'billingMode')) === 'quote') return 'QUOTATION';
  if (str(field(data, 'category')) === 'service') return 'SERVICE BILL';
  const list = priceListOf(data);
  if (field(data, 'isWholesale') === true || list === 'wholesale') return 'WHOLESALE INVOICE';
  if (list === 'bulk_retail') return gstOn ? 'BULK RETAIL TAX INVOICE' : 'BULK RETAIL INVOICE';
  if (list === 'bulk_wholesale') return gstOn ? 'BULK WHOLESALE TAX INVOICE' : 'BULK WHOLESALE INVOICE';
  return gstOn ? 'TAX INVOICE' : 'INVOICE';
}

function subTexts(l: ReceiptLineItem): string[] {
  const out: string[] = [];
  for (const [label, key] of [['Size', 'size'], ['Colour', 'colour'], ['Shade', 'shadeCode'], ['Batch', 'batchNumber'], ['Exp', 'expiryDate'], ['IMEI', 'imei'], ['S/N', 'serialNumber']] as const)
    if (str(l[key])) out.push(`${label}: ${str(l[key])}`);
  for (const c of (Array.isArray(l.dropoffChecklist) ? l.dropoffChecklist : []) as Rec[])
    if (str(c.label)) out.push(`${str(c.label)} ${/^yes$/i.test(str(c.answer)) ? 'OK' : 'X'}`);
  return out;
}

export function buildReceiptModel(data: InvoicePrintData, settingsIn: Rec = {}, paperWidth: unknown = '80mm'): ReceiptModel {
  const s: Rec = { ...settingsIn, ...(data.templateSettings ?? {}) };
  const paper = normalizePaperWidth(paperWidth);
  const narrow = paper === '58mm';
  const rawItems = data.items ?? [];
  const credit = str(field(data, 'type')) === 'credit_note' || (rawItems.length > 0 && rawItems.every((l) => lineQty(l) < 0));
  const abs = (v: number) => (credit ? Math.abs(v) : v);
  const totals = (data.totals ?? {}) as Rec;
  const T = (k: string) => abs(num(totals[k]));
  const seller = applySellerVisibility(data.seller, s);
  const buyerRec = applyBuyerVisibility(data.buyer, s, data.seller);
  const gstOn = isGstEnabled(data.seller);
  const grand = round2(T('grandTotal') || T('total'));
  const zeroValue = grand === 0;
  const tax = isSet(totals.tax) ? T('tax') : T('totalTax');
  const breakdown = gstOn && s.showTaxBreakdown !== false && s.showGSTBreakdown !== false;
  const mode = resolveSupplyMode(data);
  const { tdsReceived, cashToCollect } = computeTdsAndCash(data, grand);
  const category = str(field(data, 'category'));

  const address: string[] = [];
  if (s.logo !== false || s.showSellerStreet !== false || s.showSellerState !== false) {
    if (s.showSellerStreet !== false && (str(seller.street) || str(seller.address))) address.push(str(seller.street) || str(seller.address));
    const sp = [s.showSellerState !== false ? str(seller.state) : '', s.showSellerPincode !== false ? str(seller.pincode) : ''].filter(Boolean).join(' - ');
    if (sp) address.push(sp);
  }
  const header = {
    logo: s.showLogo !== false ? str(seller.logo) : '',
    name: s.logo !== false ? str(seller.name) || str(seller.storeName) : '',
    tagline: s.logo !== false ? [str(seller.tagline) || str(seller.slogan), str(seller.businessLine) || str(seller.businessType)].filter(Boolean).join(' | ') : '',
    address,
    phone: on(s, 'showSellerPhone') ? str(seller.phone) || str(seller.contact) : '',
    email: on(s, 'showSellerEmail') ? str(seller.email) : '',
    gstin: gstOn ? str(seller.gstin) : '',
  };

  const meta: Row[] = [];
  if (on(s, 'showInvDetails')) {
    const no = invoiceNumber(data);
    if (no) meta.push({ key: 'invoiceNo', label: 'Invoice No.', value: no });
    const date = field(data, 'date') ?? field(data, 'createdAt', 'created_at');
    const dmy = formatDmy(date);
    if (dmy) {
      const time = on(s, 'showBillTime') ? formatTime12(date, field(data, 'createdAt', 'created_at')) : '';
      meta.push({ key: 'date', label: 'Date', value: time ? `${dmy} ${time}` : dmy });
    }
    if (on(s, 'showBillMadeBy')) {
      const cashier = getBillCreatorLabel(data).replace(/^(Owner|Staff): /, '');
      if (cashier) meta.push({ key: 'cashier', label: 'Cashier', value: cashier });
    }
    const orig = originalInvoiceNumber(data);
    if (orig) meta.push({ key: 'original', label: 'Original Inv.', value: orig });
    for (const n of [1, 2]) {
      const title = str(s[`customFieldTitle${n}`]);
      const value = str(field(data, `customField${n}`));
      if (title && value) meta.push({ key: `custom${n}`, label: title, value });
    }
  }

  const buyer: Row[] = [];
  if ((s.showBuyerName !== false || s.showBuyerAddress !== false) && str(data.buyer?.name) !== 'Walk-in Customer') {
    const add = (key: string, label: string, value: unknown, sw: string) => {
      if (s[sw] !== false && str(value)) buyer.push({ key, label, value: str(value) });
    };
    add('name', 'Customer', buyerRec.name, 'showBuyerName');
    add('phone', 'Mobile', buyerRec.phone, 'showBuyerPhone');
    add('address', 'Address', buyerRec.address, 'showBuyerAddress');
    add('email', 'Email', buyerRec.email, 'showBuyerEmail');
    add('gstin', 'GSTIN', buyerRec.gstin, 'showBuyerGSTIN');
  }

  const showHsn = s.showHSN !== false && gstOn;
  const items: ModelItem[] = rawItems.map((l, i) => {
    const hsn = str(l.hsn ?? l.hsnCode ?? l.sac).replace(/\s+/g, '');
    const sub = subTexts(l);
    if (narrow && showHsn && hsn) sub.push(`HSN: ${hsn}`);
    const qty = abs(lineQty(l));
    return {
      no: i + 1,
      name: str(l.description) || str(l.name) || str(l.productName) || 'Item',
      sub,
      mark: lineMark(l),
      settled: isSettledLine(l),
      hsn,
      qty,
      unit: str(l.selectedUnit) || str(l.unit),
      rate: lineRate(l),
      gstRate: num(l.gstRate),
      amount: abs(isSet(l.amount) ? lineValue(l) : qty * lineRate(l)),
    };
  });
  const cols = { hsn: !narrow && items.some((i) => !!i.hsn), gst: !narrow && breakdown && items.some((i) => i.gstRate > 0) };

  let taxSummary: ReceiptModel['taxSummary'] = null;
  if (breakdown && tax > 0) {
    const sums = perRateSums(rawItems.map((l) => (credit ? { ...l, qty: Math.abs(lineQty(l)), amount: Math.abs(num(l.amount)) } : l)));
    const sum = sums.reduce((a, r) => a + r.tax, 0);
    if (sums.length && Math.abs(sum - tax) <= 0.05 + 1e-9)
      taxSummary = { inter: mode === 'inter', rows: sums.map((r) => ({ rate: r.rate, taxable: round2(r.taxable), tax: r.tax, cgst: round2(r.tax / 2), sgst: round2(r.tax - round2(r.tax / 2)) })) };
  }

  const money: MoneyRow[] = [];
  const voucherCode = str((data.appliedVoucher as Rec | null)?.code) || str(data.voucherCode);
  if (!zeroValue) {
    const subtotal = isSet(totals.subTotal) ? T('subTotal') : T('taxableAmount');
    money.push({ key: 'subtotal', label: 'Subtotal', value: subtotal });
    const discount = T('discount');
    if (discount > 0) money.push({ key: 'discount', label: voucherCode && data.appliedVoucher ? `Discount (${voucherCode})` : 'Discount', value: -discount });
    const taxable = T('taxableAmount');
    if (breakdown && tax > 0 && taxable > 0 && Math.abs(taxable - subtotal) > 0.005) money.push({ key: 'taxable', label: 'Taxable Value', value: taxable });
    if (breakdown && tax > 0) for (const r of gstRows(credit ? rawItems.map((l) => ({ ...l, qty: Math.abs(lineQty(l)), amount: Math.abs(num(l.amount)) })) : rawItems, tax, taxable, mode)) money.push({ key: 'gst', label: r.label, value: r.amount });
    if (breakdown && tax === 0 && s.rollShowZeroGst === true) {
      if (mode === 'inter') money.push({ key: 'gst', label: 'IGST', value: 0 });
      else money.push({ key: 'gst', label: 'CGST', value: 0 }, { key: 'gst', label: 'SGST', value: 0 });
    }
    const shipping = abs(num(totals.shipping ?? totals.shippingCharges));
    if (shipping > 0) money.push({ key: 'shipping', label: 'Shipping', value: shipping });
    const extra = abs(num(totals.additional ?? totals.additionalCharges));
    if (extra > 0) money.push({ key: 'extra', label: 'Extra Charges', value: extra });
    const points = abs(num(data.pointsRedeemed ?? totals.pointsRedeemed));
    if (points > 0) money.push({ key: 'points', label: 'Points Redeemed', value: -points });
  }

  const payment: PaymentRow[] = [];
  const method = str(field(data, 'paymentMethod')).toLowerCase();
  if (!zeroValue && s.rollShowPaymentBlock !== false && method) {
    payment.push({ key: 'mode', label: 'Payment Mode', value: method.toUpperCase(), money: false });
    const payments = (field(data, 'payments') as Rec[] | undefined) ?? [];
    let paid = Array.isArray(payments) ? payments.reduce((a, p) => a + num(p.amount), 0) : 0;
    if (!(paid > 0)) paid = num(field(data, 'receivedAmount'));
    if (!(paid > 0) && /^paid$/i.test(str(field(data, 'paymentStatus')))) paid = grand;
    const row = (key: string, label: string, value: number) => payment.push({ key, label, value: m2(value), money: true });
    if (credit) row('refund', 'Refund Amount', grand);
    else if (method === 'credit') {
      const balance = Math.max(0, grand - paid - tdsReceived);
      const settled = balance <= 0.5;
      payment.push({ key: 'status', label: 'Status', value: settled ? 'PAID (SETTLED)' : paid + tdsReceived > 0 ? 'PARTIALLY PAID' : 'UNPAID (CREDIT)', money: false });
      if (paid > 0) row('received', 'Received', paid);
      if (!settled) row('balance', 'Balance', balance);
    } else if (method === 'split' && field(data, 'paymentSplit')) {
      const split = field(data, 'paymentSplit') as Rec;
      for (const [k, label] of [['cash', 'Cash'], ['upi', 'UPI'], ['card', 'Card'], ['credit', 'Credit']] as const) {
        const p = num(split[k]);
        if (p > 0) row(k, `${label} (${p}%)`, (cashToCollect * p) / 100);
      }
    } else row('paid', 'Amount Paid', paid > 0 ? paid : cashToCollect);
    const dated = (Array.isArray(payments) ? payments : []).filter((p) => p.date || p.paidAt || p.createdAt).pop();
    if (dated) {
      const when = dated.date ?? dated.paidAt ?? dated.createdAt;
      payment.push({ key: 'paymentDate', label: 'Payment Date', value: `${formatDmy(when)} ${formatTime12(when)}`.trim(), money: false });
    }
  }
  if (tdsReceived > 0) {
    payment.push({ key: 'tds', label: 'TDS received', value: m2(tdsReceived), money: true });
    payment.push({ key: 'cash', label: 'Cash to collect', value: m2(cashToCollect), money: true });
  }

  const footer = s.showFooter !== false;
  const showTerms = footer && s.showTerms !== false;
  const terms = showTerms ? getTermsText(data.seller ?? {}, category).split(/\r?\n/).map((t) => t.trim()).filter(Boolean) : [];
  const exchange = (data.seller?.exchangePolicy ?? {}) as Rec;
  const exchangeDays = showTerms && category !== 'service' && isSet(exchange.salesValidity) ? str(exchange.salesValidity) : '';
  const bank = footer && s.showBankDetails === true && (str(seller.bankName) || str(seller.accountNo ?? seller.accountNumber))
    ? { bankName: str(seller.bankName), accountNo: str(seller.accountNo ?? seller.accountNumber), ifsc: str(seller.ifsc) }
    : null;
  const social: Row[] = [];
  if (footer) {
    if (str(seller.whatsappNumber) && seller.isWhatsappQrEnabled !== false) social.push({ key: 'whatsapp', label: 'WhatsApp', value: str(seller.whatsappNumber) });
    if (str(seller.instagramId) && seller.isInstagramQrEnabled !== false) social.push({ key: 'instagram', label: 'Instagram', value: '@' + str(seller.instagramId).replace(/^@/, '') });
    if (str(seller.facebookId) && seller.isFacebookQrEnabled !== false) social.push({ key: 'facebook', label: 'Facebook', value: str(seller.facebookId) });
    if (str(seller.youtubeId) && seller.isYoutubeQrEnabled !== false) social.push({ key: 'youtube', label: 'YouTube', value: str(seller.youtubeId) });
    if (str(seller.website)) social.push({ key: 'website', label: 'Website', value: str(seller.website) });
  }

  const upiId = str(seller.upiId);
  const upiUri = upiId ? buildUpiUri({ pa: upiId, pn: str(seller.upiName) || str(data.seller?.name) || 'Merchant', am: m2(cashToCollect), cu: 'INR' }) : '';
  const storedQr = seller.isPaymentQrEnabled !== false && str(seller.paymentQr) ? str(seller.paymentQr) : '';

  return {
    preset: rollTemplateNumber(s),
    paper,
    narrow,
    credit,
    zeroValue,
    gstOn,
    title: titleOf(data, credit, gstOn),
    header,
    meta,
    buyer,
    items,
    cols,
    itemCount: items.length > 1 ? items.length : 0,
    taxSummary,
    money,
    grand,
    cashToCollect,
    priceNote: breakdown ? priceNote(rawItems) : '',
    amountInWords: !zeroValue && s.rollShowAmountInWords !== false ? amountInWords(grand) : '',
    payment,
    bank,
    terms,
    exchangeDays,
    thankYou: getFooterThankYou(s, data.seller ?? {}),
    qr: { on: s.showQR !== false && !credit && !!(upiId || storedQr), image: storedQr, upiUri, upiId },
    social,
    signatureLines: s.showSignature !== false,
    signatureImage: str(seller.signature),
    handover: handoverOf(data),
  };
}
