// What kind of connection the device has and whether the cloud was recently unreachable.
// Every sync entry point asks `getBestConnection().canSync` before it starts.

import { isBrowserOnline } from '../core/env/browserEnv';

export interface ConnectionInfo {
  type?: string;
  downlink?: number;
  addEventListener?: (type: 'change', listener: () => void) => void;
  removeEventListener?: (type: 'change', listener: () => void) => void;
}

export interface NetworkEnv {
  isOnline(): boolean;
  connection(): ConnectionInfo | undefined;
  now(): number;
}

export type ConnectionCategory = 'offline' | 'ethernet' | 'wifi' | 'mobile' | 'unknown';
export type SyncSpeed = 'fast' | 'medium' | 'slow' | 'minimal';

export interface BestConnection {
  type: 'offline' | 'cloud-unreachable' | 'wifi' | 'ethernet' | 'fast-mobile' | 'slow-mobile' | 'unknown' | 'minimal';
  canSync: boolean;
  speed?: SyncSpeed;
  description?: string;
}

export interface SyncStrategy {
  batchSize: number;
  retryAttempts: number;
  timeout: number;
  parallel: boolean;
  description: string;
}

export type NetworkEvent = 'online' | 'offline' | 'change' | 'cloud';
type Listener = (event: NetworkEvent, best: BestConnection) => void;

const STRATEGIES: Record<SyncSpeed, SyncStrategy> = {
  fast: { batchSize: 100, retryAttempts: 3, timeout: 10_000, parallel: true, description: 'Fast sync - full batch size' },
  medium: { batchSize: 50, retryAttempts: 2, timeout: 15_000, parallel: false, description: 'Medium sync - reduced batch size' },
  slow: { batchSize: 20, retryAttempts: 1, timeout: 30_000, parallel: false, description: 'Slow sync - small batches only' },
  minimal: { batchSize: 10, retryAttempts: 1, timeout: 60_000, parallel: false, description: 'Minimal sync - critical data only' },
};

export const browserNetworkEnv: NetworkEnv = {
  isOnline: isBrowserOnline,
  connection: () =>
    typeof navigator === 'undefined' ? undefined : (navigator as Navigator & { connection?: ConnectionInfo }).connection,
  now: () => Date.now(),
};

export class NetworkMonitor {
  connectionType = 'unknown';
  isWifi = false;
  isMobile = false;
  isEthernet = false;
  downlinkSpeed = 0;
  private unreachableUntil = 0;
  private listeners = new Set<Listener>();
  private lastCategory: ConnectionCategory;

  constructor(private env: NetworkEnv = browserNetworkEnv) {
    this.refresh();
    this.lastCategory = this.category();
  }

  private refresh() {
    const conn = this.env.connection();
    const online = this.env.isOnline();
    this.connectionType = conn?.type ?? (online ? 'unknown' : 'offline');
    this.isWifi = this.connectionType === 'wifi';
    this.isMobile = this.connectionType === 'cellular';
    this.isEthernet = this.connectionType === 'ethernet';
    this.downlinkSpeed = typeof conn?.downlink === 'number' && Number.isFinite(conn.downlink) ? conn.downlink : 0;
  }

  category(): ConnectionCategory {
    if (!this.env.isOnline()) return 'offline';
    if (this.isEthernet) return 'ethernet';
    if (this.isWifi) return 'wifi';
    if (this.isMobile) return 'mobile';
    return 'unknown';
  }

  getBestConnection(): BestConnection {
    this.refresh();
    if (!this.env.isOnline()) return { type: 'offline', canSync: false };
    if (this.isCloudUnreachable()) return { type: 'cloud-unreachable', canSync: false };
    if (this.isWifi) return { type: 'wifi', canSync: true, speed: 'fast', description: 'WiFi connection - fast sync available' };
    if (this.isEthernet) return { type: 'ethernet', canSync: true, speed: 'fast', description: 'Wired connection - fast sync available' };
    if (this.downlinkSpeed >= 2) {
      return { type: this.isMobile ? 'fast-mobile' : 'unknown', canSync: true, speed: 'medium', description: 'Fast connection - sync available' };
    }
    if (this.downlinkSpeed >= 0.5) {
      return { type: this.isMobile ? 'slow-mobile' : 'unknown', canSync: true, speed: 'slow', description: 'Slow connection - basic sync available' };
    }
    return { type: 'minimal', canSync: true, speed: 'minimal', description: 'Minimal connection - sync may be slow' };
  }

  getSyncStrategy(): SyncStrategy {
    const speed = this.getBestConnection().speed;
    return { ...STRATEGIES[speed && speed in STRATEGIES ? speed : 'minimal'] };
  }

  markCloudUnreachable(ms = 60_000): void {
    this.unreachableUntil = this.env.now() + ms;
    this.notify('cloud');
  }

  markCloudReachable(): void {
    this.unreachableUntil = 0;
    this.notify('cloud');
  }

  isCloudUnreachable(): boolean {
    return this.env.now() < this.unreachableUntil;
  }

  subscribe(listener: Listener): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  private notify(event: NetworkEvent) {
    const best = this.getBestConnection();
    for (const l of this.listeners) {
      try {
        l(event, best);
      } catch (error) {
        console.warn('[Network] Listener error:', error);
      }
    }
  }

  /** The browser's events; call once per page with the window. */
  attach(win: Pick<Window, 'addEventListener' | 'removeEventListener'>): () => void {
    const online = () => {
      console.log('[Network] 🌐 Connection restored');
      this.refresh();
      this.lastCategory = this.category();
      this.notify('online');
    };
    const offline = () => {
      console.log('[Network] ❌ Connection lost');
      this.refresh();
      this.lastCategory = this.category();
      this.notify('offline');
    };
    const change = () => {
      this.refresh();
      const cat = this.category();
      console.log('[Network] Connection changed:', this.connectionType, `${this.downlinkSpeed} Mbps`, {
        wifi: this.isWifi, mobile: this.isMobile, ethernet: this.isEthernet,
      });
      if (cat !== this.lastCategory) {
        this.lastCategory = cat;
        this.notify('change');
      }
    };
    win.addEventListener('online', online);
    win.addEventListener('offline', offline);
    const conn = this.env.connection();
    conn?.addEventListener?.('change', change);
    return () => {
      win.removeEventListener('online', online);
      win.removeEventListener('offline', offline);
      conn?.removeEventListener?.('change', change);
    };
  }
}

/** The page's one monitor. */
export const networkMonitor = new NetworkMonitor();
