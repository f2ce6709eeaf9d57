// What the renderer prepares once before any template draws: visibility rules on seller and buyer,
// who made the bill, the document title and the per-line marks, plus the field resolvers templates read.
import { getSupplyMode } from '../sales/supplyType';
import { isGstOn } from './blocks';
import { getGstRecipientType, getServiceWorkflow } from './documentRules';
import { isLegacyTemplateId, isThermalTemplateSettings, syncTaxBreakdownFlags } from './settings';

type Obj = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any -- free-form documents

export const isServiceDocument = (d: Obj | null | undefined) =>
  [d?.category, d?.invoiceType, d?.invoice_category].some((v) => v === 'service' || v === 'repair');

export function getStoreTermsText(seller: Obj | null | undefined, doc: Obj | null | undefined): string {
  const s = seller ?? {};
  return String((isServiceDocument(doc) ? s.serviceTerms : s.salesTerms) || s.terms || '');
}
export function getTermsText(seller: Obj | null | undefined, doc: Obj | null | undefined): string {
  return getStoreTermsText(seller, doc) || (isServiceDocument(doc) ? 'Service warranty covers only repaired parts.' : 'Goods once sold will not be taken back.');
}
export function getFooterThankYou(settings: Obj | null | undefined, seller: Obj | null | undefined): string {
  if (settings?.showFooter === false) return '';
  return String(settings?.footerThankYou || seller?.footerThankYou || seller?.receiptThankYou || seller?.thankYouMessage || '').trim();
}
export const getPlaceOfSupply = (doc: Obj, buyer: Obj, seller: Obj) => String(doc?.placeOfSupply || buyer?.state || seller?.state || '');
export function getReverseChargeText(doc: Obj | null | undefined): string {
  const v = doc?.reverseCharge ?? doc?.isReverseCharge;
  if (v === true || v === 'yes' || v === 'Y') return 'Yes';
  if (v === false || v === 'no' || v === 'N') return 'No';
  return '';
}
export const getRecipientCopyLabel = (settings: Obj, seller: Obj) => String(settings?.recipientCopyLabel || seller?.recipientCopyLabel || '');
export const getEoeNote = (seller: Obj) => String(seller?.eoeNote || seller?.errorsAndOmissionsNote || '');

export function getBillTimeText(doc: Obj | null | undefined, now: Date = new Date()): string {
  const candidates = [doc?.date, doc?.createdAt, doc?.created_at].filter((v) => v != null && v !== '');
  const timed = candidates.find((v) => !/^\d{4}-\d{2}-\d{2}$/.test(String(v)));
  const t = timed != null ? new Date(timed) : candidates.length ? now : null;
  if (!t || Number.isNaN(t.getTime())) return '';
  return t.toLocaleTimeString('en-IN', { hour: '2-digit', minute: '2-digit', hour12: true, timeZone: 'Asia/Kolkata' });
}

const isRefund = (d: Obj, lines: Obj[]) => {
  const neg = lines.some((l) => Number(l.qty ?? l.quantity) < 0);
  const pos = lines.some((l) => Number(l.qty ?? l.quantity) > 0);
  return d.type === 'credit_note' || (neg && !pos) || d.status === 'Refunded';
};
const isExchange = (d: Obj, lines: Obj[]) =>
  d.category === 'exchange' || (lines.some((l) => Number(l.qty ?? l.quantity) < 0) && lines.some((l) => Number(l.qty ?? l.quantity) > 0));
const isEstimate = (d: Obj) => d.docType === 'sales_estimate' || d.docType === 'service_estimate' || d.type === 'estimate';

/** The title a document prints under. */
export function getBillTitle(doc: Obj | null | undefined, lines: Obj[], settings: Obj | null | undefined, gstOn: boolean, custom?: (() => string) | null): string {
  const d = doc ?? {};
  const daily = (t: string) => (d.isDailyBill ? `DAILY BILL ${t}` : t);
  if (custom) return daily(custom());
  if (d.type === 'purchase_invoice' || d.type === 'purchase') return daily('PURCHASE INVOICE');
  if (isEstimate(d)) return daily(d.docType === 'service_estimate' || d.category === 'service' ? 'SERVICE ESTIMATE' : 'SALES ESTIMATE');
  const refund = isRefund(d, lines);
  const exchange = isExchange(d, lines);
  if (settings?.headerTitle && !refund && !exchange && d.type !== 'delivery_challan' && d.type !== 'proforma') return daily(String(settings.headerTitle));
  if (d.type === 'proforma') return daily('PROFORMA INVOICE');
  if (d.docType === 'restock' || d.category === 'restock') return daily('RESTOCK REQUEST');
  if (d.type === 'quotation' || d.category === 'quotation') return daily('QUOTATION');
  if (d.type === 'delivery_challan') return daily('DELIVERY CHALLAN');
  const base = gstOn ? 'TAX INVOICE' : 'INVOICE';
  const kind = refund ? 'REFUND' : exchange ? 'EXCHANGE' : d.isWholesale || d.priceListId === 'wholesale' ? 'WHOLESALE' : d.category === 'service' ? 'SERVICE' : 'SALES';
  return daily(`${kind} ${base}`);
}

