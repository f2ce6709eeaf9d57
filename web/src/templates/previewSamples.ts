// What the Print Templates preview draws besides the plain sample bill: a purchase invoice mapped
// from a purchase record, and the boxed templates' own samples (serials, exchange, return).
import { SAMPLE_BUYER, SAMPLE_ITEMS, SAMPLE_SELLER, SAMPLE_TOTALS, sampleInvoice } from './sample';
import { isTrovatyTemplate } from './templates';

type Obj = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any -- free-form documents

export interface PreviewData { seller: Obj; buyer: Obj; invoiceDetails: Obj; items: Obj[]; totals: Obj }

const num = (v: unknown) => {
  const n = Number(v);
  return Number.isFinite(n) ? n : 0;
};
const round2 = (n: number) => Math.round(n * 100) / 100;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v).trim());
const GSTIN_RE = /^\d{2}[A-Z]{5}\d{4}[A-Z][1-9A-Z]Z[0-9A-Z]$/;

/** A purchase record as a printable purchase invoice: the supplier is the seller, the store the buyer. */
export function buildPurchasePreview(purchase: Obj | null | undefined, store: Obj | null | undefined): PreviewData {
  const p = purchase ?? {};
  const s = store ?? {};
  const items = (Array.isArray(p.items) ? p.items : []).map((l: Obj, i: number) => {
    const qty = num(l.qty ?? l.quantity);
    const rate = num(l.buyRate ?? l.buyPrice ?? l.rate);
    const extras = [['Shade: ', l.shadeCode ?? l.shade], ['Size: ', l.size], ['Colour: ', l.colour ?? l.color]]
      .filter(([, v]) => text(v)).map(([k, v]) => `${k}${text(v)}`);
    const taxable = l.taxable !== undefined && l.taxable !== null && l.taxable !== '' ? num(l.taxable) : round2(qty * rate);
    return {
      id: text(l.id) || `p${i + 1}`, description: [text(l.name ?? l.description), ...extras].filter(Boolean).join(' · '),
      qty, rate, amount: taxable, unit: l.unit || 'pcs', hsn: l.hsn ?? '', gstRate: num(l.gstRate),
    };
  });
  const supplierGstin = text(p.supplierGstin ?? p.gstin).toUpperCase();
  const gstOn = s.isGSTEnabled === true && GSTIN_RE.test(supplierGstin);
  const total = num(p.total ?? p.amount);
  const paidFlag = [p.status, p.paymentStatus].some((v) => text(v).toLowerCase() === 'paid');
  const paid = paidFlag ? Math.max(num(p.paidAmount ?? p.paid), total) : num(p.paidAmount ?? p.paid);
  const payments = Array.isArray(p.payments) && p.payments.length ? p.payments : paid > 0 ? [{ amount: paid, method: p.paymentMethod || 'cash', date: p.date }] : [];
  return {
    seller: {
      name: text(p.supplierName) || 'Supplier', phone: p.supplierPhone ?? '', address: p.supplierAddress ?? '', state: p.supplierState ?? '',
      gstin: gstOn ? supplierGstin : '', isGSTEnabled: gstOn,
    },
    buyer: { name: text(s.name) || 'My Store', phone: s.phone ?? '', address: s.address ?? s.street ?? '', city: s.city ?? '', state: s.state ?? '', gstin: s.gstin ?? '' },
    invoiceDetails: {
      type: 'purchase_invoice', category: 'purchase', invoiceNo: text(p.invoiceNo) || `PUR-${text(p.id)}`, number: text(p.invoiceNo) || `PUR-${text(p.id)}`,
      date: p.date, status: paidFlag ? 'Paid' : p.status ?? 'Unpaid', paymentStatus: paidFlag ? 'paid' : p.paymentStatus ?? 'unpaid',
      paidAmount: paid, balanceDue: round2(Math.max(0, total - paid)), payments, createdBy: p.createdBy ?? 'Preview',
    },
    items,
    totals: { subTotal: num(p.taxable), taxableAmount: num(p.taxable), totalTax: num(p.tax), totalAmount: total, grandTotal: total, discount: 0, shipping: 0 },
  };
}

