// File 1: the masters every voucher of the month names, so the import never stops on a missing ledger.
import { lines, text, type Row } from '../records';
import { expenseLedger, invoiceLineName, partyName, purchaseLineName, supplierLedger } from './names';
import { isCreditNoteVoucher, isExpenseVoucher, isPurchaseVoucher, isSalesVoucher } from './selection';
import { withTallyDefaults, type TallyExportSettings } from './settings';
import { envelope, esc, ledgerName } from './xml';

const master = (tag: string, name: string, children: string[]) =>
  ['<TALLYMESSAGE>', `<${tag} NAME="${esc(name)}" Action="Create">`, `<NAME>${esc(name)}</NAME>`, ...children, `</${tag}>`, '</TALLYMESSAGE>'].join('\n');

const ledger = (name: string, parent: string) => master('LEDGER', name, [`<PARENT>${esc(parent)}</PARENT>`]);

/** The accounts the vouchers post to, under Tally's own groups. */
export function postingLedgers(s: TallyExportSettings): Array<[string, string]> {
  return [
    [s.salesLedger, 'Sales Accounts'],
    [s.purchaseLedger, 'Purchase Accounts'],
    [s.cgstLedger, 'Duties & Taxes'], [s.sgstLedger, 'Duties & Taxes'], [s.igstLedger, 'Duties & Taxes'],
    [s.inputCgstLedger, 'Duties & Taxes'], [s.inputSgstLedger, 'Duties & Taxes'], [s.inputIgstLedger, 'Duties & Taxes'],
    [s.roundOffLedger, 'Indirect Expenses'],
    [s.cashLedger, 'Cash-in-Hand'],
    [s.bankLedger || s.digitalPaymentLedger, 'Bank Accounts'],
  ];
}

export function buildTallyMasters(invoices: readonly Row[], purchases: readonly Row[], suppliers: readonly Row[], products: readonly Row[], expenses: readonly Row[], settingsIn?: Partial<TallyExportSettings> | null): string {
  const s = withTallyDefaults(settingsIn);
  const unit = s.stockItemUnit || 'Nos';
  const msgs: string[] = [];
  msgs.push(master('UNIT', unit, ['<ISSIMPLEUNIT>Yes</ISSIMPLEUNIT>']));
  msgs.push(master('STOCKGROUP', s.stockGroupName, []));

  const bills = invoices.filter((i) => isSalesVoucher(i) || isCreditNoteVoucher(i));
  const items = new Set<string>();
  for (const inv of bills) for (const l of lines(inv)) items.add(invoiceLineName(l));
  for (const p of purchases) for (const l of lines(p)) items.add(purchaseLineName(l));
  if (s.exportAllProductMasters) for (const p of products) items.add(ledgerName(p.name));
  items.delete('Ledger');
  for (const name of items) msgs.push(master('STOCKITEM', name, [`<BASEUNITS>${esc(unit)}</BASEUNITS>`, `<PARENT>${esc(s.stockGroupName)}</PARENT>`]));

  const seen = new Set<string>();
  const add = (name: string, parent: string) => {
    if (seen.has(name)) return;
    seen.add(name);
    msgs.push(ledger(name, parent));
  };
  const parties = bills.map(partyName);
  for (const p of parties) add(p, s.partyParent);
  if (parties.length === 0) add('Walk-in Customer', s.partyParent);

  const byId = new Map(suppliers.map((x) => [text(x.id), x]));
  for (const p of purchases.filter(isPurchaseVoucher)) {
    const id = text(p.supplierId);
    const sup = byId.get(id);
    // The voucher's party name, so both files agree when the supplier record is gone.
    add(sup ? supplierLedger(sup) : 'Supplier', s.supplierParent);
  }
  for (const e of expenses.filter((x) => isExpenseVoucher(x, s))) add(expenseLedger(e), s.expenseParentGroup);
  for (const [name, parent] of postingLedgers(s)) add(ledgerName(name), parent);
  return envelope('All Masters', msgs, s.companyName);
}
