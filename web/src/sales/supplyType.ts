// Intra- or inter-state supply, GST state codes, PIN-code states, the CGST/SGST split and the
// per-rate GST rows of printed bills. Pure functions without state.
import { isSettledReturnLine, lineAmount, type InvoiceItem, type SupplyType } from './invoiceRecord';
import { num, roundMoney } from './money';

/** A GSTIN's shape: state code, PAN, entity number, "Z", check character. */
export const GSTIN_PATTERN = /^[0-9]{2}[A-Z]{5}[0-9]{4}[A-Z][1-9A-Z]Z[0-9A-Z]$/;

export const GST_STATE_CODES: Readonly<Record<string, string>> = Object.freeze({
  '01': 'Jammu and Kashmir', '02': 'Himachal Pradesh', '03': 'Punjab', '04': 'Chandigarh', '05': 'Uttarakhand',
  '06': 'Haryana', '07': 'Delhi', '08': 'Rajasthan', '09': 'Uttar Pradesh', '10': 'Bihar', '11': 'Sikkim',
  '12': 'Arunachal Pradesh', '13': 'Nagaland', '14': 'Manipur', '15': 'Mizoram', '16': 'Tripura', '17': 'Meghalaya',
  '18': 'Assam', '19': 'West Bengal', '20': 'Jharkhand', '21': 'Odisha', '22': 'Chhattisgarh', '23': 'Madhya Pradesh',
  '24': 'Gujarat', '25': 'Daman and Diu', '26': 'Dadra and Nagar Haveli', '27': 'Maharashtra', '29': 'Karnataka',
  '30': 'Goa', '31': 'Lakshadweep', '32': 'Kerala', '33': 'Tamil Nadu', '34': 'Puducherry',
  '35': 'Andaman and Nicobar Islands', '36': 'Telangana', '37': 'Andhra Pradesh', '38': 'Ladakh', '97': 'Other Territory',
});

/** Since 2020 Dadra and Nagar Haveli and Daman and Diu are one union territory; its GSTINs use 26. */
export const DNH_DD = 'Dadra and Nagar Haveli and Daman and Diu';

type Range = readonly [from: number, to: number, state: string];

// Two-digit postal circles; finer entries below take precedence.
const PIN_RANGES: readonly Range[] = [
  [11, 11, 'Delhi'], [12, 13, 'Haryana'], [14, 15, 'Punjab'], [16, 16, 'Chandigarh'], [17, 17, 'Himachal Pradesh'],
  [18, 19, 'Jammu and Kashmir'], [20, 28, 'Uttar Pradesh'], [30, 34, 'Rajasthan'], [36, 39, 'Gujarat'],
  [40, 44, 'Maharashtra'], [45, 48, 'Madhya Pradesh'], [49, 49, 'Chhattisgarh'], [50, 50, 'Telangana'],
  [51, 53, 'Andhra Pradesh'], [56, 59, 'Karnataka'], [60, 64, 'Tamil Nadu'], [67, 69, 'Kerala'], [70, 74, 'West Bengal'],
  [75, 77, 'Odisha'], [78, 78, 'Assam'], [79, 79, 'Manipur'], [80, 82, 'Bihar'], [83, 85, 'Jharkhand'],
];

export const PIN_STATE_PREFIXES: Readonly<Record<string, string>> = Object.freeze(
  Object.fromEntries(PIN_RANGES.flatMap(([from, to, state]) =>
    Array.from({ length: to - from + 1 }, (_, i) => [String(from + i), state]))),
);

