// A stored document captured through its print template into a PDF: the renderer is drawn off
// screen at the page's content width, fonts and images are awaited, and the page is cut by the
// paging rules (one long page on a roll).
import { createElement } from 'react';
import { createRoot } from 'react-dom/client';
import { flushSync } from 'react-dom';
import { sumTaxableAndTax } from '../../sales/supplyType';
import { isGstOn } from '../blocks';
import { InvoiceTemplateRenderer } from '../InvoiceTemplateRenderer';
import { DocumentReceipt } from '../receipts/DocumentReceipt';
import { getCategoryTemplateSettings, getPaperWidthMm, isThermalTemplateSettings, syncTaxBreakdownFlags } from '../settings';
import { isTrovatyTemplate } from '../templates';
import { boxedContentWidthPx, PX_PER_MM, safePdfName, thermalPageLengthMm } from './paging';
import { prepareCaptureImages } from './captureImages';
import { applyCaptureLayout, PDF_CAPTURE_ROOT_ATTR, PDF_CONTENT_WIDTH_ATTR } from './captureLayout';
import { renderCanvas, renderPdf } from './pdfGenerator';

type Obj = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any -- free-form documents

const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);

/** The total a PDF prints: the stored one unless it plainly left out the tax or the charges. */
export function resolveDocumentGrandTotal(doc: Obj, computed: { total: number; taxable: number; tax: number; shipping: number; additional: number }, gstOn: boolean): number {
  const stored = Number(doc.grandTotal);
  if (!Number.isFinite(stored) || stored === 0) return computed.total;
  const credit = doc.type === 'credit_note';
  if (!credit && gstOn && computed.tax > 0.005 && Math.abs(stored - computed.taxable) <= 0.02 && Math.abs(stored - computed.total) > 0.02) return computed.total;
  if (Math.abs(stored - computed.total) > 0.02 && (computed.shipping > 0.005 || computed.additional > 0.005)) return computed.total;
  return stored;
}

export function computePdfTotals(doc: Obj, seller: Obj): Obj {
  const sign = doc.type === 'credit_note' ? -1 : 1;
  const gstOn = isGstOn(seller);
  const lines = (doc.items ?? []).map((l: Obj) => ({ ...l, qty: Math.abs(num(l.qty ?? l.quantity)) }));
  const sums = sumTaxableAndTax(lines, gstOn);
  const taxable = sums.taxable * sign;
  const tax = sums.tax * sign;
  const discount = doc.discountType === 'percentage' ? ((taxable + tax) * num(doc.discountValue)) / 100 : num(doc.discountValue ?? doc.discountTotal ?? doc.discount) * sign;
  const shipping = num(doc.shippingCharges ?? doc.shipping ?? doc.shippingAmount) * sign;
  const additional = num(doc.additionalCharges ?? doc.additional ?? doc.additionalAmount) * sign;
  const total = taxable + tax + shipping + additional - discount;
  const grand = resolveDocumentGrandTotal(doc, { total, taxable, tax, shipping, additional }, gstOn);
  return { subTotal: taxable, taxableAmount: taxable, totalTax: tax, discount, shipping, additional, totalAmount: grand, grandTotal: grand };
}

