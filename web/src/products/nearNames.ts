// The products form's near-name look-up over a large catalogue: the names that can score 70 or more
// are found from an index of letter pairs and of the names themselves, and only those are compared,
// instead of an edit distance against every product on each keystroke. A name within d edits of
// another of length L keeps at least L - 1 - 2d of its letter pairs, so a name sharing fewer cannot
// reach the score; a name holding the other, or held in it, is found by a text search.

import { catalogueIndexCache, JoinedNames } from '../core/utils';

const norm = (v: unknown) => String(v ?? '').trim().toLowerCase();
const SEP = '\u0000';

/** The most edits a pair of names of longer length `len` may differ by and still score 70. */
function mostEdits(len: number): number {
  let d = 0;
  while (d < len && Math.round(((len - d - 1) / len) * 100) >= 70) d++;
  return d;
}

class NearNames {
  private pairs = new Map<string, number[]>();
  private whole = new Map<string, number[]>();
  private lengths: number[] = [];
  private joined = new JoinedNames(SEP);
  readonly names: unknown[];
  readonly built: Promise<void>;

  constructor(products: readonly { name?: unknown }[]) {
    this.names = products.map((p) => p.name);
    this.built = this.joined.build(this.names, (at, name) => {
      const y = norm(name);
      this.lengths.push(y.length);
      if (!y) return y;
      const list = this.whole.get(y);
      if (list) list.push(at);
      else this.whole.set(y, [at]);
      const counts = new Map<string, number>();
      for (let i = 0; i + 2 <= y.length; i++) counts.set(y.slice(i, i + 2), (counts.get(y.slice(i, i + 2)) ?? 0) + 1);
      for (const [g, n] of counts) {
        const postings = this.pairs.get(g);
        if (postings) postings.push(at, n);
        else this.pairs.set(g, [at, n]);
      }
      return y;
    });
  }

  get ready(): boolean {
    return this.joined.ready;
  }

  /** Positions (ascending) of every name that may score 70 or more against `text`; null when the index cannot say. */
  candidates(text: string): number[] | null {
    const x = norm(text);
    if (!x || x.includes(SEP) || x.length > 200) return null;
    const found = new Set<number>();
    // names holding the typed one
    for (const at of this.joined.holding(x)) found.add(at);
    // names held in it
    for (let len = 1; len <= x.length; len++) for (let i = 0; i + len <= x.length; i++) for (const at of this.whole.get(x.slice(i, i + len)) ?? []) found.add(at);
    // names close by edits share enough letter pairs
    const mine = new Map<string, number>();
    for (let i = 0; i + 2 <= x.length; i++) mine.set(x.slice(i, i + 2), (mine.get(x.slice(i, i + 2)) ?? 0) + 1);
    const shared = new Map<number, number>();
    for (const [g, n] of mine) {
      const postings = this.pairs.get(g) ?? [];
      for (let k = 0; k < postings.length; k += 2) shared.set(postings[k], (shared.get(postings[k]) ?? 0) + Math.min(n, postings[k + 1]));
    }
    for (const [at, n] of shared) {
      const len = Math.max(x.length, this.lengths[at]);
      if (n >= len - 1 - 2 * mostEdits(len)) found.add(at);
    }
    return [...found].sort((a, b) => a - b);
  }
}

const nearNamesOf = catalogueIndexCache((products) => new NearNames(products));

/** Prepares the look-up of a catalogue; resolves once it is built. */
export function prepareNearNames(products: readonly { name?: unknown }[]): Promise<void> {
  return nearNamesOf(products).built;
}

/**
 * The products (in their order) that can be similar to `name` at 70 or more: those the index
 * finds once it is built, every product until then.
 */
export function nearNameCandidates<P extends { name?: unknown }>(name: string, products: readonly P[]): readonly P[] {
  const names = nearNamesOf(products);
  const at = names.ready ? names.candidates(name) : null;
  return at ? at.map((i) => products[i]) : products;
}