// Territories and small states whose PINs sit inside a neighbour's circle, longest prefix first.
const PIN_OVERRIDES: readonly [prefix: string, state: string][] = [
  ['396210', DNH_DD], ['396215', DNH_DD], ['396220', DNH_DD], ['396230', DNH_DD], ['396235', DNH_DD],
  ['396240', DNH_DD], ['396193', DNH_DD], ['362520', DNH_DD],
  ['68255', 'Lakshadweep'],
  ['2461', 'Uttarakhand'], ['2462', 'Uttarakhand'], ['2463', 'Uttarakhand'], ['2464', 'Uttarakhand'],
  ['2476', 'Uttarakhand'], ['2625', 'Uttarakhand'], ['2626', 'Uttarakhand'],
  ['194', 'Ladakh'], ['403', 'Goa'], ['605', 'Puducherry'], ['744', 'Andaman and Nicobar Islands'],
  ['248', 'Uttarakhand'], ['249', 'Uttarakhand'], ['263', 'Uttarakhand'],
  ['737', 'Sikkim'], ['790', 'Arunachal Pradesh'], ['791', 'Arunachal Pradesh'], ['792', 'Arunachal Pradesh'],
  ['793', 'Meghalaya'], ['794', 'Meghalaya'], ['795', 'Manipur'], ['796', 'Mizoram'], ['797', 'Nagaland'],
  ['798', 'Nagaland'], ['799', 'Tripura'],
];

export const GST_RATE_OPTIONS: readonly number[] = Object.freeze([0, 0.25, 3, 5, 12, 18, 28, 40]);

const trimmed = (v: unknown) => (v === null || v === undefined ? '' : String(v).trim());

/** One spelling per state, so that the merged territory equals its old halves. */
function stateKey(name: unknown): string {
  const key = trimmed(name).toLowerCase().replace(/\s+/g, ' ').replace(/&/g, 'and');
  if (key === 'daman and diu' || key === 'dadra and nagar haveli' || key === DNH_DD.toLowerCase()) return 'dnhdd';
  return key;
}

export function sameState(a: unknown, b: unknown): boolean {
  const ka = stateKey(a);
  return ka !== '' && ka === stateKey(b);
}

export function getStateFromGstin(gstin: unknown): { code: string; state: string } | null {
  const text = trimmed(gstin);
  if (text.length < 2) return null;
  const code = text.slice(0, 2);
  const state = GST_STATE_CODES[code];
  return state ? { code, state } : null;
}

export function getStateCodeByName(name: unknown): string | null {
  const key = stateKey(name);
  if (!key) return null;
  if (key === 'dnhdd' && trimmed(name).toLowerCase() !== 'daman and diu') return '26';
  for (const [code, state] of Object.entries(GST_STATE_CODES)) if (stateKey(state) === key) return code;
  return null;
}

export function getStateFromPincode(pin: unknown): string | null {
  const text = trimmed(pin);
  if (text.length < 6) return null;
  for (const [prefix, state] of PIN_OVERRIDES) if (text.startsWith(prefix)) return state;
  return PIN_STATE_PREFIXES[text.slice(0, 2)] ?? null;
}

export interface SupplyParties {
  buyerGstin?: unknown;
  sellerGstin?: unknown;
  buyerState?: unknown;
  sellerState?: unknown;
}

export function detectSupplyType({ buyerGstin, sellerGstin, buyerState, sellerState }: SupplyParties): SupplyType | null {
  const buyer = trimmed(buyerGstin).toUpperCase();
  const seller = trimmed(sellerGstin).toUpperCase();
  const buyerFromGstin = buyer.length >= 2 ? getStateFromGstin(buyer) : null;
  if (buyerFromGstin) {
    const sellerName = (seller.length >= 2 ? getStateFromGstin(seller)?.state : undefined) || trimmed(sellerState);
    if (sellerName) return sameState(buyerFromGstin.state, sellerName) ? 'intra' : 'inter';
  }
  const b = trimmed(buyerState);
  const s = trimmed(sellerState);
  if (b && s) return sameState(b, s) ? 'intra' : 'inter';
  return null;
}

export function normalizeSupplyMode(value: unknown): SupplyType | null {
  if (value === null || value === undefined || value === '') return null;
  const t = String(value).trim().toLowerCase();
  return t === 'inter' || t === 'intra' ? t : null;
}

type Party = { gstin?: unknown; state?: unknown } | null | undefined;
type SupplyFields = { gstSupplyType?: unknown; gst_supply_type?: unknown; type?: unknown } | null | undefined;

export function getSupplyMode(invoice: SupplyFields, buyer?: Party, seller?: Party): SupplyType {
  return (
    normalizeSupplyMode(invoice?.gstSupplyType ?? invoice?.gst_supply_type) ??
    normalizeSupplyMode(invoice?.type) ??
    detectSupplyType({ buyerGstin: buyer?.gstin, sellerGstin: seller?.gstin, buyerState: buyer?.state, sellerState: seller?.state }) ??
    'intra'
  );
}

