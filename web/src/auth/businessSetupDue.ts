// A new owner's business details are asked once, right after the sign-up code: the mark names
// the address that signed up, so another login on the same device is never asked.
import { safeLocalStorage } from '../core/env/browserEnv';

const KEY = 'kestrova_business_setup_due';

export function markBusinessSetupDue(email: string, storage: Storage | null = safeLocalStorage()): void {
  storage?.setItem(KEY, email.trim().toLowerCase());
}

export function isBusinessSetupDue(email: string | null | undefined, storage: Storage | null = safeLocalStorage()): boolean {
  const due = storage?.getItem(KEY);
  return !!due && !!email && due === email.trim().toLowerCase();
}

export function clearBusinessSetupDue(storage: Storage | null = safeLocalStorage()): void {
  storage?.removeItem(KEY);
}
