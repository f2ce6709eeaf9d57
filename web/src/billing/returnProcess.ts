// Returns and exchanges against a saved bill, from the invoice history: the checks against the
// stored bill, the credit note, the line counters, stock or damage records and the cash refund.
import { generateId } from '../core/utils';
import { findProductForStock, moveProductStock } from '../products/companyStock';
import { matchesCompanyScope, type CompanySettingsSource } from '../stores/companies';
import { localDb, type KestrovaDB, type LocalRow } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';
import type { InvoiceItem, InvoiceRecord } from '../sales/invoiceRecord';
import { num, roundMoney } from '../sales/money';
import { nextCreditNoteNumber } from './numbering';
import { exchangeItemValue, getRemainingQty } from './returnRules';

type Obj = Record<string, unknown>;

export const REFUND_METHODS = [
  { id: 'cash', label: 'Cash Refund' },
  { id: 'card', label: 'Card / Online Reversal' },
  { id: 'store_credit', label: 'Store Credit / Wallet' },
  { id: 'exchange_credit', label: 'Exchange Credit' },
] as const;
export type RefundMode = (typeof REFUND_METHODS)[number]['id'];
export type ReturnCondition = 'resellable' | 'damaged';

export interface SelectedLine {
  id?: string;
  productId?: string;
  returnQty: number;
}

const WILDCARD = new Set(['all', 'both', '*']);

/** Taxable value and tax of `qty` units of a sold line. */
export function returnLineValue(line: Partial<InvoiceItem>, qty: number, gstOn = true): { price: number; taxable: number; tax: number } {
  const price = num(line.rate ?? (line as Obj).price);
  const rate = gstOn ? num(line.gstRate) : 0;
  const gross = qty * price;
  if (line.isTaxInclusive) {
    const taxable = gross / (1 + rate / 100);
    return { price, taxable, tax: gross - taxable };
  }
  return { price, taxable: gross, tax: (gross * rate) / 100 };
}

export interface ReturnContext {
  db?: KestrovaDB;
  settings: CompanySettingsSource | null;
  storeId: string;
  companyId: string;
  isGSTEnabled?: boolean;
  counterId?: string | null;
  now?: () => Date;
}

type Matched = { stored: InvoiceItem; index: number; qty: number };

/** Checks a selection against the bill as stored now, so units returned elsewhere are not returned again. */
export async function validateSelection(
  invoiceId: unknown,
  selected: readonly SelectedLine[],
  ctx: ReturnContext,
  what: 'return' | 'exchange',
): Promise<{ invoice: InvoiceRecord; matched: Matched[] }> {
  if (!invoiceId) throw new Error('Invalid invoice');
  if (!selected.length) throw new Error(`No items selected for ${what}`);
  const db = ctx.db ?? localDb;
  const invoice = (await db.invoices.get(String(invoiceId))) as InvoiceRecord | undefined;
  if (!invoice) throw new Error('Saved invoice not found');
  if (invoice.storeId && ctx.storeId && invoice.storeId !== ctx.storeId) throw new Error('Store mismatch: invoice belongs to another store');
  if (WILDCARD.has(String(ctx.companyId)) || WILDCARD.has(String(invoice.companyId))) throw new Error('Select one company before processing a return');
  if (!matchesCompanyScope(invoice.companyId || 'default', ctx.companyId, ctx.settings)) throw new Error('Company mismatch: invoice belongs to another company');
  const items = invoice.items ?? [];
  const used = new Set<number>();
  const matched: Matched[] = [];
  for (const s of selected) {
    let hits = s.id ? items.map((l, i) => (l.id === s.id ? i : -1)).filter((i) => i >= 0) : [];
    if (!hits.length && s.productId) hits = items.map((l, i) => (l.productId === s.productId ? i : -1)).filter((i) => i >= 0);
    if (hits.length !== 1) throw new Error('Select a specific item from the original invoice');
    const index = hits[0];
    if (used.has(index)) throw new Error('The same invoice line was selected twice');
    used.add(index);
    const stored = items[index];
    const qty = Number(s.returnQty);
    if (stored.locked || !Number.isFinite(qty) || qty <= 0 || qty > getRemainingQty(stored)) throw new Error('This quantity is no longer available for return');
    matched.push({ stored, index, qty });
  }
  return { invoice, matched };
}

