// A small shop bill used by the receipt tests and the print benchmark.
import type { InvoicePrintData } from '../receipt/printData';

export function sampleInvoice(over: Partial<InvoicePrintData> = {}): InvoicePrintData {
  return {
    seller: {
      name: 'Lakshmi Stores',
      street: '12 MG Road',
      state: 'Karnataka',
      pincode: '560001',
      phone: '9876543210',
      gstin: '29ABCDE1234F1Z5',
      isGSTEnabled: true,
      upiId: 'lakshmi@okbank',
      upiName: 'Lakshmi Stores',
    },
    buyer: { name: 'Ravi Kumar', phone: '9000000001' },
    invoiceDetails: { number: 'INV-101', date: '2026-12-19T06:30:00.000Z', paymentMethod: 'cash', resolvedBillMadeBy: 'Asha', resolvedBillMadeByRole: 'staff' },
    items: [
      { name: 'Basmati Rice 5kg', qty: 1, rate: 450, amount: 450, gstRate: 5, hsn: '1006' },
      { name: 'Tea 250g', qty: 2, rate: 120, amount: 240, gstRate: 5, hsn: '0902' },
    ],
    totals: { subTotal: 690, taxableAmount: 690, tax: 34.5, grandTotal: 724.5 },
    templateSettings: { thermalLayout: 'roll1', showBillTime: false },
    ...over,
  };
}
