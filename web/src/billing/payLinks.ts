// Links the billing screen opens or shows: the UPI scan-to-pay address, the WhatsApp chat with
// its text, and the customer's signing page. Every value they carry is percent-encoded, so text
// typed into a name or stored in a setting cannot add or change a parameter.

export function buildUpiPayUri(address: unknown, name: unknown, amount: unknown): string {
  const pa = String(address ?? '').trim();
  if (!pa) return '';
  const pn = String(name ?? '').trim() || 'Merchant';
  const n = Number(amount);
  const am = Number.isFinite(n) && n > 0 ? `&am=${encodeURIComponent(n.toFixed(2))}` : '';
  return `upi://pay?pa=${encodeURIComponent(pa)}&pn=${encodeURIComponent(pn)}${am}&cu=INR`;
}

/** "91" and ten digits, or the empty text when the phone has no digits. */
export function whatsappNumber(phone: unknown): string {
  const digits = String(phone ?? '').replace(/\D/g, '');
  if (!digits) return '';
  return digits.length === 10 ? `91${digits}` : digits;
}

export function whatsappChatLink(number: string, text: string): string {
  return `https://wa.me/${encodeURIComponent(number)}?text=${encodeURIComponent(text)}`;
}

export function signingPageLink(host: string, shareId: string): string {
  return `${host.replace(/\/+$/, '')}/invoice-api/sign.php?id=${encodeURIComponent(shareId)}`;
}

export function signRequestMessage(args: { name?: unknown; kind: 'refund' | 'quote' | 'bill'; total: string; link: string }): string {
  const name = String(args.name ?? '').trim() || 'Customer';
  return `Hello ${name}, please sign to confirm your ${args.kind} of ${args.total}.\n\nOpen this link on your phone:\n${args.link}`;
}
