// Job and delivery status of bills and estimates: which statuses a document has, how a change
// is recorded, and the message the customer is sent.
import { FULFILLMENT_STATUSES, getFulfillmentFamily, initialFulfillmentStatus, type FulfillmentFamily } from '../sales/invoiceRecord';
import { num } from '../sales/money';

type Obj = Record<string, unknown>;

export const DEFAULT_STATUS_MESSAGES: Readonly<Record<string, string>> = Object.freeze({
  'Order Placed': "Hi {customerName}, your order #{invoiceNo} has been placed at {storeName}. We'll update you when it's ready! 🛒",
  'Ready to Collect': 'Hi {customerName}, your order #{invoiceNo} is ready for pickup at {storeName}! 🎉',
  'Out for Delivery': 'Hi {customerName}, your order #{invoiceNo} is out for delivery! 🚚',
  Delivered: 'Hi {customerName}, your order from {storeName} has been delivered! ✅\n\nInvoice: #{invoiceNo}\nAmount: Rs.{amount}\n\n{link}\n\nThank you!',
  Received: "Hi {customerName}, we've received your device at {storeName}. We'll keep you updated! 🔧",
  'Under Repair': 'Hi {customerName}, your device is now under repair at {storeName}. 🛠️',
  'Waiting for Parts': "Hi {customerName}, we're waiting for parts for your device. We'll update you once ready. ⏳",
  'Ready for Pickup': 'Hi {customerName}, your device is ready for pickup at {storeName}! 🎉',
});

const PLACEHOLDERS = ['{customerName}', '{invoiceNo}', '{storeName}', '{amount}', '{link}'];

export interface StatusTracking {
  enabled?: boolean;
  autoShareWhatsApp?: boolean;
  autoShareDelivered?: boolean;
  statusMessages?: Record<string, unknown>;
}

export function isStatusTrackingEnabled(settings: { invoiceStatusTracking?: StatusTracking | null } | null | undefined): boolean {
  return settings?.invoiceStatusTracking?.enabled === true;
}

export function sharesStatusChanges(settings: { invoiceStatusTracking?: StatusTracking | null } | null | undefined): boolean {
  const t = settings?.invoiceStatusTracking;
  return t?.autoShareWhatsApp === true || t?.autoShareDelivered === true;
}

export function getFulfillmentType(doc: Obj): FulfillmentFamily {
  const stored = doc.fulfillmentStatusType as FulfillmentFamily | undefined;
  if (stored && stored in FULFILLMENT_STATUSES) return stored;
  return getFulfillmentFamily(doc);
}

export function statusesOf(type: FulfillmentFamily): readonly string[] {
  return FULFILLMENT_STATUSES[type] ?? FULFILLMENT_STATUSES.Sales;
}

export function currentStatus(doc: Obj): string {
  return String(doc.fulfillmentStatus || initialFulfillmentStatus(getFulfillmentType(doc)));
}

/** A cancelled or deleted document keeps the status it had. */
export function isActiveInvoice(doc: Obj | null | undefined): boolean {
  if (!doc) return false;
  const status = String(doc.status ?? '').toLowerCase();
  return status !== 'cancelled' && status !== 'deleted' && !doc.deleted && !doc.deleted_at;
}

function whoIs(user: Obj | null | undefined): string {
  const email = String(user?.email ?? '');
  const named = user?.name || user?.full_name || (email ? email.split('@')[0] : '');
  if (named) return String(named);
  return String(user?.role ?? '').toLowerCase() === 'staff' ? 'Staff' : 'Owner';
}

export function setFulfillmentStatus<T extends Obj>(doc: T, status: string, user: Obj | null | undefined, time: string = new Date().toISOString()): T {
  const previous = doc.fulfillmentStatus ? String(doc.fulfillmentStatus) : null;
  if (!status || status === previous) return doc;
  const who = whoIs(user);
  const history = Array.isArray(doc.fulfillmentStatusHistory) ? doc.fulfillmentStatusHistory : [];
  return {
    ...doc,
    fulfillmentStatus: status,
    fulfillmentStatusType: getFulfillmentType(doc),
    fulfillmentStatusUpdatedAt: time,
    fulfillmentStatusUpdatedBy: who,
    fulfillmentStatusHistory: [...history, { oldStatus: previous, newStatus: status, time, who }],
    updated_at: time,
    synced: 0,
  };
}

/** The seller's own text for a status, with any placeholder the default needs put back. */
export function statusMessageTemplate(status: string, settings: { invoiceStatusTracking?: StatusTracking | null } | null | undefined): string {
  const fallback = DEFAULT_STATUS_MESSAGES[status] ?? '';
  const custom = settings?.invoiceStatusTracking?.statusMessages?.[status];
  if (typeof custom !== 'string' || custom.trim() === '') return fallback;
  const missing = PLACEHOLDERS.filter((p) => fallback.includes(p) && !custom.includes(p));
  return missing.length ? [custom.trimEnd(), ...missing].join('\n') : custom;
}

export function fillStatusMessage(text: string, doc: Obj, names: { companyName?: unknown; storeName?: unknown }, link = ''): string {
  const amount = num(doc.grandTotal ?? doc.total).toFixed(2);
  const store = String(names.companyName || names.storeName || 'our shop');
  return text
    .split('{customerName}').join(String(doc.customerName || 'Customer'))
    .split('{invoiceNo}').join(String(doc.invoiceNo ?? ''))
    .split('{storeName}').join(store)
    .split('{amount}').join(amount)
    .split('{link}').join(link)
    .split('₹').join('Rs.')
    .trim();
}

/** A phone as a WhatsApp number: digits without leading zeros, ten digits get India's 91. */
export function statusWhatsAppNumber(phone: unknown): string {
  const digits = String(phone ?? '').replace(/\D/g, '').replace(/^0+/, '');
  return digits.length === 10 ? `91${digits}` : digits;
}

/** The stricter form used to share bills: a number that cannot be an Indian mobile is refused. */
export function shareWhatsAppNumber(phone: unknown): string | null {
  const digits = String(phone ?? '').replace(/\D/g, '').replace(/^0+/, '');
  if (digits.length === 12 && digits.startsWith('91')) return digits;
  if (digits.length === 10) return `91${digits}`;
  if (digits.length > 12) return `91${digits.slice(-10)}`;
  return null;
}