export interface ReturnResult {
  success: boolean;
  creditNote?: InvoiceRecord;
  transactionId?: string;
  error?: string;
}

async function existingCreditNumbers(db: KestrovaDB, invoiceId: string): Promise<string[]> {
  const rows = (await db.invoices.where('linkedInvoiceId').equals(invoiceId).or('originalInvoiceId').equals(invoiceId).toArray()) as Obj[];
  return rows.filter((r) => r.type === 'credit_note').map((r) => String(r.invoiceNo ?? ''));
}

export async function processReturn(args: {
  invoice: { id?: string };
  items: readonly SelectedLine[];
  refundMode: RefundMode;
  condition: ReturnCondition;
} & ReturnContext): Promise<ReturnResult> {
  const db = args.db ?? localDb;
  const gstOn = args.isGSTEnabled !== false;
  try {
    const { invoice, matched } = await validateSelection(args.invoice?.id, args.items, args, 'return');
    const txId = generateId();
    const now = (args.now ?? (() => new Date()))().toISOString();
    let taxable = 0;
    let tax = 0;
    const returned: Obj[] = matched.map(({ stored, qty }) => {
      const v = returnLineValue(stored, qty, gstOn);
      taxable += v.taxable;
      tax += v.tax;
      return { ...stored, qty, returnQty: qty, price: v.price, condition: args.condition, amount: roundMoney(v.taxable), taxAmount: roundMoney(v.tax) };
    });
    taxable = roundMoney(taxable);
    tax = roundMoney(tax);
    const value = roundMoney(taxable + tax);
    // money handed back settles the note; store or exchange credit stays with the customer
    const paidOut = args.refundMode === 'cash' || args.refundMode === 'card';
    const creditNote: InvoiceRecord = {
      ...({} as InvoiceRecord),
      id: generateId(),
      type: 'credit_note',
      linkedInvoiceId: invoice.id,
      originalInvoiceId: invoice.id,
      invoiceNo: nextCreditNoteNumber(invoice.invoiceNo, await existingCreditNumbers(db, invoice.id)),
      date: now,
      createdAt: now,
      customerName: invoice.customerName,
      customerPhone: invoice.customerPhone,
      companyId: invoice.companyId || 'default',
      storeId: invoice.storeId || args.storeId,
      items: returned as unknown as InvoiceItem[],
      total: -value,
      grandTotal: -value,
      subTotal: -taxable,
      taxableAmount: -taxable,
      taxTotal: -tax,
      totalTax: -tax,
      discountTotal: 0,
      status: 'paid',
      documentStatus: 'final',
      paymentMethod: args.refundMode,
      paymentStatus: 'Paid',
      receivedAmount: paidOut ? -value : 0,
      balanceDue: 0,
      // the same tax-deduction columns as the bill it credits, so both travel in one upload
      tdsReceived: 0,
      tdsRate: 0,
      isExchangeCredit: args.refundMode === 'exchange_credit',
      synced: 0,
      counterId: args.counterId ?? null,
      returnCondition: args.condition,
      category: invoice.category || 'sales',
      payments: [{ method: args.refundMode, amount: value, type: 'refund', date: now } as never],
      transactionId: txId,
      updated_at: now,
    };
    const nextItems = [...(invoice.items ?? [])];
    for (const { stored, index, qty } of matched) {
      const returnedQty = num(stored.returnedQty) + qty;
      const line: Obj = { ...stored, returned: true, returnedQty, returnDate: now, exchangeTransactionId: txId };
      if (returnedQty + num(stored.exchangedQty) >= num(stored.qty)) Object.assign(line, { locked: true, lockReason: 'Refunded', lockedAt: now });
      nextItems[index] = line as InvoiceItem;
    }
    const tx = {
      id: txId, companyId: invoice.companyId || args.companyId || 'default', storeId: args.storeId || invoice.storeId, invoiceId: invoice.id, type: 'return',
      condition: args.condition, refundMode: args.refundMode, amount: value,
      items: matched.map(({ stored, qty }, i) => ({ itemId: stored.id, productId: stored.productId ?? null, qty, amount: roundMoney(num(returned[i].amount) + num(returned[i].taxAmount)) })),
      date: now, synced: 0,
    };
    await saveLocalRecord('invoices', creditNote as LocalRow, { action: 'INSERT', db });
    await saveLocalRecord('invoices', { ...invoice, items: nextItems, exchangeStatus: 'has_returns' } as LocalRow, { action: 'UPDATE', db });
    await saveLocalRecord('exchange_transactions', tx, { action: 'INSERT', db });
    const stockCtx = { db, storeId: args.storeId, settings: args.settings, companyId: invoice.companyId || 'default' };
    for (const { stored, qty } of matched) {
      if (args.condition === 'resellable') {
        const product = await findProductForStock(stockCtx, { productId: stored.productId ?? stored.id, name: stored.description });
        if (product) await moveProductStock({ db, storeId: args.storeId, productId: String(product.id), qtyDelta: qty, settings: args.settings, activeCompanyId: stockCtx.companyId });
      } else {
        const v = returnLineValue(stored, qty, gstOn);
        await saveLocalRecord('damaged_products', {
          id: generateId(), companyId: stockCtx.companyId, storeId: args.storeId, productId: stored.productId ?? null,
          name: String(stored.description || (stored as Obj).name || 'Unknown Product'), hsn: stored.hsn ?? '', originalInvoiceId: invoice.id,
          originalInvoiceNo: invoice.invoiceNo, customerName: invoice.customerName, customerPhone: invoice.customerPhone, reason: 'Returned as damaged',
          qty, value: roundMoney(v.price * qty), buyPrice: num(stored.buyRate ?? (stored as Obj).buyPrice), dateAdded: now, transactionId: txId,
        }, { action: 'INSERT', db });
      }
    }
    if (args.refundMode === 'cash' && taxable > 0) {
      await saveLocalRecord('expenses', {
        id: generateId(), category: 'Refund', amount: value, date: now, description: `Cash refund for ${creditNote.invoiceNo}`, paymentMethod: 'cash',
        linkedInvoiceId: creditNote.id, companyId: creditNote.companyId, storeId: creditNote.storeId,
      }, { action: 'INSERT', db });
    }
    return { success: true, creditNote, transactionId: txId };
  } catch (error) {
    console.error('Process return failed:', error);
    return { success: false, error: error instanceof Error ? error.message : String(error) };
  }
}

