// The company's catalogue settings changed from the products screen: its categories (through the
// category manager) and its inventory features with the serial detail field names.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { FrameViewProps } from '../../core/views/viewProps';
import type { CompanySettingsSource } from '../../stores/companies';
import { setInventoryBillingFeatures, type SerialFieldKey } from '../../stores/inventoryFeatures';
import { localDb } from '../../sync/localDb';
import { saveCategoryChanges } from '../categories/saveCategoryChanges';
import type { ProductRecord } from '../productRecord';
import type { FeatureKey } from './InventoryFeatureCustomize';
import type { ProductsData } from './useProductsData';

export function useCatalogueSettings(showToast: FrameViewProps['showToast'], data: ProductsData, tabProducts: ProductRecord[]) {
  const { t } = useTranslation();
  const { store, storeId, settings, companyId } = data;
  const [managingCategories, setManagingCategories] = useState(false);
  const [featureSaving, setFeatureSaving] = useState(false);

  const onCategoryChanges = async (after: ProductRecord[], message: string) => {
    try {
      const n = await saveCategoryChanges({ storeId, settings, companyId, before: tabProducts, after });
      showToast(n ? message : 'No changes made', n ? 'success' : 'info');
    } catch (error) {
      showToast(error instanceof Error ? error.message : 'Failed to save changes. Please try again.', 'error');
    }
  };

  const saveFeature = async (key: FeatureKey, on: boolean) => {
    if (featureSaving || !storeId) return;
    setFeatureSaving(true);
    try {
      // the store's current settings, not the screen's copy, so no other change is lost
      const current = ((await localDb.stores.get(storeId))?.settings ?? settings ?? {}) as CompanySettingsSource;
      await store.updateStore(storeId, { settings: setInventoryBillingFeatures(current, companyId, { [key]: on }) });
      showToast(t('productNotices.featuresSaved'), 'success');
    } catch {
      showToast(t('productNotices.featuresFailed'), 'error');
    } finally {
      setFeatureSaving(false);
    }
  };
  const saveLabel = async (key: SerialFieldKey, value: string) => {
    if (featureSaving || !storeId) return;
    setFeatureSaving(true);
    try {
      const current = ((await localDb.stores.get(storeId))?.settings ?? settings ?? {}) as CompanySettingsSource;
      await store.updateStore(storeId, { settings: setInventoryBillingFeatures(current, companyId, { serialFieldLabels: { [key]: value } }) });
      showToast(t('productNotices.namesSaved'), 'success');
    } catch {
      showToast(t('productNotices.namesFailed'), 'error');
    } finally {
      setFeatureSaving(false);
    }
  };

  return { managingCategories, setManagingCategories, onCategoryChanges, featureSaving, saveFeature, saveLabel };
}
