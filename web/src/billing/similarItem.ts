// A hand-typed item whose name is close to a catalogue product's is probably that product typed
// differently; the cashier is warned before it is added to stock a second time.
import { catalogueIndexCache, JoinedNames } from '../core/utils';
import { nameKey } from './cartRules';

const SHORTEST = 3;
// run-together names ("steelkettle") are only compared letter by letter from this length on,
// so that "Pen" is not taken for "Pencil Box"
const RUN_TOGETHER = 5;

const words = (text: unknown) => String(text ?? '').toLowerCase().split(/[\s._\-/]+/).filter(Boolean);

function containsRun(long: string[], short: string[]): boolean {
  for (let i = 0; i + short.length <= long.length; i++) if (short.every((w, j) => long[i + j] === w)) return true;
  return false;
}

/** Whether one name holds the other, word for word or (long enough) letter for letter, without being equal. */
export function similar(a: unknown, b: unknown): boolean {
  const [ka, kb] = [nameKey(a), nameKey(b)];
  if (ka.length < SHORTEST || kb.length < SHORTEST || ka === kb) return false;
  const [wa, wb] = [words(a), words(b)];
  if (wa.length >= wb.length ? containsRun(wa, wb) : containsRun(wb, wa)) return true;
  const [shorter, longer] = ka.length <= kb.length ? [ka, kb] : [kb, ka];
  return shorter.length >= RUN_TOGETHER && longer.includes(shorter);
}

const push = (m: Map<string, number[]>, k: string, at: number) => {
  const list = m.get(k);
  if (!list) m.set(k, [at]);
  else if (list[list.length - 1] !== at) list.push(at);
};

/**
 * The catalogue's names prepared once, so each keystroke of a hand-typed line looks up only the
 * products that could match instead of comparing every name. Every candidate is still checked by
 * the same comparison, and the first in the catalogue's order wins, as a pass over the list would.
 * It is built a slice at a time in the background (a pass over the list answers until then) and
 * kept while the names stay the same: a sale changes stock, not names.
 */
class SimilarNames {
  private byWords = new Map<string, number[]>();
  private byWord = new Map<string, number[]>();
  private byKey = new Map<string, number[]>();
  // keys hold no whitespace, so a line break never falls inside a match
  private joined = new JoinedNames('\n');
  readonly names: unknown[];
  readonly built: Promise<void>;

  constructor(products: readonly { name?: unknown }[]) {
    this.names = products.map((p) => p.name);
    this.built = this.joined.build(this.names, (at, name) => {
      const key = nameKey(name);
      if (key.length < SHORTEST) return key;
      const ws = words(name);
      push(this.byWords, ws.join(' '), at);
      for (const w of ws) push(this.byWord, w, at);
      if (key.length >= RUN_TOGETHER) push(this.byKey, key, at);
      return key;
    });
  }

  get ready(): boolean {
    return this.joined.ready;
  }

  /** The position of the first similar name, or -1. */
  find(text: unknown): number {
    const ka = nameKey(text);
    const wa = words(text);
    let best = Infinity;
    const consider = (list: readonly number[] | undefined) => {
      for (const at of list ?? []) {
        if (at >= best) return;
        if (similar(text, this.names[at])) return void (best = at);
      }
    };
    // a name whose words run inside the typed ones
    for (let len = 1; len <= wa.length; len++) for (let i = 0; i + len <= wa.length; i++) consider(this.byWords.get(wa.slice(i, i + len).join(' ')));
    // the typed words inside a longer name: every such name holds the typed text's rarest word
    let rarest: number[] | undefined;
    for (const w of wa) {
      const list = this.byWord.get(w);
      if (!list) {
        rarest = undefined;
        break;
      }
      if (!rarest || list.length < rarest.length) rarest = list;
    }
    consider(rarest);
    // letter runs: a longer name key holding the typed one, or a shorter one held in it
    if (ka.length >= RUN_TOGETHER) {
      const holding = this.joined.holding(ka, best).find((at) => similar(text, this.names[at]));
      if (holding !== undefined) best = holding;
      for (let len = RUN_TOGETHER; len < ka.length; len++) for (let i = 0; i + len <= ka.length; i++) consider(this.byKey.get(ka.slice(i, i + len)));
    }
    return best === Infinity ? -1 : best;
  }
}

const namesOf = catalogueIndexCache((products) => new SimilarNames(products));

/** Prepares the look-up of a catalogue ahead of the first hand-typed line; resolves once it is built. */
export function prepareSimilarNames(products: readonly { name?: unknown }[]): Promise<void> {
  return namesOf(products).built;
}

/** The first catalogue product whose name holds the typed one or is held in it, word for word (not equal to it). */
export function findSimilarProduct<T extends { name?: unknown }>(text: unknown, products: readonly T[]): T | null {
  if (nameKey(text).length < SHORTEST) return null;
  const names = namesOf(products);
  if (!names.ready) return products.find((p) => similar(text, p.name)) ?? null;
  const at = names.find(text);
  return at < 0 ? null : products[at];
}

export function similarItemWarning(name: string): string {
  return `Similar item already in stock: "${name}". Check before adding to avoid duplicates.`;
}
