// Tells a keyboard-wedge scanner from a person typing by the gaps between keys, so a scan lands
// in the cart even while another field has focus. Pure: the hook feeds it key events.
import { normalizeBarcode } from './barcodes';

/**
 * `searchField`: a search box. Its keys are never held back, so a person typing fast sees them in
 * order and the search uses every one; only a burst at a scanner's speed that ends in Enter is
 * taken as a scan (the hook then puts the box back as it was).
 */
export type FocusKind = 'none' | 'scanTarget' | 'otherField' | 'searchField';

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
  /** `release`: keys held back earlier that turned out typed; they go to the field first, in order. */
  | { kind: 'pass'; release?: string }
  /** Keep the key away from the focused field for now: it may be the rest of a scanned code. */
  | { kind: 'suppress' }
  /** Consume the Enter and deliver the code. */
  | { kind: 'scan'; code: string };

export interface WedgeOptions {
  minLength?: number;
  maxInterKeyMs?: number;
}

const BURST_KEYS = 4;
// A scanner sends a code's keys a few milliseconds apart; nobody types 5 keys at 35 ms or less each.
const SCANNER_AVERAGE_GAP_MS = 35;
// Keys that neither end a run nor count in it (a capital letter comes after its Shift).
const NEUTRAL_KEYS = new Set(['Shift', 'CapsLock', 'Control', 'Alt', 'Meta', 'AltGraph', 'Dead', 'Process', 'Unidentified']);
const BUFFER_MAX = 128;
const BUFFER_KEEP = 64;

export class WedgeDetector {
  private buffer = '';
  private count = 0;
  private burst = false;
  private last = -Infinity;
  private first = -Infinity;
  private readonly minLength: number;
  private readonly maxGap: number;

  constructor({ minLength = 2, maxInterKeyMs = 100 }: WedgeOptions = {}) {
    this.minLength = minLength;
    this.maxGap = maxInterKeyMs;
  }

  private held = '';

  feed(e: WedgeKey): WedgeAction {
    if (!e.key || NEUTRAL_KEYS.has(e.key)) return { kind: 'pass' };
    if (e.ctrlKey || e.metaKey || e.altKey) return this.passing(this.takeHeld());
    const gap = e.time - this.last;
    this.last = e.time;
    if (e.key === 'Enter') {
      const code = normalizeBarcode(this.buffer);
      const wasBurst = this.burst && this.count >= BURST_KEYS;
      // the average gap from the run's first key to this Enter
      const scannerFast = this.count > 0 && (e.time - this.first) / this.count <= SCANNER_AVERAGE_GAP_MS;
      const held = this.takeHeld();
      this.reset();
      if (code.length < this.minLength || e.focus === 'scanTarget' || (e.focus === 'otherField' && !wasBurst) || (e.focus === 'searchField' && !(wasBurst && scannerFast))) return this.passing(held);
      return { kind: 'scan', code };
    }
    // Backspace, Tab, arrows: the run was typing; what it held goes back before the key acts.
    if (Array.from(e.key).length !== 1) {
      const held = this.takeHeld();
      this.reset();
      return this.passing(held);
    }
    let release = '';
    if (gap > this.maxGap) {
      release = this.takeHeld();
      this.reset();
    }
    if (this.count === 0) this.first = e.time;
    this.buffer += e.key;
    if (this.buffer.length > BUFFER_MAX) this.buffer = this.buffer.slice(-BUFFER_KEEP);
    this.count++;
    if (this.count >= BURST_KEYS) this.burst = true;
    // The first three characters have reached the field already; the rest are held until Enter
    // shows a scan, or a pause shows typing.
    if (this.burst && e.focus === 'otherField') {
      this.held += e.key;
      return { kind: 'suppress' };
    }
    return this.passing(release);
  }

  /** The keys still held once no key came for longer than a scanner's gap; they were typed. */
  flush(time: number): string {
    if (!this.held || time - this.last <= this.maxGap) return '';
    const held = this.takeHeld();
    this.reset();
    return held;
  }

  get holding(): boolean {
    return this.held !== '';
  }

  private takeHeld(): string {
    const held = this.held;
    this.held = '';
    return held;
  }

  private passing(release: string): WedgeAction {
    return release ? { kind: 'pass', release } : { kind: 'pass' };
  }

  /** True when this key starts a new run of keys (none yet, or the previous one was too long ago). */
  startsRun(time: number): boolean {
    return this.count === 0 || time - this.last > this.maxGap;
  }

  reset(): void {
    this.held = '';
    this.buffer = '';
    this.count = 0;
    this.burst = false;
  }
}
