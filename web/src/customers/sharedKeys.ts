// Shop data kept both as a local params row and as a key of the store settings document, so it
// follows the shop to every device: favourites, campaigns and the WhatsApp send counters.
import { writeParam } from '../sync/settingsParams';
import type { StoreContextValue } from '../stores/StoreContext';

export async function saveSharedKeys(store: Pick<StoreContextValue, 'activeStore' | 'updateStore'>, values: Record<string, unknown>, settingsValues: Record<string, unknown> = values, logLabel = '[Favorites]'): Promise<void> {
  for (const [key, value] of Object.entries(values)) {
    try {
      await writeParam(key, value);
    } catch (error) {
      console.warn(`${logLabel} Failed to update db.params:`, error);
    }
  }
  const active = store.activeStore;
  if (!active) return;
  try {
    await store.updateStore(active.id, { settings: { ...(active.settings ?? {}), ...settingsValues } }, { background: true });
  } catch (error) {
    console.warn(`${logLabel} Failed to sync to store settings:`, error);
  }
}
