// ZPL II (Zebra and compatibles). ^ and ~ would start a command inside a field, so they never
// reach one.
import { composeLabel, type LabelSetup, type LabelSpec } from '../labels/labelModel';
import { barHeightDots, byPosition, narrowOf, qrCell, rotationOf, sizeClass } from './labelGeometry';
import { asciiBytes, commandLines, safeAsciiBytes, toPrinterAscii } from './printerText';
import type { LabelLanguage, PrinterStatus } from './types';

const ORIENT = { 0: 'N', 90: 'R', 180: 'I', 270: 'B' } as const;

export const zplSafe = (text: unknown, limit: number) => toPrinterAscii(text, limit, '^~');

function labelText(label: Partial<LabelSpec>, setupValues?: Partial<LabelSetup>): string {
  const { label: l, setup, dots } = composeLabel(label, setupValues, false);
  const media = setup.media === 'continuous' ? 'N' : setup.media === 'blackmark' ? 'M' : 'Y';
  let out =
    `^XA\r\n^MN${media}\r\n^PW${dots(l.widthMm)}\r\n^LL${dots(l.heightMm)}\r\n^LH0,0\r\n` +
    `^MD${Math.round(((setup.density - 7.5) / 7.5) * 30)}\r\n^PR${Math.min(14, setup.speed * 2)}\r\n^PO${setup.direction === 180 ? 'I' : 'N'}\r\n`;
  for (const item of byPosition(l.items)) {
    const x = dots(item.x);
    const y = dots(item.y);
    const o = ORIENT[rotationOf(item)];
    if (item.kind === 'text') {
      const text = zplSafe(item.text, 80);
      if (!text) continue;
      const cls = sizeClass(item);
      const h = Math.round(dots(2.2) * (cls === 3 ? 1.9 : cls === 2 ? 1.3 : 1));
      out += `^FO${x},${y}^A0${o},${h},${h}^FD${text}^FS\r\n`;
    } else if (item.kind === 'barcode') {
      const value = zplSafe(item.value, 48);
      if (!value) continue;
      out += `^FO${x},${y}^BY${narrowOf(item, 2)}^BC${o},${barHeightDots(item, dots)},${item.humanReadable === false ? 'N' : 'Y'},N,N^FD${value}^FS\r\n`;
    } else if (item.kind === 'qr') {
      const value = zplSafe(item.value, 120);
      if (!value) continue;
      out += `^FO${x},${y}^BQN,2,${qrCell(item, dots)}^FDMA,${value}^FS\r\n`;
    } else if (item.kind === 'rect') {
      const w = Math.max(1, dots(item.widthMm));
      const h = Math.max(1, dots(item.heightMm));
      out += `^FO${x},${y}^GB${w},${h},${Math.min(w, h)}^FS\r\n`;
    }
  }
  out += `^PQ${setup.copies},0,1,N\r\n^XZ\r\n`;
  return out;
}

const encodeLabel = (label: Partial<LabelSpec>, setup?: Partial<LabelSetup>) => safeAsciiBytes(labelText(label, setup));

/** All labels as one text, encoded once; copies of one label (the same object) are written once. */
function encodeLabels(labels: Partial<LabelSpec>[], setup?: Partial<LabelSetup>): Uint8Array {
  const done = new Map<Partial<LabelSpec>, string>();
  let out = '';
  for (const l of labels) {
    let text = done.get(l);
    if (text === undefined) done.set(l, (text = labelText(l, setup)));
    out += text;
  }
  return safeAsciiBytes(out);
}

function parseStatus(bytes: Uint8Array | null | undefined): PrinterStatus | null {
  if (!bytes || !bytes.length) return null;
  const text = new TextDecoder('latin1').decode(bytes);
  const lines = text
    .split(/\r?\n|\r/)
    // eslint-disable-next-line no-control-regex -- printer bytes are control characters
    .map((l) => l.replace(/[\x02\x03]/g, '').trim())
    .filter(Boolean);
  if (!lines.length) return null;
  const first = lines[0].split(',');
  const second = (lines[1] ?? '').split(',');
  const paperOut = first[1]?.trim() === '1';
  const paused = first[2]?.trim() === '1';
  const coverOpen = second[2]?.trim() === '1';
  return { raw: text, ready: !paperOut && !coverOpen, paperOut, coverOpen, gapError: false, paused };
}

export const zpl: LabelLanguage = {
  id: 'zpl',
  kind: 'label',
  encodeLabel,
  encodeLabels,
  encodeCalibration: () => commandLines(['~JC']),
  encodeFeed: () => commandLines(['~PH']),
  encodeReset: () => commandLines(['~JR']),
  statusQuery: () => asciiBytes('~HS'),
  parseStatus,
};
