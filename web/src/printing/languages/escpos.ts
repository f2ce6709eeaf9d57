// ESC/POS as one of the engine's languages: receipts from printer-neutral lines, and a label
// printed as centred lines on a roll.
import { EscPosBuilder, ESC, GS, type LineRenderer } from '../escpos/builder';
import { normalizeLabelSetup, type LabelSetup, type LabelSpec } from '../labels/labelModel';
import { PrintError } from '../printError';
import { byPosition, sizeClass } from './labelGeometry';
import { asciiBytes, concatBytes, encodeEach, toPrinterAscii } from './printerText';
import type { ReceiptLine } from './receiptLines';
import type { LabelLanguage, PrinterStatus } from './types';

export function columnsForWidth(mm?: number | null): number {
  const w = mm == null || !Number.isFinite(Number(mm)) ? 58 : Number(mm);
  if (w >= 100) return 64;
  if (w >= 72) return 48;
  if (w >= 56) return 32;
  return Math.max(16, Math.floor(w / 1.8));
}

export function textRow(left: string, right: string, W: number): string {
  if (left.length + right.length + 1 > W) {
    const cut = left.slice(0, Math.max(0, W - right.length - 1));
    return cut + ' '.repeat(Math.max(1, W - cut.length - right.length)) + right;
  }
  return left + ' '.repeat(Math.max(1, W - left.length - right.length)) + right;
}

const feedBytes = (n: number) => Uint8Array.of(ESC, 0x64, Math.min(255, Math.max(0, Math.round(n))));

/** Text a roll printer's fonts cannot show; the rupee sign is spelt out instead. */
// eslint-disable-next-line no-control-regex -- printer bytes are control characters
const needsImage = (s: string) => /[^\x00-\x7f\u20b9]/.test(s);

export function encodeReceipt(lines: ReceiptLine[], setupValues?: Partial<LabelSetup>, paperMm = 58, options: { renderLine?: LineRenderer | null } = {}): Uint8Array {
  const setup = normalizeLabelSetup(setupValues as Record<string, unknown>);
  const W = columnsForWidth(paperMm);
  const paper = paperMm >= 100 ? '110mm' : paperMm >= 72 ? '80mm' : '58mm';
  const b = new EscPosBuilder(paper, { renderLine: options.renderLine }).init();
  const draw = options.renderLine ? (s: string) => needsImage(s) : () => false;
  const put = (s: string) => b.raw(asciiBytes(s.replace(/\s+$/, '') + '\n'));
  for (let copy = 0; copy < setup.copies; copy++) {
    for (const line of lines ?? []) {
      switch (line.type) {
        case 'text': {
          const big = (line.size ?? 1) >= 2;
          b.align(line.align ?? 'left').bold(!!line.bold).raw([GS, 0x21, big ? 0x11 : 0x00]);
          const width = big ? Math.floor(W / 2) : W;
          for (const part of String(line.text ?? '').split(/\r?\n/)) {
            // a Hindi or Kannada line is drawn, not blanked
            if (draw(part)) {
              b.line(part.trim());
              continue;
            }
            const safe = toPrinterAscii(part, 400);
            if (!safe) put('');
            for (let i = 0; i < safe.length; i += width) put(safe.slice(i, i + width));
          }
          b.bold(false).raw([GS, 0x21, 0x00]).align('left');
          break;
        }
        case 'row':
          b.align('left');
          if (line.bold) b.bold(true);
          if (draw(String(line.left ?? '') + String(line.right ?? ''))) b.line(textRow(String(line.left ?? '').trim(), String(line.right ?? '').trim(), W));
          else put(textRow(toPrinterAscii(line.left, 200), toPrinterAscii(line.right, 200), W));
          if (line.bold) b.bold(false);
          break;
        case 'line':
          put('-'.repeat(W));
          break;
        case 'dline':
          put('='.repeat(W));
          break;
        case 'barcode': {
          const value = toPrinterAscii(line.value, 40);
          if (!value) break;
          b.align('center').barcode(value).raw([0x0a]).align('left');
          break;
        }
        case 'qr': {
          const value = String(line.value ?? '').slice(0, 300);
          if (!value) break;
          const size = Math.min(10, Math.max(3, Math.round(Number(line.size) || 6)));
          b.align('center').qrCode(value, size).raw([0x0a]).align('left');
          break;
        }
        case 'image':
          if (line.raster?.data?.length) b.align('center').raster(line.raster.data, line.raster.widthBytes, line.raster.height).align('left');
          break;
        case 'feed':
          b.raw(feedBytes(line.lines ?? 1));
          break;
      }
    }
  }
  b.raw(feedBytes(Math.max(setup.feedAfter, setup.cutter ? 3 : 2)));
  if (setup.cutter) b.raw([GS, 0x56, 66, 0]);
  return b.build();
}

function encodeLabel(label: Partial<LabelSpec>, setup?: Partial<LabelSetup>): Uint8Array {
  const lines: ReceiptLine[] = [];
  for (const item of byPosition(label.items ?? [])) {
    if (item.kind === 'text') lines.push({ type: 'text', text: item.text, align: 'center', bold: sizeClass(item) >= 2 });
    else if (item.kind === 'barcode') lines.push({ type: 'barcode', value: item.value });
    else if (item.kind === 'qr') lines.push({ type: 'qr', value: item.value, size: 5 });
  }
  return encodeReceipt(lines, setup, label.widthMm ?? 58);
}

function parseStatus(bytes: Uint8Array | null | undefined): PrinterStatus | null {
  if (!bytes || !bytes.length) return null;
  const b = bytes[0];
  return { raw: Array.from(bytes), ready: (b & 0x60) === 0, paperOut: (b & 0x60) !== 0, paperNearEnd: (b & 0x0c) !== 0, coverOpen: false, gapError: false };
}

export const escpos: LabelLanguage & { encodeReceipt: typeof encodeReceipt; columnsForWidth: typeof columnsForWidth } = {
  id: 'escpos',
  kind: 'receipt',
  encodeLabel,
  encodeLabels: (labels, setup) => encodeEach(labels, (l) => encodeLabel(l, setup)),
  encodeCalibration() {
    throw new PrintError('UNSUPPORTED_COMMAND', 'Unsupported: ESC/POS has no standard gap or black-mark calibration. Use the printer controls or its label protocol.');
  },
  encodeFeed: (_size, setup) => concatBytes([Uint8Array.of(ESC, 0x40), feedBytes(Math.max(3, normalizeLabelSetup(setup as Record<string, unknown>).feedAfter))]),
  encodeReset: () => Uint8Array.of(ESC, 0x40),
  statusQuery: () => Uint8Array.of(0x10, 0x04, 0x04),
  parseStatus,
  encodeReceipt,
  columnsForWidth,
};
