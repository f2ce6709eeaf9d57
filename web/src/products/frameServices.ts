// What the products feature hands the main component: the nightly low-stock check of the open
// store, for the company this device works in.
import { provideFrameServices } from '../frame/app/services';
import { safeLocalStorage } from '../frame/browserEnv';
import type { CompanySettingsSource } from '../stores/companies';
import { ACTIVE_COMPANY_KEY } from '../stores/StoreContext';
import { localDb } from '../sync/localDb';
import { checkLowStock } from './lowStock';

provideFrameServices({
  lowStock: {
    async checkLowStock(storeId: string, user: unknown) {
      const store = await localDb.stores.get(storeId);
      const settings = (store?.settings ?? null) as CompanySettingsSource | null;
      const storage = safeLocalStorage();
      const companyId = storage?.getItem(ACTIVE_COMPANY_KEY) || 'default';
      const u = (user ?? {}) as { name?: string; id?: string };
      const r = await checkLowStock({ storeId, companyId, settings, user: { name: u.name, id: u.id }, storage });
      return { error: r?.error, created: (r?.sales?.created ?? 0) + (r?.service?.created ?? 0), merged: (r?.sales?.merged ?? 0) + (r?.service?.merged ?? 0) };
    },
  },
});
