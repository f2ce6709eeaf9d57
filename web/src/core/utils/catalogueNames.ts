// What the catalogue's name indexes share: they are built a slice at a time in the background, so
// a large catalogue never holds up a screen, over the names joined into one text for substring
// search, and one index serves every copy of a catalogue whose names are the same.

const SLICE = 5000;

export class JoinedNames {
  private starts: number[] = [];
  private blob = '';
  /** Set the moment the last name is read (a small catalogue is read at once). */
  ready = false;

  constructor(private readonly sep: string) {}

  /** Every position whose text holds `part` (each once, ascending); `part` must not hold the separator. */
  holding(part: string, stopAt = Infinity): number[] {
    const found: number[] = [];
    for (let o = this.blob.indexOf(part); o >= 0; o = this.blob.indexOf(part, o + 1)) {
      const at = this.atOffset(o);
      if (at >= stopAt) break;
      if (found[found.length - 1] !== at) found.push(at);
    }
    return found;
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

  /** Reads each name once, `textOf` giving the text it is found by; resolves when all are read. */
  build(names: readonly unknown[], textOf: (at: number, name: unknown) => string): Promise<void> {
    return new Promise((done) => {
      const texts: string[] = [];
      let offset = 0;
      let at = 0;
      const slice = () => {
        for (const end = Math.min(names.length, at + SLICE); at < end; at++) {
          const text = textOf(at, names[at]);
          texts.push(text);
          this.starts.push(offset);
          offset += text.length + this.sep.length;
        }
        if (at < names.length) return void setTimeout(slice, 0);
        this.blob = texts.join(this.sep);
        this.ready = true;
        done();
      };
      slice();
    });
  }
}

export function sameNames(names: readonly unknown[], products: readonly { name?: unknown }[]): boolean {
  return products.length === names.length && products.every((p, i) => p.name === names[i]);
}

/** One index per catalogue list, and the last one kept for a new list of the same names (a sale changes stock, not names). */
export function catalogueIndexCache<I extends { readonly names: readonly unknown[] }>(create: (products: readonly { name?: unknown }[]) => I) {
  const prepared = new WeakMap<readonly object[], I>();
  let latest: I | null = null;
  return (products: readonly { name?: unknown }[]): I => {
    let index = prepared.get(products);
    if (index) return index;
    index = latest && sameNames(latest.names, products) ? latest : create(products);
    prepared.set(products, index);
    latest = index;
    return index;
  };
}
