// The saved payments an expense's accountant details may point to, read from the device, and the
// check that a chosen link still exists in this store and company.
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { checkPaymentLink, collectLinkablePayments, type LinkChoice, type LinkOptions } from './expenseCa';

export type LinkScope = LinkOptions;

export const LINK_CHECK_FAILED = 'Saved payment records could not be checked. Please try again.';

export async function loadPaymentLinkChoices(scope: LinkScope, db: KestrovaDB = localDb): Promise<LinkChoice[]> {
  const tables: Record<string, LocalRow[]> = scope.personal
    ? { personal_expenses: await db.tableOf('personal_expenses').toArray() }
    : { purchases: await db.purchases.toArray(), expenses: await db.expenses.toArray() };
  return collectLinkablePayments(tables, scope);
}

/** '' when the details link nothing or a record that is still there; otherwise the message to show. */
export async function checkExpensePaymentLink(details: LocalRow | null | undefined, scope: LinkScope, db: KestrovaDB = localDb): Promise<string> {
  if (!details?.paymentLink) return '';
  try {
    return checkPaymentLink(details, await loadPaymentLinkChoices(scope, db));
  } catch (error) {
    console.warn('[Expenses] payment link check failed', error);
    return LINK_CHECK_FAILED;
  }
}
