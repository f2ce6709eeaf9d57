// The back end's calls about a personal expense passport. An answer without "ok" carries its error
// code; a back end without these functions answers "migration_required".
import { supabase } from './supabaseClient';

export type Answer = { ok?: boolean; error?: string; [k: string]: unknown };

function schemaError(message: string): boolean {
  return /personal_expense|does not exist|schema cache|PGRST202|Could not find the function/i.test(message);
}

export async function lockRpc(fn: string, args: Record<string, unknown> | undefined, fallback: string): Promise<Answer> {
  const { data, error } = await supabase.rpc(fn, args);
  if (error) return { ok: false, error: schemaError(error.message) ? 'migration_required' : error.message || fallback };
  const answer = (data ?? {}) as Answer;
  return answer.ok ? answer : { ...answer, ok: false, error: answer.error || fallback };
}

/** Clears a staff member's passport: the store's owner only (the back end checks). */
export const resetStaffExpenseLock = (staffId: string) => lockRpc('reset_staff_personal_expense_lock', { p_staff_user_id: staffId }, 'reset_failed');

export async function fetchStaffExpenseLockStatuses(staffIds: readonly string[]): Promise<{ map: Map<string, { hasLock: boolean; lockResetAt: string | null }>; error: string | null }> {
  const map = new Map<string, { hasLock: boolean; lockResetAt: string | null }>();
  if (staffIds.length === 0) return { map, error: null };
  const a = await lockRpc('get_staff_personal_expense_lock_status', { p_staff_ids: staffIds }, 'fetch_failed');
  if (!a.ok) return { map, error: a.error ?? 'fetch_failed' };
  for (const s of (a.staff as { id: string; has_lock: boolean; lock_reset_at: string | null }[]) ?? []) map.set(s.id, { hasLock: s.has_lock, lockResetAt: s.lock_reset_at });
  return { map, error: null };
}
