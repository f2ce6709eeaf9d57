// The frame's keys in local storage. Writes pass one guard: a full storage skips the save and
// says which key. Reads of a missing or broken value give null.
import { safeLocalStorage } from '../../core/env/browserEnv';
import type { Permissions } from '../../core/views/sessionUser';

export function saveLocal(key: string, value: string): void {
  try {
    safeLocalStorage()?.setItem(key, value);
  } catch {
    console.warn(`LocalStorage quota exceeded for '${key}'. Skipping save.`);
  }
}

export function readJson<T>(key: string): T | null {
  try {
    const raw = safeLocalStorage()?.getItem(key);
    return raw ? (JSON.parse(raw) as T) : null;
  } catch {
    return null;
  }
}

/** The permissions kept from the last sign-in, only when they were this user's. */
export function cachedPermissionsFor(userId: string): Permissions | null {
  const stored = readJson<{ id?: string }>('currentUser');
  return stored?.id === userId ? readJson<Permissions>('cached_permissions') : null;
}
