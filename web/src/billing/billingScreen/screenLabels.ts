// The billing screen's title and main button, which phones word shorter, and the date its date
// field shows. No React.
import { getDateInIST } from '../../core/utils';
import type { BillingMode } from '../saveChecks';

type Translate = (key: string, vars?: Record<string, unknown>) => string;

export function screenTitle(t: Translate, isMobile: boolean, mode: BillingMode): string {
  return isMobile
    ? mode === 'quote' ? t('billing.phoneQuote') : mode === 'estimate' ? t('billing.phoneEstimate') : t('billing.phoneInvoice')
    : mode === 'quote' ? t('billing.newQuote') : mode === 'estimate' ? t('billing.newEstimate') : t('billing.newInvoice');
}

/** The main button: the sign link while a signature is needed, the refund on a refund bill, else the save. */
export function mainButtonLabel(t: Translate, o: { isMobile: boolean; mode: BillingMode; signatureNeeded: boolean; isRefund: boolean }): string {
  const { isMobile, mode } = o;
  const saveLabel = isMobile
    ? mode === 'quote' ? t('billing.phoneSaveQuote') : mode === 'estimate' ? t('billing.saveEstimate') : t('billing.phoneSave')
    : mode === 'quote' ? t('billing.saveQuote') : mode === 'estimate' ? t('billing.saveEstimate') : t('billing.saveAndPrint');
  return o.signatureNeeded ? t('billing.sendSignLink') : mode === 'invoice' && o.isRefund ? t('billing.generateRefund') : saveLabel;
}

/** A bill opened for editing carries its full time stamp; the date field shows its India date. */
export function shownBillDate(date: unknown, today: string): string {
  const rawDate = String(date || today);
  return /^\d{4}-\d{2}-\d{2}$/.test(rawDate) ? rawDate : getDateInIST(rawDate) || today;
}
