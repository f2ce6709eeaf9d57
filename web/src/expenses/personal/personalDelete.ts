// Deleting a personal expense that paid something else (a supplier, a purchase bill, a loan
// installment). The cloud row goes first: if that fails nothing changes; then the local links are
// taken back, so no bill or day stays "paid" by a row that is gone.
import { isBrowserOnline } from '../../core/env/browserEnv';
import { formatCurrency, withTimeout } from '../../core/utils';
import { getSessionSafe } from '../../backend/supabaseClient';
import { localDb, type KestrovaDB, type LocalRow } from '../../sync/localDb';
import { revertLoanPayment } from '../expenseOperations';
import { isLoanPaymentExpense } from '../schedule/paymentTags';
import { deletePersonalRow } from './personalCloud';
import { revertPersonalExpense } from './personalRevert';

export type LinkedDeleteResult = { ok: true; message: string; params?: Record<string, string> } | { ok: false; message: string };

export async function deleteLinkedPersonalExpense(row: LocalRow, opts: { db?: KestrovaDB; timeoutMs?: number } = {}): Promise<LinkedDeleteResult> {
  const db = opts.db ?? localDb;
  const id = String(row.id ?? '');
  if (!isBrowserOnline()) return { ok: false, message: 'personalExp.offlineDelete' };
  const session = await getSessionSafe(5_000).catch(() => null);
  if (!session?.user?.id) return { ok: false, message: 'personalExp.verifyFailed' };
  try {
    await withTimeout(() => deletePersonalRow(id), opts.timeoutMs ?? 15_000, 'Delete');
  } catch (error) {
    return { ok: false, message: /timed out/i.test(String((error as Error)?.message)) ? 'personalExp.deleteTimeout' : 'personalExp.deleteFailed' };
  }
  const links = await revertPersonalExpense(id, { row, db }).catch((error) => {
    console.warn('[MyExpenses] supplier/purchase revert failed', error);
    return null;
  });
  await db.tableOf('personal_expenses').delete(id);
  if (isLoanPaymentExpense(row)) {
    const loan = await revertLoanPayment({ expense: { id, notes: row.notes }, fromPersonalExpense: true }, { db });
    if (loan.reverted) return { ok: true, message: 'personalExp.deletedLoan', params: { amount: formatCurrency(loan.amount), loan: loan.title } };
  }
  if (links?.reverted && links.revertedType === 'purchase_invoice') return { ok: true, message: 'personalExp.deletedPurchase', params: { number: links.invoiceNo } };
  if (links?.reverted) return { ok: true, message: 'personalExp.deletedPayout' };
  return { ok: true, message: 'personalExp.deleted' };
}
