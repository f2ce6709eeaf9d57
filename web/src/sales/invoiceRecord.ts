// The shape of a saved bill and its lines, and the rules by which a line counts as charged,
// credited or settled. Pure: every selling and reporting screen reads bills through these.
import { IST_OFFSET, getTodayIST } from '../core/utils';
import { num } from './money';

export type SupplyType = 'intra' | 'inter';
export type InvoiceCategory = 'sales' | 'service' | 'wholesale' | 'exchange' | 'refund' | 'repair';
export type PaymentMethod = 'cash' | 'upi' | 'card' | 'credit' | 'split';
export type PaymentStatus = 'Paid' | 'Partial' | 'Unpaid';

export interface PaymentSplit {
  cash: number;
  upi: number;
  card: number;
  credit?: number;
}

export const DEFAULT_PAYMENT_SPLIT: Readonly<Required<PaymentSplit>> = Object.freeze({ cash: 100, upi: 0, card: 0, credit: 0 });

export interface InvoicePayment {
  id: string;
  amount: number;
  mode: string;
  type?: string;
  refundSplit?: PaymentSplit;
  date: string;
  note?: string;
  ref?: string;
  accountType?: string;
  counterId?: string | null;
  invoiceId?: string;
  invoiceNo?: string;
}

export interface ServiceWorkflow {
  version: 1;
  companyId: string;
  category: string;
  signatureRequired: boolean;
  status: 'signed' | 'skipped' | 'waiting' | 'not_needed';
  conditionLabel: string;
  conditionText: string;
  checklistItems: { id: string; label: string; answer: 'yes' | 'no' }[];
  acknowledgmentText: string;
  signatureDataUrl?: string;
  signatureImageUrl?: string;
  signedAt?: string;
  signedByName?: string;
  signedByMobile?: string;
  signMethod: 'in_shop' | 'link' | 'skipped' | null;
  signatureReason?: string;
  signLinkId?: string;
  signLinkExpiresAt?: string;
}

export interface EwayDetails {
  transporterName: string;
  transporterId: string;
  vehicleNo: string;
  transDistance: string;
  transMode: '1' | '2' | '3' | '4';
  vehicleType: 'R' | 'O';
  transDocNo: string;
  transDocDate: string;
}

export interface FulfillmentHistoryEntry {
  oldStatus: string | null;
  newStatus: string;
  time: string;
  who: string;
}

export interface InvoiceItem {
  id: string;
  description: string;
  productId?: string;
  qty: number;
  /** Older bills and some importers write `quantity`. */
  quantity?: number;
  rate: number;
  buyRate?: number;
  gstRate?: number | '';
  gstSlabBasisRate?: number;
  isTaxInclusive?: boolean;
  hsn?: string;
  unit?: string;
  bulkUnit?: string;
  selectedUnit?: string;
  hasConversion?: boolean;
  conversionRate?: number;
  trueDeductQty?: number;
  sellPrice?: number;
  wholesalePrice?: number;
  partyPrice?: number;
  bulkRetailPrice?: number;
  bulkWholesalePrice?: number;
  maxStock?: number;
  newStock?: number;
  addToStockMode?: 'daily' | 'standard' | '';
  vendor?: string;
  vendorStatus?: string;
  fromStandardStock?: boolean;
  category?: string;
  subCategory?: string;
  itemType?: string;
  imei?: string;
  imei2?: string;
  serialNo?: string;
  model?: string;
  color?: string;
  size?: string;
  variation_data?: { shadeCode?: string; size?: string; colour?: string } | null;
  hasWarranty?: boolean;
  warranty?: string;
  customWarranty?: string;
  image?: string | null;
  exchangeValidity?: number;
  amount?: number;
  originalInvoiceId?: string;
  originalInvoiceNo?: string;
  originalItemId?: string;
  originalInvoiceDate?: string;
  returnedQty?: number;
  exchangedQty?: number;
  returned?: boolean;
  exchanged?: boolean;
  locked?: boolean;
  lockReason?: string;
  lockedAt?: string;
  isDamaged?: boolean;
  returnCondition?: string;
  damageReason?: string;
  isExchangeAddition?: boolean;
  isExchangeReplacementLine?: boolean;
  exchangeTransactionId?: string;
  exchangeForItems?: unknown[];
  printLineMark?: PrintLineMark | null;
  dropoffAnswers?: Record<string, 'yes' | 'no'>;
  dropoffChecklist?: { id: string; label: string; answer: 'yes' | 'no' }[];
  dropoffCondition?: string;
  /** Screen-only: the line was loaded from a saved daily bill. */
  fromDailyBill?: boolean;
  [key: string]: unknown;
}