export function getPdfBillTitle(doc: Obj, gstOn: boolean): string {
  const d = doc ?? {};
  const lines: Obj[] = d.items ?? [];
  const daily = (t: string) => (d.isDailyBill ? `DAILY BILL ${t}` : t);
  if (d.type === 'purchase_invoice' || d.type === 'purchase') return 'PURCHASE INVOICE';
  if (d.docType === 'service_estimate') return 'SERVICE ESTIMATE';
  if (d.docType === 'sales_estimate' || d.type === 'estimate') return d.category === 'service' ? 'SERVICE ESTIMATE' : 'SALES ESTIMATE';
  if (d.type === 'proforma') return 'PROFORMA INVOICE';
  if (d.type === 'quotation') return 'QUOTATION';
  if (d.type === 'delivery_challan') return 'DELIVERY CHALLAN';
  const neg = lines.some((l) => num(l.qty ?? l.quantity) < 0);
  const pos = lines.some((l) => num(l.qty ?? l.quantity) > 0);
  const kind = d.type === 'credit_note' || (neg && !pos) || d.status === 'Refunded' ? 'REFUND'
    : d.category === 'exchange' || (neg && pos) ? 'EXCHANGE' : d.category === 'service' ? 'SERVICE'
      : ({ party: 'PARTY', bulk_retail: 'BULK RETAIL', bulk_wholesale: 'BULK WHOLESALE', wholesale: 'WHOLESALE' } as Record<string, string>)[d.priceListId]
        ?? (d.isWholesale ? 'WHOLESALE' : 'SALES');
  return daily(`${kind} ${gstOn ? 'TAX INVOICE' : 'INVOICE'}`);
}

const readJson = (key: string): unknown => {
  try {
    return JSON.parse(localStorage.getItem(key) ?? 'null');
  } catch {
    return null;
  }
};

export interface InvoicePdfInput {
  invoice: Obj; seller: Obj; templates: Obj; highQuality?: boolean; templateId?: string;
  /** A roll page other than the printer's: its length from the rendering's scroll and offset heights, and its margins. */
  roll?: { lengthMm: (scrollPx: number, offsetPx: number) => number; marginMm: number };
  /** Called with the renderer's clone once it is laid out, before it is drawn. */
  onclone?: (doc: Document, element: HTMLElement) => void;
}

function buyerOf(d: Obj): Obj {
  return {
    name: d.customerName, phone: d.customerPhone, address: d.customerAddress, email: d.customerEmail, gstin: d.customerGstin,
    street: d.customerStreet, city: d.customerCity, state: d.customerState, pincode: d.customerPincode, priceListId: d.priceListId,
  };
}

export interface InvoiceImage { dataUrl: string; widthPx: number; heightPx: number }

interface Drawn { el: HTMLElement; s: Obj; thermal: boolean; boxed: boolean; high: boolean }

