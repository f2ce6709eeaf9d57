// Direct writes to the user's own personal-expense rows in the cloud, for the links that cannot wait
// for the outbox (a loan payment's mirror must be gone before the payment is deleted).
import { isBrowserOnline } from '../../core/env/browserEnv';
import { withTimeout } from '../../core/utils';
import { getSessionSafe, supabase } from '../../backend/supabaseClient';
import { mirrorIdOf, type LoanPayment } from '../schedule/paymentTags';

export type CloudStep = { ok: true; removed: number } | { ok: false; error: string };

/** Removes a loan payment's personal rows: its mirror and every row tagged with the payment's id. */
export async function removeLoanPaymentPersonal(payment: LoanPayment): Promise<CloudStep> {
  if (!isBrowserOnline()) return { ok: false, error: 'Offline' };
  const session = await getSessionSafe(5_000);
  const userId = session?.user?.id;
  if (!userId) return { ok: false, error: 'Not signed in' };
  try {
    return await withTimeout(async () => {
      const tagged = await supabase.from('personal_expenses').select('id').eq('user_id', userId).like('notes', `%loanPaymentId:${String(payment.id)}%`);
      if (tagged.error) return { ok: false as const, error: 'Could not reach Personal Expenses' };
      const ids = new Set((tagged.data ?? []).map((r) => String((r as { id: unknown }).id)));
      const mirror = mirrorIdOf(payment);
      if (mirror) ids.add(mirror);
      if (ids.size === 0) return { ok: true as const, removed: 0 };
      const gone = await supabase.from('personal_expenses').delete().eq('user_id', userId).in('id', [...ids]);
      if (gone.error) return { ok: false as const, error: 'Could not remove the Personal Expenses entry' };
      return { ok: true as const, removed: ids.size };
    }, 10_000, 'Personal expense removal');
  } catch {
    return { ok: false, error: 'Timed out' };
  }
}

export async function deletePersonalRow(id: string): Promise<void> {
  const { error } = await supabase.from('personal_expenses').delete().eq('id', id);
  if (error) throw new Error(error.message);
}
