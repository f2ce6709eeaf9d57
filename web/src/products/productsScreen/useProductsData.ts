// What the products screen reads: the active store and company, the user's rights, the company's
// products and the local rows the list, the form and the grid check against.
import { useEffect, useMemo } from 'react';
import { isOwnerRole } from '../../auth/permissions';
import type { FrameViewProps } from '../../core/views/viewProps';
import { isCompanyGstEnabled, isMultiCompanyStore, type CompanySettingsSource } from '../../stores/companies';
import { getInventoryBillingFeatures } from '../../stores/inventoryFeatures';
import { useStoreContext } from '../../stores/StoreContext';
import { localDb, type LocalRow } from '../../sync/localDb';
import { useLiveQuery } from '../../sync/useLiveQuery';
import { useTableCopy } from '../../sync/useTableCopy';
import { buildPurchaseStockRows } from '../pendingPurchaseLines';
import { useCompanyProducts } from '../useCompanyProducts';
import { prepareNearNames } from '../nearNames';

const NONE: readonly LocalRow[] = [];

export type ProductsData = ReturnType<typeof useProductsData>;

export function useProductsData({ currentUser, perms }: Pick<FrameViewProps, 'currentUser' | 'perms'>) {
  const store = useStoreContext();
  const storeId = store.activeStore?.id ? String(store.activeStore.id) : '';
  const settings = (store.activeStore?.settings ?? null) as CompanySettingsSource | null;
  const companyId = store.activeCompanyId;
  const owner = isOwnerRole(currentUser?.role);
  const can = (key: string) => owner || perms?.[key] === true;
  const multi = isMultiCompanyStore(settings);
  const gst = isCompanyGstEnabled(settings, companyId);

  const { products, loaded } = useCompanyProducts({ storeId, settings, companyId, user: currentUser });
  // the form's near-name look-up, prepared after the screen has drawn instead of on the first keystroke
  useEffect(() => {
    if (!products.length) return;
    const timer = setTimeout(() => void prepareNearNames(products), 300);
    return () => clearTimeout(timer);
  }, [products]);
  // a store's damaged records by the storeId index
  const damaged = useLiveQuery(async () => (await (storeId ? localDb.damaged_products.where('storeId').equals(storeId) : localDb.damaged_products).toArray()).filter((d) => (!storeId || d.storeId === storeId) && (d.companyId || 'default') === (companyId || 'default')), [storeId, companyId]) ?? NONE;
  // purchases, suppliers and price lists from their in-memory copies: a write re-reads only the rows it changed
  const purchaseCopy = useTableCopy('purchases') ?? NONE;
  const supplierCopy = useTableCopy('suppliers') ?? NONE;
  const priceListRows = useTableCopy('price_lists') ?? NONE;
  const purchases = useMemo(() => purchaseCopy.filter((p) => !storeId || !p.storeId || p.storeId === storeId), [purchaseCopy, storeId]);
  const companySuppliers = useMemo(() => supplierCopy.filter((s) => (!storeId || !s.storeId || s.storeId === storeId) && (s.companyId || 'default') === (companyId || 'default')), [supplierCopy, storeId, companyId]);
  const supplierRows = useMemo(() => companySuppliers.filter((s) => String(s.supplierBucket ?? 'sales-standard').endsWith('-standard')), [companySuppliers]);
  const priceLists = useMemo(() => priceListRows.filter((l) => !storeId || !l.storeId || l.storeId === storeId).map((l) => ({ id: String(l.id), name: String(l.name ?? l.id) })), [priceListRows, storeId]);
  const pendingLines = useMemo(() => buildPurchaseStockRows(purchases, { companyId, existingProducts: products }), [purchases, companyId, products]);
  const features = getInventoryBillingFeatures(settings, companyId);

  return {
    store, storeId, settings, companyId, owner, can, multi, gst, products, loaded, damaged, companySuppliers, supplierRows,
    priceLists, pendingLines, features,
  };
}
