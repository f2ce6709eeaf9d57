// Turns the billing screen's state and computed totals into the record that is stored. Pure.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */
import {
  DEFAULT_PAYMENT_SPLIT, WALKING_CUSTOMER, getFulfillmentFamily, initialFulfillmentStatus, toInvoiceDateStamp,
  type FulfillmentHistoryEntry, type InvoiceItem, type InvoiceRecord, type PaymentSplit,
} from '../sales/invoiceRecord';
import { getTodayIST } from '../core/utils';
import { roundMoney } from '../sales/money';
import { computePaymentState, getLoyaltySettings, loyaltyPointsForAmount, type BillTotals } from '../sales/totals';

export interface InvoiceDetailsState {
  id?: string | null;
  number?: string | null;
  date?: string | null;
  type?: string | null;
  gstSupplyType?: string | null;
  category?: string | null;
  discountType?: string | null;
  discountValue?: number | null;
  paymentMethod?: string | null;
  paymentSplit?: PaymentSplit | null;
  shippingCharges?: number | null;
  additionalCharges?: number | null;
  tdsReceived?: number | null;
  fulfillmentStatus?: string | null;
  fulfillmentStatusType?: string | null;
  fulfillmentStatusHistory?: FulfillmentHistoryEntry[] | null;
  fulfillmentStatusUpdatedAt?: string | null;
  fulfillmentStatusUpdatedBy?: string | null;
  customField1?: string | null;
  customField2?: string | null;
  ewayDetails?: InvoiceRecord['ewayDetails'];
  location?: string | null;
  companyId?: string | null;
  documentStatus?: 'final' | 'draft' | null;
  serviceWorkflow?: InvoiceRecord['serviceWorkflow'];
  priceListId?: string | null;
  billingMode?: string | null;
  [key: string]: unknown;
}

export interface BuyerState {
  name?: string;
  phone?: string;
  address?: string;
  email?: string;
  gstin?: string;
  street?: string;
  city?: string;
  state?: string;
  district?: string;
  pincode?: string;
  group?: string;
  tradeName?: string;
  priceListId?: string;
  mPin?: string;
  customerName?: string;
  customerPhone?: string;
  customerAddress?: string;
  [key: string]: unknown;
}

export type SaveTotals = Partial<BillTotals> & {
  totalAmount: number;
  paymentMode?: string;
  paymentSplit?: PaymentSplit;
  tdsReceived?: number;
  discountType?: string;
  discountValue?: number;
};

export interface BuildContext {
  id: string;
  invoiceNo: string;
  storeId: string;
  activeCompanyId: string;
  counterId: string | null;
  user: { id?: string | null; name?: string | null; role?: string | null } | null;
  /** The billing company's effective settings (loyalty, TDS, GST switches, status tracking). */
  seller: Record<string, any>;
  now?: Date;
}

/** The open bill after a reset: a fresh sale for today. */
export function initialInvoiceDetails(): InvoiceDetailsState {
  return {
    id: null, number: '', date: getTodayIST(), type: 'intra', category: 'sales', discount: 0, discountValue: 0,
    discountType: 'percentage', paymentMethod: '', paymentSplit: { ...DEFAULT_PAYMENT_SPLIT }, shippingCharges: 0,
    additionalCharges: 0, receivedAmount: 0, tdsReceived: 0, quoteRef: null, voucherId: null, fulfillmentStatus: undefined,
  };
}

export const EMPTY_BUYER: Readonly<BuyerState> = Object.freeze({
  name: '', address: '', phone: '', gstin: '', street: '', city: '', state: '', district: '', pincode: '', email: '',
  group: '', priceListId: '', tradeName: '', mPin: '',
});

export function buyerWithName(buyer: BuyerState): BuyerState {
  return String(buyer.name ?? '').trim() ? buyer : { ...buyer, name: WALKING_CUSTOMER };
}

const text = (v: unknown) => (v === null || v === undefined ? '' : String(v));

