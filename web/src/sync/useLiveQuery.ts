// The live-query hook: re-runs a query over the local database whenever a table it read changes.
import { liveQuery } from 'dexie';
import { useEffect, useState } from 'react';

/** The latest answer of `query`, undefined until the first one arrives. */
export function useLiveQuery<T>(query: () => Promise<T> | T, deps: readonly unknown[] = []): T | undefined {
  const [value, setValue] = useState<T | undefined>(undefined);
  useEffect(() => {
    const subscription = liveQuery(query).subscribe({
      next: (v) => setValue(() => v),
      error: (error) => console.warn('[LiveQuery] Query failed:', error),
    });
    return () => subscription.unsubscribe();
    // the caller's deps decide when the query itself changes
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, deps);
  return value;
}
