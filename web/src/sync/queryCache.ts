// The shared query client and its cache persisted in IndexedDB.
import { QueryClient } from '@tanstack/react-query';
import { persistQueryClient, type PersistedClient, type Persister } from '@tanstack/react-query-persist-client';
import { keyval } from './sisterDbs';

export const QUERY_CACHE_KEY = 'QUERY_OFFLINE_CACHE';
const HOUR = 60 * 60 * 1000;

export const queryClient = new QueryClient({
  defaultOptions: { queries: { gcTime: 24 * HOUR, staleTime: 5 * 60 * 1000 } },
});

const persister: Persister = {
  persistClient: (client: PersistedClient) => keyval.set(QUERY_CACHE_KEY, client),
  restoreClient: () => keyval.get<PersistedClient>(QUERY_CACHE_KEY),
  removeClient: () => keyval.del(QUERY_CACHE_KEY),
};

let unsubscribe: (() => void) | null = null;

/** Restores the cache and keeps persisting it; failures only warn. */
export async function initQueryClient(): Promise<void> {
  if (unsubscribe) return;
  try {
    const [stop, restored] = persistQueryClient({ queryClient, persister, maxAge: 7 * 24 * HOUR });
    unsubscribe = stop;
    await restored;
  } catch (error) {
    console.warn('[QueryCache] Persistence setup failed:', error);
  }
}

/** Empties the client and deletes the persisted entry. */
export async function clearQueryCache(): Promise<void> {
  try {
    queryClient.clear();
    await keyval.del(QUERY_CACHE_KEY);
  } catch (error) {
    console.warn('[QueryCache] Clearing failed:', error);
  }
}