export interface InvoiceRecord {
  id: string;
  invoiceNo: string;
  storeId: string;
  companyId: string;
  counterId: string | null;
  date: string;
  createdAt: string;
  createdBy: string | null;
  creatorId: string | null;
  creatorRole: string | null;
  type: SupplyType | 'credit_note' | string;
  gstSupplyType: SupplyType;
  category: InvoiceCategory | string;
  documentStatus: 'final' | 'draft';
  status?: string;
  billingMode?: string;
  customerName: string;
  customerPhone: string;
  customerEmail: string;
  customerAddress: string;
  customerStreet: string;
  customerCity: string;
  customerState: string;
  customerPincode: string;
  customerDistrict: string;
  customerTradeName: string;
  customerGstin: string;
  customerGroup: string;
  customerId?: string;
  items: InvoiceItem[];
  taxableAmount: number;
  totalTax: number;
  subTotal?: number;
  purchaseTotal: number;
  returnTotal: number;
  discount: number;
  discountType: 'percentage' | 'fixed';
  discountValue: number;
  shippingCharges: number;
  additionalCharges: number;
  grandTotal: number;
  paymentMethod: PaymentMethod | string;
  paymentSplit: PaymentSplit;
  paymentStatus: PaymentStatus;
  receivedAmount: number;
  balanceDue: number;
  tdsReceived: number;
  payments: InvoicePayment[];
  pointsRedeemed: number;
  pointsRedeemedCount: number;
  pointsEarned: number;
  voucherCode: string;
  gstEnabledAtSave: boolean;
  gstSlabEnabledAtSave: boolean;
  isWholesale: boolean;
  priceListId: string;
  isDailyBill: boolean;
  customField1: string;
  customField2: string;
  fulfillmentStatus?: string;
  fulfillmentStatusType?: FulfillmentFamily;
  fulfillmentStatusUpdatedAt?: string;
  fulfillmentStatusUpdatedBy?: string;
  fulfillmentStatusHistory?: FulfillmentHistoryEntry[];
  serviceWorkflow?: ServiceWorkflow;
  ewayDetails?: EwayDetails;
  /** The store or warehouse the bill was made at; the cloud's invoice row has no column for it. */
  location?: string;
  returnCondition?: 'resellable' | 'damaged' | string;
  linkedInvoiceId?: string;
  originalInvoiceId?: string;
  isExchangeCredit?: boolean;
  pdfUrl?: string;
  notes?: string;
  synced: 0 | 1;
  updated_at: string;
  [key: string]: unknown;
}

export const WALKING_CUSTOMER = 'Walking Customer';

// ---------------------------------------------------------------- fulfillment

export type FulfillmentFamily = 'Sales' | 'Service' | 'Exchange' | 'Refund' | 'Estimate';

export const FULFILLMENT_STATUSES: Readonly<Record<FulfillmentFamily, readonly string[]>> = Object.freeze({
  Sales: ['Order Placed', 'Ready to Collect', 'Out for Delivery', 'Delivered'],
  Exchange: ['Order Placed', 'Ready to Collect', 'Out for Delivery', 'Delivered'],
  Refund: ['Order Placed', 'Ready to Collect', 'Out for Delivery', 'Delivered'],
  Estimate: ['Order Placed', 'Ready to Collect', 'Out for Delivery', 'Delivered'],
  Service: ['Received', 'Under Repair', 'Waiting for Parts', 'Ready for Pickup', 'Out for Delivery', 'Delivered'],
});

export function getFulfillmentFamily(bill: { docType?: unknown; billingMode?: unknown; category?: unknown }): FulfillmentFamily {
  const doc = String(bill.docType ?? '').toLowerCase();
  const mode = String(bill.billingMode ?? '').toLowerCase();
  if (doc.includes('estimate') || mode === 'estimate') return 'Estimate';
  const category = String(bill.category ?? '').toLowerCase();
  if (category === 'service' || category === 'repair') return 'Service';
  if (category === 'exchange') return 'Exchange';
  if (category === 'refund') return 'Refund';
  return 'Sales';
}

