// The billing screen's code and name indexes over the catalogue, kept across catalogue changes:
// a sale or an edit changes a few rows, which take their old rows' places instead of a rebuild of
// indexes over 100,000 products after every bill.
import { CodeIndex } from '../products/barcodes';
import type { ProductRecord } from '../products/productRecord';
import { NamePrefixIndex } from './cartRules';

export interface LookupIndexes {
  products: readonly ProductRecord[];
  codes: CodeIndex<ProductRecord>;
  names: NamePrefixIndex<ProductRecord>;
  /** the first product of each id */
  byId: Map<unknown, ProductRecord>;
}

function idMap(products: readonly ProductRecord[]): Map<unknown, ProductRecord> {
  const out = new Map<unknown, ProductRecord>();
  for (const p of products) if (p && !out.has(p.id)) out.set(p.id, p);
  return out;
}

// past this many changed rows a rebuild is as quick
const MOST_CHANGED = 200;

/** Indexes over `products`: the earlier ones with the changed rows put in, or new ones. */
export function keptLookupIndexes(products: readonly ProductRecord[], before: LookupIndexes | null): LookupIndexes {
  if (before?.products === products) return before;
  if (before && before.products.length === products.length) {
    const changed: number[] = [];
    for (let i = 0; i < products.length && changed.length <= MOST_CHANGED; i++) if (before.products[i] !== products[i]) changed.push(i);
    const sameId = (i: number) => before.products[i]?.id === products[i]?.id && before.byId.get(products[i]?.id) === before.products[i];
    if (changed.length <= MOST_CHANGED && changed.every((i) => sameId(i) && before.codes.replace(before.products[i], products[i]) && before.names.replace(before.products[i], products[i]))) {
      for (const i of changed) before.byId.set(products[i].id, products[i]);
      return { ...before, products };
    }
  }
  return { products, codes: new CodeIndex(products), names: new NamePrefixIndex(products), byId: idMap(products) };
}

/** A keeper of the last indexes: each call answers indexes over the given catalogue. */
export function lookupIndexKeeper(): (products: readonly ProductRecord[]) => LookupIndexes {
  let last: LookupIndexes | null = null;
  return (products) => (last = keptLookupIndexes(products, last));
}
