// Sending a purchase bill to its supplier on WhatsApp: the number as India dials it and the message,
// percent-encoded whole so "&", "#", "+" and line breaks arrive as written. Pure.
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v)).trim();

/** 12 digits starting 91 stay; 10 digits get 91; longer numbers keep their last 10 after 91; else null. */
export function sharePhone(raw: unknown): string | null {
  const d = text(raw).replace(/\D/g, '').replace(/^0+/, '');
  if (d.length === 12 && d.startsWith('91')) return d;
  if (d.length === 10) return `91${d}`;
  if (d.length > 10) return `91${d.slice(-10)}`;
  return null;
}

export const shareInvoiceNo = (bill: { id?: unknown }) => text(bill.id).slice(-8).toUpperCase();

export function purchaseShareText(a: { storeName: string; supplier: string; invoiceNo: string; amount: number; date: string }): string {
  const [y, m, d] = a.date.slice(0, 10).split('-');
  return [
    `Dear ${a.supplier || 'Supplier'},`, '', `Purchase Invoice ${a.invoiceNo} from ${a.storeName || 'Our Store'}`,
    `Date: ${d ? `${d}-${m}-${y}` : a.date}`, `Amount: ₹${(Number(a.amount) || 0).toFixed(2)}`, '', 'Thank you.',
  ].join('\n');
}

export const whatsappUrl = (phone: string, message: string, base = 'https://wa.me') => `${base}/${phone}?text=${encodeURIComponent(message)}`;
