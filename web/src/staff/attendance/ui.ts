// Small pieces shared by the attendance panels.
/* eslint-disable @typescript-eslint/no-explicit-any -- local rows */
import { dateLocaleFor, i18n } from '../../core/i18n';

export type Row = Record<string, any>;
export type ShowToast = (m: string, t?: any) => void;
export const btn = 'rounded-lg px-3 py-1.5 text-sm font-semibold';
export const input = 'w-full rounded-lg border border-gray-300 px-3 py-2 text-sm';

/** The member's WhatsApp number with India's code, or '' when it has none. */
export const waNumber = (m: Row) => {
  const phone = String(m.phone ?? '').replace(/\D/g, '');
  return phone ? `91${phone.slice(-10)}` : '';
};

export const waLink = (m: Row, body: string) => `https://wa.me/${waNumber(m)}?text=${encodeURIComponent(body)}`;

/** "December 2026": in English for what is stored, in the screen's language when `shown`. */
export const monthLabelOf = (month: string, shown = false) => {
  const [y, m] = month.split('-').map(Number);
  const locale = shown ? dateLocaleFor(i18n.language) : 'en-IN';
  return new Date(Date.UTC(y, m - 1, 1)).toLocaleDateString(locale, { month: 'long', year: 'numeric', timeZone: 'UTC' });
};
