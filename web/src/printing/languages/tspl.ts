// TSPL (TSC and most low-cost label printers). Text goes as a bitmap so any script prints.
import { composeLabel, type LabelSetup, type LabelSpec } from '../labels/labelModel';
import { PrintError } from '../printError';
import { barHeightDots, byPosition, narrowOf, placeBitmap, qrCell, rotationOf, textHeightMm } from './labelGeometry';
import { asciiBytes, commandLines, concatBytes, encodeEach, CRLF, fmtMm, toPrinterAscii } from './printerText';
import { renderTextBitmap } from './textBitmap';
import type { LabelLanguage, PrinterStatus } from './types';

function header(widthMm: number, heightMm: number, setup: LabelSetup): string[] {
  const gap = setup.media === 'continuous' ? 'GAP 0 mm,0 mm' : setup.media === 'blackmark' ? `BLINE ${fmtMm(setup.gapMm)} mm,0 mm` : `GAP ${fmtMm(setup.gapMm)} mm,0 mm`;
  return [`SIZE ${fmtMm(widthMm)} mm,${fmtMm(heightMm)} mm`, gap];
}

export function bitmapCommand(x: number, y: number, widthBytes: number, height: number, bytes: Uint8Array): Uint8Array {
  if (bytes.length !== widthBytes * height) throw new PrintError('TEXT_RENDERING', 'Invalid bitmap byte count.');
  const inverted = new Uint8Array(bytes.length);
  for (let i = 0; i < bytes.length; i++) inverted[i] = ~bytes[i] & 0xff; // TSPL prints 0 bits black
  return concatBytes([asciiBytes(`BITMAP ${x},${y},${widthBytes},${height},0,`), inverted, asciiBytes(CRLF)]);
}

function encodeLabel(label: Partial<LabelSpec>, setupValues?: Partial<LabelSetup>): Uint8Array {
  const { label: l, setup, dots } = composeLabel(label, setupValues, false);
  const parts: Uint8Array[] = [];
  let lines = [...header(l.widthMm, l.heightMm, setup), `DIRECTION ${setup.direction === 180 ? 1 : 0}`, `DENSITY ${setup.density}`, `SPEED ${setup.speed}`, 'REFERENCE 0,0', 'CLS'];
  const flush = () => {
    if (lines.length) parts.push(commandLines(lines));
    lines = [];
  };
  const W = dots(l.widthMm);
  const H = dots(l.heightMm);
  for (const item of byPosition(l.items)) {
    const x = dots(item.x);
    const y = dots(item.y);
    const rot = rotationOf(item);
    if (item.kind === 'text') {
      const bm = renderTextBitmap(item.text, textHeightMm(item), setup.dpi, !!item.bold, !!item.italic);
      if (!bm) continue;
      const placed = placeBitmap(bm, x, y, rot, W, H);
      if (!placed) continue;
      flush();
      parts.push(bitmapCommand(placed.x, placed.y, placed.widthBytes, placed.height, placed.bytes));
    } else if (item.kind === 'barcode') {
      const value = toPrinterAscii(item.value, 48);
      if (!value) continue;
      const n = narrowOf(item, 2);
      lines.push(`BARCODE ${x},${y},"128",${barHeightDots(item, dots)},${item.humanReadable === false ? 0 : 1},${rot},${n},${n},"${value}"`);
    } else if (item.kind === 'qr') {
      const value = toPrinterAscii(item.value, 120);
      if (!value) continue;
      lines.push(`QRCODE ${x},${y},M,${qrCell(item, dots)},A,${rot},"${value}"`);
    } else if (item.kind === 'rect') {
      lines.push(`BAR ${x},${y},${Math.max(1, dots(item.widthMm))},${Math.max(1, dots(item.heightMm))}`);
    }
  }
  lines.push(`PRINT 1,${setup.copies}`);
  if (setup.feedAfter > 0) lines.push(`FEED ${dots(setup.feedAfter)}`);
  flush();
  return concatBytes(parts);
}

function parseStatus(bytes: Uint8Array | null | undefined): PrinterStatus | null {
  if (!bytes || !bytes.length) return null;
  const b = bytes[0];
  return {
    raw: Array.from(bytes),
    ready: b === 0,
    coverOpen: !!(b & 0x01),
    gapError: !!(b & 0x02),
    paperOut: !!(b & 0x04),
    ribbonOut: !!(b & 0x08),
    paused: !!(b & 0x10),
  };
}

export const tspl: LabelLanguage = {
  id: 'tspl',
  kind: 'label',
  encodeLabel,
  encodeLabels: (labels, setup) => encodeEach(labels, (l) => encodeLabel(l, setup)),
  encodeCalibration(size, setupValues) {
    const { label, setup } = composeLabel(size, setupValues);
    const detect = setup.media === 'blackmark' ? 'BLINEDETECT' : setup.media === 'continuous' ? 'FORMFEED' : 'GAPDETECT';
    return commandLines([...header(label.widthMm, label.heightMm, setup), detect]);
  },
  encodeFeed(size, setupValues) {
    const { label, setup } = composeLabel(size, setupValues);
    return commandLines([...header(label.widthMm, label.heightMm, setup), 'FORMFEED']);
  },
  encodeReset: () => commandLines(['~!R']),
  statusQuery: () => Uint8Array.of(0x1b, 0x21, 0x3f),
  parseStatus,
};