export function applySellerVisibility(seller: Obj | null | undefined, s: Obj, doc: Obj | null | undefined): Obj {
  const out: Obj = { ...(seller ?? {}) };
  const blank = (...keys: string[]) => keys.forEach((k) => { out[k] = ''; });
  if (s.logo === false || s.showLogo === false) blank('logo', 'name', 'storeName');
  if (s.showSignature === false) blank('signature');
  if (s.showBankDetails === false) blank('bankName', 'accountNo', 'accountNumber', 'ifsc', 'branch');
  if (s.showTerms === false) blank('salesTerms', 'serviceTerms', 'terms', 'deliveryTerms');
  else {
    out.terms = getStoreTermsText(seller, doc);
    blank(isServiceDocument(doc) ? 'salesTerms' : 'serviceTerms');
  }
  if (s.showSellerStreet === false) blank('street', 'address');
  if (s.showSellerState === false) blank('state', 'city');
  if (s.showSellerPincode === false) blank('pincode');
  if (s.showSellerEmail === false) blank('email');
  if (s.showSellerPhone === false) blank('phone');
  if (s.showQR === false) {
    blank('upiId', 'paymentQr', 'whatsappQr', 'whatsappNumber', 'instagramQr', 'instagramId', 'facebookQr', 'facebookId', 'youtubeQr', 'youtubeChannel');
    Object.assign(out, { isPaymentQrEnabled: false, isWhatsappQrEnabled: false, isInstagramQrEnabled: false, isFacebookQrEnabled: false, isYoutubeQrEnabled: false });
  }
  if (!isGstOn(seller)) blank('gstin', 'pan');
  return out;
}

export function applyBuyerVisibility(buyer: Obj | null | undefined, s: Obj, seller: Obj | null | undefined): Obj {
  const out: Obj = { ...(buyer ?? {}) };
  const gst = isGstOn(seller);
  out.gstRecipientType = getGstRecipientType(buyer, gst);
  const blank = (...keys: string[]) => keys.forEach((k) => { out[k] = ''; });
  if (s.showBuyerName === false) blank('name');
  if (s.showBuyerAddress === false) blank('address');
  if (s.showBuyerStreet === false) blank('street');
  if (s.showBuyerState === false) blank('state', 'city', 'district');
  if (s.showBuyerPincode === false) blank('pincode');
  if (s.showBuyerPhone === false) blank('phone');
  if (s.showBuyerEmail === false) blank('email');
  if (s.showBuyerGSTIN === false || !gst) blank('gstin');
  return out;
}

const UUID_RE = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;
const roleOf = (r: unknown) => (String(r ?? '').toLowerCase() === 'owner' ? 'owner' : String(r ?? '').toLowerCase() === 'staff' ? 'staff' : '');

export interface BillCreatorContext { seller?: Obj | null; storeUsers?: Obj[]; ownerUser?: Obj | null }

export function resolveBillCreator(doc: Obj, ctx: BillCreatorContext): Obj {
  const d: Obj = { ...doc };
  const me = ctx.ownerUser ?? null;
  const created = String(d.createdBy ?? '');
  if (!d.creatorId && (!created || created === 'unknown') && me) {
    Object.assign(d, { createdBy: me.name ?? me.full_name ?? '', creatorId: me.id, creatorRole: roleOf(me.role) || 'owner' });
  }
  const id = d.creatorId || (UUID_RE.test(String(d.createdBy ?? '')) ? d.createdBy : '');
  let name = '';
  let role = '';
  const ownerId = ctx.seller?.ownerId ?? me?.id;
  if (id) {
    const local = (ctx.storeUsers ?? []).find((u) => String(u.id) === String(id));
    if (id === ownerId) { name = String(me?.id === id ? me?.name ?? '' : local?.name ?? ''); role = 'owner'; }
    if (!name && me && String(me.id) === String(id)) { name = String(me.name ?? ''); role = roleOf(me.role) === 'staff' ? 'staff' : 'owner'; }
    if (!name && local) { name = String(local.name ?? local.full_name ?? ''); role = roleOf(local.role) === 'owner' ? 'owner' : 'staff'; }
  }
  const by = String(d.createdBy ?? '');
  if (!name && by && !UUID_RE.test(by) && by !== 'unknown') {
    name = by;
    role = roleOf(d.creatorRole) || (me && by === me.name && roleOf(me.role) === 'owner' ? 'owner' : 'staff');
  }
  if (!name && by !== 'unknown' && (d.cashier || ctx.seller?.counterName)) name = String(d.cashier || ctx.seller?.counterName);
  if (!name && me?.name) { name = String(me.name); role = roleOf(me.role); }
  d.resolvedBillMadeBy = name;
  d.resolvedBillMadeByRole = role;
  d.billCreatorLabel = name ? (role === 'owner' ? `Owner: ${name}` : role === 'staff' ? `Staff: ${name}` : name) : '';
  return d;
}

