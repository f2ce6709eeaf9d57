// The WhatsApp click-to-chat message for a saved document: the shop, the number, the date and
// the amount, opened in WhatsApp for the customer's number (or the contact chooser without one).
import { shareWhatsAppNumber } from './fulfillment';

type Obj = Record<string, unknown>;

export function documentShareText(doc: Obj, seller: Obj, title: string, total: number): string {
  const shop = String(seller.storeName || seller.name || 'our shop');
  const date = new Date(String(doc.date ?? ''));
  const day = Number.isNaN(date.getTime()) ? '' : ` dated ${date.toLocaleDateString('en-IN', { timeZone: 'Asia/Kolkata', day: '2-digit', month: 'short', year: 'numeric' })}`;
  const amount = (Math.round(total * 100) / 100).toFixed(2);
  return [`Hi ${String(doc.customerName || 'Customer')},`, `${title} #${String(doc.invoiceNo ?? '').trim()}${day} from ${shop}.`, `Amount: Rs.${amount}`, 'Thank you!'].join('\n');
}

/** wa.me link; a phone that cannot be an Indian mobile leaves the number for WhatsApp to ask. */
export function whatsappChatLink(phone: unknown, text: string): string {
  const number = shareWhatsAppNumber(phone) ?? '';
  return `https://wa.me/${number}?text=${encodeURIComponent(text)}`;
}

/** At least ten digits once spaces, signs and a leading zero are gone. */
export function hasValidSharePhone(phone: unknown): boolean {
  return String(phone ?? '').replace(/\D/g, '').replace(/^0+/, '').length >= 10;
}
