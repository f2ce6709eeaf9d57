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
