// The web side of the shop's LAN hub. On the owner's computer it runs the hub through the shell's
// hub commands; on a staff device it holds one WebSocket to the hub, signs in with the hub PIN once,
// resumes with its session afterwards, reconnects after a drop and catches up from the last change
// it received. Change messages are sealed (lanCrypto); plain ones and ones that do not open are
// dropped. Nothing here throws to the features: the screens hear about trouble as status events.
import { t } from '../core/i18n';
import {
  deriveLanKey, getOrCreateDeviceId, LanEnvelopeError, openChange, sealChange, SeenIds, type SealedChange,
} from './lanCrypto';
import type { LanChange } from './lanReceiver';
import './texts';

export const DEFAULT_HUB_PORT = 48732;
export const PING_MS = 25_000;
export const WIFI_CHECK_MS = 30_000;
export const MAX_RECONNECT_MS = 30_000;
/** Catch-up asks from the last change received less this, for clocks that disagree a little. */
export const CATCHUP_MARGIN_MS = 60_000;

export const K = {
  role: 'trova_lan_role',
  hubIp: 'trova_lan_hub_ip',
  hubPort: 'trova_lan_hub_port',
  token: 'trova_lan_session_token',
  lastSeen: 'trova_lan_last_seen',
  shopWifi: 'trova_lan_shop_wifi',
  salt: 'trova_lan_salt_b64',
  userName: 'trova_user_name',
  userId: 'trova_user_id',
} as const;

export type LanRole = 'hub' | 'node' | null;
export interface LanStatus {
  status: 'hub_started' | 'hub_stopped' | 'no_hub_configured' | 'missing_params' | 'connected' | 'auth_failed'
    | 'device_update' | 'connection_failed' | 'wrong_network' | 'disconnected';
  [member: string]: unknown;
}
export interface HubDevice {
  session_token: string;
  staff_name?: string;
  staff_id?: string;
  device_model?: string;
  last_seen?: number;
  role?: string;
}
export interface HubInfo {
  ip: string | null;
  port: number;
  devices: HubDevice[];
}

/** Where the secrets live: the owner's PIN in the shell's credential store, a staff device's key in IndexedDB. */
export interface LanSecrets {
  loadOwnerPin(): Promise<string | null>;
  saveOwnerPin(pin: string): Promise<void>;
  loadNodeKey(): Promise<{ key: CryptoKey; salt: string } | null>;
  saveNodeKey(key: CryptoKey, salt: string): Promise<void>;
  clearNodeKey(): Promise<void>;
}

export interface LanSyncDeps {
  storage: Storage | null;
  WebSocket: typeof WebSocket;
  inShell: () => boolean;
  invoke: <T = unknown>(cmd: string, args?: Record<string, unknown>) => Promise<T>;
  listen: <T = unknown>(event: string, handler: (payload: T) => void) => Promise<() => void>;
  secrets: LanSecrets;
  userAgent?: string;
  random?: () => number;
}

type StatusListener = (status: LanStatus) => void;
type MessageListener = (change: LanChange) => void | Promise<void>;

export function getLanErrorMessage(error: unknown): string {
  if (typeof error === 'string' && error) return error;
  if (error instanceof Error && error.message) return error.message;
  if (error && typeof error === 'object' && typeof (error as { message?: unknown }).message === 'string' && (error as { message: string }).message) {
    return (error as { message: string }).message;
  }
  return t('hub.lan.startFailed');
}

export function deviceModel(ua: string): string {
  if (ua.includes('Android')) {
    const m = /Android\s[\d.]+;\s([^)]+)\)/.exec(ua);
    return m?.[1]?.trim() || 'Android Device';
  }
  if (ua.includes('iPhone')) return 'iPhone';
  if (ua.includes('iPad')) return 'iPad';
  if (ua.includes('Windows')) return 'Windows PC';
  if (ua.includes('Mac')) return 'Mac';
  if (ua.includes('Linux')) return 'Linux';
  return 'Unknown Device';
}

