// The synthetic sign-in addresses of staff logins. Their domains are reserved names that can
// receive no mail, so a staff login never has a mailbox anyone could use to reset it.
import { buildSettingValue } from './settings';

export const LEGACY_STAFF_DOMAIN = buildSettingValue('VITE_KESTROVA_STAFF_LEGACY_DOMAIN', 'staff.kestrova.invalid');
export const STAFF_DOMAIN = buildSettingValue('VITE_KESTROVA_STAFF_DOMAIN', 'staff.kestrova.invalid');
/** Staff signed in from this device's own list get an address that never reaches the back end. */
export const LOCAL_ONLY_DOMAIN = 'local.kestrova.invalid';

export const digitsOf = (text: string) => String(text ?? '').replace(/\D/g, '');
export const legacyStaffEmail = (digits: string) => `pos_${digits}@${LEGACY_STAFF_DOMAIN}`;
export const staffEmail = (digits: string) => `staff_${digits}@${STAFF_DOMAIN}`;
/** The back end wants six characters; short PINs are filled with zeros at the end. */
export const paddedPin = (pin: string) => (pin.length < 6 ? pin.padEnd(6, '0') : pin);

export function isStaffAddress(email: string | null | undefined): boolean {
  const e = String(email ?? '').toLowerCase();
  return e.endsWith(`@${LEGACY_STAFF_DOMAIN}`) || e.endsWith(`@${STAFF_DOMAIN}`) || e.startsWith('pos_') || e.endsWith(`@${LOCAL_ONLY_DOMAIN}`);
}

/** The phone forms tried in order: as typed, then with or without the 91 prefix. */
export function phoneVariants(entered: string): string[] {
  const digits = digitsOf(entered);
  const out = [digits];
  if (digits.length === 12 && digits.startsWith('91')) out.push(digits.slice(2));
  if (digits.length === 10) out.push(`91${digits}`);
  return [...new Set(out)];
}

export interface StaffAttempt {
  email: string;
  password: string;
}

/** Every address and password a staff sign-in tries, in order, without repeats. */
export function staffSignInAttempts(entered: string, pin: string): StaffAttempt[] {
  const padded = paddedPin(pin);
  const attempts: StaffAttempt[] = [];
  for (const v of phoneVariants(entered)) {
    attempts.push({ email: legacyStaffEmail(v), password: padded });
    if (padded !== pin) attempts.push({ email: legacyStaffEmail(v), password: pin });
    attempts.push({ email: staffEmail(v), password: padded });
    if (padded !== pin) attempts.push({ email: staffEmail(v), password: pin });
  }
  const seen = new Set<string>();
  return attempts.filter((a) => {
    const k = `${a.email}\n${a.password}`;
    if (seen.has(k)) return false;
    seen.add(k);
    return true;
  });
}
