// Which camera reads are accepted: most formats at the first read; CODE_39 and ITF, whose loose
// structure misreads more often, only after the same text twice in a row. Pure.
import { sanitizeBarcode } from './barcodes';

export { isPermissionError } from '../scanning/permissionError';

export const SCANNER_FORMATS = Object.freeze(['CODE_128', 'EAN_13', 'EAN_8', 'UPC_A', 'UPC_E', 'CODE_39', 'ITF', 'QR_CODE'] as const);
export type ScannerFormat = (typeof SCANNER_FORMATS)[number];
export const SINGLE_READ_FORMATS: readonly ScannerFormat[] = Object.freeze(SCANNER_FORMATS.filter((f) => f !== 'CODE_39' && f !== 'ITF'));

/** `status` is the English line; the screen says it from `kind` and `code` in the chosen language. */
export type ReadOutcome = { kind: 'ignore' } | { kind: 'hold'; code: string; status: string } | { kind: 'accept'; code: string; status: string };

export function createReadConfirmer(): (text: unknown, format: string) => ReadOutcome {
  let candidate: string | null = null;
  return (text, format) => {
    const code = sanitizeBarcode(text);
    if (!code) return { kind: 'ignore' };
    if ((SINGLE_READ_FORMATS as readonly string[]).includes(format)) return { kind: 'accept', code, status: `Scanned: ${code}` };
    if (candidate !== code) {
      candidate = code;
      return { kind: 'hold', code, status: `Reading: ${code} - hold steady...` };
    }
    candidate = null;
    return { kind: 'accept', code, status: `Scanned: ${code}` };
  };
}

/** The scanning box: 92 % of the width up to 420 px, 38 % of the height up to 180 px. */
export function scanBox(width: number, height: number): { width: number; height: number } {
  return { width: Math.min(Math.floor(width * 0.92), 420), height: Math.min(Math.floor(height * 0.38), 180) };
}