export function buildInvoiceRecord(
  ctx: BuildContext,
  details: InvoiceDetailsState,
  buyer: BuyerState,
  lines: InvoiceItem[],
  totals: SaveTotals,
  category: string,
  override: Partial<InvoiceDetailsState> = {},
  merged: InvoiceRecord | null = null,
): InvoiceRecord {
  const now = ctx.now ?? new Date();
  const nowIso = now.toISOString();
  const companyId = String(override.companyId || merged?.companyId || details.companyId || ctx.activeCompanyId || 'default');
  const method = totals.paymentMode || details.paymentMethod || 'cash';
  const split = { ...DEFAULT_PAYMENT_SPLIT, ...(totals.paymentSplit ?? details.paymentSplit ?? {}) };
  const tdsEntered = override.tdsReceived ?? merged?.tdsReceived ?? totals.tdsReceived;
  const payment = computePaymentState({
    total: totals.totalAmount, method, split, category, tdsEnabled: !!ctx.seller.tdsEnabled, tdsEntered,
    existingReceived: merged ? merged.receivedAmount : undefined,
  });
  const supply = String(override.gstSupplyType || override.type || merged?.gstSupplyType || details.gstSupplyType || details.type || 'intra');
  const gstSupplyType = supply === 'inter' ? 'inter' : 'intra';
  const keepType = merged && merged.type !== 'intra' && merged.type !== 'inter' ? merged.type : null;
  const loyalty = getLoyaltySettings(ctx.seller);
  const phone = text(buyer.phone || buyer.customerPhone).trim();
  const priceListId = text(details.priceListId ?? buyer.priceListId);

  const record: InvoiceRecord = {
    id: ctx.id,
    invoiceNo: ctx.invoiceNo,
    storeId: ctx.storeId,
    companyId,
    counterId: ctx.counterId,
    date: merged?.date ?? toInvoiceDateStamp(override.date ?? details.date, now),
    createdAt: merged?.createdAt ?? nowIso,
    createdBy: merged?.createdBy ?? ctx.user?.name ?? null,
    creatorId: merged?.creatorId ?? ctx.user?.id ?? null,
    creatorRole: merged?.creatorRole ?? ctx.user?.role ?? null,
    type: keepType ?? gstSupplyType,
    gstSupplyType,
    category: category || 'sales',
    documentStatus: override.documentStatus ?? 'final',
    customerName: text(buyer.name || buyer.customerName),
    customerPhone: phone,
    customerEmail: text(buyer.email),
    customerAddress: text(buyer.address || buyer.customerAddress),
    customerStreet: text(buyer.street),
    customerCity: text(buyer.city),
    customerState: text(buyer.state),
    customerPincode: text(buyer.pincode),
    customerDistrict: text(buyer.district),
    customerTradeName: text(buyer.tradeName),
    customerGstin: text(buyer.gstin).trim().toUpperCase(),
    customerGroup: text(buyer.group),
    items: lines,
    taxableAmount: roundMoney(totals.taxableAmount ?? 0),
    totalTax: roundMoney(totals.totalTax ?? 0),
    subTotal: roundMoney(totals.subTotal ?? (totals.taxableAmount ?? 0) + (totals.totalTax ?? 0)),
    purchaseTotal: roundMoney(totals.purchaseTotal ?? 0),
    returnTotal: roundMoney(totals.returnTotal ?? 0),
    discount: roundMoney(totals.discount ?? 0),
    discountType: (totals.discountType || details.discountType || 'percentage') === 'fixed' ? 'fixed' : 'percentage',
    discountValue: Number(totals.discountValue ?? details.discountValue) || 0,
    shippingCharges: Number(totals.shipping ?? details.shippingCharges) || 0,
    additionalCharges: Number(totals.additional ?? details.additionalCharges) || 0,
    grandTotal: roundMoney(totals.totalAmount),
    paymentMethod: method,
    paymentSplit: split,
    paymentStatus: payment.paymentStatus,
    receivedAmount: payment.receivedAmount,
    balanceDue: payment.balanceDue,
    tdsReceived: payment.tdsReceived,
    payments: merged?.payments ?? [],
    pointsRedeemed: roundMoney(totals.pointsRedeemed ?? 0),
    pointsRedeemedCount: Number(totals.pointsRedeemedCount) || 0,
    pointsEarned: phone ? loyaltyPointsForAmount(totals.totalAmount, loyalty) : 0,
    voucherCode: text(totals.voucherCode),
    gstEnabledAtSave: ctx.seller.isGSTEnabled !== false && ctx.seller.isGSTEnabled !== 'false' && ctx.seller.isGSTEnabled !== 0,
    gstSlabEnabledAtSave: !!ctx.seller.isGSTEnabled && !!ctx.seller.gstSlabEnabled,
    isWholesale: priceListId === 'wholesale' || priceListId === 'bulk_wholesale' || category === 'wholesale',
    priceListId,
    isDailyBill: merged?.isDailyBill ?? false,
    customField1: text(override.customField1 ?? details.customField1 ?? merged?.customField1),
    customField2: text(override.customField2 ?? details.customField2 ?? merged?.customField2),
    synced: 0,
    updated_at: nowIso,
  };
  const workflow = override.serviceWorkflow ?? merged?.serviceWorkflow;
  if (workflow) record.serviceWorkflow = workflow;
  const eway = override.ewayDetails ?? details.ewayDetails ?? merged?.ewayDetails;
  if (eway) record.ewayDetails = eway;
  if (details.billingMode) record.billingMode = details.billingMode;
  const location = text(merged?.location || details.location).trim();
  if (location) record.location = location;

  const source = merged ?? details;
  const status = override.fulfillmentStatus ?? source.fulfillmentStatus;
  if (ctx.seller.invoiceStatusTracking?.enabled) {
    const family = getFulfillmentFamily({ billingMode: details.billingMode, category: record.category });
    const first = status || initialFulfillmentStatus(family);
    const who = ctx.user?.name ?? '';
    record.fulfillmentStatus = first;
    record.fulfillmentStatusType = (source.fulfillmentStatusType as InvoiceRecord['fulfillmentStatusType']) || family;
    record.fulfillmentStatusUpdatedAt = (source.fulfillmentStatusUpdatedAt as string) || nowIso;
    record.fulfillmentStatusUpdatedBy = (source.fulfillmentStatusUpdatedBy as string) || who;
    record.fulfillmentStatusHistory = (source.fulfillmentStatusHistory as FulfillmentHistoryEntry[] | undefined)
      ?? [{ oldStatus: null, newStatus: first, time: nowIso, who }];
  } else if (status) {
    record.fulfillmentStatus = status;
    if (source.fulfillmentStatusType) record.fulfillmentStatusType = source.fulfillmentStatusType as InvoiceRecord['fulfillmentStatusType'];
    if (source.fulfillmentStatusUpdatedAt) record.fulfillmentStatusUpdatedAt = source.fulfillmentStatusUpdatedAt as string;
    if (source.fulfillmentStatusUpdatedBy) record.fulfillmentStatusUpdatedBy = source.fulfillmentStatusUpdatedBy as string;
    if (source.fulfillmentStatusHistory) record.fulfillmentStatusHistory = source.fulfillmentStatusHistory as FulfillmentHistoryEntry[];
  }
  return record;
}
