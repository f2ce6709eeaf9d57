// Tells a keyboard-wedge scanner from a person typing by the gaps between keys, so a scan lands
// in the cart even while another field has focus. Pure: the hook feeds it key events.
import { normalizeBarcode } from './barcodes';

export type FocusKind = 'none' | 'scanTarget' | 'otherField';

export interface WedgeKey {
  key: string;
  ctrlKey?: boolean;
  metaKey?: boolean;
  altKey?: boolean;
  /** Milliseconds, any monotonic clock. */
  time: number;
  focus: FocusKind;
}

export type WedgeAction =
  | { kind: 'pass' }
  /** Keep the key away from the focused field: it is the rest of a scanned code. */
  | { kind: 'suppress' }
  /** Consume the Enter and deliver the code. */
  | { kind: 'scan'; code: string };

export interface WedgeOptions {
  minLength?: number;
  maxInterKeyMs?: number;
}

const BURST_KEYS = 4;
const BUFFER_MAX = 128;
const BUFFER_KEEP = 64;

export class WedgeDetector {
  private buffer = '';
  private count = 0;
  private burst = false;
  private last = -Infinity;
  private readonly minLength: number;
  private readonly maxGap: number;

  constructor({ minLength = 2, maxInterKeyMs = 100 }: WedgeOptions = {}) {
    this.minLength = minLength;
    this.maxGap = maxInterKeyMs;
  }

  feed(e: WedgeKey): WedgeAction {
    if (e.ctrlKey || e.metaKey || e.altKey || !e.key) return { kind: 'pass' };
    const gap = e.time - this.last;
    this.last = e.time;
    if (e.key === 'Enter') {
      const code = normalizeBarcode(this.buffer);
      const wasBurst = this.burst && this.count >= BURST_KEYS;
      this.reset();
      if (code.length < this.minLength) return { kind: 'pass' };
      if (e.focus === 'scanTarget') return { kind: 'pass' };
      if (e.focus === 'otherField' && !wasBurst) return { kind: 'pass' };
      return { kind: 'scan', code };
    }
    if (Array.from(e.key).length !== 1) return { kind: 'pass' };
    if (gap > this.maxGap) {
      this.buffer = '';
      this.count = 0;
      this.burst = false;
    }
    this.buffer += e.key;
    if (this.buffer.length > BUFFER_MAX) this.buffer = this.buffer.slice(-BUFFER_KEEP);
    this.count++;
    if (this.count >= BURST_KEYS) this.burst = true;
    // The first three characters have reached the field already; the rest of the code must not.
    if (this.burst && e.focus === 'otherField') return { kind: 'suppress' };
    return { kind: 'pass' };
  }

  /** True when this key starts a new run of keys (the previous one was too long ago). */
  startsRun(time: number): boolean {
    return time - this.last > this.maxGap;
  }

  reset(): void {
    this.buffer = '';
    this.count = 0;
    this.burst = false;
  }
}