/** Draws the document off screen at its content width, hands the element over, and always removes it. */
async function withDrawnInvoice<T>(input: InvoicePdfInput, target: 'pdf' | 'image', capture: (d: Drawn) => Promise<T>): Promise<T> {
  const doc = input.invoice ?? {};
  if (doc.documentStatus === 'draft' || doc.document_status === 'draft') throw new Error('Signature drafts cannot be exported as invoices.');
  let s: Obj = syncTaxBreakdownFlags({ ...getCategoryTemplateSettings(doc, input.templates, { templateId: input.templateId }), __pdfCapture: true });
  const high = input.highQuality ?? (s.compress === false || target === 'image');
  const estimate = doc.docType === 'sales_estimate' || doc.docType === 'service_estimate';
  if (estimate && doc.customField1) s = { ...s, customFieldTitle1: s.readyByLabel || 'Ready By', __readyByStrip: true };
  const thermal = isThermalTemplateSettings(s);
  const boxed = !thermal && isTrovatyTemplate(s.template);
  if (!thermal && target === 'pdf') s.paperSize = 'a4';
  const widthPx = thermal ? Math.round(getPaperWidthMm(s.paperWidth) * PX_PER_MM) : boxed ? boxedContentWidthPx(s) : 793.8;
  const gstOn = isGstOn(input.seller);
  const totals = computePdfTotals(doc, input.seller);
  const items = (doc.items ?? []).map((l: Obj) => ({ ...l, qty: l.qty ?? l.quantity, amount: l.amount ?? l.lineTotal ?? num(l.qty ?? l.quantity) * num(l.rate) }));
  const host = document.createElement('div');
  host.setAttribute('data-pdf-capture-host', '1');
  Object.assign(host.style, { position: 'fixed', left: '-10000px', top: '0', width: `${widthPx}px`, background: '#ffffff', zIndex: '-1', overflow: 'visible' });
  document.body.appendChild(host);
  const root = createRoot(host);
  try {
    const props = {
      seller: input.seller, buyer: buyerOf(doc), invoiceDetails: doc, items, totals,
      templateSettings: boxed ? { ...s, marginTop: 0, marginBottom: 1, marginLeft: 0, marginRight: 0 } : s,
      getBillTitle: () => getPdfBillTitle(doc, gstOn),
      context: { ownerUser: readJson('currentUser') as Obj | null, storeUsers: (readJson('users') as Obj[] | null) ?? [] },
    };
    flushSync(() => root.render(thermal ? createElement(DocumentReceipt, props) : createElement(InvoiceTemplateRenderer, props)));
    const el = (host.querySelector('.invoice-template-root, [data-thermal-receipt="1"]') as HTMLElement) ?? (host.firstElementChild as HTMLElement);
    if (!thermal) el.style.width = `${widthPx}px`;
    await prepareCaptureImages(el);
    if (target === 'pdf') {
      el.setAttribute(PDF_CAPTURE_ROOT_ATTR, '1');
      el.setAttribute(PDF_CONTENT_WIDTH_ATTR, String(widthPx));
      for (let n = el.parentElement; n && n !== host; n = n.parentElement) Object.assign(n.style, { margin: '0', padding: '0', width: '100%' });
      // the page is measured below on the layout it is drawn with (the container goes afterwards, so nothing is put back)
      applyCaptureLayout(document, el, { live: true });
    }
    return await capture({ el, s, thermal, boxed, high });
  } catch (error) {
    console.error('[PDF Generation Error]', error);
    throw error;
  } finally {
    root.unmount();
    host.remove();
  }
}

/** Renders the document off screen and answers the element's PDF; the container always goes. */
export async function generateInvoicePdfFromTemplate(input: InvoicePdfInput): Promise<Blob> {
  return withDrawnInvoice(input, 'pdf', async ({ el, s, thermal, boxed, high }) => {
    // 0.85 keeps an A4 page near 300 kB; the high-quality path (images, compress off) stays lossless-looking.
    const quality = high ? 1 : num(s.imageQuality) || 0.85;
    const scale = high ? 3 : num(s.scale) || 2;
    if (thermal) {
      const p = getPaperWidthMm(s.paperWidth);
      const l = input.roll ? input.roll.lengthMm(el.scrollHeight, el.offsetHeight) : thermalPageLengthMm(el.scrollHeight);
      return (await renderPdf(el, { format: [p, l], margin: input.roll?.marginMm ?? 2, onePage: true, imageQuality: quality, scale, onclone: input.onclone })).output('blob');
    }
    const margin: [number, number, number, number] = boxed
      ? [Math.max(0, num(s.marginTop ?? 4)), Math.max(0, num(s.marginLeft ?? 6)), Math.max(0, num(s.marginBottom ?? 4)), Math.max(0, num(s.marginRight ?? 6))]
      : [0, 0, 0, 0];
    return (await renderPdf(el, { format: 'a4', margin, imageQuality: quality, scale, onclone: input.onclone })).output('blob');
  });
}

/** The same rendering as one JPEG picture (for printing a page or a roll as an image). */
export async function generateInvoiceImageFromTemplate(input: InvoicePdfInput): Promise<InvoiceImage> {
  return withDrawnInvoice(input, 'image', async ({ el, high }) => {
    const { canvas } = await renderCanvas(el, { scale: high ? 3 : 2 });
    return { dataUrl: canvas.toDataURL('image/jpeg', high ? 1 : 0.95), widthPx: canvas.width, heightPx: canvas.height };
  });
}

export const invoiceTemplatePdfName = (title: string, number: unknown) => safePdfName(title, '_', number);
