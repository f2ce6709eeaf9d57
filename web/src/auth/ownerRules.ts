// Rules of the owner's sign-up form. Pure.
export const GMAIL_DOMAIN = 'gmail.com';
export const GMAIL_ONLY_MESSAGE = `Only Gmail addresses are allowed. Please use your Gmail address (for example yourname@${GMAIL_DOMAIN}).`;
export const GMAIL_REQUIRED_MESSAGE = 'Gmail address is required.';

/** Null when the address may sign up, else the message to show. */
export function checkOwnerEmail(raw: string): string | null {
  const email = String(raw ?? '').trim().toLowerCase();
  if (!email) return GMAIL_REQUIRED_MESSAGE;
  const parts = email.split('@');
  const looksLikeEmail = !/\s/.test(email) && parts.length === 2 && parts[0] !== '' && parts[1].includes('.');
  if (!looksLikeEmail || parts[1] !== GMAIL_DOMAIN) return GMAIL_ONLY_MESSAGE;
  return null;
}

const NOT_REAL = new Set(['9999999999', '8888888888', '7777777777', '6666666666', '9876543210', '1234567890']);

/** 'ok', 'format' (not 10 digits starting 6-9) or 'not_real' (a placeholder number). */
export function checkOwnerMobile(raw: string): 'ok' | 'format' | 'not_real' {
  const digits = String(raw ?? '').replace(/\D/g, '');
  if (!/^[6-9]\d{9}$/.test(digits)) return 'format';
  if (NOT_REAL.has(digits) || /^(\d)\1{9}$/.test(digits)) return 'not_real';
  return 'ok';
}
