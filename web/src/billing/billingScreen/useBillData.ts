// What the billing screen reads: the store and the billing company's settings, the catalogue with
// its look-up indexes, and the local tables a bill is checked against.
import { useCallback, useMemo } from 'react';
import type { FrameViewProps } from '../../core/views/viewProps';
import { useOnlineStatus } from '../../core/ui/useMedia';
import { useStoreContext } from '../../stores/StoreContext';
import { getCompanyEffectiveSettings, getCompanyTaxSettings, isMultiCompanyStore, matchesCompanyScope, type CompanySettingsSource } from '../../stores/companies';
import { getInventoryBillingFeatures } from '../../stores/inventoryFeatures';
import { localDb } from '../../sync/localDb';
import { useLiveQuery } from '../../sync/useLiveQuery';
import { useCompanyProducts } from '../../products/useCompanyProducts';
import { CodeIndex } from '../../products/barcodes';
import type { ProductRecord } from '../../products/productRecord';
import { buildSupplierStockKinds } from '../../products/supplierStock';
import type { InvoiceRecord } from '../../sales/invoiceRecord';
import { NamePrefixIndex, customListPrice, getEstimateReservations, nameKey } from '../cartRules';
import type { VoucherRecord } from '../vouchers';
import { customerLoyaltyPoints } from '../loyaltyPoints';

type Obj = Record<string, unknown>;

export function useBillData({ currentUser, sellerProp, priceListId, phone, quotes }: {
  currentUser: FrameViewProps['currentUser'];
  sellerProp: FrameViewProps['seller'] | undefined;
  /** The buyer's price list, for the custom prices of the catalogue. */
  priceListId: unknown;
  /** The buyer's phone, for their loyalty points. */
  phone: unknown;
  quotes: Obj[] | undefined;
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

  const { products } = useCompanyProducts({ storeId, settings, companyId, user: currentUser });
  const codeIndex = useMemo(() => new CodeIndex(products), [products]);
  const nameIndex = useMemo(() => new NamePrefixIndex(products), [products]);
  const catalogueNames = useMemo(() => new Set(products.map((p) => nameKey(p.name))), [products]);
  const customerRows = useLiveQuery(() => localDb.customers.toArray(), []);
  const invoiceRows = useLiveQuery(() => localDb.invoices.toArray(), []);
  const voucherRows = useLiveQuery(() => localDb.vouchers.toArray(), []);
  const serialRows = useLiveQuery(() => localDb.product_serials.toArray(), []);
  const supplierRows = useLiveQuery(() => localDb.suppliers.toArray(), []);
  const priceRows = useLiveQuery(() => localDb.product_prices.toArray(), []);
  const customPriceOf = useCallback(
    (p: ProductRecord) => customListPrice(p, String(priceListId ?? ''), { isolated: isMultiCompanyStore(settings) && Number(settings?.companyProductIsolationVersion) === 1, rows: (priceRows ?? []) as never }),
    [priceListId, settings, priceRows],
  );
  const customers = useMemo(() => customerRows ?? [], [customerRows]);
  const invoices = useMemo(() => (invoiceRows ?? []) as InvoiceRecord[], [invoiceRows]);
  const vouchers = useMemo(() => (voucherRows ?? []) as VoucherRecord[], [voucherRows]);
  const serials = useMemo(() => serialRows ?? [], [serialRows]);
  const reservations = useMemo(() => getEstimateReservations((quotes ?? []) as never), [quotes]);
  // The suppliers a hand-typed item may name, by the kind of stock each supplies.
  const supplierList = useMemo(() => (supplierRows ?? []).filter((r) => matchesCompanyScope(r.companyId, companyId, settings)) as Obj[], [supplierRows, companyId, settings]);
  const supplierUse = useMemo(() => buildSupplierStockKinds(products as Obj[], (invoiceRows ?? []) as Obj[], supplierList), [products, invoiceRows, supplierList]);

  const loyaltyRows = useLiveQuery(() => localDb.customer_loyalty_points.toArray(), []);
  const { points: customerPoints } = useMemo(
    () => customerLoyaltyPoints({ customers: customers as Obj[], rows: (loyaltyRows ?? []) as Obj[], phone, companyId, settings }),
    [customers, loyaltyRows, phone, companyId, settings],
  );

  return {
    store, storeId, settings, companyId, seller, tax, features, serialTracking, gstOn, online,
    products, codeIndex, nameIndex, catalogueNames, customers, invoices, vouchers, serials, reservations, customPriceOf, supplierList, supplierUse, customerPoints,
  };
}

export type BillData = ReturnType<typeof useBillData>;