export function initialFulfillmentStatus(family: FulfillmentFamily): string {
  return family === 'Service' ? 'Received' : 'Order Placed';
}

// ---------------------------------------------------------------- dates

/**
 * A bill date as stored: a date without a time gets the current Indian time of day and +05:30;
 * a full stamp is kept as given.
 */
export function toInvoiceDateStamp(value: string | null | undefined, now: Date = new Date()): string {
  const text = String(value ?? '').trim();
  const ymd = /^\d{4}-\d{2}-\d{2}$/.test(text) ? text : text === '' ? getTodayIST() : null;
  if (ymd === null) return text;
  const ist = new Date(now.getTime() + (5 * 60 + 30) * 60 * 1000);
  const hh = String(ist.getUTCHours()).padStart(2, '0');
  const mm = String(ist.getUTCMinutes()).padStart(2, '0');
  const ss = String(ist.getUTCSeconds()).padStart(2, '0');
  return `${ymd}T${hh}:${mm}:${ss}${IST_OFFSET}`;
}

// ---------------------------------------------------------------- how a line counts

type LineLike = Partial<InvoiceItem> | null | undefined;

export function lineQty(line: LineLike): number {
  const q = line?.qty;
  if (typeof q === 'number') return Number.isFinite(q) ? q : 0;
  return num(q ?? line?.quantity);
}

function lockText(line: LineLike): string {
  return String(line?.lockReason ?? '').toLowerCase();
}

function isSettledByLock(line: LineLike): boolean {
  if (!line?.locked) return false;
  const reason = lockText(line);
  return reason.includes('refund') || reason.includes('return') || reason.includes('exchanged');
}

/** The charged and the credited quantity of a line, both ≥ 0. */
export function getChargeCreditQty(line: LineLike): { chargeQty: number; creditQty: number } {
  const q = lineQty(line);
  if (Math.abs(q) === 0) return { chargeQty: 0, creditQty: 0 };
  if (isSettledByLock(line)) return { chargeQty: 0, creditQty: 0 };
  if (line?.fromDailyBill && q < 0) return { chargeQty: 0, creditQty: 0 };
  return q < 0 ? { chargeQty: 0, creditQty: -q } : { chargeQty: q, creditQty: 0 };
}

export function isSettledReturnLine(line: LineLike): boolean {
  if (lineQty(line) === 0) return false;
  const { chargeQty, creditQty } = getChargeCreditQty(line);
  return chargeQty === 0 && creditQty === 0;
}

export function getReturnLabel(line: LineLike): 'Exchange given' | 'Refund given' | null {
  if (!isSettledReturnLine(line)) return null;
  return lockText(line).includes('exchanged') ? 'Exchange given' : 'Refund given';
}

export function isExchangeAdditionLine(line: LineLike): boolean {
  return !!line?.isExchangeAddition || !!line?.isExchangeReplacementLine || lockText(line).includes('replacement');
}

export type PrintLineMark = 'Exchange' | 'Return' | 'Refund given';

export function getPrintLineMark(line: LineLike, lines: readonly LineLike[] = []): PrintLineMark | null {
  if (!line) return null;
  const q = lineQty(line);
  const reason = lockText(line);
  if (isExchangeAdditionLine(line) && q >= 0) return 'Exchange';
  if (q < 0 || line.originalItemId) return 'Return';
  const named = line.id != null && lines.some((l) => l && l !== line && l.originalItemId === line.id);
  if (named) return 'Return';
  if (q > 0 && (num(line.returnedQty) > 0 || num(line.exchangedQty) > 0 || reason.includes('exchanged') || reason.includes('returned'))) {
    return 'Return';
  }
  if (reason.includes('refund') || getReturnLabel(line) === 'Refund given') return 'Refund given';
  return null;
}

export function applyPrintLineMarks<T extends Partial<InvoiceItem>>(lines: readonly T[]): T[] {
  return lines.map((line) => ({ ...line, printLineMark: getPrintLineMark(line, lines) }));
}

