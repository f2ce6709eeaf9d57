// Files 2 and 3: sales and credit-note vouchers, then purchase and expense vouchers. Each voucher's
// entries add up to zero to the paisa; any paisa the stored total differs by goes to round-off.
import { firstOf, lines, text, type Row } from '../records';
import type { SellerSettings } from '../gstBreakdown';
import { computeInvoiceGst } from '../gstBreakdown';
import { roundMoney } from '../money';
import { computeTallyInvoiceAmounts, computeTallyPurchaseAmounts, type TallyAmounts } from './amounts';
import { expenseLedger, invoiceLineName, partyName, supplierLedger } from './names';
import { isCreditNoteVoucher, isExpenseVoucher, isPurchaseVoucher, isSalesVoucher } from './selection';
import { withTallyDefaults, type TallyExportSettings } from './settings';
import { envelope, esc, ledgerName, tallyAmount, tallyDate, voucherXml, type LedgerEntry } from './xml';

const NONZERO = 0.0001;

/**
 * Entries of a voucher: the party on one side, the rest on the other. `partySide` is +1 when the
 * party is debited (a sale), −1 when credited (a note or a purchase).
 */
function postings(a: TallyAmounts, partySide: 1 | -1, party: string | null, ledgers: { main: string | null; igst: string; cgst: string; sgst: string; roundOff: string }): LedgerEntry[] {
  const out: LedgerEntry[] = [];
  // Tally writes debits negative; ISDEEMEDPOSITIVE follows the side.
  const entry = (ledger: string, debitAmount: number, isParty = false) =>
    out.push({ ledger, deemedPositive: debitAmount > 0, party: isParty || undefined, amount: roundMoney(-debitAmount) });
  if (party !== null) entry(party, partySide * a.grand, true);
  if (ledgers.main && a.taxable > NONZERO) entry(ledgers.main, -partySide * a.taxable);
  if (a.igst > NONZERO) entry(ledgers.igst, -partySide * a.igst);
  if (a.cgst > NONZERO) entry(ledgers.cgst, -partySide * a.cgst);
  if (a.sgst > NONZERO) entry(ledgers.sgst, -partySide * a.sgst);
  if (Math.abs(a.drift) >= 0.005) entry(ledgers.roundOff, -partySide * a.drift);
  return out;
}

export function voucherBalance(entries: readonly LedgerEntry[]): number {
  return roundMoney(entries.reduce((s, e) => s + e.amount, 0));
}

function billNumber(inv: Row, fallback: string): string {
  return text(firstOf(inv, 'invoiceNumber', 'invoiceNo')).slice(0, 24) || fallback;
}

function inventoryLines(inv: Row, seller: SellerSettings | null | undefined, s: TallyExportSettings, inter: boolean): string[] {
  const unit = s.stockItemUnit || 'Nos';
  const gst = computeInvoiceGst({ ...inv, gstSupplyType: inter ? 'inter' : 'intra' }, seller);
  return gst.lines.filter((l) => l.qty > 0).map((l) => {
    const amount = roundMoney(Math.abs(l.taxable) + Math.abs(l.tax));
    return [
      '<ALLINVENTORYENTRIES.LIST>',
      `<STOCKITEMNAME>${esc(invoiceLineName(l.item) === 'Ledger' ? 'Item' : invoiceLineName(l.item))}</STOCKITEMNAME>`,
      `<RATE>${tallyAmount(amount / l.qty)}/${esc(unit)}</RATE>`,
      `<ACTUALQTY> ${l.qty} ${esc(unit)}</ACTUALQTY>`,
      `<AMOUNT>${tallyAmount(amount)}</AMOUNT>`,
      '</ALLINVENTORYENTRIES.LIST>',
    ].join('\n');
  });
}

export interface TallyVoucher { xml: string; entries: LedgerEntry[] }

