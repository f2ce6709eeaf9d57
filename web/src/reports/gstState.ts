// GST state codes, state names and PIN-code prefixes, for the place of supply of a return row.

export const GST_STATE_CODES: Readonly<Record<string, string>> = Object.freeze({
  '01': 'Jammu and Kashmir', '02': 'Himachal Pradesh', '03': 'Punjab', '04': 'Chandigarh', '05': 'Uttarakhand',
  '06': 'Haryana', '07': 'Delhi', '08': 'Rajasthan', '09': 'Uttar Pradesh', '10': 'Bihar', '11': 'Sikkim',
  '12': 'Arunachal Pradesh', '13': 'Nagaland', '14': 'Manipur', '15': 'Mizoram', '16': 'Tripura', '17': 'Meghalaya',
  '18': 'Assam', '19': 'West Bengal', '20': 'Jharkhand', '21': 'Odisha', '22': 'Chhattisgarh', '23': 'Madhya Pradesh',
  '24': 'Gujarat', '25': 'Daman and Diu', '26': 'Dadra and Nagar Haveli', '27': 'Maharashtra', '29': 'Karnataka',
  '30': 'Goa', '31': 'Lakshadweep', '32': 'Kerala', '33': 'Tamil Nadu', '34': 'Puducherry',
  '35': 'Andaman and Nicobar Islands', '36': 'Telangana', '37': 'Andhra Pradesh', '38': 'Ladakh', '97': 'Other Territory',
});

const BY_NAME = new Map(Object.entries(GST_STATE_CODES).map(([code, name]) => [name.toLowerCase(), code]));

const PIN_RANGES: Array<[number, number, string]> = [
  [11, 11, 'Delhi'], [12, 13, 'Haryana'], [14, 15, 'Punjab'], [16, 16, 'Chandigarh'], [17, 17, 'Himachal Pradesh'],
  [18, 19, 'Jammu and Kashmir'], [20, 28, 'Uttar Pradesh'], [30, 34, 'Rajasthan'], [36, 39, 'Gujarat'],
  [40, 44, 'Maharashtra'], [45, 48, 'Madhya Pradesh'], [49, 49, 'Chhattisgarh'], [50, 50, 'Telangana'],
  [51, 53, 'Andhra Pradesh'], [56, 59, 'Karnataka'], [60, 64, 'Tamil Nadu'], [67, 69, 'Kerala'],
  [70, 74, 'West Bengal'], [75, 77, 'Odisha'], [78, 78, 'Assam'], [79, 79, 'Manipur'], [80, 82, 'Bihar'], [83, 85, 'Jharkhand'],
];

// Postal circles that the two-digit table would put in a neighbouring state.
const PIN_EXACT: Array<[string, string]> = [
  ['403', 'Goa'], ['605', 'Puducherry'], ['682555', 'Lakshadweep'], ['744', 'Andaman and Nicobar Islands'],
  ['194', 'Ladakh'], ['3962', 'Dadra and Nagar Haveli'], ['248', 'Uttarakhand'], ['790', 'Arunachal Pradesh'],
  ['791', 'Arunachal Pradesh'], ['792', 'Arunachal Pradesh'], ['793', 'Meghalaya'], ['794', 'Meghalaya'],
  ['795', 'Manipur'], ['796', 'Mizoram'], ['797', 'Nagaland'], ['798', 'Nagaland'], ['799', 'Tripura'], ['737', 'Sikkim'],
];

export function getStateFromGstin(gstin: unknown): { code: string; state: string } | null {
  const g = String(gstin ?? '').trim();
  if (g.length < 2) return null;
  const code = g.slice(0, 2);
  const state = GST_STATE_CODES[code];
  return state ? { code, state } : null;
}

export function getStateCodeByName(name: unknown): string | null {
  const n = String(name ?? '').trim().toLowerCase();
  return n ? BY_NAME.get(n) ?? null : null;
}

export function getStateFromPincode(pin: unknown): string | null {
  const p = String(pin ?? '').trim();
  if (p.length < 6) return null;
  for (const [prefix, state] of PIN_EXACT) if (p.startsWith(prefix)) return state;
  const two = Number(p.slice(0, 2));
  for (const [lo, hi, state] of PIN_RANGES) if (two >= lo && two <= hi) return state;
  return null;
}
