// The PDF a customer receives: the bill mapped into the document the print templates draw, always an
// A4 design for sharing (a thermal shop still shares its laser template); printing may use the roll.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form bill rows and template documents */
import { emitToast } from '../core/toast';
import { t } from '../core/i18n';
import { saveFileToDevice } from '../core/files/saveFile';
import { documentTemplates } from '../templates/companyTemplates';
import { generateInvoicePdfFromTemplate } from '../templates/pdf/invoicePdf';
import { shareRollLengthMm } from '../templates/pdf/paging';
import { getCategoryTemplateSettings, isThermalTemplateSettings } from '../templates/settings';
import './texts';

type Obj = Record<string, any>;
export type ShareProgress = 'generating' | 'rendering' | 'uploading' | 'opening' | 'done' | 'error';

const REFERENCE_FIELDS = [
  'originalInvoiceId', 'linkedInvoiceId', 'originalInvoice', 'originalInvoiceNo', 'originalInvoiceNumber', 'referenceInvoiceNo', 'referenceNo',
  'otherReferences', 'deliveryNote', 'orderNo', 'buyerOrderNo', 'orderDate', 'dispatchNo', 'destination', 'irn', 'ackNo', 'ackDate',
  'signedQRCode', 'signedQrCode', 'einvoice', 'shipTo',
];
const first = (...v: unknown[]) => v.find((x) => x !== undefined && x !== null);
const firstOr = <T>(fallback: T, ...v: unknown[]) => (first(...v) ?? fallback) as T;
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);

/** The bill's fields the share PDF needs beyond the basics, each with its fallback. */
export function pickInvoiceFieldsForPdfShare(inv: Obj | null | undefined): Obj {
  const i = inv ?? {};
  const out: Obj = {};
  for (const k of REFERENCE_FIELDS) if (i[k] !== undefined && i[k] !== null) out[k] = i[k];
  const store = first(i.storeId, i.store_id);
  if (store !== undefined) out.storeId = store;
  Object.assign(out, {
    companyId: firstOr('default', i.companyId, i.company_id),
    discountValue: firstOr(0, i.discountValue, i.discount), discountType: firstOr('fixed', i.discountType),
    discountTotal: firstOr(0, i.discountTotal, i.discount),
    shippingCharges: firstOr(0, i.shippingCharges, i.shipping, i.shippingAmount),
    additionalCharges: firstOr(0, i.additionalCharges, i.additional, i.additionalAmount),
    serviceWorkflow: firstOr(null, i.serviceWorkflow, i.service_workflow), documentStatus: firstOr('final', i.documentStatus, i.document_status),
    isWholesale: !!i.isWholesale, isDailyBill: !!i.isDailyBill,
    createdBy: firstOr('', i.createdBy, i.created_by), creatorId: firstOr(null, i.creatorId, i.creator_id), creatorRole: firstOr(null, i.creatorRole, i.creator_role),
    createdAt: firstOr(null, i.createdAt, i.created_at, i.date), cashier: firstOr('', i.cashier),
    priceListId: firstOr('', i.priceListId, i.price_list_id), billingMode: firstOr('', i.billingMode, i.billing_mode),
    category: firstOr('', i.category, i.invoiceType), docType: firstOr('', i.docType, i.doc_type),
    receivedAmount: firstOr(null, i.receivedAmount, i.advancePaid), balanceDue: firstOr(null, i.balanceDue),
    gstSupplyType: first(i.gstSupplyType, i.gst_supply_type), gstEnabledAtSave: i.gstEnabledAtSave,
    tdsReceived: firstOr(0, i.tdsReceived, i.tds_amount),
  });
  for (const k of ['customerEmail', 'customerStreet', 'customerCity', 'customerState', 'customerPincode', 'customerGroup', 'notes', 'returnCondition', 'customField1', 'customField2', 'paymentStatus']) {
    out[k] = firstOr('', i[k]);
  }
  return out;
}

