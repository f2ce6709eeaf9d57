// The shop's user list the views share: the device's users table, over any list a restore or a
// settings screen handed in.
import { useMemo, useState } from 'react';
import { localDb } from '../../sync/localDb';
import { useLiveQuery } from '../../sync/useLiveQuery';

export function useFrameUsers() {
  const [extraUsers, setExtraUsers] = useState<Record<string, unknown>[] | null>(null);
  const localUsers = useLiveQuery(() => localDb.users.toArray(), []);
  const users = useMemo(() => {
    const rows = (localUsers ?? []).map((r): Record<string, unknown> => {
      const allowed = r.allowedCompanies ?? r.allowed_companies ?? [];
      return { ...r, allowedCompanies: allowed, allowed_companies: allowed, storeId: r.storeId ?? r.store_id ?? null };
    });
    const base = extraUsers ?? [];
    const byId = new Map(base.map((u) => [String(u.id), u]));
    for (const r of rows) byId.set(String(r.id), { ...(byId.get(String(r.id)) ?? {}), ...r });
    return [...byId.values()];
  }, [localUsers, extraUsers]);
  return { users, setExtraUsers };
}
