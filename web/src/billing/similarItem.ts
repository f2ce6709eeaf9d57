// A hand-typed item whose name is close to a catalogue product's is probably that product typed
// differently; the cashier is warned before it is added to stock a second time.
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
 */
class SimilarNames<T extends { name?: unknown }> {
  private byWords = new Map<string, number[]>();
  private byWord = new Map<string, number[]>();
  private byKey = new Map<string, number[]>();
  private blob = '';
  private starts: number[] = [];

  constructor(private readonly products: readonly T[]) {
    const keys: string[] = [];
    let offset = 0;
    products.forEach((p, at) => {
      const key = nameKey(p.name);
      keys.push(key);
      this.starts.push(offset);
      offset += key.length + 1;
      if (key.length < SHORTEST) return;
      const ws = words(p.name);
      push(this.byWords, ws.join(' '), at);
      for (const w of ws) push(this.byWord, w, at);
      if (key.length >= RUN_TOGETHER) push(this.byKey, key, at);
    });
    // keys hold no whitespace, so a line break never falls inside a match
    this.blob = keys.join('\n');
  }

  private atOffset(offset: number): number {
    let lo = 0;
    let hi = this.starts.length - 1;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (this.starts[mid] <= offset) lo = mid;
      else hi = mid - 1;
    }
    return lo;
  }

  find(text: unknown): T | null {
    const ka = nameKey(text);
    if (ka.length < SHORTEST) return null;
    const wa = words(text);
    let best = Infinity;
    const consider = (list: readonly number[] | undefined) => {
      for (const at of list ?? []) {
        if (at >= best) return;
        if (similar(text, this.products[at].name)) return void (best = at);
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
      for (let o = this.blob.indexOf(ka); o >= 0; o = this.blob.indexOf(ka, o + 1)) {
        const at = this.atOffset(o);
        if (at >= best) break;
        if (similar(text, this.products[at].name)) {
          best = at;
          break;
        }
      }
      for (let len = RUN_TOGETHER; len < ka.length; len++) for (let i = 0; i + len <= ka.length; i++) consider(this.byKey.get(ka.slice(i, i + len)));
    }
    return best === Infinity ? null : this.products[best];
  }
}

const prepared = new WeakMap<readonly object[], SimilarNames<{ name?: unknown }>>();

function namesOf<T extends { name?: unknown }>(products: readonly T[]): SimilarNames<T> {
  let names = prepared.get(products) as SimilarNames<T> | undefined;
  if (!names) prepared.set(products, (names = new SimilarNames(products)));
  return names;
}

/** Prepares the look-up of a catalogue ahead of the first hand-typed line. */
export function prepareSimilarNames(products: readonly { name?: unknown }[]): void {
  namesOf(products);
}

/** The first catalogue product whose name holds the typed one or is held in it, word for word (not equal to it). */
export function findSimilarProduct<T extends { name?: unknown }>(text: unknown, products: readonly T[]): T | null {
  if (nameKey(text).length < SHORTEST) return null;
  return namesOf(products).find(text);
}

export function similarItemWarning(name: string): string {
  return `Similar item already in stock: "${name}". Check before adding to avoid duplicates.`;
}
