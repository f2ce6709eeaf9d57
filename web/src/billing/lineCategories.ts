// The categories and sub-categories offered on a hand-typed bill line: those the shop's products
// already use, so a new item lands in an existing one unless the cashier adds a new one.
type Named = { category?: unknown; subCategory?: unknown };

const clean = (v: unknown) => String(v ?? '').trim();

// one spelling per name (the first met), keyed by its lower case
type Spellings = Map<string, string>;

function addSpelling(seen: Spellings, n: string) {
  if (n && !seen.has(n.toLowerCase())) seen.set(n.toLowerCase(), n);
}

function sortedWith(seen: Spellings, current: string): string[] {
  const all = new Map(seen);
  addSpelling(all, current);
  return [...all.values()].sort((a, b) => a.localeCompare(b, undefined, { sensitivity: 'base' }));
}

// gathered once per catalogue: the panel asks again on every keystroke of its line
const gathered = new WeakMap<readonly Named[], { categories: Spellings; subs: Map<string, Spellings> }>();

function gather(products: readonly Named[]) {
  let out = gathered.get(products);
  if (out) return out;
  out = { categories: new Map(), subs: new Map() };
  for (const p of products) {
    addSpelling(out.categories, clean(p.category));
    const under = (clean(p.category) || 'General').toLowerCase();
    let subs = out.subs.get(under);
    if (!subs) out.subs.set(under, (subs = new Map()));
    addSpelling(subs, clean(p.subCategory));
  }
  gathered.set(products, out);
  return out;
}

/** "General" first, then the products' categories (one spelling each) and the line's own. */
export function categoryChoices(products: readonly Named[], current: unknown): string[] {
  const rest = sortedWith(gather(products).categories, clean(current)).filter((c) => c.toLowerCase() !== 'general');
  return ['General', ...rest];
}

/** The sub-categories used under that category (a missing category counts as "General"). */
export function subCategoryChoices(products: readonly Named[], category: unknown, current: unknown): string[] {
  const want = (clean(category) || 'General').toLowerCase();
  return sortedWith(gather(products).subs.get(want) ?? new Map(), clean(current));
}