export function mapInvoiceLineForPdfPayload(l: Obj): Obj {
  const qty = num(first(l.quantity, l.qty, 1));
  const nz = (...v: unknown[]) => v.map(num).find((x) => x !== 0) ?? 0;
  const price = nz(l.price, l.unitPrice, l.rate);
  const amount = first(l.amount, l.total) ?? qty * price;
  return {
    ...l,
    id: l.id, name: firstOr('', l.name, l.description), description: firstOr('', l.description, l.name), notes: firstOr('', l.notes),
    qty, quantity: qty, price, unitPrice: nz(l.unitPrice, l.price, l.rate), rate: nz(l.rate, l.price, l.unitPrice), amount, total: amount,
    hsn: firstOr('', l.hsn, l.hsnCode, l.hsn_code, l.HSN), gstRate: firstOr(0, l.gstRate),
    colour: firstOr('', l.colour, l.color), color: firstOr('', l.color, l.colour), image: firstOr(null, l.image, l.imageUrl, l.productImage),
    buyPrice: firstOr(0, l.buyPrice, l.cost), discount: firstOr(0, l.discount), unit: firstOr('', l.unit, l.selectedUnit),
    returnedQty: num(l.returnedQty), exchangedQty: num(l.exchangedQty), locked: l.locked === true, fromDailyBill: l.fromDailyBill === true,
  };
}

/** The payments a PDF prints: stored ones, none for credit, a split by its percentages, else one of the method. */
export function sharePayments(r: Obj): Obj[] {
  if (Array.isArray(r.payments) && r.payments.length) return r.payments;
  const amount = num(r.amount ?? r.grandTotal ?? r.total);
  const method = String(r.paymentMethod || 'Cash');
  if (/^credit$/i.test(method)) return [];
  if (/^split$/i.test(method) && r.paymentSplit && typeof r.paymentSplit === 'object') {
    return (['Cash', 'UPI', 'Card'] as const)
      .map((m) => ({ method: m, share: num(r.paymentSplit[m.toLowerCase()] ?? r.paymentSplit[m]) }))
      .filter((p) => p.share > 0)
      .map((p) => ({ method: p.method, amount: Math.round(amount * p.share) / 100 }));
  }
  return [{ method, amount }];
}

/** A4 settings for a shared PDF: the category's laser template even when the shop prints on a roll. */
export function buildShareTemplateSettings(doc: Obj, templates: Obj): Obj {
  const s = getCategoryTemplateSettings(doc, templates ?? {});
  const thermal = isThermalTemplateSettings(s);
  const id = String(s.laserInvoiceTemplate || s.digitalInvoiceTemplate || (thermal ? '' : s.template || s.theme) || 'modern').toLowerCase();
  const rest: Obj = { ...s };
  delete rest.thermalLayout;
  delete rest.thermalPrinterName;
  delete rest.byTemplate;
  return {
    ...rest,
    template: id, theme: id, laserInvoiceTemplate: s.laserInvoiceTemplate || id, printerType: 'laser', paperSize: 'a4',
    imageQuality: 0.95, scale: 2, compress: true,
  };
}

export function defaultSeller(storeName?: unknown): Obj {
  const name = String(storeName || 'Kestrova Store');
  const seller: Obj = { storeName: name, name, logo: null, signature: null };
  for (const k of ['phone', 'email', 'address', 'street', 'city', 'state', 'pincode', 'gstin', 'upiId', 'terms', 'salesTerms', 'serviceTerms', 'bankName', 'accountNo', 'accountNumber', 'ifsc', 'branch', 'paymentQr', 'whatsappQr', 'facebookQr', 'instagramQr', 'youtubeQr']) seller[k] = '';
  for (const k of ['isGSTEnabled', 'isPaymentQrEnabled', 'isWhatsappQrEnabled', 'isFacebookQrEnabled', 'isInstagramQrEnabled', 'isYoutubeQrEnabled']) seller[k] = false;
  return seller;
}

/** The document the template renderers expect, built from a share record. */
export function shareDocument(r: Obj): Obj {
  const amount = num(first(r.amount, r.grandTotal, r.total));
  const category = firstOr('sales', r.category || undefined, r.invoiceType || undefined, r.type || undefined);
  return {
    ...r,
    id: r.id, storeId: first(r.storeId, r.store_id), companyId: firstOr('default', r.companyId), invoiceNo: r.invoiceNo,
    date: firstOr(new Date().toISOString(), r.invoiceDate, r.date),
    grandTotal: amount, total: amount, subTotal: firstOr(amount, r.subTotal), taxAmount: firstOr(0, r.taxAmount, r.tax),
    items: (Array.isArray(r.items) ? r.items : []).map(mapInvoiceLineForPdfPayload),
    payments: sharePayments(r), paymentMethod: r.paymentMethod || 'Cash', paymentSplit: r.paymentSplit ?? null,
    category, type: firstOr('sales', r.type || undefined, category), invoiceType: firstOr('sales', r.invoiceType || undefined, category),
    isWholesale: !!r.isWholesale, isDailyBill: !!r.isDailyBill, gstEnabled: r.seller?.isGSTEnabled === true, isGstBill: r.seller?.isGSTEnabled === true,
  };
}

