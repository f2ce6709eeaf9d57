// A small JSON layout check for the tax-file tests: each key's kind ('text', 'number', 'integer',
// a pattern the text must match, a fixed list of texts, a nested object, a list of one item layout,
// or 'any' for a part checked apart), every key present, and no key the layout does not name.
export type Layout = 'any' | 'text' | 'number' | 'integer' | RegExp | readonly string[] | readonly [Layout] | { readonly [key: string]: Layout };

export function layoutErrors(value: unknown, layout: Layout, path = '$'): string[] {
  if (layout === 'any') return [];
  if (layout === 'text') return typeof value === 'string' ? [] : [`${path}: text expected, found ${JSON.stringify(value)}`];
  if (layout === 'number') return typeof value === 'number' && Number.isFinite(value) ? [] : [`${path}: number expected, found ${JSON.stringify(value)}`];
  if (layout === 'integer') return Number.isInteger(value) ? [] : [`${path}: whole number expected, found ${JSON.stringify(value)}`];
  if (layout instanceof RegExp) return typeof value === 'string' && layout.test(value) ? [] : [`${path}: ${JSON.stringify(value)} does not match ${layout}`];
  if (Array.isArray(layout)) {
    if (layout.length !== 1 || typeof layout[0] === 'string') {
      return (layout as readonly string[]).includes(value as string) ? [] : [`${path}: ${JSON.stringify(value)} is not one of ${layout.join(', ')}`];
    }
    if (!Array.isArray(value)) return [`${path}: list expected`];
    return value.flatMap((v, i) => layoutErrors(v, layout[0] as Layout, `${path}[${i}]`));
  }
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return [`${path}: object expected`];
  const fields = layout as { readonly [key: string]: Layout };
  const errors = Object.keys(value).filter((k) => !(k in fields)).map((k) => `${path}.${k}: not in the layout`);
  for (const [k, sub] of Object.entries(fields)) {
    if (!(k in value)) errors.push(`${path}.${k}: missing`);
    else errors.push(...layoutErrors((value as Record<string, unknown>)[k], sub, `${path}.${k}`));
  }
  return errors;
}
