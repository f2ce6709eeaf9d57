// Plain barcode labels straight from products, for the barcode-label print job.
import { code128ModuleCount } from '../code128';
import { getProductCode, validateBarcode, type CodedProduct } from '../productCodes';
import { CRLF } from './printerText';

const asciiSafe = (v: unknown) =>
  String(v ?? '')
    .replace(/[^\x20-\x7e]/g, ' ')
    .replace(/"/g, "'")
    .replace(/\s+/g, ' ')
    .trim();

export interface QuickLabelProduct extends CodedProduct {
  copies?: number;
  sellPrice?: unknown;
  price?: unknown;
}

export function encodeQuickTsplLabels(products: QuickLabelProduct[], widthMm = 50, heightMm = 25, gapMm = 3): string {
  const w = Math.max(15, Number(widthMm) || 50);
  const h = Math.max(10, Number(heightMm) || 25);
  const gap = Math.max(0, Number(gapMm) || 0);
  const Wd = Math.round(w * 8);
  const Hd = Math.round(h * 8);
  const u = Math.min(110, Math.max(40, Math.round(Hd * (h <= 30 ? 0.36 : 0.4))));
  const labels: string[] = [];
  for (const product of products ?? []) {
    const code = getProductCode(product);
    if (!code || validateBarcode(code).errors.length) continue;
    const m = code128ModuleCount(code);
    if (!m) continue;
    const b = Math.min(4, Math.max(2, Math.floor((Wd - 4) / (m + 20))));
    if (Math.floor((Wd - 4) / (m + 20)) < 2 || 2 * m + 40 > Wd) continue;
    const x = Math.max(8, Math.floor((Wd - m * b) / 2));
    const name = asciiSafe(product.name).slice(0, w >= 80 ? 36 : 22);
    const price = asciiSafe(product.sellPrice ?? product.price).slice(0, 12);
    const copies = Math.max(1, Math.floor(Number(product.copies) || 1));
    for (let c = 0; c < copies; c++) {
      const lines = [`SIZE ${w} mm,${h} mm`, `GAP ${gap} mm,0 mm`, 'DIRECTION 1', 'REFERENCE 0,0', 'CLS'];
      let y = 6;
      if (name) {
        lines.push(`TEXT 8,${y},"1",0,1,1,"${name}"`);
        y += h <= 25 ? 16 : 22;
      }
      lines.push(`BARCODE ${x},${y},"128",${u},1,0,${b},${b},"${code}"`);
      if (price && h >= 40) lines.push(`TEXT 8,${Math.min(Hd - 22, y + u + 22)},"2",0,1,1,"Rs ${price}"`);
      lines.push('PRINT 1,1');
      labels.push(lines.join(CRLF));
    }
  }
  return labels.length ? labels.join(CRLF) + CRLF : '';
}

/** ESC/POS CODE128 data: code set C for four or more digits (an odd first digit in set B), else set B. */
export function encodeCode128Data(text: unknown): Uint8Array {
  const s = String(text ?? '');
  const out: number[] = [];
  if (/^\d{4,}$/.test(s)) {
    let rest = s;
    if (s.length % 2) {
      out.push(0x7b, 0x42, s.charCodeAt(0));
      rest = s.slice(1);
    }
    out.push(0x7b, 0x43);
    for (let i = 0; i < rest.length; i += 2) out.push(Number(rest.slice(i, i + 2)));
  } else {
    out.push(0x7b, 0x42);
    for (let i = 0; i < s.length; i++) out.push(s.charCodeAt(i) & 0x7f);
  }
  return Uint8Array.from(out);
}

export function fitBarcodeModule(code: unknown, widthMm = 50, dpi = 203): number {
  const m = code128ModuleCount(code);
  if (!m) return 0;
  const usable = Math.floor((widthMm * 0.92 * dpi) / 25.4);
  const module = Math.floor(usable / (m + 20));
  return module >= 2 ? Math.min(6, module) : 0;
}
