// The invoice as the receipt printers read it: the narrow shape this folder needs of a saved
// bill, and the lookups that find a field on the print data, its details or the stored invoice.
import { getReturnLabel, isExchangeAdditionLine, isSettledReturnLine, type InvoiceItem } from '../../sales/invoiceRecord';
import { roundMoney } from '../../sales/money';

export type Rec = Record<string, unknown>;

export interface ReceiptLineItem extends Rec {
  id?: string;
  name?: string;
  description?: string;
  productName?: string;
  qty?: number | string;
  quantity?: number | string;
  rate?: number | string;
  price?: number | string;
  sellPrice?: number | string;
  amount?: number | string;
  unit?: string;
  selectedUnit?: string;
  hsn?: string;
  hsnCode?: string;
  sac?: string;
  gstRate?: number | string;
  isTaxInclusive?: boolean;
}

export interface InvoicePrintData extends Rec {
  seller?: Rec;
  buyer?: Rec;
  invoiceDetails?: Rec;
  items?: ReceiptLineItem[];
  totals?: Rec;
  rawInvoice?: Rec;
  appliedVoucher?: Rec | null;
  voucherCode?: string;
  pointsRedeemed?: number;
  pointsEarned?: number;
  pointsRedeemedCount?: number;
  billCreatorContext?: BillCreatorContext;
  templateSettings?: Rec;
  priceListId?: string;
  logoEscPos?: import('../raster/rasterImage').RasterImage | null;
  signatureEscPos?: import('../raster/rasterImage').RasterImage | null;
  customerSignatureEscPos?: import('../raster/rasterImage').RasterImage | null;
}

export interface BillCreatorContext {
  seller?: Rec;
  ownerUser?: Rec | null;
  storeUsers?: Rec[];
}

export const isSet = (v: unknown) => v !== undefined && v !== null && v !== '';

export function num(v: unknown): number {
  if (v === null || v === undefined || v === '' || typeof v === 'boolean') return 0;
  const n = Number(v);
  return Number.isFinite(n) ? n : 0;
}

export const str = (v: unknown) => (v === null || v === undefined ? '' : String(v).trim());

/** Rupees rounded to paise, as billing rounds them. */
export const round2 = roundMoney;

export const money2 = (v: number) => round2(v).toFixed(2);

/** First set value of the key on the print data, then its details, then the stored invoice. */
export function field(data: InvoicePrintData, ...keys: string[]): unknown {
  for (const source of [data, data.invoiceDetails, data.rawInvoice]) {
    if (!source) continue;
    for (const k of keys) if (isSet((source as Rec)[k])) return (source as Rec)[k];
  }
  return undefined;
}

export function invoiceNumber(data: InvoicePrintData): string {
  return str(data.invoiceNo ?? data.invoiceDetails?.number ?? data.invoiceDetails?.invoiceNo ?? data.rawInvoice?.invoiceNo ?? data.rawInvoice?.number);
}

export function originalInvoiceNumber(data: InvoicePrintData): string {
  return str(field(data, 'originalInvoiceNo') ?? field(data, 'originalInvoiceNumber') ?? field(data, 'referenceInvoiceNo'));
}

export function priceListOf(data: InvoicePrintData): string {
  return str(field(data, 'priceListId') ?? data.buyer?.priceListId);
}

export const lineQty = (l: ReceiptLineItem) => (isSet(l.qty) ? num(l.qty) : isSet(l.quantity) ? num(l.quantity) : 1);
export const lineRate = (l: ReceiptLineItem) => num(l.rate ?? l.price ?? l.sellPrice);

/** A line already refunded or exchanged in full: it keeps its place on the bill but no longer charges. */
export function isSettledLine(l: ReceiptLineItem): boolean {
  return isSettledReturnLine(l as unknown as Partial<InvoiceItem>);
}

export function settledText(l: ReceiptLineItem): string {
  if (isSet(l.printLineMark)) return str(l.printLineMark);
  return getReturnLabel(l as unknown as Partial<InvoiceItem>) ?? 'Refund given';
}

