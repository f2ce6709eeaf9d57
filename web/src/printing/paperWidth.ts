// Roll paper widths the printing code knows. Anything else (absent, "76mm", a bare number) prints as
// 80 mm, the commonest roll, so every lookup below finds a row.
export type PaperWidth = '58mm' | '80mm' | '110mm' | '203mm';

export const PAPER_WIDTHS: readonly PaperWidth[] = ['58mm', '80mm', '110mm', '203mm'];

export function normalizePaperWidth(value: unknown): PaperWidth {
  return typeof value === 'string' && (PAPER_WIDTHS as readonly string[]).includes(value) ? (value as PaperWidth) : '80mm';
}

/** Characters per line of the standard font A. */
export const PAPER_COLUMNS: Record<PaperWidth, number> = { '58mm': 32, '80mm': 48, '110mm': 66, '203mm': 96 };

/** Printable dots of a 203 dpi roll printer. */
export const PAPER_DOTS: Record<PaperWidth, number> = { '58mm': 384, '80mm': 576, '110mm': 792, '203mm': 1152 };

export function columnsForPaper(value: unknown): number {
  return PAPER_COLUMNS[normalizePaperWidth(value)];
}

export function dotsForPaper(value: unknown): number {
  return PAPER_DOTS[normalizePaperWidth(value)];
}

/** QR module size the receipts use for each paper width. */
export function qrModuleForPaper(value: unknown): number {
  return { '58mm': 6, '80mm': 9, '110mm': 11, '203mm': 12 }[normalizePaperWidth(value)];
}

/** The roll a printer reports, in millimetres, as one of the widths above; none below 35 mm. */
export function paperWidthFromMm(mm: unknown): PaperWidth | undefined {
  if (mm == null || mm === '') return undefined;
  const n = Number(mm);
  if (!Number.isFinite(n) || n < 35) return undefined;
  const r = Math.round(n);
  if (r <= 67) return '58mm';
  if (r <= 95) return '80mm';
  if (r <= 140) return '110mm';
  return '203mm';
}

// Names printer makers give their rolls; the first row that matches wins.
const NAME_WIDTHS: readonly [PaperWidth, readonly RegExp[]][] = [
  ['58mm', [/(?<!\d)58\s*mm\b/, /(?<!\d)2\s*["']?\s*inch/, /\bpos\s*58(?!\d)/, /\btm-?20(?!\d)/, /\btm-?t20(?!\d)/]],
  ['80mm', [/(?<!\d)80\s*mm\b/, /(?<!\d)3\s*["']?\s*inch/, /\bpos\s*80(?!\d)/, /\btm-?t82/, /\btm-?t88/, /\btm-?m30/, /\brp80/, /\bxp-?80/]],
  ['110mm', [/(?<!\d)110\s*mm\b/, /(?<!\d)4\s*["']?\s*inch/, /(?<!\d)112\s*mm\b/]],
  ['203mm', [/(?<!\d)8\s*["']?\s*inch/, /(?<!\d)203\s*mm\b/, /(?<!\d)210\s*mm\b/, /\ba4\s*roll/, /invoice\s*printer/, /thermal\s*a4/]],
];

/** A roll width read from a printer's name, when the name says one. */
export function guessPaperWidthFromName(name: unknown): PaperWidth | undefined {
  if (typeof name !== 'string') return undefined;
  const lower = name.toLowerCase();
  return NAME_WIDTHS.find(([, patterns]) => patterns.some((p) => p.test(lower)))?.[0];
}

type PaperRow = Record<PaperWidth, string | number | boolean>;
const paperRow = <T extends PaperRow>(row: T) => (value: unknown): T[PaperWidth] => row[normalizePaperWidth(value)];

/** Width of the receipt on screen. */
export const getReceiptContentWidth = paperRow({ '58mm': '56mm', '80mm': '78mm', '110mm': '104mm', '203mm': '198mm' });
/** Width the roll prints on the page. */
export const getPrintableWidth = paperRow({ '58mm': '48mm', '80mm': '72mm', '110mm': '102mm', '203mm': '195mm' });
/** Width of the receipt preview, in pixels. */
export const getPaperWidthPx = paperRow({ '58mm': 248, '80mm': 332, '110mm': 464, '203mm': 860 });
/** Characters of the store's name at normal size. */
export const getStoreNameBudget = paperRow({ '58mm': 16, '80mm': 24, '110mm': 34, '203mm': 48 });
/** Size of the QR code on screen, in pixels. */
export const getQrSizePx = paperRow({ '58mm': 75, '80mm': 100, '110mm': 120, '203mm': 140 });
export const isNarrowPaper = paperRow({ '58mm': true, '80mm': false, '110mm': false, '203mm': false });
/** A roll's page width is its width id. */
export const getPageWidth = (value: unknown): PaperWidth => normalizePaperWidth(value);
