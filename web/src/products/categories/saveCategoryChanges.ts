// Saves the category manager's result: only the products whose category or sub-category changed,
// as company saves of those two fields in a multi-company store, else written and queued in one go.
import { isMultiCompanyStore, type CompanySettingsSource } from '../../stores/companies';
import { localDb, type KestrovaDB } from '../../sync/localDb';
import { saveLocalRecordsBulk } from '../bulkWrite';
import { saveCompanyProductChanges } from '../companyProductService';
import type { ProductRecord } from '../productRecord';
import { getStockTag } from '../stockRules';
import { changedCategoryProducts } from './categoryRules';

export interface CategorySaveArgs {
  db?: KestrovaDB;
  storeId: string;
  settings: CompanySettingsSource | null | undefined;
  companyId: string | null | undefined;
  before: readonly ProductRecord[];
  after: readonly ProductRecord[];
}

/** The number of products saved. */
export async function saveCategoryChanges(args: CategorySaveArgs): Promise<number> {
  const db = args.db ?? localDb;
  const changed = changedCategoryProducts(args.before, args.after);
  if (changed.length === 0) return 0;
  const fields = (p: ProductRecord) => ({ category: p.category || 'General', subCategory: String(p.subCategory ?? '') });
  if (isMultiCompanyStore(args.settings) && getStockTag(args.settings, args.companyId) !== null) {
    // the company's own copy: other companies keep their categories
    await saveCompanyProductChanges({ db, storeId: args.storeId, settings: args.settings, companyId: args.companyId || 'default', changes: changed.map((p) => ({ id: String(p.id), patch: fields(p) })) });
    return changed.length;
  }
  // the stored rows, not the screen's copies, so a sale since the list was read keeps its stock
  const stored = await db.products.bulkGet(changed.map((p) => String(p.id)));
  const rows = changed.flatMap((p, i) => (stored[i] ? [{ ...stored[i], ...fields(p) }] : []));
  await saveLocalRecordsBulk([{ table: 'products', rows, action: 'UPDATE' }], db);
  return rows.length;
}
