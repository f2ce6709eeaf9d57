// Direct writes to the user's own personal-expense rows in the cloud, for the links that cannot wait
// for the outbox (a loan payment's mirror must be gone before the payment is deleted).
import { isBrowserOnline } from '../../core/env/browserEnv';
import { withTimeout } from '../../core/utils';
import { getSessionSafe, supabase } from '../../backend/supabaseClient';
import { mirrorIdOf, paymentIsExtra, type LoanPayment } from '../schedule/paymentTags';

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

/** The personal-expense row that mirrors a personal-pocket loan payment. */
export function mirrorLoanPaymentToPersonal(loan: { id?: unknown; title?: unknown; category?: unknown }, payment: LoanPayment, userId: string, storeId: string, companyId: string, today: string): Record<string, unknown> {
  const row: Record<string, unknown> = {
    user_id: userId, store_id: storeId, expense_date: payment.paidDate || today, amount: Number(payment.amount) || 0,
    description: `[Personal Pocket] Loan: ${String(loan.title ?? '')}${paymentIsExtra(payment) ? ' [extra payment]' : ''}`,
    category: String(loan.category || 'Loan & Rent'), payment_mode: payment.mode || 'Cash',
    notes: `loanItemId:${String(loan.id)} · loanPaymentId:${String(payment.id)} · companyId:${companyId || 'default'}`,
  };
  if (companyId && companyId !== 'default') row.company_id = companyId;
  return row;
}

const running = new Set<string>();

/**
 * Writes a personal-pocket payment's row into the user's personal expenses (reusing a row already
 * tagged with the payment) and answers its id; one run per payment at a time.
 */
export async function addLoanPaymentToPersonal(row: Record<string, unknown>, paymentId: string): Promise<{ id: string } | { error: string }> {
  if (running.has(paymentId)) return { error: 'In progress' };
  if (!isBrowserOnline()) return { error: 'Offline' };
  running.add(paymentId);
  try {
    const session = await getSessionSafe(5_000);
    const userId = session?.user?.id;
    if (!userId) return { error: 'Not signed in' };
    return await withTimeout(async () => {
      const found = await supabase.from('personal_expenses').select('id').eq('user_id', userId).like('notes', `%loanPaymentId:${paymentId}%`).limit(1);
      const existing = (found.data ?? [])[0] as { id?: unknown } | undefined;
      if (existing?.id) return { id: String(existing.id) };
      const insert = { ...row, user_id: userId };
      let { data, error } = await supabase.from('personal_expenses').insert(insert).select('id').maybeSingle();
      if (error && 'company_id' in insert && /company_id|PGRST204/.test(`${error.message} ${error.code}`)) {
        delete insert.company_id;
        ({ data, error } = await supabase.from('personal_expenses').insert(insert).select('id').maybeSingle());
      }
      const id = (data as { id?: unknown } | null)?.id;
      return error || !id ? { error: 'Could not add to Personal Expenses' } : { id: String(id) };
    }, 10_000, 'Personal expense mirror');
  } catch {
    return { error: 'Timed out' };
  } finally {
    running.delete(paymentId);
  }
}
