// Sizes, colours and shades written into a bill line's name ("Polo T-Shirt Navy XL"), and which
// variant of a parent a line's stock most likely belongs to. Pure.
type Obj = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();

const COLOURS = ['black', 'white', 'blue', 'red', 'green', 'yellow', 'grey', 'gray', 'pink', 'navy', 'brown', 'orange', 'purple', 'beige', 'maroon', 'olive', 'teal', 'silver', 'gold', 'cream', 'charcoal', 'cyan', 'magenta', 'mustard', 'violet', 'coral', 'peach', 'khaki', 'burgundy'];
const COLOUR_ABBR: [string[], string, string][] = [[['w', 'wt', 'wht'], '-w', 'White'], [['b', 'blk'], '-b', 'Black'], [['bl', 'blu'], '-bl', 'Blue'], [['rd', 'red'], '-rd', 'Red'], [['grn'], '', 'Green']];
const SIZES = ['xxxl', 'xxl', 'xs', 'xl', 'l', 'm', 's'];
const NUMERIC_SIZES = ['26', '28', '30', '32', '34', '36', '38', '40', '42', '44', '46'];
const NOT_SHADES = new Set(['s', 'm', 'l', 'xl', 'xxl', 'no', 'code']);
const B = String.raw`(?:^|[\s_-])`;
const E = String.raw`(?=$|[\s_-])`;
const escape = (s: string) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
const token = (word: string) => new RegExp(`${B}(${escape(word)})${E}`);
const cap = (s: string) => s.charAt(0).toUpperCase() + s.slice(1);

export interface Variation { isVariable: boolean; shade: string; size: string; colour: string; cleanBaseName: string }

export function detectVariation(line: Obj): Variation {
  const name = text(line.name ?? line.itemName);
  const lower = name.toLowerCase();
  const removed: RegExp[] = [];
  let colour = text(line.colour ?? line.color);
  let size = text(line.size);
  let shade = text(line.shadeCode ?? line.shade);

  if (!colour) {
    const hit = COLOURS.find((c) => token(c).test(lower));
    if (hit) {
      colour = cap(hit);
      removed.push(token(hit));
    } else {
      for (const [abbr, suffix, value] of COLOUR_ABBR) {
        const a = abbr.find((x) => token(x).test(lower));
        if (a || (suffix && lower.endsWith(suffix))) {
          colour = value;
          removed.push(a ? token(a) : new RegExp(`${escape(suffix)}$`));
          break;
        }
      }
    }
  }
  if (!size) {
    const litre = /\d\s*l\b/.test(lower);
    const hit = SIZES.find((s) => !(s === 'l' && litre) && new RegExp(`(?:^|[^a-z0-9])${s}(?=$|[^a-z0-9])`).test(lower));
    if (hit) {
      size = hit.toUpperCase();
      removed.push(new RegExp(`(?:^|[^a-z0-9])(${hit})(?=$|[^a-z0-9])`));
    } else if (!/\d+\s*(?:l|ltr|litre|liter|ml|kg|gm|g|pack|pc)\b/.test(lower)) {
      const n = NUMERIC_SIZES.find((x) => token(x).test(lower));
      if (n) {
        size = n;
        removed.push(token(n));
      }
    }
  }
  if (!shade) {
    const m = /(?:shade|shd)[-_ #:]*([a-z0-9]+)/.exec(lower) ?? /\bsh[-_ #:]+([a-z0-9]+)/.exec(lower);
    if (m && !NOT_SHADES.has(m[1])) {
      shade = m[1].toUpperCase();
      removed.push(new RegExp(escape(m[0])));
    }
  }
  let base = name;
  for (const r of removed) {
    const m = r.exec(base.toLowerCase());
    if (m) {
      const word = m[1] ?? m[0];
      const at = m.index + m[0].length - word.length;
      base = `${base.slice(0, at)} ${base.slice(at + word.length)}`;
    }
  }
  const clean = base.replace(/[-_·/|\s]+/g, ' ').trim();
  return { isVariable: !!(colour || size || shade), shade, size, colour, cleanBaseName: clean || name };
}

/** The variant a whole line's quantity goes to by default, or null. */
export function defaultVariant(line: Obj, variants: readonly Obj[]): Obj | null {
  if (variants.length === 0) return null;
  if (variants.length === 1) return variants[0];
  const want = detectVariation(line);
  const name = text(line.name ?? line.itemName).toLowerCase();
  const eq = (a: unknown, b: string) => text(a).toLowerCase() === b.toLowerCase();
  const given = [['colour', want.colour], ['size', want.size], ['shadeCode', want.shade]].filter(([, v]) => v) as [string, string][];
  const attr = (v: Obj, k: string) => (k === 'colour' ? v.colour ?? v.color : v[k]) ?? (v.variationData as Obj | undefined)?.[k];
  const exact = given.length ? variants.find((v) => given.every(([k, val]) => eq(attr(v, k), val))) : undefined;
  if (exact) return exact;
  let best: Obj | null = null;
  let bestScore = 0;
  for (const v of variants) {
    const c = text(attr(v, 'colour')).toLowerCase();
    const s = text(attr(v, 'size')).toLowerCase();
    const sh = text(attr(v, 'shadeCode')).toLowerCase();
    let score = 0;
    if (c) score += want.colour && c === want.colour.toLowerCase() ? 10 : name.includes(c) ? 3 : 0;
    if (s) score += want.size && s === want.size.toLowerCase() ? 10 : name.includes(` ${s}`) || name.includes(`-${s}`) || name.endsWith(s) ? 2 : 0;
    if (sh) score += want.shade && sh === want.shade.toLowerCase() ? 10 : name.includes(sh) ? 2 : 0;
    if (text(v.name) && name.includes(text(v.name).toLowerCase())) score += 1;
    if (score > bestScore) {
      best = v;
      bestScore = score;
    }
  }
  return best ?? variants[0];
}
