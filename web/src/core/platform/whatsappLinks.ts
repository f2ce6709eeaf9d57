// WhatsApp numbers and links. The hosts are build settings (tests point them at a loopback page);
// only the paths and query keys are fixed. Every text that goes into a link is percent-encoded, so an
// "&" or "#" in a name or message cannot cut the message or add keys.

const env = (import.meta as ImportMeta & { env?: Record<string, string | undefined> }).env ?? {};
const setting = (name: string, fallback: string) => (env[name]?.trim() ? env[name]!.trim().replace(/\/+$/, '') : fallback);

/** Click-to-chat: the number is the path, the message the `text` key. */
export const WA_CHAT_URL = setting('VITE_KESTROVA_WA_CHAT_URL', 'https://wa.me');
/** The API page; "/send" with `phone` and `text`. */
export const WA_API_HOST = setting('VITE_KESTROVA_WA_API_HOST', 'https://api.whatsapp.com');
/** WhatsApp Web; "/send" with `phone` and `text`. */
export const WA_WEB_HOST = setting('VITE_KESTROVA_WA_WEB_HOST', 'https://web.whatsapp.com');
/** The domain by which a link counts as a WhatsApp link. */
export const WA_DOMAIN = setting('VITE_KESTROVA_WA_DOMAIN', 'whatsapp.com');
export const WA_SEND_URL = `${WA_API_HOST}/send`;

/** "91" and the last 10 digits, or '' when fewer than 10 digits are left after leading zeros. */
export function toWhatsAppNumber(phone: unknown): string {
  const digits = String(phone ?? '').replace(/\D/g, '').replace(/^0+/, '');
  return digits.length < 10 ? '' : `91${digits.slice(-10)}`;
}

export function chatLink(number: string, message: string, base = WA_CHAT_URL): string {
  return `${base}/${encodeURIComponent(number)}?text=${encodeURIComponent(message)}`;
}

export function sendLink(number: string | null, message: string, base = WA_SEND_URL): string {
  const query = number ? `phone=${encodeURIComponent(number)}&text=${encodeURIComponent(message)}` : `text=${encodeURIComponent(message)}`;
  return `${base}?${query}`;
}

const hostOf = (base: string) => {
  try {
    return new URL(base).host.toLowerCase();
  } catch {
    return base.toLowerCase();
  }
};

export function isWhatsAppLink(link: string): boolean {
  const l = String(link ?? '').toLowerCase();
  return l.startsWith('whatsapp://') || l.includes(hostOf(WA_CHAT_URL)) || l.includes(WA_DOMAIN.toLowerCase())
    || l.includes(hostOf(WA_API_HOST)) || l.includes(hostOf(WA_WEB_HOST));
}

type LinkKind = 'chat' | 'send' | null;
function kindOf(u: URL): LinkKind {
  const host = u.host.toLowerCase();
  if (host === hostOf(WA_CHAT_URL)) return 'chat';
  if ((host === hostOf(WA_API_HOST) || host === hostOf(WA_WEB_HOST)) && u.pathname.replace(/\/+$/, '') === '/send') return 'send';
  return null;
}

/** The click-to-chat path or the send link's `phone` in WhatsApp form; an empty result leaves the link as it was. */
export function normalizeWhatsAppLink(link: string): string {
  let u: URL;
  try {
    u = new URL(link);
  } catch {
    return link;
  }
  const kind = kindOf(u);
  if (kind === 'chat') {
    const first = u.pathname.split('/').filter(Boolean)[0] ?? '';
    const number = toWhatsAppNumber(decodeURIComponent(first));
    if (!number) return link;
    u.pathname = `/${number}`;
    return u.toString();
  }
  if (kind === 'send') {
    const number = toWhatsAppNumber(u.searchParams.get('phone'));
    if (!number) return link;
    u.searchParams.set('phone', number);
    return u.toString();
  }
  return link;
}

/** The phone digits and text of any of the three web forms; null for other links. */
export function parseWhatsAppLink(link: string): { phone: string; text: string } | null {
  let u: URL;
  try {
    u = new URL(link);
  } catch {
    return null;
  }
  const kind = kindOf(u);
  if (kind === 'chat') {
    return { phone: decodeURIComponent(u.pathname.split('/').filter(Boolean)[0] ?? '').replace(/\D/g, ''), text: u.searchParams.get('text') ?? '' };
  }
  if (kind === 'send') return { phone: (u.searchParams.get('phone') ?? '').replace(/\D/g, ''), text: u.searchParams.get('text') ?? '' };
  return null;
}

const q = (phone: string, text: string) => `phone=${encodeURIComponent(phone)}&text=${encodeURIComponent(text)}`;
export const appSchemeLink = (phone: string, text: string) => `whatsapp://send?${q(phone, text)}`;
export const apiSendLink = (phone: string, text: string) => `${WA_API_HOST}/send?${q(phone, text)}`;
export const webSendLink = (phone: string, text: string) => `${WA_WEB_HOST}/send?${q(phone, text)}`;
export const androidIntentLink = (phone: string, text: string) =>
  `intent://send/?${q(phone, text)}#Intent;scheme=whatsapp;package=com.whatsapp;end`;
