// GSTIN format and check digit, the parse of the registry's answer, and the state names of the
// buyer block. Pure; the lookup call itself is in gstinLookup.ts.
import { GSTIN_PATTERN, GST_STATE_CODES } from '../sales/supplyType';

export { GSTIN_PATTERN };

export const INDIAN_STATES: readonly string[] = Object.freeze([
  'Andhra Pradesh', 'Arunachal Pradesh', 'Assam', 'Bihar', 'Chhattisgarh', 'Goa', 'Gujarat', 'Haryana',
  'Himachal Pradesh', 'Jharkhand', 'Karnataka', 'Kerala', 'Madhya Pradesh', 'Maharashtra', 'Manipur', 'Meghalaya',
  'Mizoram', 'Nagaland', 'Odisha', 'Punjab', 'Rajasthan', 'Sikkim', 'Tamil Nadu', 'Telangana', 'Tripura',
  'Uttar Pradesh', 'Uttarakhand', 'West Bengal', 'Andaman and Nicobar Islands', 'Chandigarh',
  'Dadra and Nagar Haveli and Daman and Diu', 'Delhi', 'Jammu and Kashmir', 'Ladakh', 'Lakshadweep', 'Puducherry',
]);
export const STATE_OPTIONS: readonly string[] = Object.freeze([...INDIAN_STATES, 'Other']);

const STATE_ALIASES: Readonly<Record<string, string>> = Object.freeze({
  'nct of delhi': 'Delhi',
  orissa: 'Odisha',
  pondicherry: 'Puducherry',
  'daman and diu': 'Dadra and Nagar Haveli and Daman and Diu',
  'dadra and nagar haveli': 'Dadra and Nagar Haveli and Daman and Diu',
});

export interface GstinLookupResult {
  businessName: string;
  tradeName: string;
  address: string;
  state: string;
  stateCode: string;
  status: string;
  gstin: string;
  _fallback?: boolean;
  _partial?: boolean;
  _edgeError?: boolean;
}

export function cleanGstinText(text: unknown): string {
  return String(text ?? '').trim().toUpperCase();
}

export function isValidGstin(text: unknown): boolean {
  return GSTIN_PATTERN.test(cleanGstinText(text));
}

const BASE36 = '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ';

/** The 15th character the registry computes over the first 14 (weights 1, 2, 1, 2 … in base 36). */
export function gstinCheckCharacter(first14: string): string {
  let sum = 0;
  for (let i = 0; i < 14; i++) {
    const v = BASE36.indexOf(first14[i]);
    if (v < 0) return '';
    const p = v * (i % 2 === 0 ? 1 : 2);
    sum += Math.floor(p / 36) + (p % 36);
  }
  return BASE36[(36 - (sum % 36)) % 36];
}

export function hasValidGstinCheckDigit(text: unknown): boolean {
  const g = cleanGstinText(text);
  return isValidGstin(g) && gstinCheckCharacter(g.slice(0, 14)) === g[14];
}

export function isGstinLookupAvailable(): boolean {
  return true;
}

export function normalizeStateName(text: unknown): string {
  if (typeof text !== 'string') return '';
  const collapsed = text.replace(/\s+/g, ' ').trim();
  if (!collapsed) return '';
  const alias = STATE_ALIASES[collapsed.toLowerCase()];
  if (alias) return alias;
  if (INDIAN_STATES.includes(collapsed)) return collapsed;
  const lower = collapsed.toLowerCase();
  return INDIAN_STATES.find((s) => s.toLowerCase() === lower) ?? 'Other';
}

function codeState(gstin: string): string {
  return GST_STATE_CODES[gstin.slice(0, 2)] ?? '';
}

export function pickBuyerState(gstin: unknown, lookedUpState: unknown): string {
  const g = cleanGstinText(gstin);
  const raw = codeState(g);
  const fromCode = raw ? normalizeStateName(raw) : '';
  const looked = normalizeStateName(lookedUpState);
  const chosen = raw ? fromCode : looked;
  if (!chosen || chosen === 'Other') return [fromCode, looked].find((s) => s) ?? '';
  return chosen;
}

export function blankGstinResult(gstin: string): GstinLookupResult {
  return {
    businessName: '', tradeName: '', address: '', status: '', gstin,
    state: codeState(gstin), stateCode: gstin.length >= 2 ? gstin.slice(0, 2) : '',
  };
}

type Obj = Record<string, unknown>;
const isObj = (v: unknown): v is Obj => !!v && typeof v === 'object' && !Array.isArray(v);
const text = (v: unknown) => (v === null || v === undefined ? '' : String(v).trim());

function addressOf(pradr: unknown): string {
  if (typeof pradr === 'string') return pradr.trim();
  if (!isObj(pradr)) return '';
  if (typeof pradr.adr === 'string') return pradr.adr.trim();
  if (typeof pradr.addr === 'string') return pradr.addr.trim();
  // Some registries nest the parts one level down.
  const src = isObj(pradr.addr) ? pradr.addr : pradr;
  return ['bnm', 'st', 'loc', 'dst', 'stcd', 'pncd'].map((k) => text(src[k])).filter(Boolean).join(', ');
}

/** The lookup result from the `data` member of the function's answer. */
export function parseGstinAnswer(gstin: string, data: unknown): GstinLookupResult {
  const blank = blankGstinResult(gstin);
  if (!isObj(data)) return { ...blank, _fallback: true };
  if (data.flag === false) {
    const status = [text(data.message), text(data.errorCode)].filter(Boolean).join(' · ') || 'GST lookup declined';
    return { ...blank, status, _fallback: true };
  }
  const named = (o: unknown) => isObj(o) && ('lgnm' in o || 'tradeNam' in o || 'tradeName' in o);
  let tp: Obj | null = null;
  if (isObj(data.data) && (data.flag === true || named(data.data))) tp = data.data;
  else if (named(data) || 'gstin' in data) tp = data;
  if (!tp) return { ...blank, _fallback: true };
  const businessName = text(tp.lgnm) || text(tp.tradeNam) || text(tp.tradeName);
  const result: GstinLookupResult = {
    ...blank,
    businessName,
    tradeName: text(tp.tradeNam) || text(tp.tradeName),
    address: addressOf(tp.pradr),
    state: text(tp.stj) || text(tp.state) || blank.state,
    status: text(tp.sts) || text(tp.status),
  };
  if (!result.businessName && !result.address) return { ...result, _fallback: true, _partial: true };
  return result;
}
