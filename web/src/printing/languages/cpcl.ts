// CPCL (mobile receipt-and-label printers). It has no direction command, so the 180° turn is
// composed into the geometry.
import { composeLabel, type LabelSetup, type LabelSpec } from '../labels/labelModel';
import { barHeightDots, byPosition, narrowOf, qrCell, rotationOf, sizeClass } from './labelGeometry';
import { commandLines, encodeEach, toPrinterAscii } from './printerText';
import type { LabelLanguage } from './types';

const sense = (setup: LabelSetup) => (setup.media === 'blackmark' ? ['BAR-SENSE'] : setup.media === 'gap' ? ['GAP-SENSE'] : []);

function encodeLabel(label: Partial<LabelSpec>, setupValues?: Partial<LabelSetup>): Uint8Array {
  const { label: l, setup, dots } = composeLabel(label, setupValues, true);
  const lines = [
    `! 0 ${setup.dpi} ${setup.dpi} ${dots(l.heightMm)} ${setup.copies}`,
    `PAGE-WIDTH ${dots(l.widthMm)}`,
    `TONE ${Math.round((setup.density / 15) * 200)}`,
    `SPEED ${Math.min(5, setup.speed)}`,
  ];
  for (const item of byPosition(l.items)) {
    const x = dots(item.x);
    const y = dots(item.y);
    const rot = rotationOf(item);
    if (item.kind === 'text') {
      const text = toPrinterAscii(item.text, 80);
      if (!text) continue;
      const cls = sizeClass(item);
      const [font, size] = cls === 3 ? [4, 1] : cls === 2 ? [2, 0] : [0, 0];
      lines.push(`${rot ? `T${rot}` : 'T'} ${font} ${size} ${x} ${y} ${text}`);
    } else if (item.kind === 'barcode') {
      const value = toPrinterAscii(item.value, 48);
      if (!value) continue;
      lines.push(item.humanReadable === false ? 'BARCODE-TEXT OFF' : 'BARCODE-TEXT 7 0 3');
      const cmd = rot === 90 || rot === 270 ? 'VBARCODE' : 'BARCODE';
      lines.push(`${cmd} 128 ${narrowOf(item, 1)} 1 ${barHeightDots(item, dots)} ${x} ${y} ${value}`, 'BARCODE-TEXT OFF');
    } else if (item.kind === 'qr') {
      const value = toPrinterAscii(item.value, 120);
      if (!value) continue;
      lines.push(`BARCODE QR ${x} ${y} M 2 U ${qrCell(item, dots)}`, `MA,${value}`, 'ENDQR');
    } else if (item.kind === 'rect') {
      const w = Math.max(1, dots(item.widthMm));
      const h = Math.max(1, dots(item.heightMm));
      if (w >= h) lines.push(`LINE ${x} ${y + Math.round(h / 2)} ${x + w} ${y + Math.round(h / 2)} ${h}`);
      else lines.push(`LINE ${x + Math.round(w / 2)} ${y} ${x + Math.round(w / 2)} ${y + h} ${w}`);
    }
  }
  lines.push(...sense(setup), 'FORM', 'PRINT');
  return commandLines(lines);
}

function formOnly(size: Partial<LabelSpec>, setupValues?: Partial<LabelSetup>): Uint8Array {
  const { label, setup, dots } = composeLabel(size, setupValues, true);
  return commandLines([`! 0 ${setup.dpi} ${setup.dpi} ${dots(label.heightMm)} 1`, ...sense(setup), 'FORM', 'PRINT']);
}

export const cpcl: LabelLanguage = {
  id: 'cpcl',
  kind: 'label',
  encodeLabel,
  encodeLabels: (labels, setup) => encodeEach(labels, (l) => encodeLabel(l, setup)),
  encodeCalibration: formOnly,
  encodeFeed: formOnly,
  encodeReset: () => commandLines(['! U1 setvar "device.reset" "1"']),
  statusQuery: () => null,
  parseStatus: () => null,
};