export const REGISTRY_IDS = [
  'classic', 'modern', 'professional', 'compact', 'colorful', 'detailed', 'executive', 'bold', 'clean', 'geometric', 'curve', 'tech',
  'enterprise', 'corporate', 'vibrant', 'hightech', 'simple', 'premiumred', 'elegant', 'businessblue', 'freshteal', 'corporatebanner',
  'trova1', 'trova2', 'trova5', 'trova6', 'trova7', 'trova8', 'trova12', 'trova13', 'trova14',
  'trovaty1', 'trovaty2', 'trovaty3', 'trovaty4', 'trovaty5',
] as const;
const registry = new Set<string>(REGISTRY_IDS);

/** The template a document draws with: legacy ids fall back on the laser template, unknown ids on classic. */
export function chooseTemplateId(settings: Obj | null | undefined): string {
  let id = String(settings?.template || 'classic').toLowerCase();
  if (!isThermalTemplateSettings(settings) && isLegacyTemplateId(id)) id = String(settings?.laserInvoiceTemplate || 'modern').toLowerCase();
  return registry.has(id) ? id : 'classic';
}

export interface PreparedDocument {
  templateId: string; seller: Obj; buyer: Obj; doc: Obj; items: Obj[]; settings: Obj; totals: Obj; title: string; gstOn: boolean;
  inter: boolean; styles: { primaryColor: string; secondaryColor: string; accentColor: string; textColor: string }; zeroValue: boolean;
  workflow: ReturnType<typeof getServiceWorkflow>;
}

export function prepareDocument(input: {
  seller: Obj; buyer: Obj; invoiceDetails: Obj; items: Obj[]; totals: Obj; templateSettings: Obj; getBillTitle?: (() => string) | null;
  context?: BillCreatorContext;
}): PreparedDocument {
  const raw = input.invoiceDetails ?? {};
  const gstSupplyType = getSupplyMode(raw, input.buyer, input.seller);
  const ts = input.templateSettings ?? {};
  const custom = ts.customColors === true;
  const styles = {
    primaryColor: custom ? ts.primaryColor : ts.primaryColor || '#1e40af',
    secondaryColor: custom ? ts.secondaryColor : ts.secondaryColor || '#64748b',
    accentColor: custom ? ts.accentColor : ts.accentColor || '#dc2626',
    textColor: custom ? ts.textColor : ts.textColor || '#1f2937',
  };
  const total = Number(input.totals?.totalAmount ?? input.totals?.grandTotal ?? 0);
  const zeroValue = total === 0;
  const settings: Obj = { ...syncTaxBreakdownFlags(ts), isZeroValue: zeroValue, tdsReceived: raw.tdsReceived ?? raw.tds_amount };
  const seller = applySellerVisibility(input.seller, settings, raw);
  const buyer = applyBuyerVisibility(input.buyer, settings, input.seller);
  const gstOn = isGstOn(input.seller);
  let doc: Obj = resolveBillCreator({ ...raw, gstSupplyType }, { seller: input.seller, ...(input.context ?? {}) });
  doc.billTimeText = getBillTimeText(raw);
  if (isEstimate(raw)) doc = { ...doc, readyByLabel: settings.readyByLabel || 'Ready By' };
  if (settings.__readyByStrip && !isThermalTemplateSettings(settings)) {
    doc.readyByValue = raw.customField1;
    settings.customField1 = '';
    settings.customFieldTitle1 = '';
  }
  const workflow = getServiceWorkflow(raw, input.items ?? []);
  const items = (input.items ?? []).map((l) => ({
    ...l,
    printedInclusive: gstOn && !!l.isTaxInclusive && Number(l.gstRate) > 0,
  }));
  const title = getBillTitle(raw, items, settings, gstOn, input.getBillTitle);
  return {
    templateId: chooseTemplateId(settings), seller, buyer, doc, items, settings, totals: input.totals ?? {}, title, gstOn,
    inter: gstSupplyType === 'inter', styles, zeroValue, workflow,
  };
}
