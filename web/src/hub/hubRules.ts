// The hub screens' rules without React: QR payloads, PIN rules and how a device's last sign of life
// reads.
import { t } from '../core/i18n';
import { DEFAULT_HUB_PORT } from './lanSync';
import './texts';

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
  const raw = text.trim();
  let ip: unknown;
  let port: unknown;
  if (raw.startsWith('trova://pair')) {
    const query = raw.includes('?') ? raw.slice(raw.indexOf('?') + 1) : '';
    const params = new URLSearchParams(query);
    ip = params.get('ip');
    port = params.get('port');
  } else if (raw.startsWith('{')) {
    try {
      const j = JSON.parse(raw);
      ip = j?.ip;
      port = j?.port;
    } catch {
      return { ok: false, error: t('hub.join.invalidQr') };
    }
  } else {
    return { ok: false, error: t('hub.join.invalidQr') };
  }
  if (typeof ip !== 'string' || !ip.trim()) return { ok: false, error: t('hub.join.invalidQr') };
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
  if (!ip.trim() || !pin.trim()) return t('hub.join.scanFirst');
  if (!isStaffPin(pin)) return t('hub.join.staffPinRule');
  if (validPort(port) === null) return t('hub.join.badDetails');
  return null;
}

export function wrongNetworkText(current: unknown, expected: unknown): string {
  const cur = typeof current === 'string' && current ? `"${current}"` : t('hub.join.unknownNetwork');
  const exp = typeof expected === 'string' && expected ? `"${expected}"` : t('hub.join.seeSettings');
  return t('hub.join.wrongNetwork', { current: cur, expected: exp });
}

export type DeviceState = 'live' | 'recent' | 'offline' | 'unknown';

/** The view's reading: live under a minute, recent under ten. */
export function viewDeviceState(lastSeen: number | undefined, now: number): { state: DeviceState; label: string } {
  if (!lastSeen) return { state: 'unknown', label: t('hub.state.unknown') };
  const age = now - lastSeen;
  if (age < 60_000) return { state: 'live', label: t('hub.state.live') };
  if (age < 600_000) return { state: 'recent', label: t('hub.state.recent') };
  return { state: 'offline', label: t('hub.state.offline') };
}

/** The Settings tab's reading: online under two minutes, away under ten. */
export function panelDeviceState(lastSeen: number | undefined, now: number): { state: DeviceState; label: string } {
  if (!lastSeen) return { state: 'unknown', label: t('hub.state.unknown') };
  const age = now - lastSeen;
  if (age < 120_000) return { state: 'live', label: t('hub.state.online') };
  if (age < 600_000) return { state: 'recent', label: t('hub.state.away') };
  return { state: 'offline', label: t('hub.state.offline') };
}

export function relativeTime(lastSeen: number | undefined, now: number, justNow = t('hub.ago.justNow')): string {
  if (!lastSeen) return t('hub.state.unknown');
  const age = Math.max(0, now - lastSeen);
  if (age < 60_000) return justNow;
  if (age < 3_600_000) return t('hub.ago.min', { n: Math.floor(age / 60_000) });
  if (age < 86_400_000) return t('hub.ago.hours', { n: Math.floor(age / 3_600_000) });
  return t('hub.ago.days', { n: Math.floor(age / 86_400_000) });
}
