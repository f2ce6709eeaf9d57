// The Printer Manager's draft edits and answers, apart from the screen: profiles and found devices
// filling the draft, what a test proves, and when a confirmation still counts.
import { mmToDots } from '../labels/labelModel';
import type { LanguageId } from '../languages/types';
import { findProfile, matchPrinterName, normalizePrinter, printerSignature, type PrinterConnection, type PrinterRecord, type PrinterRole } from '../registry/printerRecord';
import type { TestKind } from '../engine/printEngine';

/** A record being edited; its name may still be empty. */
export type Draft = PrinterRecord;

export function newDraft(): Draft {
  return { ...normalizePrinter({ connection: 'bluetooth', type: 'auto', language: 'auto' }), name: '' };
}

export function applyProfile(draft: Draft, profileId: string): Draft {
  const profile = findProfile(profileId);
  if (!profile) return { ...draft, profileId };
  const next: Draft = {
    ...draft, profileId, type: profile.type, language: profile.languages.length === 1 ? profile.languages[0] : 'auto',
    paperWidthMm: profile.paperWidthMm, cutter: profile.cutter === true,
  };
  if (profile.label_) next.label = { ...profile.label_ };
  if (profile.type === 'label') next.purpose = 'labels';
  if (profile.type === 'receipt') next.purpose = 'bills';
  return next;
}

export function changeConnection(draft: Draft, connection: PrinterConnection): Draft {
  return { ...draft, connection, address: '', host: '' };
}

/** A device picked from a list: its address, its name when none is typed, and what its name suggests. */
export function applyDevice(draft: Draft, address: string, name = address): Draft {
  const pattern = matchPrinterName(name);
  return {
    ...draft, address, name: draft.name.trim() ? draft.name : name,
    type: draft.type === 'auto' && pattern ? pattern.type : draft.type,
    paperWidthMm: pattern ? pattern.paperWidthMm : draft.paperWidthMm,
  };
}

export const showsLabelSetup = (d: Draft) => d.type !== 'receipt';

/** The role a saved printer takes at once. */
export function saveRole(d: Draft): PrinterRole | undefined {
  return d.purpose === 'labels' || d.purpose === 'both' || d.type === 'label' ? 'label' : undefined;
}

export const TEST_KINDS: readonly { kind: TestKind; key: string; media?: 'gap' | 'blackmark' }[] = [
  { kind: 'receipt', key: 'testReceipt' },
  { kind: 'label', key: 'testLabel' },
  { kind: 'barcode', key: 'testBarcode' },
  { kind: 'qr', key: 'testQr' },
  { kind: 'feed', key: 'feedLabel' },
  { kind: 'calibrate', key: 'calibrateGap', media: 'gap' },
  { kind: 'calibrate', key: 'calibrateMark', media: 'blackmark' },
];

/** Which test buttons a draft offers. */
export function testsFor(d: Draft) {
  return TEST_KINDS.filter((t) => (t.kind === 'receipt' ? d.type !== 'label' : d.type !== 'receipt'));
}

export interface LastTest { signature: string; kind: TestKind }

/** The draft after a test went out: the language it spoke and the test, never verified by itself. */
export function recordTest(d: Draft, kind: TestKind, language: LanguageId, now: number): { draft: Draft; last: LastTest } {
  const next: Draft = { ...d, language, lastTestLanguage: language, lastTestOk: now, lastTestKind: kind === 'receipt' ? 'receipt' : 'label', verifiedAt: null, verifiedSignature: '' };
  next.lastTestSignature = printerSignature(next);
  return { draft: next, last: { signature: next.lastTestSignature, kind } };
}

export const asksAfter = (kind: TestKind) => kind === 'receipt' || kind === 'label' || kind === 'barcode' || kind === 'qr';

/** "Yes — print is correct": what it makes of the draft, and what the status line says. */
export function confirmPrint(d: Draft, last: LastTest, now: number): { draft: Draft; message: 'changed' | 'confirmed' | 'symbolConfirmed' } {
  const signature = printerSignature(d);
  if (signature !== last.signature) return { draft: d, message: 'changed' };
  if (last.kind === 'receipt' || last.kind === 'label') return { draft: { ...d, verifiedAt: now, verifiedSignature: signature }, message: 'confirmed' };
  return { draft: d, message: 'symbolConfirmed' };
}

const fmt = (n: number, digits: number) => String(Math.round(n * 10 ** digits) / 10 ** digits);

export function sizeSummary(d: Draft) {
  const dpi = d.dpi === 'auto' ? 203 : d.dpi;
  const { widthMm: w, heightMm: h, gapMm: g } = d.label;
  return { w: fmt(w, 2), h: fmt(h, 2), wi: fmt(w / 25.4, 3), hi: fmt(h / 25.4, 3), g: fmt(g, 2), dpi, wd: mmToDots(w, dpi), hd: mmToDots(h, dpi) };
}

/** A typed measurement: the number, or null while the entry is incomplete. */
export function measurement(text: string, allowZero: boolean, signed = false): number | null {
  const body = signed ? text.trim().replace(/^-/, '') : text;
  if (!/^\s*\d+(\.\d*)?\s*$|^\s*\.\d+\s*$/.test(body)) return null;
  const n = Number(text);
  return Number.isFinite(n) && (signed || (allowZero ? n >= 0 : n > 0)) ? n : null;
}

export type Unit = 'mm' | 'in';
export const unitScale = (u: Unit) => (u === 'in' ? 25.4 : 1);
/** Millimetres with 2 decimals, inches with 3. */
export const inUnit = (mm: number, u: Unit) => fmt(mm / unitScale(u), u === 'in' ? 3 : 2);

const round1 = (n: number) => Math.round(n * 10) / 10;

export type Direction = 'up' | 'down' | 'left' | 'right';

/** "Move left / right / up / down": the print shifts that way by 0.5 mm (0.1 mm fine), within ±30 mm. */
export function nudgeShift(d: Draft, dir: Direction, fine: boolean): Draft {
  const step = fine ? 0.1 : 0.5;
  const clamp = (n: number) => round1(Math.min(30, Math.max(-30, n)));
  const dx = dir === 'left' ? -step : dir === 'right' ? step : 0;
  const dy = dir === 'up' ? -step : dir === 'down' ? step : 0;
  return { ...d, offsetXmm: clamp((d.offsetXmm || 0) + dx), offsetYmm: clamp((d.offsetYmm || 0) + dy) };
}

export type Edge = 'top' | 'bottom' | 'left' | 'right';

/** "An edge is cut off": 0.5 mm more blank space on that side, at most 10 mm. */
export function widenEdge(d: Draft, edge: Edge): Draft {
  const now = d.edgeMm?.[edge] || 0;
  return { ...d, edgeMm: { ...d.edgeMm, [edge]: round1(Math.min(10, now + 0.5)) } };
}

/** After a reset command the printer may speak another language: earlier tests no longer count. */
export function afterReset(d: Draft): Draft {
  return { ...d, lastTestOk: null, lastTestSignature: '', lastTestKind: '', verifiedAt: null, verifiedSignature: '' };
}

/** "Yes" / "Position is correct" after the alignment or size test. */
export const positionHolds = (d: Draft, last: LastTest | null) =>
  !!last && (last.kind === 'alignment' || last.kind === 'size') && printerSignature(d) === last.signature;
