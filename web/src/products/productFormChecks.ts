// The product form's tracking checks: a batch needs its number and expiry, serials must match the
// quantity one for one and never repeat.

export type TrackingType = 'none' | 'batch' | 'serial';

export interface TrackedFormFields {
  trackingType?: string; batchNumber?: string; expiryDate?: string; serialList?: string; qty: string;
}

/** Serials as typed: one a line or comma-separated, blanks dropped. */
export const splitSerialList = (text: unknown): string[] => String(text ?? '').split(/[\n,]/).map((s) => s.trim()).filter(Boolean);

/** The first failing check's message, or null when the form may be saved. */
export function checkTrackedForm(f: TrackedFormFields): string | null {
  if (f.trackingType === 'batch' && (!String(f.batchNumber ?? '').trim() || !String(f.expiryDate ?? '').trim())) {
    return 'Batch Number and Expiry Date are required for tracked items';
  }
  if (f.trackingType === 'serial') {
    const serials = splitSerialList(f.serialList);
    const qty = Number(f.qty) || 0;
    if (serials.length !== qty) return `Serial Count Mismatch! Entered: ${serials.length}, Qty: ${qty}`;
    if (new Set(serials).size !== serials.length) return 'Duplicate serial numbers in the list';
  }
  return null;
}

export interface PricedForm { buyPrice: string; sellPrice: string; gstRate: string; barcode: string; barcodeSource?: 'auto' | 'manual' }

/** A typed value put into the form: a buy price above 0 sets the sell price with the form's GST; a typed barcode is a manual one. */
export function applyFormInput<F extends PricedForm>(form: F, key: keyof F & string, value: string): F {
  const next = { ...form, [key]: value };
  if (key === 'buyPrice' && Number(value) > 0) {
    const buy = Number(value);
    next.sellPrice = String(Math.round(buy + (buy * (Number(form.gstRate) || 0)) / 100));
  }
  if (key === 'barcode') next.barcodeSource = 'manual';
  return next;
}

/** Return days as stored: a whole number of days, or '' when left empty. */
export function returnDays(text: string): number | '' {
  const v = String(text ?? '').trim();
  if (v === '' || !Number.isFinite(Number(v))) return '';
  return Math.max(0, Math.floor(Number(v)));
}

export interface AuditFigures { sellPrice: number; qty: number; buyPrice: number }

/** The audit entry of an edited product: what changed of sell price, stock and cost, and how loud it is. */
export function productUpdateAudit(name: string, before: AuditFigures, after: AuditFigures) {
  const rupees = (v: number) => `₹${v}`;
  const rows: [string, number, number, (v: number) => string][] = [
    ['Sell Price', before.sellPrice, after.sellPrice, rupees], ['Stock Qty', before.qty, after.qty, String], ['Cost Price', before.buyPrice, after.buyPrice, rupees],
  ];
  const diff = rows.filter(([, a, b]) => a !== b).map(([field, a, b, show]) => ({ field, before: show(a), after: show(b) }));
  return {
    diff, category: 'inventory', severity: diff.length ? 'warning' : 'info',
    summary: diff.length ? `Updated "${name}" (${diff.map((d) => `${d.field}: ${d.before} ➔ ${d.after}`).join(', ')})` : `Updated "${name}" details`,
    price: after.sellPrice, qty: after.qty, oldPrice: before.sellPrice, oldQty: before.qty,
  };
}