/** The return or exchange mark printed under a line. */
export function lineMark(l: ReceiptLineItem): string {
  if (isSet(l.printLineMark)) return str(l.printLineMark);
  if (isSettledLine(l)) return settledText(l);
  if (lineQty(l) < 0) return 'Return';
  if (isExchangeAdditionLine(l as unknown as Partial<InvoiceItem>)) return 'Exchange';
  return '';
}

export function lineAmount(l: ReceiptLineItem): number {
  return isSettledLine(l) ? 0 : lineQty(l) * lineRate(l);
}

export function lineValue(l: ReceiptLineItem): number {
  if (isSettledLine(l)) return 0;
  return isSet(l.amount) && Number.isFinite(Number(l.amount)) ? Number(l.amount) : lineQty(l) * lineRate(l);
}

export function computeTdsAndCash(data: InvoicePrintData, total: number): { tdsReceived: number; cashToCollect: number } {
  const T = Math.max(0, total);
  const figure = [data.invoiceDetails?.tdsReceived, data.invoiceDetails?.tds_amount, data.tdsReceived, data.tds_amount, data.rawInvoice?.tdsReceived, data.rawInvoice?.tds_amount].find(isSet);
  const tds = Math.min(T, Math.max(0, num(figure)));
  return { tdsReceived: tds, cashToCollect: round2(T - tds) };
}

export function isGstEnabled(seller: Rec | undefined): boolean {
  const v = seller?.isGSTEnabled;
  return !(v === false || v === 'false' || v === 0 || v === '0' || !v);
}

/** Show switches count as on unless exactly false. */
export const on = (settings: Rec, key: string) => settings[key] !== false;

export function applySellerVisibility(seller: Rec | undefined, s: Rec): Rec {
  const out: Rec = { ...(seller ?? {}) };
  const blank = (...keys: string[]) => keys.forEach((k) => (out[k] = ''));
  if (s.logo === false || s.showLogo === false) blank('logo', ...(s.logo === false ? ['name', 'storeName'] : []));
  if (s.showSignature === false) blank('signature');
  if (s.showBankDetails === false) blank('bankName', 'accountNo', 'accountNumber', 'ifsc', 'branch');
  if (s.showSellerStreet === false) blank('street', 'address');
  if (s.showSellerState === false) blank('state', 'city');
  if (s.showSellerPincode === false) blank('pincode');
  if (s.showSellerEmail === false) blank('email');
  if (s.showSellerPhone === false) blank('phone', 'contact');
  if (s.showQR === false) blank('upiId', 'paymentQr');
  if (!isGstEnabled(seller)) blank('gstin', 'pan');
  return out;
}

export function applyBuyerVisibility(buyer: Rec | undefined, s: Rec, seller: Rec | undefined): Rec {
  const out: Rec = { ...(buyer ?? {}) };
  const blank = (...keys: string[]) => keys.forEach((k) => (out[k] = ''));
  if (s.showBuyerName === false) blank('name');
  if (s.showBuyerAddress === false) blank('address');
  if (s.showBuyerStreet === false) blank('street');
  if (s.showBuyerState === false) blank('state', 'city', 'district');
  if (s.showBuyerPincode === false) blank('pincode');
  if (s.showBuyerPhone === false) blank('phone');
  if (s.showBuyerEmail === false) blank('email');
  if (s.showBuyerGSTIN === false || !isGstEnabled(seller)) blank('gstin');
  return out;
}

export function getTermsText(seller: Rec, category: string): string {
  const service = category === 'service';
  const own = str(service ? seller.serviceTerms : seller.salesTerms) || str(seller.terms);
  return own || (service ? 'Service warranty covers only repaired parts.' : 'Goods once sold will not be taken back.');
}

export function getFooterThankYou(settings: Rec, seller: Rec): string {
  if (settings.showFooter === false) return '';
  return str(settings.footerThankYou) || str(seller.footerThankYou) || str(seller.receiptThankYou) || str(seller.thankYouMessage);
}

/** "Owner: <name>" or "Staff: <name>" for who made the bill; the bare name without a role. */
export function getBillCreatorLabel(data: InvoicePrintData): string {
  const d = (data.invoiceDetails ?? {}) as Rec;
  const name = str(d.resolvedBillMadeBy) || str(d.cashier) || (str(d.createdBy) !== 'unknown' ? str(d.createdBy) : '');
  if (!name) return '';
  const role = str(d.resolvedBillMadeByRole ?? d.creatorRole).toLowerCase();
  return role === 'owner' ? `Owner: ${name}` : role === 'staff' ? `Staff: ${name}` : name;
}

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;
const roleOf = (r: unknown) => (/owner|admin/i.test(str(r)) ? 'owner' : 'staff');

