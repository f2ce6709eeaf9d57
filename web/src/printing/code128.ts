// CODE128 symbols as the barcode renderer draws them: label layouts need their module count to
// size bars and blank margins before anything reaches a printer.
// @ts-expect-error the renderer's encoder modules ship without types
import { CODE128 } from 'jsbarcode/bin/barcodes/CODE128/index.js';

const cache = new Map<string, number>();

/** Modules (bars and spaces) of the text's CODE128 symbol, no margins; 0 when it cannot be encoded. */
export function code128ModuleCount(text: unknown): number {
  const s = text == null ? '' : String(text);
  if (!s) return 0;
  const hit = cache.get(s);
  if (hit !== undefined) return hit;
  let n = 0;
  try {
    const symbol = new CODE128(s, {});
    if (symbol.valid()) n = String(symbol.encode().data).length;
  } catch {
    n = 0;
  }
  if (cache.size > 2000) cache.clear();
  cache.set(s, n);
  return n;
}
