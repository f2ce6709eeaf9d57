// A product row's serial detail fields (IMEI 1 and 2, model, colour, serial number) edited in place;
// each saves on its own when it loses focus.
import { isMultiCompanyStore, type CompanySettingsSource } from '../stores/companies';
import type { SerialFieldKey } from '../stores/inventoryFeatures';
import { localDb, type KestrovaDB } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';
import { saveCompanyProductChanges } from './companyProductService';
import type { ProductRecord } from './productRecord';
import { getStockTag } from './stockRules';

export type SerialFieldResult = { saved: false; reason: 'unchanged' | 'parent' } | { saved: true };

export async function saveSerialField(args: {
  db?: KestrovaDB; product: ProductRecord; hasVariants: boolean; field: SerialFieldKey; value: string; canEdit: boolean;
  storeId: string; companyId: string; settings: CompanySettingsSource | null | undefined; companyProducts: readonly ProductRecord[];
}): Promise<SerialFieldResult> {
  const db = args.db ?? localDb;
  if (args.hasVariants) return { saved: false, reason: 'parent' };
  if (!args.canEdit) throw new Error('You do not have permission to edit products');
  const value = String(args.value ?? '').trim();
  if (value === String(args.product[args.field] ?? '').trim()) return { saved: false, reason: 'unchanged' };
  if (isMultiCompanyStore(args.settings) && getStockTag(args.settings, args.companyId) !== null) {
    if (!args.companyProducts.some((p) => String(p.id) === String(args.product.id))) throw new Error('Product is not available in this company.');
    await saveCompanyProductChanges({ db, storeId: args.storeId, settings: args.settings, companyId: args.companyId, changes: [{ id: String(args.product.id), patch: { [args.field]: value } }] });
    return { saved: true };
  }
  const stored = await db.products.get(String(args.product.id));
  if (!stored) throw new Error('Product not found');
  if (String(stored[args.field] ?? '').trim() === value) return { saved: false, reason: 'unchanged' };
  await saveLocalRecord('products', { ...stored, [args.field]: value }, { action: 'UPDATE', db });
  return { saved: true };
}