/** Milliseconds before reconnect attempt `n` (from 0), with r in [0, 0.5). */
export function reconnectDelay(n: number, r: number): number {
  return Math.round(Math.min(500 * 2 ** n, MAX_RECONNECT_MS) * (0.5 + r));
}

/** What a PIN sign-in that closed before any answer tells the user. */
export function signInDropText(code: number | undefined, reason: string, port: number | undefined): string {
  const p = port || DEFAULT_HUB_PORT;
  const head = code === 1006
    ? [t('hub.lan.dropHead'), t('hub.lan.dropPort'), t('hub.lan.dropFirewall', { port: p }), t('hub.lan.dropWifi'), t('hub.lan.dropIsolation')].join('\n')
    : t('hub.lan.signInFailed', { port: p });
  return `${head}\n(${reason ? reason : t('hub.lan.closeCode', { code: code ?? '?' })})`;
}

const OPEN = 1;

export function createLanSync(deps: LanSyncDeps) {
  const storage = deps.storage;
  const random = deps.random ?? Math.random;
  const get = (k: string) => {
    try {
      return storage?.getItem(k) ?? null;
    } catch {
      return null;
    }
  };
  const set = (k: string, v: string) => {
    try {
      storage?.setItem(k, v);
    } catch {
      // storage full or blocked: memory still holds it
    }
  };
  const remove = (k: string) => {
    try {
      storage?.removeItem(k);
    } catch {
      // nothing to do
    }
  };

  let role: LanRole = null;
  let socket: WebSocket | null = null;
  let token: string | null = null;
  let hubIp: string | null = null;
  let hubPort: number | null = null;
  let lastSeen = 0;
  let shopWifi: string | null = null;
  let attempts = 0;
  let pingTimer: ReturnType<typeof setInterval> | null = null;
  let reconnectTimer: ReturnType<typeof setTimeout> | null = null;
  let wifiTimer: ReturnType<typeof setInterval> | null = null;
  let wifiFirst: ReturnType<typeof setTimeout> | null = null;
  let key: CryptoKey | null = null;
  let keyFor: string | null = null;      // "pin|salt" of an owner's key, so it is derived once per PIN
  let replayBefore: number | undefined;  // changes sealed before the last catch-up request
  let unlistenOwner: (() => void)[] = [];
  let sentCount = 0;
  const seen = new SeenIds(storage);
  const statusListeners: StatusListener[] = [];
  const messageListeners: MessageListener[] = [];
  let chain: Promise<void> = Promise.resolve();

  const deviceId = () => getOrCreateDeviceId(storage);

  function emit(status: LanStatus) {
    for (const l of [...statusListeners]) {
      try {
        l(status);
      } catch (error) {
        console.error('[LanSync] Status listener error:', error);
      }
    }
  }

  async function deliver(change: LanChange) {
    for (const l of [...messageListeners]) {
      try {
        await l(change);
      } catch (error) {
        console.error('[LanSync] Message listener error:', error);
      }
    }
  }

  function stopPing() {
    if (pingTimer) clearInterval(pingTimer);
    pingTimer = null;
  }
  function cancelReconnect() {
    if (reconnectTimer) clearTimeout(reconnectTimer);
    reconnectTimer = null;
  }
  function dropSocket() {
    const s = socket;
    socket = null;
    if (s) {
      try {
        s.close();
      } catch {
        // already closing
      }
    }
  }
  const isOpen = () => !!socket && socket.readyState === OPEN;

  function noteSeen(timestamp: number) {
    if (!(timestamp > lastSeen)) return;
    lastSeen = timestamp;
    set(K.lastSeen, String(timestamp));
  }

  /** Opens one sealed broadcast and hands it on; `fromHub` tells whether the owner's computer sent it. */
  async function receiveBroadcast(frame: Record<string, unknown>, fromHubStamp: boolean) {
    const envelope = frame.envelope;
    if (typeof envelope !== 'string' || !envelope) {
      console.warn('[LanSync] Plain change message dropped');
      return;
    }
    if (!key) {
      console.warn('[LanSync] No LAN key yet; change message dropped');
      return;
    }
    let change: SealedChange;
    try {
      change = await openChange(envelope, key, seen, { replayBefore });
    } catch (error) {
      const code = error instanceof LanEnvelopeError ? error.code : null;
      if (code === 'DECRYPT_FAILED') console.warn('[LanSync] Could not parse message (wrong PIN or unknown format)');
      else if (code === 'MESSAGE_EXPIRED') console.warn('[LanSync] Received expired message');
      else if (code === 'DUPLICATE_MESSAGE') console.info('[LanSync] Received duplicate message');
      else console.warn('[LanSync] Message processing error:', error);
      return;
    }
    noteSeen(change.timestamp);
    await deliver({ event: change.event, payload: change.payload, device_id: change.device_id, fromHub: fromHubStamp });
  }

  function flushMissedMessages() {
    if (!isOpen() || !token) return;
    const since = Math.max(0, lastSeen - CATCHUP_MARGIN_MS);
    replayBefore = Date.now();
    console.info('[LanSync] Requesting missed messages since:', since);
    try {
      socket!.send(JSON.stringify({ type: 'flush_request', since, session_token: token }));
    } catch (error) {
      console.warn('[LanSync] Flush request failed:', error);
    }
  }

  async function onAuthOk(frame: Record<string, unknown>, pin: string | null) {
    const salt = typeof frame.lan_salt_b64 === 'string' ? frame.lan_salt_b64.trim() : '';
    if (pin) {
      if (!salt) {
        emit({ status: 'connection_failed', error: t('hub.lan.noSalt') });
        dropSocket();
        return;
      }
      key = await deriveLanKey(pin, salt);
      set(K.salt, salt);
      await deps.secrets.saveNodeKey(key, salt).catch((error) => console.warn('[LanSync] Could not keep the LAN key:', error));
    } else if (!key || (salt && salt !== get(K.salt))) {
      // a resume under a hub salt this device holds no key for: sign in again with the PIN
      emit({ status: 'auth_failed', reason: t('hub.lan.securityChanged') });
      forgetSession();
      dropSocket();
      return;
    }
    if (typeof frame.session_token === 'string') {
      token = frame.session_token;
      set(K.token, token);
    }
    role = 'node';
    set(K.role, 'node');
    attempts = 0;
    stopPing();
    pingTimer = setInterval(() => {
      if (isOpen() && token) socket!.send(JSON.stringify({ type: 'ping', session_token: token }));
    }, PING_MS);
    emit({ status: 'connected', role: frame.role });
    flushMissedMessages();
  }

  function forgetSession() {
    token = null;
    remove(K.token);
  }

  function handleFrame(text: string, pin: string | null): Promise<void> {
    let frame: Record<string, unknown> | null = null;
    try {
      const parsed = JSON.parse(text);
      if (parsed && typeof parsed === 'object' && !Array.isArray(parsed) && typeof parsed.type === 'string') frame = parsed;
    } catch {
      frame = null;
    }
    if (!frame) {
      console.warn('[LanSync] Could not parse message (wrong PIN or unknown format)');
      return Promise.resolve();
    }
    switch (frame.type) {
      case 'auth_ok':
        return onAuthOk(frame, pin);
      case 'auth_rejected':
        emit({ status: 'auth_failed', reason: frame.reason });
        dropSocket();
        forgetSession();
        return Promise.resolve();
      case 'broadcast':
        return receiveBroadcast(frame, frame.origin === 'hub');
      case 'device_joined':
      case 'device_left':
        emit({ status: 'device_update', type: frame.type, data: frame });
        return Promise.resolve();
      case 'pong':
        return Promise.resolve();
      default:
        console.info('[LanSync] Unknown message type:', frame.type);
        return Promise.resolve();
    }
  }

  function scheduleReconnect() {
    if (role !== 'node' || !token) return;
    cancelReconnect();
    const delay = reconnectDelay(attempts, random() * 0.5);
    attempts++;
    console.info(`[LanSync] Reconnecting in ${delay}ms (attempt ${attempts})`);
    reconnectTimer = setTimeout(() => {
      reconnectTimer = null;
      void checkWifiSSID();
    }, delay);
  }

  function openSocket(ip: string, port: number, first: () => string | null, pin: string | null, onEarlyClose?: (e: CloseEvent) => void): void {
    let ws: WebSocket;
    try {
      ws = new deps.WebSocket(`ws://${ip}:${port}`);
    } catch (error) {
      emit({ status: 'connection_failed', error: getLanErrorMessage(error) });
      return;
    }
    socket = ws;
    let answered = false;
    ws.onopen = () => {
      if (socket !== ws) return;
      const auth = first();
      if (!auth) {
        console.warn('[LanSync] Cannot determine auth type');
        ws.close();
        return;
      }
      try {
        ws.send(auth);
      } catch (error) {
        answered = true;
        emit({ status: 'connection_failed', error: `Could not send sign-in: ${getLanErrorMessage(error)}` });
        ws.close();
      }
    };
    ws.onmessage = (event: MessageEvent) => {
      if (socket !== ws) return;
      const text = typeof event.data === 'string' ? event.data : '';
      if (text.includes('"auth_ok"') || text.includes('"auth_rejected"')) answered = true;
      chain = chain.then(() => handleFrame(text, pin)).catch((error) => console.warn('[LanSync] Message processing error:', error));
    };
    ws.onclose = (event: CloseEvent) => {
      if (socket !== ws && socket !== null) {
        console.info('[LanSync] A replaced connection closed');
        return;
      }
      if (!answered && onEarlyClose) {
        answered = true;
        onEarlyClose(event);
      }
      // a socket this client closed itself (left, rejected, wrong network) does not come back on its own
      const dropped = socket === ws;
      if (dropped) socket = null;
      stopPing();
      emit({ status: 'disconnected' });
      if (dropped) scheduleReconnect();
    };
  }

  const staffFields = () => ({ staff_name: get(K.userName) || 'Staff', staff_id: get(K.userId) || 'unknown', device_model: deviceModel(deps.userAgent ?? globalThis.navigator?.userAgent ?? '') });

  function connectToHub(address?: string, port?: number): void {
    if (isOpen()) {
      console.info('[LanSync] Already connected to Hub');
      return;
    }
    const ip = address ?? hubIp;
    const p = port ?? hubPort;
    if (!ip || !p) {
      emit({ status: 'no_hub_configured' });
      return;
    }
    dropSocket();
    cancelReconnect();
    openSocket(ip, p, () => (token ? JSON.stringify({ type: 'auth_resume', session_token: token }) : null), null);
  }

  function connectToHubWithPin(address: string, port: number, pin: string): void {
    if (isOpen()) {
      console.info('[LanSync] Already connected to Hub');
      return;
    }
    if (!address || !port || !pin) {
      emit({ status: 'missing_params', message: t('hub.lan.missing') });
      return;
    }
    hubIp = address;
    hubPort = port;
    set(K.hubIp, address);
    set(K.hubPort, String(port));
    dropSocket();
    cancelReconnect();
    // a new sign-in starts from a clean session: the old one may belong to another hub
    forgetSession();
    openSocket(address, port, () => JSON.stringify({ type: 'auth_staff_pin', pin, ...staffFields() }), pin, (event) => {
      emit({ status: 'connection_failed', error: signInDropText(event.code, event.reason, port) });
    });
  }

  async function ownerKey(pin: string): Promise<CryptoKey | null> {
    const salt = get(K.salt);
    if (!salt) return null;
    if (key && keyFor === `${pin}|${salt}`) return key;
    key = await deriveLanKey(pin, salt);
    keyFor = `${pin}|${salt}`;
    return key;
  }

  async function listenAsOwner() {
    for (const u of unlistenOwner) u();
    unlistenOwner = [];
    unlistenOwner.push(await deps.listen<{ message?: string }>('lan-hub-message', (payload) => {
      const text = typeof payload?.message === 'string' ? payload.message : '';
      chain = chain.then(async () => {
        let frame: Record<string, unknown>;
        try {
          frame = JSON.parse(text);
        } catch {
          return;
        }
        // every staff broadcast reaches the owner's page this way: never the hub's own
        if (frame && frame.type === 'broadcast') await receiveBroadcast(frame, false);
      }).catch((error) => console.warn('[LanSync] Message processing error:', error));
    }).catch(() => () => {}));
    unlistenOwner.push(await deps.listen<Record<string, unknown>>('lan-hub-device', (frame) => {
      if (frame && (frame.type === 'device_joined' || frame.type === 'device_left')) emit({ status: 'device_update', type: frame.type, data: frame });
    }).catch(() => () => {}));
  }

  async function startHub(pin: string): Promise<{ success: true; ip: string; port: number }> {
    if (!deps.inShell()) throw new Error(t('hub.lan.needsApp'));
    const ip = await deps.invoke<string>('start_hub', { pin });
    const salt = await deps.invoke<string | null>('get_lan_salt').catch((error) => {
      console.warn('[LanSync] get_lan_salt failed:', error);
      return null;
    });
    if (!salt) {
      await deps.invoke('stop_hub').catch(() => {});
      throw new Error(t('hub.lan.hubNoSalt'));
    }
    set(K.salt, salt.trim());
    await deps.secrets.saveOwnerPin(pin);
    key = null;
    keyFor = null;
    await ownerKey(pin);
    let port = DEFAULT_HUB_PORT;
    try {
      port = Number(JSON.parse(await deps.invoke<string>('get_hub_info')).port) || DEFAULT_HUB_PORT;
    } catch (error) {
      console.warn('[LanSync] get_hub_info failed:', error);
    }
    hubIp = ip;
    hubPort = port;
    set(K.hubIp, ip);
    set(K.hubPort, String(port));
    role = 'hub';
    set(K.role, 'hub');
    await listenAsOwner();
    emit({ status: 'hub_started', ip, port });
    return { success: true, ip, port };
  }

  async function stopHub(): Promise<void> {
    if (!deps.inShell()) {
      console.warn('[LanSync] Hub mode needs the desktop app');
      return;
    }
    await deps.invoke('stop_hub').catch((error) => console.warn('[LanSync] stop_hub failed:', error));
    for (const u of unlistenOwner) u();
    unlistenOwner = [];
    role = null;
    remove(K.role);
    emit({ status: 'hub_stopped' });
  }

  async function checkWifiSSID(): Promise<boolean | null> {
    const reconnectIfNeeded = () => {
      if (role === 'node' && !isOpen()) connectToHub();
    };
    try {
      if (!shopWifi || !deps.inShell()) {
        reconnectIfNeeded();
        return null;
      }
      const ssid = await Promise.race([
        deps.invoke<string | null>('get_current_wifi_ssid'),
        new Promise<null>((resolve) => setTimeout(() => resolve(null), 2000)),
      ]).catch(() => null);
      if (!ssid) {
        console.info('[LanSync] No Wi-Fi detected (ethernet?), attempting reconnect...');
        reconnectIfNeeded();
        return null;
      }
      if (ssid.trim().toLowerCase() === shopWifi.trim().toLowerCase()) {
        if (role === 'node' && !isOpen()) console.info('[LanSync] Shop Wi-Fi detected, reconnecting...');
        reconnectIfNeeded();
        return true;
      }
      if (isOpen()) {
        console.info('[LanSync] Wrong Wi-Fi network, disconnecting...');
        dropSocket();
      }
      emit({ status: 'wrong_network', current: ssid, expected: shopWifi });
      return false;
    } catch {
      reconnectIfNeeded();
      return null;
    }
  }

  async function sealedFrame(event: string, payload: unknown): Promise<string | null> {
    if (!key) return null;
    const { envelope, sealed } = await sealChange({ event, payload, device_id: deviceId() }, key);
    return JSON.stringify({ type: 'broadcast', session_token: role === 'node' ? token : null, timestamp: sealed.timestamp, envelope });
  }

  async function send(event: string, payload: unknown): Promise<void> {
    try {
      if (role !== 'hub' && !(role === 'node' && isOpen())) return;
      const text = await sealedFrame(event, payload);
      if (!text) {
        console.warn('[LanSync] No LAN key; change not sent:', event);
        return;
      }
      if (role === 'hub') {
        void deps.invoke('broadcast_from_hub', { message: text }).then(() => sentCount++, (error) => console.warn('[LanSync] Hub broadcast failed:', error));
      } else if (isOpen()) {
        socket!.send(text);
        sentCount++;
      }
    } catch (error) {
      console.warn('[LanSync] Failed to send node message:', error);
    }
  }

  const lan = {
    async init(): Promise<void> {
      console.info('[LanSync] Initializing...');
      const storedRole = get(K.role);
      hubIp = get(K.hubIp);
      hubPort = Number(get(K.hubPort)) || null;
      token = get(K.token);
      lastSeen = Number(get(K.lastSeen)) || 0;
      shopWifi = get(K.shopWifi);
      if (storedRole === 'hub') {
        const pin = await deps.secrets.loadOwnerPin().catch(() => null);
        if (pin) await startHub(pin).catch((error) => console.warn('[LanSync] Hub auto-start failed:', getLanErrorMessage(error)));
      } else if (storedRole === 'node') {
        role = 'node';
        const kept = await deps.secrets.loadNodeKey().catch(() => null);
        if (kept && kept.salt === get(K.salt)) key = kept.key;
        if (token && hubIp && hubPort) setTimeout(() => connectToHub(), 1000);
      }
      if (wifiTimer) clearInterval(wifiTimer);
      wifiTimer = setInterval(() => void checkWifiSSID(), WIFI_CHECK_MS);
      wifiFirst = setTimeout(() => void checkWifiSSID(), 5000);
    },
    startHub,
    async startAsHub(pin: string, ssid?: string | null) {
      if (ssid) lan.setShopWifi(ssid);
      return startHub(pin);
    },
    async restartHubWithNewPin(pin: string) {
      await stopHub();
      forgetSession();
      return startHub(pin);
    },
    stopHub,
    async attemptOwnerAutoConnect(): Promise<boolean> {
      if (role === 'hub') return true;
      if (get(K.role) !== 'hub') return false;
      try {
        const pin = await deps.secrets.loadOwnerPin();
        if (!pin) return false;
        await startHub(pin);
        return true;
      } catch {
        return false;
      }
    },
    connectToHub,
    connectToHubWithPin,
    flushMissedMessages,
    send,
    disconnect(): void {
      stopPing();
      attempts = 0;
      cancelReconnect();
      if (wifiTimer) clearInterval(wifiTimer);
      if (wifiFirst) clearTimeout(wifiFirst);
      wifiTimer = null;
      dropSocket();
      if (role === 'hub') void stopHub();
      role = null;
      emit({ status: 'disconnected' });
    },
    async disconnectNode(): Promise<void> {
      stopPing();
      attempts = 0;
      cancelReconnect();
      dropSocket();
      role = null;
      token = null;
      hubIp = null;
      hubPort = null;
      key = null;
      for (const k of [K.role, K.token, K.hubIp, K.hubPort]) remove(k);
      await deps.secrets.clearNodeKey().catch(() => {});
      emit({ status: 'disconnected' });
    },
    async sendFullResyncData(targetDeviceId: string, read: () => Promise<Record<string, unknown>>): Promise<void> {
      if (role !== 'hub') {
        console.warn('[LanSync] Only the hub sends a full resync');
        return;
      }
      try {
        const data = await read();
        await send('full_resync_data', { data: { ...data, _meta: { timestamp: Date.now(), device_id: deviceId() } }, target_device_id: targetDeviceId });
      } catch (error) {
        console.warn('[LanSync] Full resync failed:', error);
      }
    },
    async requestFullResync(): Promise<void> {
      if (role !== 'node' || !isOpen()) {
        console.warn('[LanSync] Not connected to a hub');
        return;
      }
      await send('full_resync_request', { device_id: deviceId() });
    },
    checkWifiSSID,
    setShopWifi(ssid: string | null) {
      shopWifi = ssid || null;
      if (ssid) set(K.shopWifi, ssid);
      else remove(K.shopWifi);
    },
    async getHubInfo(): Promise<HubInfo> {
      const fallback: HubInfo = { ip: get(K.hubIp), port: Number(get(K.hubPort)) || DEFAULT_HUB_PORT, devices: [] };
      if (!deps.inShell()) return fallback;
      try {
        const info = JSON.parse(await deps.invoke<string>('get_hub_info'));
        const ip = typeof info.ip === 'string' && info.ip !== 'not_running' && info.ip !== 'unknown' ? info.ip : fallback.ip;
        return { ip, port: Number(info.port) || fallback.port, devices: Array.isArray(info.devices) ? info.devices : [] };
      } catch (error) {
        console.warn('[LanSync] get_hub_info failed:', error);
        return fallback;
      }
    },
    async getHubDevices(): Promise<HubDevice[]> {
      return role === 'hub' ? (await lan.getHubInfo()).devices : [];
    },
    getSyncStats() {
      const mark = Number(get(K.lastSeen)) || 0;
      return { role, lastSyncTime: mark ? new Date(mark).toLocaleString() : t('hub.lan.never'), hubIp, hubPort, isConnected: isOpen() || role === 'hub', messagesSent: sentCount };
    },
    async revokeDevice(sessionToken: string): Promise<void> {
      if (!deps.inShell()) throw new Error(t('hub.lan.devicesNeedApp'));
      await deps.invoke('revoke_device', { sessionToken });
      console.info('[LanSync] Device revoked');
    },
    getRole: () => role,
    isHubRunning: () => role === 'hub',
    isNodeConnected: () => role === 'node' && isOpen(),
    onStatus(l: StatusListener) {
      if (typeof l === 'function') statusListeners.push(l);
    },
    offStatus(l: StatusListener) {
      const i = statusListeners.indexOf(l);
      if (i >= 0) statusListeners.splice(i, 1);
    },
    onMessage(l: MessageListener) {
      if (typeof l === 'function') messageListeners.push(l);
    },
    offMessage(l: MessageListener) {
      const i = messageListeners.indexOf(l);
      if (i >= 0) messageListeners.splice(i, 1);
    },
    /** Waits until every frame received so far has been handled (tests and the benchmark). */
    idle: () => chain,
    destroy() {
      if (wifiTimer) clearInterval(wifiTimer);
      if (wifiFirst) clearTimeout(wifiFirst);
      cancelReconnect();
      stopPing();
      dropSocket();
      for (const u of unlistenOwner) u();
      unlistenOwner = [];
      statusListeners.length = 0;
      messageListeners.length = 0;
      role = null;
      token = null;
      hubIp = null;
      hubPort = null;
      key = null;
    },
  };
  return lan;
}

export type LanSyncClient = ReturnType<typeof createLanSync>;
