// A QR code's modules at error correction M, the one level every printed and shown code uses.
import QRCode from 'qrcode';

export interface QrModules { size: number; dark(x: number, y: number): boolean }

/** The code's module grid, or null when the text cannot be encoded. */
export function qrModules(text: string): QrModules | null {
  try {
    const qr = QRCode.create(text, { errorCorrectionLevel: 'M' });
    return { size: qr.modules.size, dark: (x, y) => !!qr.modules.get(x, y) };
  } catch {
    return null;
  }
}

/** The dark modules as one SVG path of unit squares, for a viewBox of the grid's size. */
export function qrSvgPath(m: QrModules): string {
  let path = '';
  for (let y = 0; y < m.size; y++) for (let x = 0; x < m.size; x++) if (m.dark(x, y)) path += `M${x} ${y}h1v1h-1z`;
  return path;
}
