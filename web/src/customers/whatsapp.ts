// WhatsApp numbers and links of the customer screens. Every text that goes into a link is
// percent-encoded, so an "&" or "#" in a name or message cannot cut the message or add keys.
import { openExternalUrl } from '../core/platform/openExternal';

const env = (import.meta as ImportMeta & { env?: Record<string, string | undefined> }).env ?? {};
const setting = (name: string, fallback: string) => (env[name]?.trim() ? env[name]!.trim().replace(/\/+$/, '') : fallback);

/** Click-to-chat: the number is the path, the message the `text` key. */
export const WA_CHAT_URL = setting('VITE_KESTROVA_WA_CHAT_URL', 'https://wa.me');
/** The send endpoint: `phone` and `text` keys. */
export const WA_SEND_URL = setting('VITE_KESTROVA_WA_SEND_URL', 'https://api.whatsapp.com/send');

/** A phone in WhatsApp form (12 digits beginning 91), or '' when it cannot be one. */
export function toWhatsAppNumber(phone: unknown): string {
  const digits = String(phone ?? '').replace(/\D/g, '').replace(/^0+/, '');
  if (digits.length === 12 && digits.startsWith('91')) return digits;
  if (digits.length === 10) return `91${digits}`;
  if (digits.length > 12) return `91${digits.slice(-10)}`;
  return '';
}

/** The stricter rule of campaigns: ten or more copies of one digit are not a real number. */
export function campaignWhatsAppNumber(phone: unknown): string {
  const digits = String(phone ?? '').replace(/\D/g, '').replace(/^0+/, '');
  if (digits.length < 10) return '';
  const counts = new Map<string, number>();
  for (const d of digits) counts.set(d, (counts.get(d) ?? 0) + 1);
  if ([...counts.values()].some((n) => n >= 10)) return '';
  if (digits.length === 12 && digits.startsWith('91')) return digits;
  if (digits.length === 10) return `91${digits}`;
  if (digits.length > 12) return `91${digits.slice(-10)}`;
  return '';
}

export function chatLink(number: string, message: string, base = WA_CHAT_URL): string {
  return `${base}/${encodeURIComponent(number)}?text=${encodeURIComponent(message)}`;
}

export function sendLink(number: string | null, message: string, base = WA_SEND_URL): string {
  const query = number ? `phone=${encodeURIComponent(number)}&text=${encodeURIComponent(message)}` : `text=${encodeURIComponent(message)}`;
  return `${base}?${query}`;
}

export { openExternalUrl };
