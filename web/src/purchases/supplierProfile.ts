// Editing a supplier's shop and bank details: what changed, said once for the audit log. Pure.
type Obj = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();

export const PROFILE_FIELDS = ['shopName', 'address', 'gstin', 'phone', 'whatsapp', 'pan', 'bankName', 'accountNumber', 'ifsc', 'upiId'] as const;
export type ProfileField = (typeof PROFILE_FIELDS)[number];
export const PAN_RE = /^[A-Z]{5}[0-9]{4}[A-Z]$/;

/** A field as stored: GSTIN (at most 15), PAN (at most 10) and IFSC in capitals. */
export function normaliseField(field: ProfileField, value: string): string {
  const v = value.trim();
  if (field === 'gstin') return v.toUpperCase().slice(0, 15);
  if (field === 'pan') return v.toUpperCase().slice(0, 10);
  if (field === 'ifsc') return v.toUpperCase();
  return v;
}

export interface ProfileChange { field: string; from: string; to: string }

export function profileChanges(before: Obj, after: Obj): ProfileChange[] {
  return PROFILE_FIELDS.filter((f) => text(before[f]) !== text(after[f])).map((f) => ({ field: f, from: text(before[f]), to: text(after[f]) }));
}

/** "Updated supplier "Star" (phone: (empty) ➔ 98…)", or "… "Star" details" when nothing changed. */
export function profileSummary(name: string, changes: readonly ProfileChange[]): string {
  if (changes.length === 0) return `Updated supplier "${name}" details`;
  const show = (v: string) => v || '(empty)';
  return `Updated supplier "${name}" (${changes.map((c) => `${c.field}: ${show(c.from)} ➔ ${show(c.to)}`).join(', ')})`;
}
