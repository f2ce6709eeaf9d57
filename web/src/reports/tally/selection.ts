// Which records of the month become vouchers.
import { isGstReportableInvoice } from '../gstBreakdown';
import { lines, lower, text, type Row } from '../records';
import type { TallyExportSettings } from './settings';

const NOT_SALES = new Set(['quotation', 'quote', 'estimate', 'proforma']);

/**
 * A bill that is a sale or a note: not deleted, cancelled, draft, void, a quotation or an estimate,
 * whichever field (type, billing mode) says so.
 */
export function isTallyBill(inv: Row): boolean {
  if (!isGstReportableInvoice(inv)) return false;
  return !NOT_SALES.has(lower(inv.type)) && !NOT_SALES.has(lower(inv.billingMode));
}

export const isSalesVoucher = (inv: Row) => isTallyBill(inv) && inv.type !== 'credit_note';
export const isCreditNoteVoucher = (inv: Row) => isTallyBill(inv) && inv.type === 'credit_note';

export function isPurchaseVoucher(p: Row): boolean {
  if (p.isDeleted || ['cancelled', 'canceled', 'void', 'draft'].includes(lower(p.status))) return false;
  if (p.type === 'payment_out') return false;
  const no = text(p.invoiceNo).trim().toUpperCase();
  if (no === 'PAYMENT' || no.startsWith('PAYMENT-')) return false;
  return Number(p.amount) > 0 || lines(p).length > 0;
}

export function expenseSource(e: Row): string {
  return text(e.paymentSource ?? e.payment_source ?? 'business');
}

export function isExpenseVoucher(e: Row, settings: TallyExportSettings): boolean {
  if (e.isDeleted || e.category === 'Staff Commission' || !(Number(e.amount) > 0)) return false;
  if (settings.tallySkipPersonalExpenses !== false && expenseSource(e) === 'personal') return false;
  return true;
}
