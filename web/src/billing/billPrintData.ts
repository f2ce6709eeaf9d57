// The saved bill on screen as the print dispatcher takes it.
import { isDesktopShell } from '../core/platform';
import { isMobileDevice } from '../core/utils';
import type { InvoicePrintData, PrinterPick } from '../printing';
import { getCompanyTemplatesStore, readCompanyTemplates } from '../templates/companyTemplates';
import { applyPrinterSelection } from '../templates/settings';
import type { InvoiceRecord } from '../sales/invoiceRecord';
import type { PreviewData } from './BillPreview';

type Obj = Record<string, unknown>;

export function previewToPrintData(data: PreviewData, extra: { category?: string; paymentMethod?: string; companyId?: string } = {}): InvoicePrintData {
  const t = data.totals;
  return {
    seller: data.seller,
    buyer: data.buyer,
    invoiceDetails: { number: data.number, date: data.date, category: extra.category, paymentMethod: extra.paymentMethod, companyId: extra.companyId, supplyType: data.supply },
    items: data.lines.map((l) => ({ ...(l as unknown as Obj), name: l.description, qty: l.qty ?? l.quantity, rate: l.rate })),
    totals: { ...t, tax: t.totalTax, grandTotal: t.totalAmount, total: t.totalAmount },
    ...(data.serviceWorkflow ? { serviceWorkflow: data.serviceWorkflow } : {}),
  };
}

/** The first bill printed on a desktop asks for the printer, when none is saved yet. */
export function needsPrinterSetup(seller: Obj): boolean {
  if (!isDesktopShell() || isMobileDevice() || !seller.autoPrintPC) return false;
  const templates = readCompanyTemplates();
  const sales = (templates.sales ?? {}) as Obj;
  const named = (v: unknown) => typeof v === 'string' && v.trim() !== '';
  return !named(sales.defaultPrinterName) && !named(templates.defaultPrinterName);
}

/** Writes the chosen printer into the category's template settings. */
export async function savePrinterChoice(category: string, pick: PrinterPick): Promise<void> {
  const scope = getCompanyTemplatesStore();
  if (!scope) throw new Error('No company templates open');
  const result = await scope.save(applyPrinterSelection(scope.read(), category, pick));
  if (result.error && !result.savedLocally) throw result.error instanceof Error ? result.error : new Error(String(result.error));
}

/** A saved bill as the print dispatcher takes it. */
export function invoiceToPrintData(inv: InvoiceRecord, seller: Obj): InvoicePrintData {
  return {
    seller,
    buyer: { name: inv.customerName, phone: inv.customerPhone, email: inv.customerEmail, address: inv.customerAddress, gstin: inv.customerGstin,
      street: inv.customerStreet, city: inv.customerCity, state: inv.customerState, pincode: inv.customerPincode },
    invoiceDetails: { ...(inv as unknown as Obj), number: inv.invoiceNo },
    items: inv.items.map((l) => ({ ...(l as unknown as Obj), name: l.description, qty: l.qty ?? l.quantity, rate: l.rate })),
    totals: { taxableAmount: inv.taxableAmount, tax: inv.totalTax, totalTax: inv.totalTax, subTotal: inv.subTotal, discount: inv.discount,
      shipping: inv.shippingCharges, additional: inv.additionalCharges, grandTotal: inv.grandTotal, total: inv.grandTotal },
    rawInvoice: inv as unknown as Obj,
  };
}
