// The phone of a picked contact, cut to the ten digits the shop's records use. Pure.

export function normalizeContactPhone(raw: unknown): string {
  let phone = String(raw ?? '').replace(/[^\d+]/g, '');
  if (phone.length > 10 && phone.startsWith('+91')) phone = phone.slice(3);
  else if (phone.length > 10 && phone.startsWith('91')) phone = phone.slice(2);
  if (phone.length > 10 && !phone.startsWith('+')) phone = phone.replace(/\D/g, '').slice(-10);
  return phone;
}