export const SAMPLE_PURCHASE: Obj = {
  id: 'preview', invoiceNo: 'SUP/2025/118', date: '2025-06-12', supplierName: 'Karnataka Agro Traders', supplierGstin: '29AAGCK1234M1Z2', supplierPhone: '9844098440',
  status: 'Paid', paymentStatus: 'paid', paidAmount: 0,
  items: [
    { name: 'Basmati Rice 25 kg', qty: 2, buyRate: 1800, gstRate: 5, hsn: '1006', taxable: 3600, tax: 180 },
    { name: 'Cotton Saree', shadeCode: 'S-14', size: 'Free', colour: 'Maroon', qty: 3, buyRate: 650, gstRate: 5, hsn: '5208', taxable: 1950, tax: 97.5 },
  ],
  taxable: 5550, tax: 277.5, total: 5827.5,
};

/** A plain sample: the three lines, with the category's document kind. */
export function basicPreview(category: string, seller: Obj): PreviewData {
  const invoiceDetails = sampleInvoice(category === 'estimate' ? { type: 'estimate', docType: 'sales_estimate', customField1: '15 Jun 2025, 05:00 pm' }
    : category === 'quotation' ? { type: 'quotation' } : { category });
  return { seller: { ...SAMPLE_SELLER, ...seller }, buyer: SAMPLE_BUYER, invoiceDetails, items: SAMPLE_ITEMS, totals: SAMPLE_TOTALS };
}

function withTotals(sample: PreviewData, items: Obj[], gstOn: boolean): PreviewData {
  let taxable = 0;
  let tax = 0;
  for (const l of items) {
    const amount = num(l.qty) * num(l.rate);
    taxable += amount;
    tax += gstOn ? (amount * num(l.gstRate)) / 100 : 0;
  }
  const total = round2(taxable + tax);
  return { ...sample, items, totals: { ...sample.totals, subTotal: round2(taxable), taxableAmount: round2(taxable), totalTax: round2(tax), additional: 0, totalAmount: total, grandTotal: total } };
}

/** A boxed template's sample: 18 % GST on every line and, for sales and wholesale, the variant's own case. */
export function buildTyPreviewSample(templateId: string, sample: PreviewData, category: string): PreviewData {
  if (!isTrovatyTemplate(templateId)) return sample;
  const gstOn = sample.seller?.isGSTEnabled !== false;
  const rate = gstOn ? 18 : 0;
  let items: Obj[] = sample.items.map((l) => ({ ...l, gstRate: rate }));
  let details = sample.invoiceDetails;
  const variant = Number(String(templateId).replace(/\D/g, ''));
  if (category === 'sales' || category === 'wholesale') {
    const device = (over: Obj) => ({ unit: 'pcs', gstRate: rate, hsn: '8517', qty: 1, ...over });
    if (variant === 2) {
      items = items.map((l, i) => ({ ...l, serialNo: `PREVIEW-SERIAL-${i + 1}` }));
      details = { ...details, notes: 'Sample serial / IMEI invoice' };
    } else if (variant === 3) {
      items = [
        device({ id: 'x1', description: 'Old phone (exchanged)', qty: -1, rate: 4000, printLineMark: 'Return', originalItemId: 'old-1' }),
        device({ id: 'x2', description: 'Replacement phone', rate: 12000, imei: 'PREVIEW-SERIAL-1', isExchangeAddition: true, printLineMark: 'Exchange' }),
        { ...items[0] },
      ];
      details = { ...details, category: 'exchange', notes: 'Sample exchange', originalInvoiceNo: 'INV/2025-26/0031' };
    } else if (variant === 4) {
      items = [{ ...items[0], qty: -Math.abs(num(items[0].qty) || 1), printLineMark: 'Return' }];
      details = { ...details, type: 'credit_note', invoiceNo: 'PREVIEW-CN', number: 'PREVIEW-CN', notes: 'Sample returned goods', originalInvoiceNo: 'INV/2025-26/0042' };
    } else if (variant === 5) {
      items = [
        device({ id: 'x2', description: 'Replacement phone', rate: 12000, imei: 'PREVIEW-SERIAL-1', isExchangeAddition: true, printLineMark: 'Exchange' }),
        device({ id: 'x3', description: 'Phone charger (returned)', qty: -1, rate: 800, hsn: '8504', printLineMark: 'Return', originalItemId: 'old-2' }),
      ];
      details = { ...details, category: 'exchange', notes: 'Sample exchange and return', originalInvoiceNo: 'INV/2025-26/0031' };
    }
  }
  return withTotals({ ...sample, invoiceDetails: details }, items, gstOn);
}
