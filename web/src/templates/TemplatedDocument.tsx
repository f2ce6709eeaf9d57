// A stored document drawn as it prints: its company's template (A4 or roll) over the PDF figures.
import { InvoiceTemplateRenderer } from './InvoiceTemplateRenderer';
import { isGstOn } from './blocks';
import { documentTemplates } from './companyTemplates';
import { computePdfTotals, getPdfBillTitle } from './pdf/invoicePdf';
import { DocumentReceipt } from './receipts/DocumentReceipt';
import { getCategoryTemplateSettings, isThermalTemplateSettings } from './settings';

type Obj = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any -- free-form documents

export function TemplatedDocument({ invoice, seller, title, templates }: { invoice: Obj; seller: Obj; title?: string; templates?: Obj }) {
  const settings = getCategoryTemplateSettings(invoice, templates ?? documentTemplates(invoice));
  const items = (invoice.items ?? []).map((l: Obj) => ({ ...l, qty: l.qty ?? l.quantity }));
  const props = {
    seller, invoiceDetails: invoice, items, totals: computePdfTotals(invoice, seller), templateSettings: settings,
    buyer: { name: invoice.customerName, phone: invoice.customerPhone, address: invoice.customerAddress, email: invoice.customerEmail, gstin: invoice.customerGstin, state: invoice.customerState },
    getBillTitle: () => title || getPdfBillTitle(invoice, isGstOn(seller)),
  };
  return isThermalTemplateSettings(settings)
    ? <div className="mx-auto w-fit bg-white shadow"><DocumentReceipt {...props} /></div>
    : <div className="mx-auto w-fit bg-white shadow"><InvoiceTemplateRenderer {...props} /></div>;
}
