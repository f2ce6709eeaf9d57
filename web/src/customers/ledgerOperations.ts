// The money operations of the credit ledger: a payment placed over a party's bills, credit given,
// money received without a bill, and deleting a direct entry. Giving, receiving and deleting are
// the owner's; the back end refuses them for anyone else too.
import { formatCurrency, generateId } from '../core/utils';
import { safeLocalStorage } from '../core/env/browserEnv';
import type { ToastType } from '../core/events';
import { isOwnerRole } from '../core/views/access';
import { lanSend } from '../core/views/lanSend';
import { matchesCompanyScope, type CompanySettingsSource } from '../stores/companies';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { deleteLocalRecord, saveLocalRecord } from '../sync/localWrite';
import { t } from '../core/i18n';
import './ledgerTexts';
import { entryDate, khataExpense, partyBills, planAllocation, round2, type LedgerEntry, type LedgerPartyRef, type Row } from './ledgerRules';

export interface LedgerContext {
  db?: KestrovaDB;
  role: string | null | undefined;
  storeId: string | null;
  companyId: string;
  settings?: CompanySettingsSource | null;
  showToast: (message: string, type?: ToastType) => void;
}

export interface KhataInput {
  partyName?: string;
  partyPhone?: string;
  amount: number | string;
  date?: string;
  mode?: string;
  note?: string;
  accountType?: string;
}


const readAmount = (v: unknown) => (typeof v === 'number' ? v : Number(String(v ?? '').trim() || NaN));
const counterId = () => safeLocalStorage()?.getItem('counterId') ?? null;
const message = (error: unknown) => (error instanceof Error ? error.message : String(error));

function newEntry(ctx: LedgerContext, type: 'GAVE' | 'GOT', input: KhataInput, amount: number): LedgerEntry {
  return {
    id: generateId(), storeId: ctx.storeId ?? safeLocalStorage()?.getItem('activeStoreId') ?? null, companyId: ctx.companyId || 'default',
    type, amount: round2(amount), date: entryDate(input.date), partyName: String(input.partyName ?? '').trim() || 'Customer',
    partyPhone: String(input.partyPhone ?? '').trim(), accountType: input.accountType || 'business', paymentMode: input.mode || 'cash', note: input.note ?? '',
  };
}

export interface RecordPaymentArgs {
  party: LedgerPartyRef;
  amount: number | string;
  date: string;
  mode: string;
  ref?: string;
  splitAmounts?: { cash?: number; upi?: number; card?: number } | null;
  targetInvoiceId?: string | null;
  accountType?: string;
}

/** Bills whose phone reads as `phone` (a number stored as a number too); every bill when there is no phone. */
async function billsNamingPhone(db: KestrovaDB, phone: unknown): Promise<Row[]> {
  const p = phone === null || phone === undefined ? '' : String(phone);
  if (!p) return (await db.invoices.toArray()) as Row[];
  const keys: (string | number)[] = [p];
  if (String(Number(p)) === p) keys.push(Number(p));
  return (await db.invoices.where('customerPhone').anyOf(keys).toArray()) as Row[];
}

/**
 * Places a received payment over the party's pending bills, oldest first. What no bill takes is
 * kept as an advance (a GOT entry), so money received is never lost.
 */
export async function recordPayment(ctx: LedgerContext, args: RecordPaymentArgs): Promise<boolean> {
  const db = ctx.db ?? localDb;
  const amount = readAmount(args.amount);
  if (!Number.isFinite(amount) || amount <= 0) {
    ctx.showToast(t('ledgerOps.invalidAmount'), 'error');
    return false;
  }
  let candidates: Row[];
  try {
    candidates = partyBills(await billsNamingPhone(db, args.party.phone), args.party).filter((i) => matchesCompanyScope(i.companyId, ctx.companyId, ctx.settings, ctx.storeId));
  } catch (error) {
    console.error('Error processing payment:', error);
    ctx.showToast(t('ledgerOps.processError', { message: message(error) }), 'error');
    return false;
  }
  if (args.targetInvoiceId && !candidates.some((c) => String(c.id) === String(args.targetInvoiceId))) {
    ctx.showToast(t('ledgerOps.invoiceNotFound'), 'error');
    return false;
  }
  const split = args.mode === 'split' && args.splitAmounts;
  const fills = split
    ? (['cash', 'upi', 'card'] as const).map((mode) => ({ mode, amount: Number(args.splitAmounts?.[mode]) || 0 })).filter((f) => f.amount > 0)
    : [{ mode: args.mode, amount }];
  const accountType = args.accountType || 'business';
  const plan = planAllocation({ candidates, fills, targetInvoiceId: args.targetInvoiceId, date: args.date, ref: args.ref ?? '', accountType, counterId: counterId(), newId: generateId });
  if (args.targetInvoiceId && plan.count === 0) {
    ctx.showToast(t('ledgerOps.nothingPending'), 'warning');
    return false;
  }
  const advance = round2(plan.leftOver.reduce((s, f) => s + f.amount, 0));
  if (advance > 0 && !isOwnerRole(ctx.role)) {
    // an advance is a direct ledger entry, which only the owner records
    ctx.showToast(t('ledgerOps.advanceOwnerOnly', { amount: formatCurrency(advance) }), 'error');
    return false;
  }
  for (const bill of plan.updated) {
    const stored = await saveLocalRecord('invoices', bill as LocalRow, { action: 'UPDATE', db });
    lanSend('invoice_updated', stored);
  }
  for (const left of plan.leftOver) {
    const entry = newEntry(ctx, 'GOT', { partyName: args.party.name, partyPhone: args.party.phone, date: args.date, mode: left.mode, note: args.ref || 'Advance', accountType, amount: left.amount }, left.amount);
    const stored = await saveLocalRecord('ledger_entries', entry as LocalRow, { action: 'INSERT', db });
    lanSend('ledger_entry_saved', stored);
  }
  if (advance > 0) {
    ctx.showToast(t('ledgerOps.receivedAdvance', { amount, placed: formatCurrency(plan.placed), n: plan.count, advance: formatCurrency(advance) }), 'success');
  } else {
    ctx.showToast(t('ledgerOps.received', { amount, n: plan.count }), 'success');
  }
  return true;
}

