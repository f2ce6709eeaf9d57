// Product name keys and the near-name matching that links typed names to the catalogue.

export function normalizeProductNameKey(name: unknown): string {
  if (name === null || name === undefined) return '';
  return String(name).toLowerCase().trim().replace(/[^a-z0-9]/g, '');
}

export function normalizeProductNameSearchKey(name: unknown): string {
  return normalizeProductNameKey(name).replace(/[\s._\-/]/g, '');
}

export function normalizeProductNameBaseKey(name: unknown): string {
  const key = normalizeProductNameSearchKey(name);
  return key.replace(/[\d\-_.]+$/, '') || key;
}

interface ProductLike {
  name?: string | null;
  parentId?: string | null;
  parent_id?: string | null;
}

export interface SmartMatch<P> {
  match: P | null;
  multiple: boolean;
  exact: boolean;
}

const nameWords = (name: unknown) => String(name ?? '').toLowerCase().split(/[^a-z0-9]+/).filter(Boolean);

/**
 * The catalogue's parents prepared once for many lookups (a bulk save or import of thousands of rows).
 * Past an equal name key, a name matches a product when the words of one appear, whole and in order,
 * within the other's and make up more than half of them: "Parle G Biscuit" finds "Parle-G Biscuit
 * 100g", but "Pen" finds neither "Pencil Box" nor "Pen Drive 32GB", since a wrong match would put
 * stock on another product.
 */
export function productNameMatcher<P extends ProductLike>(products: readonly P[] | null | undefined): (name: string | null | undefined) => SmartMatch<P> {
  type Entry = { p: P; key: string };
  type Index = { byKey: Map<string, Entry[]>; byRun: Map<string, Entry[]>; byWords: Map<string, Entry[]> };
  const push = (m: Map<string, Entry[]>, k: string, e: Entry) => {
    const list = m.get(k);
    if (list) list.push(e);
    else m.set(k, [e]);
  };
  // built on the first lookup: every run of whole words making up more than half of a name, and
  // every name's own words, so that a lookup costs the typed name's runs, not a pass over the catalogue
  let index: Index | null = null;
  const build = (): Index => {
    const built: Index = { byKey: new Map(), byRun: new Map(), byWords: new Map() };
    for (const p of products ?? []) {
      if (p.parentId || p.parent_id) continue;
      const e: Entry = { p, key: normalizeProductNameKey(p.name) };
      if (!e.key) continue;
      push(built.byKey, e.key, e);
      const words = nameWords(p.name);
      push(built.byWords, words.join(' '), e);
      for (let len = Math.floor(words.length / 2) + 1; len < words.length; len++) {
        for (let at = 0; at + len <= words.length; at++) push(built.byRun, words.slice(at, at + len).join(' '), e);
      }
    }
    return built;
  };
  return (name) => {
    const none: SmartMatch<P> = { match: null, multiple: false, exact: false };
    const key = normalizeProductNameKey(name);
    if (!name || !key) return none;
    index ??= build();
    const exact = index.byKey.get(key);
    if (exact) return { match: exact[0].p, multiple: exact.length > 1, exact: true };
    if (key.length < 3) return none;
    const words = nameWords(name);
    // the typed words inside a product's name
    const hits = new Set<Entry>(index.byRun.get(words.join(' ')) ?? []);
    // a product's whole name inside the typed words
    for (let len = Math.floor(words.length / 2) + 1; len < words.length; len++) {
      for (let at = 0; at + len <= words.length; at++) for (const e of index.byWords.get(words.slice(at, at + len).join(' ')) ?? []) if (e.key.length >= 3) hits.add(e);
    }
    if (hits.size === 1) return { match: [...hits][0].p, multiple: false, exact: false };
    if (hits.size > 1) return { match: null, multiple: true, exact: false };
    return none;
  };
}

export function smartMatchProduct<P extends ProductLike>(name: string | null | undefined, products: readonly P[] | null | undefined): SmartMatch<P> {
  if (!name || !products?.length) return { match: null, multiple: false, exact: false };
  return productNameMatcher(products)(name);
}

/** No HSN code is ever invented; the field stays for the user to fill. */
export function generateRandomHSN(): string {
  return '';
}

function editDistance(a: string, b: string): number {
  if (a === b) return 0;
  let prev = Array.from({ length: b.length + 1 }, (_, i) => i);
  for (let i = 1; i <= a.length; i++) {
    const cur = [i];
    for (let j = 1; j <= b.length; j++) {
      cur[j] = Math.min(prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (a[i - 1] === b[j - 1] ? 0 : 1));
    }
    prev = cur;
  }
  return prev[b.length];
}

/** 0–100: equal 100, one inside the other 85, else the share of the longer name left after the edits. */
export function nameSimilarity(a: unknown, b: unknown): number {
  const x = String(a ?? '').trim().toLowerCase();
  const y = String(b ?? '').trim().toLowerCase();
  if (!x || !y) return 0;
  if (x === y) return 100;
  if (x.includes(y) || y.includes(x)) return 85;
  const longer = Math.max(x.length, y.length);
  return Math.round(((longer - editDistance(x, y)) / longer) * 100);
}
