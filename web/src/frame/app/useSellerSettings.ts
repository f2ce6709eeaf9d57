// The seller's settings shared by every view: kept in the params table and in local storage,
// and kept in step with the active store's settings and with changes from other devices.
import { useEffect, useState, useSyncExternalStore } from 'react';
import type { StoreRow } from '../../stores/activeStore';
import { getCompanyEffectiveSettings, isMultiCompanyStore } from '../../stores/companies';
import { readParam, writeParam } from '../../sync/settingsParams';
import { onWindowEvent } from '../../core/events';
import { readJson, saveLocal } from './localKeys';
import { SellerStore, mergeSettings, sellerDefaults, withCompanyTax, type Seller } from './sellerStore';

export function useSellerStore() {
  const [sellerStore] = useState(() => new SellerStore({ ...sellerDefaults(), ...(readJson<Seller>('seller') ?? {}) }, {
    saveParams: async (value) => {
      const stored = (await readParam('seller')) as Seller | null;
      await writeParam('seller', { ...value, templateSettings: stored?.templateSettings ?? value.templateSettings });
    },
    saveLocal: (value) => saveLocal('seller', JSON.stringify(value)),
  }));
  const seller = useSyncExternalStore(sellerStore.subscribe, sellerStore.get);
  useEffect(() => () => sellerStore.dispose(), [sellerStore]);
  return { sellerStore, seller };
}

export function useSellerSettingsSync(sellerStore: SellerStore, storeSettings: StoreRow['settings'], activeCompanyId: string) {
  // the params table wins over the local copy; a device with only the local copy moves it there
  useEffect(() => {
    void (async () => {
      const stored = (await readParam('seller').catch(() => null)) as Seller | null;
      if (stored) sellerStore.load({ ...sellerDefaults(), ...stored });
      else {
        const local = readJson<Seller>('seller');
        if (local) {
          await writeParam('seller', local).catch(() => {});
          console.info('[Settings] Migrated seller settings to DB');
        }
      }
    })();
  }, [sellerStore]);

  const storeSettingsJson = JSON.stringify(storeSettings ?? {});
  useEffect(() => {
    if (!storeSettings || Object.keys(storeSettings).length === 0) return;
    const multi = isMultiCompanyStore(storeSettings);
    sellerStore.set((prev) => {
      let next = mergeSettings(prev, storeSettings);
      if (multi) next = { ...next, ...getCompanyEffectiveSettings(storeSettings, activeCompanyId, next) };
      delete next.templateSettings;
      return withCompanyTax(next, storeSettings, activeCompanyId, multi);
    });
    // the settings are compared as JSON so a re-read row with equal content changes nothing
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [storeSettingsJson, activeCompanyId, sellerStore]);

  useEffect(() => {
    let last = '';
    return onWindowEvent('settings-changed', (detail) => {
      const incoming = detail?.settings;
      if (!incoming) return;
      const json = JSON.stringify(incoming);
      if (json === last) return;
      last = json;
      console.info('[Settings] Real-time settings update received from another user/device');
      sellerStore.set((prev) => mergeSettings(prev, incoming));
    });
  }, [sellerStore]);
}