/** quantity × rate, 0 for a settled line (what printed rows and GST rows are built from). */
export function lineAmount(line: LineLike): number {
  if (!line || isSettledReturnLine(line)) return 0;
  const rate = num(line.rate ?? (line as { unitPrice?: unknown }).unitPrice ?? (line as { price?: unknown }).price);
  return lineQty(line) * rate;
}

interface InvoiceLike {
  category?: unknown;
  invoiceType?: unknown;
  type?: unknown;
  returnCondition?: unknown;
  items?: readonly LineLike[] | null;
  payments?: readonly Partial<InvoicePayment>[] | null;
}

export function isReturnOrExchangeInvoice(invoice: InvoiceLike | null | undefined): boolean {
  if (!invoice) return false;
  const kind = String(invoice.category ?? invoice.invoiceType ?? invoice.type ?? '').toLowerCase();
  if (kind === 'exchange' || kind === 'refund') return true;
  if (String(invoice.type ?? '') === 'credit_note' || invoice.returnCondition) return true;
  const lines = invoice.items ?? [];
  if (lines.some((l) => getPrintLineMark(l, lines) !== null)) return true;
  return (invoice.payments ?? []).some((p) => {
    const note = String(p?.note ?? '').toLowerCase();
    return p?.type === 'refund' || p?.mode === 'refund' || note.includes('refund') || note.includes('exchange');
  });
}

/**
 * Marks the sold lines of an earlier bill with a quantity returned against them. The return
 * names its line by id, else by a non-empty product id; a hand-typed return (no product id)
 * matches by description. The quantity is spread over the matches in order, so returning 3
 * against two lines of 2 marks 2 and 1, never 3 on each.
 */
export function markOriginalLineReturned<T extends Partial<InvoiceItem>>(
  lines: readonly T[],
  returnLine: LineLike,
  mode: 'refund' | 'exchange' = 'refund',
  now: string = new Date().toISOString(),
): T[] {
  let left = Math.abs(lineQty(returnLine));
  if (left === 0 || !returnLine) return lines.slice();
  const byId = returnLine.originalItemId ? String(returnLine.originalItemId) : '';
  const productId = returnLine.productId ? String(returnLine.productId) : '';
  const description = String(returnLine.description ?? '').trim().toLowerCase();
  const matches = (line: T): boolean => {
    if (lineQty(line) <= 0) return false;
    if (byId) return String(line.id ?? '') === byId;
    if (productId) return String(line.productId ?? '') === productId;
    return description !== '' && !line.productId && String(line.description ?? '').trim().toLowerCase() === description;
  };
  return lines.map((line) => {
    if (left <= 0 || !matches(line)) return line;
    const qty = lineQty(line);
    const returned = num(line.returnedQty);
    const exchanged = num(line.exchangedQty);
    const room = Math.max(0, qty - returned - exchanged);
    // With nothing left on this line the last match still absorbs the rest, capped at its quantity.
    const take = room > 0 ? Math.min(room, left) : 0;
    if (take === 0) return line;
    left -= take;
    const returnedQty = Math.min(qty, returned + take);
    const settled = returnedQty + exchanged >= qty;
    const out: T = { ...line, returnedQty, returned: true };
    if (settled) {
      out.locked = true;
      out.lockReason = mode === 'exchange' ? 'Exchanged' : 'Refunded';
      out.lockedAt = line.lockedAt || now;
    }
    return out;
  });
}

/** A bill that a daily-bill lookup may load as today's bill: final sales, never credit notes. */
export function isDailyBillCandidate(invoice: Partial<InvoiceRecord> | null | undefined): boolean {
  if (!invoice) return false;
  if (invoice.documentStatus === 'draft') return false;
  if (invoice.type === 'credit_note' || invoice.originalInvoiceId || invoice.linkedInvoiceId) return false;
  if (String(invoice.status ?? '').toLowerCase() === 'cancelled') return false;
  if (invoice.billingMode === 'quotation') return false;
  return true;
}

// Names the document and report code uses for the same rules.
export const getSettledLineMark = getReturnLabel;
export const getLineReturnMark = getPrintLineMark;
export const markPrintLines = applyPrintLineMarks;