export interface NewExchangeItem {
  id?: string;
  productId: string;
  name?: string;
  description?: string;
  price: number;
  qty?: number;
  gstRate?: number;
  isTaxInclusive?: boolean;
  hsn?: string;
}

export async function processExchange(args: {
  invoice: { id?: string };
  returnItems: readonly SelectedLine[];
  newItems: readonly NewExchangeItem[];
  refundMode: RefundMode | null;
} & ReturnContext): Promise<{ success: boolean; updatedInvoice?: InvoiceRecord; transactionId?: string; difference?: number; error?: string }> {
  const db = args.db ?? localDb;
  const gstOn = args.isGSTEnabled !== false;
  try {
    const { invoice, matched } = await validateSelection(args.invoice?.id, args.returnItems, args, 'exchange');
    const companyId = invoice.companyId || 'default';
    const stockCtx = { db, storeId: args.storeId, settings: args.settings, companyId };
    const wanted = new Map<string, number>();
    const products = new Map<string, Obj>();
    for (const n of args.newItems) {
      const p = (await findProductForStock(stockCtx, { productId: n.productId })) as Obj | null;
      if (!p || (p.storeId && args.storeId && p.storeId !== args.storeId)) throw new Error('Replacement product does not belong to the selected company and store');
      const qty = n.qty === undefined ? 1 : Number(n.qty);
      if (!Number.isFinite(qty) || qty <= 0) throw new Error('Replacement quantity exceeds this company\'s available stock');
      const total = (wanted.get(n.productId) ?? 0) + qty;
      const back = matched.filter((m) => m.stored.productId === n.productId).reduce((s, m) => s + m.qty, 0);
      if (total > num(p.qty) + back) throw new Error('Replacement quantity exceeds this company\'s available stock');
      wanted.set(n.productId, total);
      products.set(n.productId, p);
    }
    const txId = generateId();
    const now = (args.now ?? (() => new Date()))().toISOString();
    const returnValue = roundMoney(matched.reduce((s, m) => { const v = returnLineValue(m.stored, m.qty, gstOn); return s + v.taxable + v.tax; }, 0));
    const newLines = args.newItems.map((n) => {
      const { value, tax } = exchangeItemValue(n, gstOn);
      return { line: n, qty: n.qty === undefined ? 1 : Number(n.qty), value, taxAmount: tax };
    });
    const newValue = roundMoney(newLines.reduce((s, l) => s + l.value, 0));
    const difference = roundMoney(returnValue - newValue);
    const items = [...(invoice.items ?? [])];
    for (const { stored, index, qty } of matched) {
      const exchangedQty = num(stored.exchangedQty) + qty;
      const line: Obj = { ...stored, exchanged: true, exchangedQty, exchangeDate: now, exchangeTransactionId: txId };
      if (num(stored.returnedQty) + exchangedQty >= num(stored.qty)) Object.assign(line, { locked: true, lockReason: 'Exchanged', lockedAt: now });
      items[index] = line as InvoiceItem;
    }
    const forIds = matched.map((m) => m.stored.id);
    for (const { line, qty, value, taxAmount } of newLines) {
      items.push({
        ...(line as unknown as InvoiceItem), id: generateId(), description: String(line.description || line.name || ''), rate: num(line.price), qty, amount: roundMoney(value),
        taxAmount: roundMoney(taxAmount), isExchangeAddition: true, exchangeTransactionId: txId, exchangeForItems: forIds, locked: true, lockReason: 'Exchange replacement', lockedAt: now,
      } as InvoiceItem);
    }
    const tx = {
      id: txId, companyId, storeId: args.storeId || invoice.storeId, invoiceId: invoice.id, type: 'exchange',
      refundMode: returnValue > newValue ? args.refundMode : null, amount: Math.abs(difference), returnValue, newItemsValue: newValue,
      returnItems: matched.map((m) => { const v = returnLineValue(m.stored, m.qty, gstOn); return { itemId: m.stored.id, productId: m.stored.productId ?? null, qty: m.qty, amount: roundMoney(v.taxable + v.tax) }; }),
      newItems: newLines.map((l) => ({ itemId: l.line.id ?? null, productId: l.line.productId, qty: l.qty, amount: roundMoney(l.value) })),
      date: now, synced: 0,
    };
    await saveLocalRecord('exchange_transactions', tx, { action: 'INSERT', db });
    const updated = (await saveLocalRecord('invoices', { ...invoice, items, exchangeStatus: 'has_exchanges' } as LocalRow, { action: 'UPDATE', db })) as InvoiceRecord;
    for (const { stored, qty } of matched) {
      if ((stored as Obj).condition === 'damaged') continue;
      const product = await findProductForStock(stockCtx, { productId: stored.productId ?? stored.id, name: stored.description });
      if (product) await moveProductStock({ db, storeId: args.storeId, productId: String(product.id), qtyDelta: qty, settings: args.settings, activeCompanyId: companyId });
    }
    for (const { line, qty } of newLines) {
      await moveProductStock({ db, storeId: args.storeId, productId: String(products.get(line.productId)?.id ?? line.productId), qtyDelta: -qty, settings: args.settings, activeCompanyId: companyId });
    }
    return { success: true, updatedInvoice: updated, transactionId: txId, difference };
  } catch (error) {
    console.error('Process exchange failed:', error);
    return { success: false, error: error instanceof Error ? error.message : String(error) };
  }
}
