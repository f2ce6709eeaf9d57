// Build settings of the sign-in layer (Vite `VITE_*` variables), read in one place.
const env = (import.meta as ImportMeta & { env?: Record<string, string | undefined> }).env ?? {};

export function buildSettingValue(name: string, fallback: string): string {
  const v = env[name];
  return typeof v === 'string' && v.trim() !== '' ? v.trim() : fallback;
}
