// EPL2 (older Zebra desktop printers). Inside a quoted field a backslash escapes the next
// character, so it is doubled; a double quote never gets there.
import { composeLabel, type LabelSetup, type LabelSpec } from '../labels/labelModel';
import { barHeightDots, byPosition, narrowOf, qrCell, rotationOf, sizeClass } from './labelGeometry';
import { asciiBytes, commandLines, encodeEach, toPrinterAscii } from './printerText';
import type { LabelLanguage } from './types';

const ROT = { 0: 0, 90: 1, 180: 2, 270: 3 } as const;
export const eplSafe = (text: unknown, limit: number) => toPrinterAscii(text, limit).replace(/\\/g, '\\\\');

function encodeLabel(label: Partial<LabelSpec>, setupValues?: Partial<LabelSetup>): Uint8Array {
  const { label: l, setup, dots } = composeLabel(label, setupValues, false);
  const H = dots(l.heightMm);
  const gap = setup.media === 'continuous' ? 0 : dots(setup.gapMm);
  const lines = [
    'N',
    `q${dots(l.widthMm)}`,
    setup.media === 'blackmark' ? `Q${H},B${gap}` : `Q${H},${gap}`,
    `D${Math.round(setup.density)}`,
    `S${Math.min(6, setup.speed + 1)}`,
    setup.direction === 180 ? 'ZB' : 'ZT',
  ];
  for (const item of byPosition(l.items)) {
    const x = dots(item.x);
    const y = dots(item.y);
    const r = ROT[rotationOf(item)];
    if (item.kind === 'text') {
      const text = eplSafe(item.text, 80);
      if (!text) continue;
      const cls = sizeClass(item);
      lines.push(`A${x},${y},${r},${cls === 3 ? 4 : cls === 2 ? 3 : 2},1,1,N,"${text}"`);
    } else if (item.kind === 'barcode') {
      const value = eplSafe(item.value, 48);
      if (!value) continue;
      const n = narrowOf(item, 2);
      lines.push(`B${x},${y},${r},1,${n},${2 * n},${barHeightDots(item, dots)},${item.humanReadable === false ? 'N' : 'B'},"${value}"`);
    } else if (item.kind === 'qr') {
      const value = eplSafe(item.value, 120);
      if (!value) continue;
      lines.push(`b${x},${y},Q,m2,s${qrCell(item, dots)},eM,iA,"${value}"`);
    } else if (item.kind === 'rect') {
      lines.push(`LO${x},${y},${Math.max(1, dots(item.widthMm))},${Math.max(1, dots(item.heightMm))}`);
    }
  }
  lines.push(`P${setup.copies}`);
  return commandLines(lines);
}

export const epl: LabelLanguage = {
  id: 'epl',
  kind: 'label',
  encodeLabel,
  encodeLabels: (labels, setup) => encodeEach(labels, (l) => encodeLabel(l, setup)),
  encodeCalibration: () => asciiBytes('\r\nxa\r\n'),
  encodeFeed: () => asciiBytes('\r\nN\r\nP0\r\n'),
  encodeReset: () => asciiBytes('\r\n^@\r\n'),
  statusQuery: () => null,
  parseStatus: () => null,
};
