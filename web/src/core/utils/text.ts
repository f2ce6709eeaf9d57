// Phone numbers, display names and free text typed by customers.

export function normalizePhone(value: string | number | null | undefined): string {
  if (value === null || value === undefined || value === '') return '';
  const digits = String(value).replace(/\D/g, '');
  return digits.length >= 10 ? digits.slice(-10) : digits;
}

interface UserLike {
  email?: string | null;
  user_metadata?: { full_name?: string | null; name?: string | null } | null;
}

export function getDisplayName(user: UserLike | null | undefined): string {
  const meta = user?.user_metadata;
  return meta?.full_name || meta?.name || user?.email?.split('@')[0] || 'User';
}

function cutChars(text: string, max: number): string {
  // Cut by characters, not UTF-16 units, so a pair of surrogates is never split.
  const chars = Array.from(text);
  return chars.length > max ? chars.slice(0, max).join('') : text;
}

// Control characters other than tab, line feed and carriage return.
// eslint-disable-next-line no-control-regex
const CONTROL_CHARS = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\u007F]/g;

export function sanitizeCustomerTextField(value: unknown, max = 600): string {
  if (value === null || value === undefined || value === '') return '';
  return cutChars(String(value).replace(CONTROL_CHARS, '').trim(), max);
}

export function sanitizeCustomerEmail(value: unknown, max = 254): string {
  if (value === null || value === undefined || value === '') return '';
  return cutChars(String(value).replace(/\0/g, '').trim().replace(/[<>]/g, '').replace(/\s/g, ''), max);
}