export function resolveSupplyMode(args: {
  gstSupplyType?: unknown; gst_supply_type?: unknown; type?: unknown;
  invoiceDetails?: SupplyFields; rawInvoice?: SupplyFields; buyer?: Party; seller?: Party;
}): SupplyType {
  const given = (v: unknown) => v !== undefined && v !== null && v !== '';
  const sources = [args, args.invoiceDetails, args.rawInvoice];
  let gstSupplyType: unknown;
  for (const s of sources) {
    if (!s) continue;
    if (given(s.gstSupplyType)) { gstSupplyType = s.gstSupplyType; break; }
    if (given(s.gst_supply_type)) { gstSupplyType = s.gst_supply_type; break; }
  }
  const type = sources.map((s) => s?.type).find((t) => normalizeSupplyMode(t) !== null);
  return getSupplyMode({ gstSupplyType, type }, args.buyer, args.seller);
}

// ---------------------------------------------------------------- tax arithmetic

export function computeTaxableAndTax(amount: unknown, rate: unknown, inclusive = false): { taxable: number; tax: number } {
  const a = typeof amount === 'number' ? amount : num(amount);
  const r = typeof rate === 'number' ? rate : num(rate);
  if (r === 0) return { taxable: a, tax: 0 };
  if (inclusive) {
    const taxable = (a * 100) / (100 + r);
    return { taxable, tax: a - taxable };
  }
  return { taxable: a, tax: (a * r) / 100 };
}

type TaxLine = Partial<InvoiceItem>;

export function sumTaxableAndTax(lines: readonly TaxLine[], gstOn = true): { taxable: number; tax: number } {
  let taxable = 0;
  let tax = 0;
  for (const line of lines ?? []) {
    const amount = lineAmount(line);
    if (!gstOn) {
      taxable += amount;
      continue;
    }
    const part = computeTaxableAndTax(amount, line.gstRate, !!line.isTaxInclusive);
    taxable += part.taxable;
    tax += part.tax;
  }
  return { taxable, tax };
}

/** The CGST half; an odd paisa goes here. */
export function taxHalfShare(tax: unknown): number {
  return roundMoney(num(tax) / 2);
}

/** The SGST half: whatever the CGST half leaves of the rounded tax. */
export function taxOtherHalfShare(tax: unknown): number {
  return roundMoney(roundMoney(num(tax)) - taxHalfShare(tax));
}

export function getEffectiveGstRate(totals: { effectiveGstRate?: unknown; totalTax?: unknown; taxableAmount?: unknown } | null | undefined): number {
  const stored = Number(totals?.effectiveGstRate);
  if (Number.isFinite(stored) && stored > 0) return stored;
  const taxable = num(totals?.taxableAmount);
  const tax = num(totals?.totalTax);
  return taxable > 0.005 && tax > 0 ? (tax / taxable) * 100 : 0;
}

export interface GstSummaryRow {
  label: string;
  amount: number;
}

/**
 * The GST rows of a printed bill. Each line's tax is rounded to paise before it is added to its
 * rate, as the bill's own total is, so the rows always add up to the bill's tax.
 */
