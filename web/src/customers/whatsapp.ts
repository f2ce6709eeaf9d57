// WhatsApp numbers and links of the customer screens. Every text that goes into a link is
// percent-encoded, so an "&" or "#" in a name or message cannot cut the message or add keys.
import { openExternalUrl } from '../core/platform/openExternal';

export { WA_CHAT_URL, WA_SEND_URL, chatLink, sendLink, toWhatsAppNumber } from '../core/platform/whatsappLinks';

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

export { openExternalUrl };
