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