export function buildGstSummaryLines({ items, totals, supplyMode = 'intra' }: {
  items: readonly TaxLine[] | null | undefined;
  totals: { totalTax?: unknown; tax?: unknown; effectiveGstRate?: unknown; taxableAmount?: unknown } | null | undefined;
  supplyMode?: SupplyType | string;
}): { supplyMode: string; rows: GstSummaryRow[]; priceNote: string } {
  const total = num(totals?.totalTax ?? totals?.tax);
  const taxed = (items ?? []).filter((l) => num(l.gstRate) > 0);
  const inclusive = taxed.filter((l) => !!l.isTaxInclusive).length;
  const priceNote = taxed.length > 0 && inclusive === taxed.length ? 'Prices include GST' : inclusive > 0 ? 'Some prices include GST' : '';
  const rows: GstSummaryRow[] = [];
  if (total <= 0) return { supplyMode, rows, priceNote };

  const perRate = new Map<number, number>();
  for (const line of taxed) {
    if (isSettledReturnLine(line)) continue;
    const rate = num(line.gstRate);
    const { tax } = computeTaxableAndTax(lineAmount(line), rate, !!line.isTaxInclusive);
    perRate.set(rate, roundMoney((perRate.get(rate) ?? 0) + roundMoney(tax)));
  }
  const sum = [...perRate.values()].reduce((a, b) => a + b, 0);
  const inter = supplyMode === 'inter';
  if (perRate.size > 0 && Math.abs(sum - total) <= 0.05 + 1e-9) {
    // A bill rounded only at its total (the touch screen's) can sit a paisa or two off the
    // per-line sums; the largest row takes the difference, so the rows still add up to the tax.
    const drift = roundMoney(total - sum);
    if (drift !== 0) {
      const top = [...perRate.entries()].reduce((a, b) => (b[1] > a[1] ? b : a))[0];
      perRate.set(top, roundMoney(perRate.get(top)! + drift));
    }
    for (const rate of [...perRate.keys()].sort((a, b) => a - b)) {
      const tax = perRate.get(rate)!;
      if (inter) rows.push({ label: `IGST @${formatRateNumber(rate)}%`, amount: roundMoney(tax) });
      else {
        const half = formatRateNumber(rate / 2);
        rows.push({ label: `CGST @${half}%`, amount: taxHalfShare(tax) }, { label: `SGST @${half}%`, amount: taxOtherHalfShare(tax) });
      }
    }
    return { supplyMode, rows, priceNote };
  }
  const m = getEffectiveGstRate({ effectiveGstRate: totals?.effectiveGstRate, totalTax: total, taxableAmount: totals?.taxableAmount });
  if (inter) rows.push({ label: m ? `IGST @${formatRateNumber(m)}%` : 'IGST', amount: roundMoney(total) });
  else {
    const half = formatRateNumber(m / 2);
    rows.push(
      { label: m ? `CGST @${half}%` : 'CGST', amount: taxHalfShare(total) },
      { label: m ? `SGST @${half}%` : 'SGST', amount: taxOtherHalfShare(total) },
    );
  }
  return { supplyMode, rows, priceNote };
}

// ---------------------------------------------------------------- rate display

export function formatRateNumber(n: unknown): string {
  if (typeof n !== 'number' && (typeof n !== 'string' || n.trim() === '')) return '0';
  const v = Number(n);
  if (!Number.isFinite(v)) return '0';
  const six = Math.round(v * 1e6) / 1e6;
  if (Number.isInteger(six)) return String(six);
  return String(Number(six.toFixed(4)));
}

const isNumeric = (n: unknown) => (typeof n === 'number' || (typeof n === 'string' && n.trim() !== '')) && Number.isFinite(Number(n));

export function formatPercentOrDash(n: unknown): string {
  if (!isNumeric(n) || Number(n) === 0) return '—';
  return `${formatRateNumber(Number(n))}%`;
}

export function formatRateOption(n: unknown): string {
  if (!isNumeric(n) || Number(n) === 0) return '0%';
  return `${formatRateNumber(Number(n))}%`;
}

export function gstSplitLabel(rate: unknown, mode: unknown): string {
  if (!isNumeric(rate) || Number(rate) === 0) return 'Nil';
  const r = Number(rate);
  if (mode === 'inter') return `IGST ${formatRateNumber(r)}%`;
  const half = formatRateNumber(r / 2);
  return `CGST ${half}% + SGST ${half}%`;
}

export function isNonNegativeNumber(value: unknown): boolean {
  if (value === null || value === undefined) return false;
  if (typeof value === 'string' && value.trim() === '') return false;
  const n = Number(value);
  return Number.isFinite(n) && n >= 0;
}

export function toGstRate(value: unknown, fallback = 0): number {
  return isNonNegativeNumber(value) ? Number(value) : fallback;
}

export function getGstRateOptions(current: unknown): number[] {
  const list = GST_RATE_OPTIONS.slice();
  if (!isNonNegativeNumber(current)) return list;
  const r = Number(current);
  if (list.includes(r)) return list;
  return [...list, r].sort((a, b) => a - b);
}

/** The compact rate text of printed documents (same rules as formatRateNumber). */
export const formatNumberCompact = formatRateNumber;
