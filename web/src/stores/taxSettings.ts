// GST price slabs, TDS sections and the Indian financial year. Pure.

export interface GstSlab {
  minAmount: number;
  rate: number;
}

export interface TdsSection {
  name: string;
  note: string;
  rate: number;
  noPanRate: number;
  yearlyLimit: number | '';
}

export const DEFAULT_GST_SLABS: readonly GstSlab[] = Object.freeze([
  { minAmount: 1000, rate: 5 },
  { minAmount: 1500, rate: 12 },
  { minAmount: 2000, rate: 18 },
]);

export const TDS_SECTIONS: readonly TdsSection[] = Object.freeze([
  { name: 'Sec 393 (Purchase of Goods)', note: 'old 194Q', rate: 0.1, noPanRate: 20, yearlyLimit: '' },
  { name: 'Sec 393 (Contractors)', note: 'old 194C', rate: 1, noPanRate: 20, yearlyLimit: '' },
  { name: 'Sec 393 (Professional)', note: 'old 194J', rate: 10, noPanRate: 20, yearlyLimit: '' },
  { name: 'Sec 393 (Commission/Brokerage)', note: 'old 194H', rate: 5, noPanRate: 20, yearlyLimit: '' },
] as TdsSection[]);

const PLAIN_DECIMAL = /^(\d+(\.\d*)?|\.\d+)$/;

function plainNumber(value: unknown): number | null {
  const t = value == null ? '' : String(value).trim();
  if (!PLAIN_DECIMAL.test(t)) return null;
  const n = Number(t);
  return Number.isFinite(n) ? n : null;
}

export type SlabValidation = { slabs: GstSlab[]; error: null } | { error: string };

export function validateGstSlabs(slabs: unknown): SlabValidation {
  const rows: { minAmount?: unknown; rate?: unknown }[] = Array.isArray(slabs) ? slabs : DEFAULT_GST_SLABS.slice();
  if (rows.length === 0) return { error: 'Add at least one GST slab or switch slab GST off.' };
  const out: GstSlab[] = [];
  for (let i = 0; i < rows.length; i++) {
    const n = i + 1;
    const min = plainNumber(rows[i]?.minAmount);
    if (min === null) return { error: `Slab ${n}: enter a minimum amount of 0 or more.` };
    const rate = plainNumber(rows[i]?.rate);
    if (rate === null || rate > 100) return { error: `Slab ${n}: enter a GST rate between 0 and 100.` };
    if (out.some((s) => s.minAmount === min)) return { error: `Slab ${n}: each minimum amount must be different.` };
    out.push({ minAmount: min, rate });
  }
  return { slabs: out.sort((a, b) => a.minAmount - b.minAmount), error: null };
}

/** The slab rate for an amount; an empty list means the default slabs. */
export function pickGstSlabRate(amount: number, slabs: readonly { minAmount: unknown; rate: unknown }[] | null | undefined): number {
  const list = Array.isArray(slabs) && slabs.length > 0 ? slabs : DEFAULT_GST_SLABS;
  if (!(amount > 0)) return 0;
  const sorted = list
    .map((s) => ({ minAmount: Math.max(0, Number(s.minAmount) || 0), rate: Math.max(0, Number(s.rate) || 0) }))
    .sort((a, b) => a.minAmount - b.minAmount);
  let rate = 0;
  for (const s of sorted) if (s.minAmount <= amount) rate = s.rate;
  return rate;
}

const isBlank = (v: unknown) => v === undefined || v === null || v === '';
const nonNegative = (v: unknown): number | null => {
  const n = typeof v === 'number' ? v : typeof v === 'string' && v.trim() !== '' ? Number(v) : NaN;
  return Number.isFinite(n) && n >= 0 ? n : null;
};

export function normalizeTdsSections(sections: unknown, keepBlankNames = false): TdsSection[] {
  const list: Record<string, unknown>[] = Array.isArray(sections) && sections.length > 0 ? sections : TDS_SECTIONS.slice();
  const out = list.map((s) => {
    const e = (s ?? {}) as Record<string, unknown>;
    const rate = nonNegative(e.rate) ?? 0;
    return {
      name: isBlank(e.name) ? '' : String(e.name).trim(),
      note: isBlank(e.note) ? '' : String(e.note).trim(),
      rate,
      noPanRate: isBlank(e.noPanRate) ? rate : (nonNegative(e.noPanRate) ?? rate),
      yearlyLimit: isBlank(e.yearlyLimit) ? ('' as const) : (nonNegative(e.yearlyLimit) ?? 0),
    };
  });
  return keepBlankNames ? out : out.filter((s) => s.name !== '');
}

export function formatTdsSectionLabel(section: { name?: unknown; note?: unknown } | null | undefined): string {
  if (!section) return '';
  const name = isBlank(section.name) ? '' : String(section.name);
  const note = isBlank(section.note) ? '' : String(section.note);
  return note ? `${name} — ${note}` : name;
}

export function isValidPan(value: unknown): boolean {
  return /^[A-Z]{5}[0-9]{4}[A-Z]$/.test(String(value ?? '').trim().toUpperCase());
}

export function getTdsRate(section: { rate?: unknown; noPanRate?: unknown } | null | undefined, hasValidPan: boolean): number {
  if (!section) return 0;
  const rate = nonNegative(section.rate) ?? 0;
  if (hasValidPan || isBlank(section.noPanRate)) return rate;
  return nonNegative(section.noPanRate) ?? rate;
}

export function getFinancialYear(date: unknown): { from: string; to: string } | null {
  const m = /^(\d{4})-(\d{2})/.exec(String(date ?? '').slice(0, 7));
  if (!m) return null;
  const year = Number(m[1]);
  const month = Number(m[2]);
  if (month < 1 || month > 12) return null;
  const start = month >= 4 ? year : year - 1;
  return { from: `${start}-04-01`, to: `${start + 1}-03-31` };
}

export type TdsLimitStatus = { limit: number; total: number; status: 'none' | 'near' | 'reached' };

export function getTdsLimitStatus(
  section: { yearlyLimit?: unknown } | null | undefined,
  totalSoFar: unknown,
  thisAmount: unknown,
): TdsLimitStatus {
  const limit = nonNegative(section?.yearlyLimit) ?? 0;
  const total = (nonNegative(totalSoFar) ?? 0) + (nonNegative(thisAmount) ?? 0);
  if (limit === 0) return { limit: 0, total, status: 'none' };
  const status = total >= limit ? 'reached' : total * 10 >= limit * 9 ? 'near' : 'none';
  return { limit, total, status };
}
