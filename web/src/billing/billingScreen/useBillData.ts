// What the billing screen reads: the store and the billing company's settings, the catalogue with
// its look-up indexes, and what of the local tables a bill is checked against: today's bills,
// the buyer's bills and points, and the rest by index when the bill asks.
import { useCallback, useEffect, useMemo } from 'react';
import type { FrameViewProps } from '../../core/views/viewProps';
import { useOnlineStatus } from '../../core/ui/useMedia';
import { useStoreContext } from '../../stores/StoreContext';
import { getCompanyEffectiveSettings, getCompanyTaxSettings, isMultiCompanyStore, matchesCompanyScope, type CompanySettingsSource } from '../../stores/companies';
import { getInventoryBillingFeatures } from '../../stores/inventoryFeatures';
import { localDb } from '../../sync/localDb';
import { useLiveQuery } from '../../sync/useLiveQuery';
import { useCompanyProducts } from '../../products/useCompanyProducts';
import type { ProductRecord } from '../../products/productRecord';
import { buildSupplierStockKinds } from '../../products/supplierStock';
import { getTodayIST } from '../../core/utils';
import { prepareSimilarNames } from '../similarItem';
import { customListPrice, getEstimateReservations } from '../cartRules';
import { lookupIndexKeeper } from '../lookupIndexes';
import { useBillsAround, useSerialLookup, useBuyerPoints, usePhoneBills, usePriceListRows, useVendorBillsToday } from '../billLookups';

type Obj = Record<string, unknown>;

// the last catalogue's indexes, so the next catalogue reuses them for the rows that did not change
const indexesOf = lookupIndexKeeper();

export function useBillData({ currentUser, sellerProp, priceListId, phone, quotes, wantSuppliers }: {
  currentUser: FrameViewProps['currentUser'];
  sellerProp: FrameViewProps['seller'] | undefined;
  /** The buyer's price list, for the custom prices of the catalogue. */
  priceListId: unknown;
  /** The buyer's phone, for their loyalty points. */
  phone: unknown;
  quotes: Obj[] | undefined;
  /** A hand-typed item is on the bill: the suppliers earlier bills named are read for it. */
  wantSuppliers?: boolean;
}) {
  const store = useStoreContext();
  const storeId = store.activeStore?.id ?? currentUser.storeId ?? '';
  const settings = (store.activeStore?.settings ?? null) as CompanySettingsSource | null;
  const companyId = store.activeCompanyId || 'default';
  const seller = useMemo(() => getCompanyEffectiveSettings(settings, companyId, sellerProp ?? {}) as Obj, [settings, companyId, sellerProp]);
  const tax = useMemo(() => getCompanyTaxSettings(settings, companyId) ?? { isGSTEnabled: !!seller.isGSTEnabled, gstSlabEnabled: false, showGstCustomerType: false, tdsEnabled: false, gstin: '' }, [settings, companyId, seller]);
  const features = useMemo(() => getInventoryBillingFeatures(settings, companyId), [settings, companyId]);
  const serialTracking = features.serialTrackingEnabled || !!seller.serialTracking;
  const gstOn = !!tax.isGSTEnabled;
  const online = useOnlineStatus();

  const { products, loaded: productsLoaded } = useCompanyProducts({ storeId, settings, companyId, user: currentUser });
  const indexes = useMemo(() => indexesOf(products), [products]);
  const codeIndex = indexes.codes;
  const nameIndex = indexes.names;
  const productById = indexes.byId;
  // asked through the kept name index, not a set of every name rebuilt after each sale
  const catalogueNames = useMemo(() => ({ has: (key: string) => nameIndex.exact(key) !== undefined }), [nameIndex]);
  // the near-name look-up of hand-typed lines, prepared after the screen has drawn instead of on the first keystroke
  useEffect(() => {
    if (!products.length) return;
    const timer = setTimeout(() => prepareSimilarNames(products), 300);
    return () => clearTimeout(timer);
  }, [products]);
  const today = getTodayIST();
  // Bills, customers, serials, vouchers and prices are read by index as the bill needs them.
  const todaysBills = useBillsAround(today);
  const phoneBills = usePhoneBills(phone, today);
  const priceRows = usePriceListRows(priceListId);
  const customPriceOf = useCallback(
    (p: ProductRecord) => customListPrice(p, String(priceListId ?? ''), { isolated: isMultiCompanyStore(settings) && Number(settings?.companyProductIsolationVersion) === 1, rows: priceRows as never }),
    [priceListId, settings, priceRows],
  );
  const bills = useMemo(() => todaysBills ?? [], [todaysBills]);
  const reservations = useMemo(() => getEstimateReservations((quotes ?? []) as never), [quotes]);
  const supplierRows = useLiveQuery(async () => (wantSuppliers ? localDb.suppliers.toArray() : []), [!!wantSuppliers]);
  // The suppliers a hand-typed item may name, by the kind of stock each supplies.
  const supplierList = useMemo(() => (supplierRows ?? []).filter((r) => matchesCompanyScope(r.companyId, companyId, settings)) as Obj[], [supplierRows, companyId, settings]);
  const vendorBills = useVendorBillsToday(!!wantSuppliers, todaysBills);
  const supplierUse = useMemo(() => buildSupplierStockKinds(products as Obj[], vendorBills, supplierList), [products, vendorBills, supplierList]);
  const { points: customerPoints } = useBuyerPoints(phone, companyId, settings);
  const findSerials = useSerialLookup();

  // a scan waits for this: before it, a code would find nothing in an empty catalogue
  const lookupReady = productsLoaded;

  return {
    store, storeId, settings, companyId, seller, tax, features, serialTracking, gstOn, online, lookupReady,
    products, codeIndex, nameIndex, productById, catalogueNames, today, todaysBills: bills, phoneBills, findSerials, reservations, customPriceOf, supplierList, supplierUse, customerPoints,
  };
}

export type BillData = ReturnType<typeof useBillData>;
