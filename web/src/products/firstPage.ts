// The products screen's first rows before the whole catalogue is read: the first names of the name
// index and their variants, so a large catalogue shows its first page without reading every row.
import type { CompanySettingsSource } from '../stores/companies';
import { localDb, type KestrovaDB } from '../sync/localDb';
import { buildProductRows, groupProducts, type ListRow, type ListTab } from './productList';
import type { ProductRecord } from './productRecord';
import { loadCompanyProductsOf } from './companyStock';

export interface FirstPageArgs {
  db?: KestrovaDB;
  storeId: string | null | undefined;
  settings: CompanySettingsSource | null | undefined;
  companyId: string | null | undefined;
  type: ListTab;
  size?: number;
}

/**
 * The first `size` rows as the full list would show them with no filter, or null when they cannot be
 * had cheaply (the damage tab, whose records are not products). In a multi-company store only the
 * stock rows of the products read are read, by the company-and-product index.
 */
export async function readFirstProductsPage(args: FirstPageArgs): Promise<ListRow[] | null> {
  const db = args.db ?? localDb;
  const size = args.size ?? 20;
  if (args.type === 'damage') return null;
  const scope = { db, storeId: args.storeId, settings: args.settings, companyId: args.companyId };
  const fits = (p: ProductRecord) => (!args.storeId || !p.storeId || p.storeId === args.storeId) && !p.parentId && !p.parent_id && (p.type || 'product') === args.type;
  // the index orders capitals before small letters, the list ignores case: both runs are read and
  // merged, so "apple" and "Banana" come in the list's order
  for (let k = size; k <= size * 64; k *= 4) {
    const [capitals, small] = await Promise.all([db.products.where('name').below('a').limit(k).toArray(), db.products.where('name').aboveOrEqual('a').limit(k).toArray()]);
    const read = ([...capitals, ...small] as ProductRecord[]).filter(fits);
    const parents = await loadCompanyProductsOf({ ...scope, products: read });
    const exhausted = capitals.length < k && small.length < k;
    if (parents.length < size && !exhausted) continue;
    const ids = parents.map((p) => String(p.id));
    const variantRows = ids.length ? ((await db.products.where('parent_id').anyOf(ids).toArray()) as ProductRecord[]) : [];
    const variants = await loadCompanyProductsOf({ ...scope, products: variantRows, parents: read });
    const groups = groupProducts([...parents, ...variants], args.type);
    return buildProductRows(groups, { type: args.type, category: 'All', subCategory: 'All', search: '', lowOnly: false }).rows.slice(0, size);
  }
  // most rows belong to another tab or store: the full read is as quick
  return null;
}
