// Refusals of the purchase operations. Each carries a code and its values; the message stays
// English for logs and callers, and the screen shows it in the shop's language.
import { t } from '../core/i18n';
import './purchaseErrorTexts';

export type PurchaseErrorCode =
  | 'supplierRequired' | 'noItems' | 'amountPositive' | 'overDue' | 'noLinesToPay' | 'paymentFailed'
  | 'billNotFound' | 'dailyNotImportable' | 'notImportable' | 'overQty' | 'lineChanged' | 'amountRequired' | 'dateRequired'
  | 'storeSupplierRequired' | 'badDailyScope';

export class PurchaseError extends Error {
  constructor(readonly code: PurchaseErrorCode, readonly values: Record<string, string | number> = {}) {
    super(t(`purchaseErrors.${code}`, { ...values, lng: 'en' }));
    this.name = 'PurchaseError';
  }
}

/** What the screen says of a failed step: a refusal in the shop's language, another error's own message, else the fallback. */
export function purchaseErrorText(error: unknown, fallback: string): string {
  if (error instanceof PurchaseError) return t(`purchaseErrors.${error.code}`, error.values);
  return error instanceof Error && error.message ? error.message : fallback;
}