export async function giveCredit(ctx: LedgerContext, input: KhataInput): Promise<boolean> {
  if (!isOwnerRole(ctx.role)) {
    ctx.showToast(t('ledgerOps.giveOwnerOnly'), 'error');
    return false;
  }
  const amount = readAmount(input.amount);
  if (!Number.isFinite(amount) || amount <= 0) {
    ctx.showToast(t('ledgerOps.invalidAmount'), 'error');
    return false;
  }
  const db = ctx.db ?? localDb;
  try {
    const entry = newEntry(ctx, 'GAVE', input, amount);
    const expenseId = generateId();
    entry.linkedExpenseId = expenseId;
    const expense = await saveLocalRecord('expenses', khataExpense(entry, expenseId) as LocalRow, { action: 'INSERT', db });
    lanSend('expense_saved', expense);
    const stored = await saveLocalRecord('ledger_entries', entry as LocalRow, { action: 'INSERT', db });
    lanSend('ledger_entry_saved', stored);
    if (entry.partyPhone) {
      const customers = (await db.customers.where('phone').equals(entry.partyPhone).toArray()) as Row[];
      const match = customers.find((c) => c.phone === entry.partyPhone && matchesCompanyScope(c.companyId, ctx.companyId, ctx.settings, ctx.storeId));
      if (match && !match.companyId) await saveLocalRecord('customers', { ...match, companyId: ctx.companyId } as LocalRow, { action: 'UPDATE', db });
      else if (!match) {
        await saveLocalRecord('customers', {
          id: generateId(), name: entry.partyName, phone: entry.partyPhone, companyId: ctx.companyId, createdAt: new Date().toISOString(), storeId: entry.storeId,
        } as LocalRow, { action: 'INSERT', db });
      }
    }
    ctx.showToast(t('ledgerOps.gave', { amount, name: entry.partyName }), 'success');
    return true;
  } catch (error) {
    console.error('Failed to record give credit:', error);
    ctx.showToast(t('ledgerOps.failed', { message: message(error) }), 'error');
    return false;
  }
}

export async function receiveKhata(ctx: LedgerContext, input: KhataInput): Promise<boolean> {
  if (!isOwnerRole(ctx.role)) {
    ctx.showToast(t('ledgerOps.receiveOwnerOnly'), 'error');
    return false;
  }
  const amount = readAmount(input.amount);
  if (!Number.isFinite(amount) || amount <= 0) {
    ctx.showToast(t('ledgerOps.invalidAmount'), 'error');
    return false;
  }
  try {
    const entry = newEntry(ctx, 'GOT', input, amount);
    const stored = await saveLocalRecord('ledger_entries', entry as LocalRow, { action: 'INSERT', db: ctx.db ?? localDb });
    lanSend('ledger_entry_saved', stored);
    ctx.showToast(t('ledgerOps.got', { amount, name: entry.partyName }), 'success');
    return true;
  } catch (error) {
    console.error('Failed to record khata received:', error);
    ctx.showToast(t('ledgerOps.failed', { message: message(error) }), 'error');
    return false;
  }
}

export async function deleteKhataEntry(ctx: LedgerContext, id: string): Promise<boolean | undefined> {
  if (!isOwnerRole(ctx.role)) {
    ctx.showToast(t('ledgerOps.deleteOwnerOnly'), 'error');
    return false;
  }
  const db = ctx.db ?? localDb;
  try {
    const entry = (await db.ledger_entries.get(id)) as Row | undefined;
    if (!entry) return undefined;
    if (entry.linkedExpenseId) {
      await deleteLocalRecord('expenses', entry.linkedExpenseId, { storeId: entry.storeId, db });
      lanSend('expense_deleted', { id: entry.linkedExpenseId });
    }
    await deleteLocalRecord('ledger_entries', id, { storeId: entry.storeId, db });
    lanSend('ledger_entry_deleted', { id });
    ctx.showToast(t('ledgerOps.deleted'), 'success');
    return true;
  } catch (error) {
    console.error('Failed to delete khata entry:', error);
    ctx.showToast(t('ledgerOps.deleteFailed', { message: message(error) }), 'error');
    return false;
  }
}

/** A receipt from a party: over its bills while one is pending, else a direct receipt. */
export async function receiveFromParty(ctx: LedgerContext, args: RecordPaymentArgs, pending: boolean): Promise<boolean> {
  if (pending) return recordPayment(ctx, args);
  return receiveKhata(ctx, {
    partyName: args.party.name, partyPhone: args.party.phone, amount: readAmount(args.amount), date: args.date, mode: args.mode === 'split' ? 'split' : args.mode,
    note: args.ref ?? '', accountType: args.accountType,
  });
}
