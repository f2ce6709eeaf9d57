// The optional expense passport in front of a staff member's personal book. The back end keeps the
// passport and checks it (with a wait after repeated wrong tries); the device only remembers, for
// this browser session, that the book was opened.
import { safeSessionStorage } from '../../core/env/browserEnv';
import { supabase } from '../../backend/supabaseClient';
import { lockRpc } from '../../backend/expenseLockRpc';

// the owner's side of the lock, used by the staff screens too
export { fetchStaffExpenseLockStatuses, resetStaffExpenseLock } from '../../backend/expenseLockRpc';

export const UNLOCK_MS = 4 * 3600_000;
export const isPassport = (pin: unknown) => typeof pin === 'string' && /^\d{4,8}$/.test(pin);

export interface ExpenseLockStatus { hasLock: boolean; lockResetAt: string | null; passportSkipped: boolean; error: string | null }

export async function fetchExpenseLockStatus(): Promise<ExpenseLockStatus> {
  const { data } = await supabase.auth.getSession();
  if (!data.session?.user) return { hasLock: false, lockResetAt: null, passportSkipped: false, error: 'not_authenticated' };
  const a = await lockRpc('get_my_personal_expense_lock_status', undefined, 'fetch_failed');
  if (!a.ok) return { hasLock: false, lockResetAt: null, passportSkipped: false, error: a.error ?? 'fetch_failed' };
  return { hasLock: a.has_lock === true, lockResetAt: (a.lock_reset_at as string | null) ?? null, passportSkipped: a.passport_skipped === true, error: null };
}

export const setExpensePassport = (pin: string) => lockRpc('set_my_personal_expense_pin', { p_pin: pin }, 'save_failed');
export const declineExpensePassport = () => lockRpc('decline_my_personal_expense_passport', undefined, 'decline_failed');

/** Asks the back end; false for a malformed passport without asking. */
export async function verifyExpensePassport(pin: string): Promise<{ valid: boolean; retryAfter?: number; error?: string }> {
  if (!isPassport(pin)) return { valid: false };
  const a = await lockRpc('verify_my_personal_expense_pin', { p_pin: pin }, 'verify_failed');
  if (!a.ok) return { valid: false, error: a.error, retryAfter: Number(a.retry_after) || undefined };
  return { valid: a.valid === true };
}

const unlockKey = (uid: string) => `personal_expense_unlock_${uid}`;

/** True while the book was opened less than 4 hours ago in this session; a stale or unreadable mark is removed. */
export function isUnlocked(uid: string, storage: Storage | null = safeSessionStorage(), now = Date.now()): boolean {
  if (!storage) return false;
  const raw = storage.getItem(unlockKey(uid));
  if (!raw) return false;
  try {
    const t = Number((JSON.parse(raw) as { t?: unknown }).t);
    if (Number.isFinite(t) && now - t >= 0 && now - t < UNLOCK_MS) return true;
  } catch {
    // unreadable: counts as locked
  }
  storage.removeItem(unlockKey(uid));
  return false;
}

export function rememberUnlock(uid: string, storage: Storage | null = safeSessionStorage(), now = Date.now()): void {
  storage?.setItem(unlockKey(uid), JSON.stringify({ t: now }));
}

export function forgetUnlock(uid: string, storage: Storage | null = safeSessionStorage()): void {
  storage?.removeItem(unlockKey(uid));
}

export type LockState = 'loading' | 'error' | 'unlock' | 'choose' | 'setup' | 'ready';

/** Where the screen goes once the status is known. */
export function stateAfterStatus(s: ExpenseLockStatus, unlocked: boolean): LockState {
  if (s.error) return 'error';
  if (s.hasLock) return unlocked ? 'ready' : 'unlock';
  return s.passportSkipped && !s.lockResetAt ? 'ready' : 'choose';
}

/** Listens for the owner's reset of this user's passport; returns the unsubscribe. */
export function watchLockReset(uid: string, onReset: (resetAt: string) => void): () => void {
  const channel = supabase.channel(`personal-expense-lock-${uid}`)
    .on('postgres_changes', { event: 'UPDATE', schema: 'public', table: 'profiles', filter: `id=eq.${uid}` }, (payload) => {
      const at = (payload.new as { personal_expense_lock_reset_at?: string | null } | undefined)?.personal_expense_lock_reset_at;
      if (at) onReset(at);
    })
    .subscribe();
  return () => { void supabase.removeChannel(channel); };
}
