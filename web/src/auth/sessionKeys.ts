// The keys that belong to one signed-in session. "Clear & Login Again" removes these and nothing
// else: the device id, tombstones, sync cursors, queued shares and the owner mark stay.

export const SESSION_LOCAL_KEYS = ['currentUser', 'cached_role', 'cached_permissions', 'kestrova_last_session_refresh'] as const;
export const SESSION_TAB_KEYS = ['kestrova_session_token'] as const;

/** The back end's stored sign-in ("sb-<project>-auth-token"). */
const AUTH_TOKEN_KEY = /^sb-.*-auth-token(-code-verifier)?$/;

export function clearSignedInSession(storage: Storage | null, tab: Storage | null): string[] {
  const removed: string[] = [];
  const drop = (s: Storage | null, key: string) => {
    try {
      if (s?.getItem(key) === null) return;
      s?.removeItem(key);
      removed.push(key);
    } catch {
      // a blocked storage has nothing to clear
    }
  };
  for (const key of SESSION_LOCAL_KEYS) drop(storage, key);
  if (storage) {
    const tokens: string[] = [];
    for (let i = 0; i < storage.length; i++) {
      const key = storage.key(i);
      if (key && AUTH_TOKEN_KEY.test(key)) tokens.push(key);
    }
    for (const key of tokens) drop(storage, key);
  }
  for (const key of SESSION_TAB_KEYS) drop(tab, key);
  return removed;
}
