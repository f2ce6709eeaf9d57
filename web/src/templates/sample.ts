// The sample bill every template preview, thumbnail and test draws: a full seller and buyer, three
// grocery lines (450, 2 × 120, 185; taxable 875, tax 45, total 920) and a split payment.
type Obj = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any -- free-form documents

export const SAMPLE_SELLER: Obj = {
  name: 'Sri Lakshmi Stores', address: '12, Gandhi Bazaar Main Road, Basavanagudi', city: 'Bengaluru', state: 'Karnataka', pincode: '560004',
  phone: '9845012345', email: 'accounts@srilakshmi.example', gstin: '29ABCDE1234F1Z5', pan: 'ABCDE1234F', isGSTEnabled: true,
  bankName: 'Canara Bank', accountNo: '0412101001234', ifsc: 'CNRB0000412', branch: 'Basavanagudi', upiId: 'srilakshmi@upi', upiName: 'Sri Lakshmi Stores',
  salesTerms: 'Goods once sold will not be taken back.\nSubject to Bengaluru jurisdiction.',
};
export const SAMPLE_BUYER: Obj = {
  name: 'Ananya Rao', address: '45, 3rd Cross, Jayanagar 4th Block', city: 'Bengaluru', state: 'Karnataka', pincode: '560011',
  phone: '9900112233', email: 'ananya@example.com', gstin: '29AAACR5055K1Z5',
};
export const SAMPLE_ITEMS: Obj[] = [
  { id: 's1', description: 'Basmati Rice 5 kg', qty: 1, rate: 450, gstRate: 5, hsn: '1006', unit: 'pcs', buyPrice: 400 },
  { id: 's2', description: 'Sunflower Oil 1 L', qty: 2, rate: 120, gstRate: 5, hsn: '1512', unit: 'pcs', buyPrice: 105 },
  { id: 's3', description: 'Toor Dal 1 kg', qty: 1, rate: 185, gstRate: 5, hsn: '0713', unit: 'pcs', buyPrice: 160 },
];
export const SAMPLE_TOTALS: Obj = { subTotal: 875, taxableAmount: 875, totalTax: 43.75, discount: 0, shipping: 0, additional: 1.25, totalAmount: 920, grandTotal: 920 };
export const sampleInvoice = (over: Obj = {}): Obj => ({
  invoiceNo: 'INV/2025-26/0042', number: 'INV/2025-26/0042', date: '2025-06-14T10:35:00+05:30', type: 'invoice', category: 'sales',
  paymentMethod: 'split', paymentSplit: { cash: 50, upi: 50, card: 0, credit: 0 }, createdBy: 'Preview', ...over,
});
