// Where a captured page is cut into PDF pages: never inside a row, a signature block or a footer
// that fits on one page. Pure arithmetic over CSS pixels.

export interface AvoidRange { top: number; bottom: number }

/** A table whose head is drawn again at the top of every later page it runs onto. */
export interface RepeatedHead { tableTop: number; headTop: number; headBottom: number; tableBottom: number }

/** The head to draw again on a page that starts at `start`: one whose table runs on from an earlier page. */
export function headRepeatedAt(start: number, heads: readonly RepeatedHead[]): RepeatedHead | null {
  return heads.find((h) => start >= h.headBottom - 0.5 && start < h.tableBottom - 0.5) ?? null;
}

/**
 * Page cut positions (each page's bottom) for content of `height`, pages of `pageHeight`. A page
 * that continues a table first repeats its head, so it holds that much less of the content.
 */
export function planPageCuts(height: number, pageHeight: number, avoid: readonly AvoidRange[], heads: readonly RepeatedHead[] = []): number[] {
  if (!(pageHeight > 0) || !(height > 0)) return [Math.max(0, height)];
  const ranges = avoid.filter((r) => r.bottom > r.top && r.bottom - r.top <= pageHeight);
  const cuts: number[] = [];
  let start = 0;
  for (;;) {
    const head = cuts.length ? headRepeatedAt(start, heads) : null;
    const headPx = head ? head.headBottom - head.headTop : 0;
    // a head nearly as tall as the page is not repeated: the rows would never get room
    const room = headPx > 0 && headPx < pageHeight / 2 ? pageHeight - headPx : pageHeight;
    if (height - start <= room + 0.5) break;
    let end = start + room;
    for (let moved = true; moved;) {
      moved = false;
      for (const r of ranges) {
        if (r.top < end - 0.5 && r.bottom > end + 0.5 && r.top > start + 0.5) {
          end = r.top;
          moved = true;
        }
      }
    }
    cuts.push(end);
    start = end;
  }
  cuts.push(height);
  return cuts;
}

/** A file name from user text: path separators and reserved characters become "_". */
export function safePdfName(...parts: unknown[]): string {
  const clean = (s: string) => [...s].map((ch) => (ch.charCodeAt(0) < 32 || '/\\?%*:|"<>'.includes(ch) ? '_' : ch)).join('').replace(/^\.+/, '_');
  return `${parts.map((p) => clean(String(p ?? ''))).join('')}.pdf`;
}

export const PX_PER_MM = 96 / 25.4;

/** A thermal page's length: the content height in mm plus the margins and a tear-off allowance. */
export function thermalPageLengthMm(contentPx: number, marginMm = 2): number {
  return Math.min(2000, Math.max(40, Math.ceil(contentPx / PX_PER_MM) + 2 * marginMm + 14));
}

/** A shared roll receipt's length: the rendering's height (at least 160 px) in mm plus 2, without margins. */
export function shareRollLengthMm(scrollPx: number, offsetPx: number): number {
  const h = Math.max(Number(scrollPx) || 0, Number(offsetPx) || 0, 160);
  return Math.min(2000, Math.max(40, Math.ceil(h / PX_PER_MM) + 2));
}

/** The content width of a boxed template between its margins, or the margins message. */
export function boxedContentWidthPx(settings: { marginLeft?: unknown; marginRight?: unknown; marginTop?: unknown; marginBottom?: unknown }): number {
  const mm = (v: unknown, d: number) => (v === '' || v == null || !Number.isFinite(Number(v)) ? d : Math.max(0, Number(v)));
  const w = 210 - mm(settings.marginLeft, 6) - mm(settings.marginRight, 6);
  const h = 297 - mm(settings.marginTop, 4) - mm(settings.marginBottom, 4);
  if (w <= 0 || h <= 0) throw new Error('The selected margins leave no space for the invoice. Reduce the print margins.');
  return Math.round(w * PX_PER_MM);
}
