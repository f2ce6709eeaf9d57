// The hub screens' rules without React: QR payloads, PIN rules and how a device's last sign of life
// reads.
import { DEFAULT_HUB_PORT } from './lanSync';

export const OWNER_PIN_RULE = 'PIN must be 8–10 digits';
export const INVALID_QR = 'Invalid QR code. Please scan the code from owner\'s device.';

export const digitsOnly = (text: string, max = 10) => text.replace(/\D/g, '').slice(0, max);
export const isOwnerPin = (pin: string) => /^\d{8,10}$/.test(pin);
export const isStaffPin = (pin: string) => /^\d{6,10}$/.test(pin.trim());

export function pairingPayload(ip: string, port: number, wifi: string | null | undefined): string {
  return `trova://pair?ip=${ip}&port=${port}&wifi=${encodeURIComponent(wifi ?? '')}`;
}

/** The Wi-Fi join code; `\ ; , : "` in the name and password are escaped so a phone reads them whole. */
export function wifiPayload(ssid: string, password: string): string {
  const esc = (v: string) => v.replace(/([\\;,:"])/g, '\\$1');
  return `WIFI:T:WPA;S:${esc(ssid)};P:${esc(password)};;`;
}

export type ScannedHub = { ok: true; ip: string; port: string } | { ok: false; error: string };

export function parsePairingText(text: string): ScannedHub {
  const t = text.trim();
  let ip: unknown;
  let port: unknown;
  if (t.startsWith('trova://pair')) {
    const query = t.includes('?') ? t.slice(t.indexOf('?') + 1) : '';
    const params = new URLSearchParams(query);
    ip = params.get('ip');
    port = params.get('port');
  } else if (t.startsWith('{')) {
    try {
      const j = JSON.parse(t);
      ip = j?.ip;
      port = j?.port;
    } catch {
      return { ok: false, error: INVALID_QR };
    }
  } else {
    return { ok: false, error: INVALID_QR };
  }
  if (typeof ip !== 'string' || !ip.trim()) return { ok: false, error: INVALID_QR };
  const p = port === undefined || port === null || port === '' ? String(DEFAULT_HUB_PORT) : String(port);
  return { ok: true, ip: ip.trim(), port: p };
}

/** A port typed or scanned: a whole number from 1 to 65535, else null. */
export function validPort(text: string): number | null {
  if (!/^\d{1,5}$/.test(text.trim())) return null;
  const n = Number(text.trim());
  return n >= 1 && n <= 65535 ? n : null;
}

/** What joining says before it starts; null when it may go ahead. */
export function joinProblem(ip: string, port: string, pin: string): string | null {
  if (!ip.trim() || !pin.trim()) return 'Scan the owner’s QR code, then enter the Hub PIN.';
  if (!isStaffPin(pin)) return 'Hub PIN must be 6–10 digits (match the owner’s Hub Connection PIN).';
  if (validPort(port) === null) return 'Invalid connection details in the QR code. Scan the current code from the owner device.';
  return null;
}

export function wrongNetworkText(current: unknown, expected: unknown): string {
  const cur = typeof current === 'string' && current ? `"${current}"` : 'unknown';
  const exp = typeof expected === 'string' && expected ? `"${expected}"` : 'see owner Settings';
  return `This device is on ${cur}. Join the shop Wi‑Fi the owner configured (${exp}) or try again on the correct network.`;
}

export type DeviceState = 'live' | 'recent' | 'offline' | 'unknown';

/** The view's reading: live under a minute, recent under ten. */
export function viewDeviceState(lastSeen: number | undefined, now: number): { state: DeviceState; label: string } {
  if (!lastSeen) return { state: 'unknown', label: 'Unknown' };
  const age = now - lastSeen;
  if (age < 60_000) return { state: 'live', label: 'Live' };
  if (age < 600_000) return { state: 'recent', label: 'Recent' };
  return { state: 'offline', label: 'Offline' };
}

/** The Settings tab's reading: online under two minutes, away under ten. */
export function panelDeviceState(lastSeen: number | undefined, now: number): { state: DeviceState; label: string } {
  if (!lastSeen) return { state: 'unknown', label: 'Unknown' };
  const age = now - lastSeen;
  if (age < 120_000) return { state: 'live', label: 'Online' };
  if (age < 600_000) return { state: 'recent', label: 'Away' };
  return { state: 'offline', label: 'Offline' };
}

export function relativeTime(lastSeen: number | undefined, now: number, justNow = 'just now'): string {
  if (!lastSeen) return 'Unknown';
  const age = Math.max(0, now - lastSeen);
  if (age < 60_000) return justNow;
  if (age < 3_600_000) return `${Math.floor(age / 60_000)} min ago`;
  if (age < 86_400_000) return `${Math.floor(age / 3_600_000)} hours ago`;
  return `${Math.floor(age / 86_400_000)} days ago`;
}