/** The share PDF; A4 unless the caller allows the roll and the category prints thermal. */
export async function makeSharePdf(record: Obj, onProgress?: (p: ShareProgress) => void, a4Only = true): Promise<Blob> {
  try {
    onProgress?.('generating');
    const doc = shareDocument(record);
    const templates = record.templateSettings && Object.keys(record.templateSettings).length ? record.templateSettings : documentTemplates(doc);
    const seller = record.seller && Object.keys(record.seller).length ? record.seller : defaultSeller(record.storeName);
    const thermal = !a4Only && isThermalTemplateSettings(getCategoryTemplateSettings(doc, templates));
    console.info('[InvoiceShareService] Generating PDF - Type:', thermal ? 'THERMAL' : 'A4');
    onProgress?.('rendering');
    const pdf = thermal
      ? await generateInvoicePdfFromTemplate({ invoice: doc, seller, templates, roll: { lengthMm: shareRollLengthMm, marginMm: 0 } })
      : await generateInvoicePdfFromTemplate({ invoice: doc, seller, templates: buildShareTemplateSettings(doc, templates) });
    console.info(`[InvoiceShareService] PDF ${(pdf.size / 1024).toFixed(1)} KB`);
    return pdf;
  } catch (e) {
    console.warn('[InvoiceShareService] PDF generation failed:', e);
    throw e;
  }
}

export const generateSharePDF = (record: Obj) => makeSharePdf(record, undefined, true);

function shareRecordFromInvoice(invoice: Obj, seller: Obj | null | undefined, templates: Obj | undefined, totals?: Obj): Obj {
  return {
    ...invoice,
    ...pickInvoiceFieldsForPdfShare(invoice),
    invoiceNo: invoice.invoiceNo ?? invoice.invoice_number, invoiceDate: invoice.date ?? invoice.createdAt,
    amount: first(invoice.grandTotal, invoice.total, 0), subTotal: first(totals?.subTotal, invoice.subTotal),
    tax: first(totals?.totalTax, invoice.totalTax, invoice.tax), discount: first(totals?.discount, invoice.discount),
    invoiceType: invoice.category || 'sales', storeName: seller?.storeName || seller?.name || 'Kestrova Store',
    seller: seller ?? undefined, templateSettings: templates,
  };
}

export async function printInvoice(invoice: Obj, seller: Obj, toast: ((m: string, type: string) => void) = emitToast as never, templates?: Obj): Promise<{ success: true }> {
  toast(t('sharing.openingPrint'), 'info');
  try {
    const pdf = await makeSharePdf(shareRecordFromInvoice(invoice, seller, templates), undefined, false);
    const url = URL.createObjectURL(pdf);
    const w = window.open(url, '_blank');
    w?.addEventListener('load', () => w.print());
    setTimeout(() => URL.revokeObjectURL(url), 60_000);
    return { success: true };
  } catch (e) {
    console.warn('[printInvoice] Error:', e);
    toast(t('sharing.printFailed'), 'error');
    throw e;
  }
}

export async function downloadInvoicePDF(invoice: Obj, seller: Obj, totals?: Obj, toast: ((m: string, type: string) => void) = emitToast as never, templates?: Obj): Promise<{ success: true }> {
  toast(t('sharing.preparingPdf'), 'info');
  try {
    const pdf = await makeSharePdf(shareRecordFromInvoice(invoice, seller, templates, totals), undefined, true);
    await saveFileToDevice(`Invoice_${String(invoice.invoiceNo ?? 'bill')}.pdf`, pdf, 'application/pdf');
    toast(t('sharing.pdfDownloaded'), 'success');
    return { success: true };
  } catch (e) {
    console.warn('[downloadInvoicePDF] Error:', e);
    toast(t('sharing.downloadFailed'), 'error');
    throw e;
  }
}
