// State codes come from billing; reports look the same few names up for every bill, so keep them.
import { getStateCodeByName as lookUp } from '../sales/supplyType';

export { GST_STATE_CODES, getStateFromGstin, getStateFromPincode } from '../sales/supplyType';

const codes = new Map<string, string | null>();

export function getStateCodeByName(name: unknown): string | null {
  const key = name === null || name === undefined ? '' : String(name);
  let code = codes.get(key);
  if (code === undefined) {
    code = lookUp(key);
    if (codes.size < 1000) codes.set(key, code);
  }
  return code;
}
