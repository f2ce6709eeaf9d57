// The catalogue as the active company sees it, kept live: the in-memory copy of the products table
// after each write it takes, and a re-read of that company's stock rows when they change.
import { useEffect, useState } from 'react';
import { localDb, type KestrovaDB } from '../sync/localDb';
import { useLiveQuery } from '../sync/useLiveQuery';
import type { CompanySettingsSource } from '../stores/companies';
import { loadCompanyProducts } from './companyStock';
import { followTableCopy, readTableCopy, tableCopyVersion } from '../sync/tableCache';
import { migrateCompanyProductIsolation } from './companyProductService';
import type { ProductRecord } from './productRecord';

export interface CompanyProductsArgs {
  db?: KestrovaDB;
  storeId: string | null | undefined;
  settings: CompanySettingsSource | null | undefined;
  companyId: string | null | undefined;
  user: { role?: string | null } | null | undefined;
  /** Narrows what a staff member may see (their permissions decide). */
  filterForStaff?: (products: ProductRecord[]) => ProductRecord[];
}

export async function readCompanyProducts(args: CompanyProductsArgs): Promise<{ products: ProductRecord[]; allProducts: ProductRecord[] }> {
  const db = args.db ?? localDb;
  const allProducts = (await readTableCopy(db, 'products')) as ProductRecord[];
  const seen = await loadCompanyProducts({ db, storeId: args.storeId, settings: args.settings, companyId: args.companyId, all: allProducts });
  const staff = String(args.user?.role ?? '').trim().toLowerCase() !== 'owner';
  return { products: staff && args.filterForStaff ? args.filterForStaff(seen) : seen, allProducts };
}

export function useCompanyProducts(args: CompanyProductsArgs): { products: ProductRecord[]; allProducts: ProductRecord[]; loaded: boolean } {
  const { db, storeId, settings } = args;
  useEffect(() => {
    // stops at once when the store's flag is already set
    if (storeId) void migrateCompanyProductIsolation({ db, storeId, settings }).catch((error) => console.warn('[companyProductService] migration failed:', error));
  }, [db, storeId, settings]);
  const source = db ?? localDb;
  const [version, setVersion] = useState(() => tableCopyVersion(source, 'products'));
  useEffect(() => followTableCopy(source, 'products', () => setVersion(tableCopyVersion(source, 'products'))), [source]);
  const value = useLiveQuery(() => readCompanyProducts(args), [args.db, args.storeId, args.settings, args.companyId, args.user?.role, args.filterForStaff, version]);
  return value ? { ...value, loaded: true } : { products: [], allProducts: [], loaded: false };
}
