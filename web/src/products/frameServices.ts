// What the products feature hands the main component: the nightly low-stock check of the open
// store, for the company this device works in.
import { provideFrameServices } from '../core/views/frameServices';
import { safeLocalStorage } from '../core/env/browserEnv';
import type { CompanySettingsSource } from '../stores/companies';
import { ACTIVE_COMPANY_KEY } from '../stores/StoreContext';
import { localDb } from '../sync/localDb';
import { emitToast } from '../core/toast';
import { checkLowStock } from './lowStock';

// each draft notice shows at most once a local day on this device
let shownDay = '';
const shown = new Set<string>();
function notify(message: string, type: 'info' | 'error') {
  const day = new Date().toDateString();
  if (day !== shownDay) {
    shownDay = day;
    shown.clear();
  }
  if (type === 'info') {
    if (shown.has(message)) return;
    shown.add(message);
  }
  emitToast(message, type);
}

provideFrameServices({
  lowStock: {
    async checkLowStock(storeId: string, user: unknown) {
      const store = await localDb.stores.get(storeId);
      const settings = (store?.settings ?? null) as CompanySettingsSource | null;
      const storage = safeLocalStorage();
      const companyId = storage?.getItem(ACTIVE_COMPANY_KEY) || 'default';
      const u = (user ?? {}) as { name?: string; id?: string };
      const r = await checkLowStock({ storeId, companyId, settings, user: { name: u.name, id: u.id }, storage, notify });
      return { error: r?.error, created: (r?.sales?.created ?? 0) + (r?.service?.created ?? 0), merged: (r?.sales?.merged ?? 0) + (r?.service?.merged ?? 0) };
    },
  },
});