/** Who made the bill, by id against the owner and the device's users, else by the stored name. */
export function resolveBillCreator(details: Rec, ctx: BillCreatorContext): Rec {
  const d: Rec = { ...details };
  const me = ctx.ownerUser ?? null;
  if (!isSet(d.creatorId) && (!isSet(d.createdBy) || d.createdBy === 'unknown') && me) {
    d.createdBy = me.name;
    d.creatorId = me.id;
    d.creatorRole = me.role;
  }
  const id = str(d.creatorId) || (UUID.test(str(d.createdBy)) ? str(d.createdBy) : '');
  let name = '';
  let role = '';
  if (id) {
    const ownerId = str(ctx.seller?.ownerId);
    const user = (ctx.storeUsers ?? []).find((u) => str(u.id) === id);
    if (ownerId && ownerId === id) [name, role] = [str(ctx.seller?.ownerName ?? me?.name), 'owner'];
    else if (me && str(me.id) === id) [name, role] = [str(me.name), roleOf(me.role)];
    else if (user) [name, role] = [str(user.name), roleOf(user.role)];
  }
  if (!name && isSet(d.createdBy) && !UUID.test(str(d.createdBy)) && d.createdBy !== 'unknown') {
    name = str(d.createdBy);
    role = name === str(ctx.seller?.ownerName) ? 'owner' : roleOf(d.creatorRole ?? 'staff');
  }
  if (!name && str(d.cashier)) name = str(d.cashier);
  if (!name && me) [name, role] = [str(me.name), roleOf(me.role)];
  d.resolvedBillMadeBy = name;
  d.resolvedBillMadeByRole = role;
  return d;
}

export function getBillCreatorContext(seller?: Rec): BillCreatorContext {
  let ownerUser: Rec | null;
  let storeUsers: Rec[];
  try {
    const raw = globalThis.localStorage?.getItem('currentUser');
    const user = raw ? JSON.parse(raw) : null;
    ownerUser = user && typeof user === 'object' && user.id ? user : null;
    const list = JSON.parse(globalThis.localStorage?.getItem('users') ?? '[]');
    storeUsers = Array.isArray(list) ? list : [];
  } catch {
    ownerUser = null;
    storeUsers = [];
  }
  return { seller, ownerUser, storeUsers };
}

/** Normalized details and lines: who made the bill, each line's cost, rate and amount. */
export function prepareInvoicePrintData(data: InvoicePrintData): InvoicePrintData {
  const d = (data.invoiceDetails ?? {}) as Rec;
  const raw = (data.rawInvoice ?? {}) as Rec;
  const pick = (...vals: unknown[]) => vals.find(isSet);
  const details: Rec = {
    ...d,
    serviceWorkflow: pick(d.serviceWorkflow, d.service_workflow, raw.serviceWorkflow, raw.service_workflow),
    documentStatus: pick(d.documentStatus, raw.documentStatus) ?? 'final',
    number: pick(d.number, d.invoiceNo, data.invoiceNo, raw.invoiceNo, raw.number),
    date: pick(d.date, data.date, raw.date),
    createdAt: pick(d.createdAt, d.created_at, data.createdAt, raw.createdAt, raw.created_at),
  };
  const ctx = data.billCreatorContext ?? getBillCreatorContext(data.seller);
  const items = (data.items ?? []).map((l) => {
    const rate = isSet(l.rate) ? num(l.rate) : isSet(l.price) ? num(l.price) : num(l.sellPrice);
    return {
      ...l,
      buyPrice: [l.buyPrice, l.buyRate, l.cost, l.costPrice, l.purchasePrice].find(isSet),
      rate,
      amount: isSet(l.amount) ? num(l.amount) : (isSet(l.qty) ? num(l.qty) : isSet(l.quantity) ? num(l.quantity) : 1) * rate,
    };
  });
  return { ...data, billCreatorContext: ctx, invoiceDetails: resolveBillCreator(details, ctx), items };
}
