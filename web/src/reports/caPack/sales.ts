// Sales side of the pack: invoices, their lines with HSN, credit notes and TDS received.
import { computeInvoiceGst, getInvoicePriceTaxLabel, inheritSupplyType, isCreditNoteOrReturn, isGstReportableInvoice, type ProductLookup, type SellerSettings } from '../gstBreakdown';
import { invoicesById } from '../records';
import { getCustomerGstin, getGstRecipientType, isValidGstin } from '../recipient';
import { firstOf, lines, lower, text, type Row } from '../records';
import { inRange, money, recordDate, type PackRow, type PackScope } from './common';

export interface SalesPart {
  invoiceRows: PackRow[]; lineRows: PackRow[]; creditNoteRows: PackRow[]; receivedRows: PackRow[];
  totals: { taxable: number; cgst: number; sgst: number; igst: number; creditTaxable: number; sales: number; incl: number; excl: number; mixed: number; hsnMissing: number; invalidGstin: number; tdsReceived: number; invoiceCount: number; creditCount: number };
  receiptSources: Array<{ id: string; date: string; kind: string; amount: number; invoiceNo: string; customer: string }>;
}

function kindLabel(inv: Row, gstOn: boolean): string {
  const wholesale = !!inv.isWholesale || inv.category === 'wholesale' || ['wholesale', 'bulk_wholesale'].includes(inv.priceList ?? inv.priceListId);
  return `${wholesale ? 'Wholesale' : 'Retail'} · ${getGstRecipientType(inv, gstOn)}`;
}

const number = (inv: Row) => text(firstOf(inv, 'invoiceNo', 'invoiceNumber'));
const customer = (inv: Row) => text(firstOf(inv, 'customerName', 'customer_name'));

export function buildSalesPart(all: readonly Row[], seller: SellerSettings | null | undefined, products: ProductLookup, s: PackScope): SalesPart {
  const invoices = all.filter((i) => isGstReportableInvoice(i));
  const byId = invoicesById(invoices);
  const t = { taxable: 0, cgst: 0, sgst: 0, igst: 0, creditTaxable: 0, sales: 0, incl: 0, excl: 0, mixed: 0, hsnMissing: 0, invalidGstin: 0, tdsReceived: 0, invoiceCount: 0, creditCount: 0 };
  const out: SalesPart = { invoiceRows: [], lineRows: [], creditNoteRows: [], receivedRows: [], totals: t, receiptSources: [] };
  for (const inv of invoices) {
    if (!inRange(inv, s)) continue;
    const date = recordDate(inv);
    if (isCreditNoteOrReturn(inv)) {
      const g = computeInvoiceGst(inheritSupplyType(inv, byId), seller, products);
      const original = byId.get(text(firstOf(inv, 'originalInvoiceId', 'original_invoice_id', 'linkedInvoiceId', 'linked_invoice_id')));
      const row: PackRow = {
        Date: date, No: number(inv), 'Original invoice': original ? number(original) : text(inv.originalInvoiceNo ?? inv.original_invoice_no),
        Customer: customer(inv), 'Customer type': getGstRecipientType(inv, g.gstEnabled), Supply: g.inter ? 'inter' : 'intra',
        Taxable: Math.abs(g.taxable), CGST: g.gstEnabled ? Math.abs(g.cgst) : 0, SGST: g.gstEnabled ? Math.abs(g.sgst) : 0,
        IGST: g.gstEnabled ? Math.abs(g.igst) : 0, Total: Math.abs(g.total), ID: text(inv.id),
      };
      out.creditNoteRows.push(row);
      t.creditCount += 1;
      if (g.gstEnabled) {
        t.taxable = money(t.taxable - Math.abs(g.taxable));
        t.creditTaxable = money(t.creditTaxable + Math.abs(g.taxable));
      }
      t.cgst = money(t.cgst - Number(row.CGST));
      t.sgst = money(t.sgst - Number(row.SGST));
      t.igst = money(t.igst - Number(row.IGST));
      t.sales = money(t.sales - Number(row.Total));
      continue;
    }
    const g = computeInvoiceGst(inv, seller, products);
    const gstin = getCustomerGstin(inv);
    if (g.gstEnabled) t.taxable = money(t.taxable + g.taxable);
    if (gstin && !isValidGstin(gstin)) t.invalidGstin += 1;
    const label = kindLabel(inv, g.gstEnabled);
    const price = getInvoicePriceTaxLabel(lines(inv), g.gstEnabled);
    if (price === 'Incl. GST') t.incl += 1;
    else if (price === 'Excl. GST') t.excl += 1;
    else if (price === 'Mixed') t.mixed += 1;
    const category = lower(inv.category);
    out.invoiceRows.push({
      Date: date, No: number(inv),
      Type: category === 'service' ? 'Service' : category === 'refund' ? 'Refund' : label.startsWith('Wholesale') ? 'Wholesale' : 'Sales',
      'Customer type': getGstRecipientType(inv, g.gstEnabled), 'Sale classification': label, Customer: customer(inv),
      'GSTIN/B2C': gstin || 'B2C', State: text(inv.customerState), Supply: g.inter ? 'inter' : 'intra', Price: price,
      Taxable: g.taxable, CGST: g.cgst, SGST: g.sgst, IGST: g.igst, Total: g.total, ID: text(inv.id),
    });
    t.invoiceCount += 1;
    t.cgst = money(t.cgst + g.cgst);
    t.sgst = money(t.sgst + g.sgst);
    t.igst = money(t.igst + g.igst);
    t.sales = money(t.sales + g.total);
    let lineSum = 0;
    for (const l of g.lines) {
      if (g.gstEnabled && l.hsn === 'MISSING') t.hsnMissing += 1;
      lineSum += l.total;
      out.lineRows.push({
        'Invoice no': number(inv), Date: date, Item: l.itemName, HSN: l.hsn, Qty: l.qty, Rate: l.rate,
        Price: getInvoicePriceTaxLabel([l.item], g.gstEnabled), Taxable: l.taxable, 'GST %': l.gstRate,
        CGST: l.cgst, SGST: l.sgst, IGST: l.igst, 'Line total': l.total,
      });
    }
    const diff = money(g.total - money(lineSum));
    if (diff !== 0) {
      out.lineRows.push({ 'Invoice no': number(inv), Date: date, Item: 'Invoice adjustment (discount/charges)', HSN: '—', Qty: 0, Rate: 0, Price: '—', Taxable: 0, 'GST %': 0, CGST: 0, SGST: 0, IGST: 0, 'Line total': diff });
    }
    const tds = money(inv.tdsReceived ?? inv.tds_amount);
    if (['sales', 'service', 'wholesale'].includes(category || 'sales') && tds > 0) {
      out.receivedRows.push({ Date: date, 'Invoice no': number(inv), Customer: customer(inv), 'GSTIN/PAN': gstin || text(inv.customerPan), 'Invoice amount': g.total, 'TDS received': tds, Net: money(g.total - tds) });
      t.tdsReceived = money(t.tdsReceived + tds);
    }
  }
  // Receipts of every date up to the range end, for the TDS balances.
  for (const inv of invoices) {
    if (isCreditNoteOrReturn(inv) || !['sales', 'service', 'wholesale', ''].includes(lower(inv.category))) continue;
    const tds = money(inv.tdsReceived ?? inv.tds_amount);
    if (!(tds > 0)) continue;
    out.receiptSources.push({ id: text(inv.id), date: recordDate(inv), kind: text(inv.tdsKind) || 'income', amount: tds, invoiceNo: number(inv), customer: customer(inv) });
  }
  return out;
}
