// Install, start and sign-up events for the advertising platform's app-events interface, for the
// configured apps. Nothing waits for them and failures only reach the log. An e-mail is only ever
// sent as the SHA-256 of its trimmed, lower-cased text; with no host configured nothing is sent.
import { APP_VERSION, buildSettings } from '../core/env/buildSettings';
import { safeLocalStorage } from '../core/env/browserEnv';

export const ANON_ID_KEY = 'kestrova_meta_anon_id';
export const INSTALL_KEY = 'kestrova_meta_install_tracked_v1';
export const REG_KEY_PREFIX = 'kestrova_meta_reg_tracked_v1_';
export const GAID_KEY = 'kestrova_meta_gaid';
export const EMPTY_AD_ID = '00000000-0000-0000-0000-000000000000';
const PACKAGE = 'com.kestrova.app';
const APP_NAMES = ['com.kestrova.app', 'Kestrova'];

export interface MetaDeps {
  host: () => string;
  apps: () => Array<{ name: string; id: string; token: string }>;
  fetch: typeof fetch;
  storage: () => Storage | null;
  now: () => number;
}

export function parseApps(text: string): Array<{ name: string; id: string; token: string }> {
  return text.split(',').map((p) => p.trim().split(':')).filter(([id, token]) => /^\d+$/.test(id ?? '') && /^[0-9a-f]{32,33}$/.test(token ?? ''))
    .slice(0, 2).map(([id, token], i) => ({ name: APP_NAMES[i] ?? `app${i + 1}`, id, token }));
}

const defaults: MetaDeps = {
  host: () => buildSettings.metaEventsHost,
  apps: () => parseApps(buildSettings.metaApps),
  fetch: (...a) => fetch(...a),
  storage: safeLocalStorage,
  now: () => Date.now(),
};

export async function sha256Hex(text: string): Promise<string> {
  const digest = await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text));
  return [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
}

function anonId(storage: Storage | null): string {
  try {
    const kept = storage?.getItem(ANON_ID_KEY);
    if (kept) return kept;
    if (!storage) throw new Error('no storage');
    const bytes = crypto.getRandomValues(new Uint8Array(16));
    const id = `XZ${[...bytes].map((b) => b.toString(16).padStart(2, '0')).join('')}`;
    storage.setItem(ANON_ID_KEY, id);
    return id;
  } catch {
    return `XZ${Array.from({ length: 13 }, () => Math.floor(Math.random() * 36).toString(36)).join('')}`;
  }
}

function advertisingId(storage: Storage | null): string {
  const bridge = (globalThis as { KestrovaNative?: { getAdvertisingId?: () => unknown } }).KestrovaNative;
  try {
    const id = typeof bridge?.getAdvertisingId === 'function' ? String(bridge.getAdvertisingId() ?? '').trim().toLowerCase() : '';
    if (id && id !== EMPTY_AD_ID) {
      storage?.setItem(GAID_KEY, id);
      return id;
    }
    const kept = storage?.getItem(GAID_KEY);
    return kept && kept !== EMPTY_AD_ID ? kept : EMPTY_AD_ID;
  } catch {
    return EMPTY_AD_ID;
  }
}

function extinfo(): string {
  const nav = globalThis.navigator;
  const ua = nav?.userAgent ?? '';
  const scr = globalThis.screen;
  return JSON.stringify([
    'a2', PACKAGE, APP_VERSION, '1.0', /Android/i.test(ua) ? 'Android' : /Windows/i.test(ua) ? 'Windows' : 'Web', '14',
    (nav?.language || 'en-US').replace(/-/g, '_'), 'GMT+5:30', '', String(scr?.width || 1080), String(scr?.height || 2400),
    String(globalThis.devicePixelRatio || 2), '8', '128', '0', Intl.DateTimeFormat().resolvedOptions().timeZone || 'Asia/Kolkata',
  ]);
}

export function createMetaAppEvents(deps: MetaDeps = defaults) {
  async function send(event: string, extra: { customEvents?: unknown[]; userData?: Record<string, string> } = {}): Promise<void> {
    const host = deps.host().replace(/\/+$/, '');
    const apps = deps.apps();
    if (!/^https:\/\//i.test(host) || !apps.length) return;
    const storage = deps.storage();
    const common = {
      event, advertiser_id: advertisingId(storage), advertiser_tracking_enabled: '1', application_tracking_enabled: '1', anon_id: anonId(storage),
      application_package_name: PACKAGE, extinfo: extinfo(),
      ...(extra.customEvents ? { custom_events: JSON.stringify(extra.customEvents) } : {}),
      ...(extra.userData ? { user_data: JSON.stringify(extra.userData) } : {}),
    };
    await Promise.allSettled(apps.map(async (app) => {
      try {
        const res = await deps.fetch(`${host}/v19.0/${app.id}/activities`, {
          method: 'POST', headers: { 'Content-Type': 'application/x-www-form-urlencoded' }, body: new URLSearchParams({ ...common, client_token: app.token }).toString(),
        });
        const body = (await res.json().catch(() => null)) as { success?: unknown; id?: unknown } | null;
        if (body && (body.success || body.id)) console.info(`[MetaAppEvents] ${event} sent (${app.name})`);
        else console.warn(`[MetaAppEvents] ${event} not accepted (${app.name}):`, res.status);
      } catch (error) {
        console.warn(`[MetaAppEvents] ${event} failed (${app.name}):`, error);
      }
    }));
  }
  const logTime = () => Math.floor(deps.now() / 1000);
  const stamp = (key: string) => {
    try {
      deps.storage()?.setItem(key, new Date(deps.now()).toISOString());
    } catch {
      // a full storage may send the event again; nothing else is lost
    }
  };
  return {
    async initialize(): Promise<void> {
      try {
        if (!deps.storage()?.getItem(INSTALL_KEY)) {
          await send('MOBILE_APP_INSTALL');
          stamp(INSTALL_KEY);
        }
        await send('CUSTOM_APP_EVENTS', { customEvents: [{ _eventName: 'fb_mobile_activate_app', _logTime: logTime() }] });
      } catch (error) {
        console.warn('[MetaAppEvents] Init error:', error);
      }
    },
    async trackRegistration({ email, phone, method }: { email?: string | null; phone?: string | null; method?: string | null } = {}): Promise<void> {
      try {
        const key = `${REG_KEY_PREFIX}${email || phone || 'owner'}`;
        if (deps.storage()?.getItem(key)) return;
        const clean = String(email ?? '').trim().toLowerCase();
        await send('CUSTOM_APP_EVENTS', {
          customEvents: [{ _eventName: 'fb_mobile_complete_registration', _valueToSum: 0, fb_registration_method: method || 'owner_account', _logTime: logTime() }],
          ...(clean ? { userData: { em: await sha256Hex(clean) } } : {}),
        });
        stamp(key);
      } catch (error) {
        console.warn('[MetaAppEvents] Registration error:', error);
      }
    },
    async trackCustomEvent(name: string, fields: Record<string, unknown> = {}): Promise<void> {
      await send('CUSTOM_APP_EVENTS', { customEvents: [{ _eventName: name, ...fields, _logTime: logTime() }] }).catch(() => {});
    },
  };
}

export const MetaAppEvents = createMetaAppEvents();
