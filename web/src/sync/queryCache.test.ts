import { describe, expect, it } from 'vitest';
import { QUERY_CACHE_KEY, clearQueryCache, initQueryClient, queryClient } from './queryCache';
import { keyval } from './sisterDbs';

describe('persisted query cache', () => {
  it('persists a query into keyval-store and clearing removes both copies', async () => {
    await initQueryClient();
    await queryClient.fetchQuery({ queryKey: ['stock'], queryFn: async () => 42 });
    await new Promise((r) => setTimeout(r, 1200)); // the persister throttles writes to once a second
    const saved = await keyval.get<{ clientState: { queries: { queryKey: unknown }[] } }>(QUERY_CACHE_KEY);
    expect(saved?.clientState.queries.map((q) => q.queryKey)).toEqual([['stock']]);

    await clearQueryCache();
    expect(queryClient.getQueryData(['stock'])).toBeUndefined();
    expect(await keyval.get(QUERY_CACHE_KEY)).toBeUndefined();
  });
});