export function tallyOutwardVouchers(invoices: readonly Row[], seller: SellerSettings | null | undefined, settingsIn?: Partial<TallyExportSettings> | null): TallyVoucher[] {
  const s = withTallyDefaults(settingsIn);
  const out: TallyVoucher[] = [];
  const tax = { igst: s.igstLedger, cgst: s.cgstLedger, sgst: s.sgstLedger, roundOff: s.roundOffLedger };
  for (const inv of invoices) {
    const note = isCreditNoteVoucher(inv);
    if (!note && !isSalesVoucher(inv)) continue;
    const a = computeTallyInvoiceAmounts(inv, seller);
    const party = partyName(inv);
    const withInventory = !note && s.includeSalesInventoryLines && lines(inv).length > 0;
    const entries = postings(a, note ? -1 : 1, party, { ...tax, main: withInventory ? null : s.salesLedger });
    const number = billNumber(inv, note ? 'CN-1' : '1');
    out.push({
      entries,
      xml: voucherXml({
        type: note ? s.creditNoteVoucherType : s.voucherTypeName, date: tallyDate(inv.date), number, party,
        narration: `Kestrova ${note ? 'Credit Note' : 'Sale'} ${number}`,
        inventory: withInventory ? inventoryLines(inv, seller, s, a.inter) : undefined, entries,
      }),
    });
  }
  return out;
}

export function buildTallyOutwardVouchers(invoices: readonly Row[], seller: SellerSettings | null | undefined, settingsIn?: Partial<TallyExportSettings> | null): string {
  return envelope('Vouchers', tallyOutwardVouchers(invoices, seller, settingsIn).map((v) => v.xml), withTallyDefaults(settingsIn).companyName);
}

export function tallyInwardVouchers(purchases: readonly Row[], suppliers: readonly Row[], seller: SellerSettings | null | undefined, expenses: readonly Row[], settingsIn?: Partial<TallyExportSettings> | null): TallyVoucher[] {
  const s = withTallyDefaults(settingsIn);
  const byId = new Map(suppliers.map((x) => [text(x.id), x]));
  const out: TallyVoucher[] = [];
  for (const p of purchases) {
    if (!isPurchaseVoucher(p)) continue;
    const sup = byId.get(text(p.supplierId));
    const a = computeTallyPurchaseAmounts(p, sup, seller);
    const party = sup ? supplierLedger(sup) : 'Supplier';
    const number = text(p.invoiceNo || p.id || 'PUR-1').replace(/[^A-Za-z0-9_\-./]/g, '').slice(0, 24) || 'PUR-1';
    const entries = postings(a, -1, party, { main: s.purchaseLedger, igst: s.inputIgstLedger, cgst: s.inputCgstLedger, sgst: s.inputSgstLedger, roundOff: s.roundOffLedger });
    // A purchase debits the purchase and input tax ledgers: the party is credited.
    out.push({ entries, xml: voucherXml({ type: s.purchaseVoucherType, date: tallyDate(p.date), number, party, narration: `Kestrova Purchase ${number}`, entries }) });
  }
  let seq = 0;
  for (const e of expenses) {
    if (!isExpenseVoucher(e, s)) continue;
    const date = tallyDate(e.date);
    if (!date) continue;
    seq += 1;
    const amount = roundMoney(e.amount);
    const mode = text(e.paymentMode ?? e.payment_method ?? 'cash');
    const payLedger = mode === 'cash' ? s.cashLedger : s.bankLedger || s.digitalPaymentLedger;
    const id = text(e.id).replace(/[^A-Za-z0-9_-]/g, '').slice(0, 12) || String(seq);
    const entries: LedgerEntry[] = [
      { ledger: expenseLedger(e), deemedPositive: true, amount: -amount },
      { ledger: ledgerName(payLedger), deemedPositive: false, amount },
    ];
    out.push({
      entries,
      xml: voucherXml({ type: s.expenseVoucherType, date, number: `EXP-${seq}-${id}`.slice(0, 24),
        narration: `Kestrova ${text(e.description || e.category || 'Expense')}`.slice(0, 250), entries }),
    });
  }
  return out;
}

export function buildTallyInwardVouchers(purchases: readonly Row[], suppliers: readonly Row[], seller: SellerSettings | null | undefined, expenses: readonly Row[], settingsIn?: Partial<TallyExportSettings> | null): string {
  return envelope('Vouchers', tallyInwardVouchers(purchases, suppliers, seller, expenses, settingsIn).map((v) => v.xml), withTallyDefaults(settingsIn).companyName);
}
