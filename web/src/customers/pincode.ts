// PIN-code lookup: the choice of post office in the service's reply, the cache rule, and the
// offline answer from the PIN's leading digits. The fetch and the cache come in as functions so
// the rules run without a network or a database.
import { getStateFromPincode } from '../sales/supplyType';
import { normalizeStateName } from './gstin';

export interface PincodeCacheRow {
  pin: string;
  state: string;
  district: string;
  city: string;
  localities: string[];
  fetchedAt: number;
}

export interface PincodeAnswer {
  state: string;
  district: string;
  city: string;
  localities: string[];
  fromCache?: boolean;
  partial?: boolean;
}

export interface PincodeDeps {
  online: () => boolean;
  readCache: (pin: string) => Promise<PincodeCacheRow | undefined>;
  writeCache: (row: PincodeCacheRow) => Promise<unknown>;
  /** GET {base}/pincode/{pin}, Accept: application/json; resolves with the parsed reply. */
  fetchReply: (pin: string) => Promise<unknown>;
  now?: () => number;
}

export function isValidPincode(pin: unknown): boolean {
  return /^[1-9]\d{5}$/.test(String(pin ?? '').trim());
}

type Office = Record<string, unknown>;
const t = (v: unknown) => (v === null || v === undefined ? '' : String(v).trim());

export function choosePostOffice(offices: readonly Office[]): Office | null {
  if (!offices.length) return null;
  return (
    offices.find((o) => /Head\s*Post\s*Office/i.test(t(o.BranchType))) ??
    offices.find((o) => t(o.Block) !== '' && t(o.Block).toLowerCase() === t(o.Name).toLowerCase()) ??
    offices.find((o) => /Sub\s*Post\s*Office/i.test(t(o.BranchType))) ??
    offices[0]
  );
}

/** The answer from a reply of the PIN-code service, or null when it does not say Success with offices. */
export function parsePincodeReply(reply: unknown): Omit<PincodeAnswer, 'fromCache'> | null {
  const body = Array.isArray(reply) ? reply[0] : reply;
  if (!body || typeof body !== 'object') return null;
  const { Status, PostOffice } = body as { Status?: unknown; PostOffice?: unknown };
  if (Status !== 'Success' || !Array.isArray(PostOffice) || PostOffice.length === 0) return null;
  const offices = PostOffice.filter((o): o is Office => !!o && typeof o === 'object');
  const office = choosePostOffice(offices);
  if (!office) return null;
  const first = offices[0];
  const rawBlock = t(office.Block);
  const block = /^(na|none|-)$/i.test(rawBlock) ? '' : rawBlock;
  const place = t(office.Name) || rawBlock;
  const city = block || place;
  const state = normalizeStateName(t(office.State) || t(first.State));
  const district = t(office.District) || t(first.District) || rawBlock;
  const localities: string[] = [];
  for (const x of [city, place, block, ...offices.map((o) => t(o.Name))]) if (x && !localities.includes(x)) localities.push(x);
  return { state, district, city, localities };
}

export function partialPincodeAnswer(pin: string): PincodeAnswer | null {
  const state = getStateFromPincode(pin);
  if (!state) return null;
  return { state: normalizeStateName(state), district: '', city: '', localities: [], partial: true };
}

export async function lookupPincode(pinText: unknown, deps: PincodeDeps): Promise<PincodeAnswer | null> {
  const pin = String(pinText ?? '').trim();
  if (!isValidPincode(pin)) return null;
  let row: PincodeCacheRow | undefined;
  try {
    row = await deps.readCache(pin);
  } catch {
    row = undefined;
  }
  if (row && 'state' in row && 'district' in row) {
    const localities = Array.isArray(row.localities) && row.localities.length ? row.localities : row.city ? [row.city] : [];
    const complete = !!row.city && Array.isArray(row.localities) && row.localities.length > 0;
    if (complete || !deps.online()) return { state: row.state, district: row.district, city: row.city, localities, fromCache: true };
  }
  const partial = partialPincodeAnswer(pin);
  if (!deps.online()) return partial;
  let parsed: ReturnType<typeof parsePincodeReply>;
  try {
    parsed = parsePincodeReply(await deps.fetchReply(pin));
  } catch {
    return partial;
  }
  if (!parsed) return partial;
  try {
    await deps.writeCache({ pin, ...parsed, fetchedAt: (deps.now ?? Date.now)() });
  } catch {
    /* the answer stands without a cache */
  }
  return { ...parsed, fromCache: false };
}

/**
 * Which buyer fields a PIN answer fills: each only when the answer has it and the field is
 * empty or still holds what the previous PIN filled in.
 */
export function pincodeFill(
  buyer: { city?: string; district?: string; state?: string },
  answer: PincodeAnswer,
  previous: { city?: string; district?: string; state?: string } | null,
): Partial<Record<'city' | 'district' | 'state', string>> {
  const out: Partial<Record<'city' | 'district' | 'state', string>> = {};
  for (const key of ['city', 'district', 'state'] as const) {
    const value = answer[key];
    if (!value) continue;
    const current = t(buyer[key]);
    const filledBefore = t(previous?.[key]);
    if (current === '' || (filledBefore !== '' && current.toLowerCase() === filledBefore.toLowerCase())) {
      if (current !== value) out[key] = value;
    }
  }
  return out;
}

export interface LocalityChoice {
  name: string;
  selected: boolean;
}

/**
 * The localities a PIN offers for the city field, the one the city already holds marked;
 * an empty list when there is nothing to choose between.
 */
export function localityChoices(localities: readonly unknown[], city: unknown): LocalityChoice[] {
  const names: string[] = [];
  for (const l of localities) {
    const name = t(l);
    if (name && !names.some((n) => n.toLowerCase() === name.toLowerCase())) names.push(name);
  }
  if (names.length < 2) return [];
  const current = t(city).toLowerCase();
  return names.map((name) => ({ name, selected: current !== '' && name.toLowerCase() === current }));
}
