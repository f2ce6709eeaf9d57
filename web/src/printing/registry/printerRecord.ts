// A saved printer, its configuration signature (what a test print proves), the roles it can serve,
// and the built-in profiles and name patterns that suggest how to talk to it.
import { isCodePageId, type CodePageId } from '../escpos/textEncoding';
import { languageFallbackOrder } from '../languages/registry';
import type { LanguageId } from '../languages/types';

export type PrinterConnection = 'bluetooth' | 'usb' | 'network';
export type PrinterType = 'receipt' | 'label' | 'auto';
export type PrinterPurpose = 'bills' | 'labels' | 'both';
export type PrinterLanguage = 'auto' | LanguageId;
export type PrinterRole = 'billing' | 'pos' | 'label' | 'kitchen';
export type LabelMedia = 'gap' | 'blackmark' | 'continuous';
export type VerificationState = 'none' | 'verified' | 'test-sent' | 'connected' | 'saved';

export interface PrinterRecord {
  id: string;
  name: string;
  connection: PrinterConnection;
  address: string;
  host: string;
  port: number;
  type: PrinterType;
  purpose: PrinterPurpose;
  language: PrinterLanguage;
  profileId: string;
  paperWidthMm: number;
  label: { widthMm: number; heightMm: number; gapMm: number; media: LabelMedia };
  dpi: 203 | 300 | 600 | 'auto';
  density: number;
  speed: number;
  copies: number;
  orientation: 'normal' | 'rotated';
  direction: 0 | 180;
  rotation: 0 | 90 | 270;
  offsetXmm: number;
  offsetYmm: number;
  headWidthMm: number;
  edgeMm: { top: number; right: number; bottom: number; left: number };
  feedAfter: number;
  cutter: boolean;
  /** Code page for receipt text; empty = the encoder's own default. */
  codePage: CodePageId | '';
  lastTestOk: number | null;
  lastTestLanguage: string;
  lastTestSignature: string;
  lastTestKind: string;
  verifiedAt: number | null;
  verifiedSignature: string;
  bluetoothMode: 'classic' | 'ble';
}

export const PRINTER_ROLES: readonly { id: PrinterRole; label: string }[] = [
  { id: 'billing', label: 'Billing Printer' },
  { id: 'pos', label: 'POS Printer' },
  { id: 'label', label: 'Label Printer' },
  { id: 'kitchen', label: 'Kitchen / Order Printer' },
];

export const VERIFICATION_LABELS: Record<Exclude<VerificationState, 'none'>, string> = {
  verified: 'Verified',
  'test-sent': 'Test sent - not confirmed',
  connected: 'Connected',
  saved: 'Not tested',
};

export function isPrinterRole(value: unknown): value is PrinterRole {
  return PRINTER_ROLES.some((r) => r.id === value);
}

/** The roles a purpose covers; kitchen is only ever set explicitly. */
export function rolesOfPurpose(purpose: PrinterPurpose): PrinterRole[] {
  if (purpose === 'labels') return ['label'];
  if (purpose === 'bills') return ['billing', 'pos'];
  return ['billing', 'pos', 'label'];
}

/** Whether a printer may stand in for a role that has no default. */
export function purposeServes(purpose: PrinterPurpose, role: PrinterRole): boolean {
  return purpose === 'both' || purpose === (role === 'label' ? 'labels' : 'bills');
}

export interface PrinterProfile {
  id: string;
  label: string;
  type: PrinterType;
  languages: LanguageId[];
  paperWidthMm: number;
  dpi: 203;
  cutter?: boolean;
  label_?: { widthMm: number; heightMm: number; gapMm: number; media: LabelMedia };
}

export const PRINTER_PROFILES: readonly PrinterProfile[] = [
  { id: 'generic-escpos-58', label: 'Generic ESC/POS 58 mm', type: 'receipt', languages: ['escpos'], paperWidthMm: 58, dpi: 203, cutter: false },
  { id: 'generic-escpos-80', label: 'Generic ESC/POS 80 mm', type: 'receipt', languages: ['escpos'], paperWidthMm: 80, dpi: 203, cutter: true },
  { id: 'generic-tspl', label: 'Generic TSPL Label', type: 'label', languages: ['tspl'], paperWidthMm: 58, dpi: 203, label_: { widthMm: 50, heightMm: 25, gapMm: 2, media: 'gap' } },
  { id: 'generic-cpcl', label: 'Generic CPCL Label', type: 'label', languages: ['cpcl'], paperWidthMm: 58, dpi: 203, label_: { widthMm: 50, heightMm: 30, gapMm: 2, media: 'gap' } },
  { id: 'generic-zpl', label: 'Generic ZPL Label', type: 'label', languages: ['zpl'], paperWidthMm: 100, dpi: 203, label_: { widthMm: 100, heightMm: 50, gapMm: 3, media: 'gap' } },
  { id: 'custom', label: 'Custom Printer', type: 'auto', languages: [], paperWidthMm: 58, dpi: 203 },
];

export interface PrinterNamePattern {
  pattern: RegExp;
  hintLabel: string;
  type: PrinterType;
  languages: LanguageId[];
  paperWidthMm: number;
  dpi: 203;
}

const pat = (source: string, hintLabel: string, type: PrinterType, languages: LanguageId[], paperWidthMm: number): PrinterNamePattern =>
  ({ pattern: new RegExp(source, 'i'), hintLabel, type, languages, paperWidthMm, dpi: 203 });

export const PRINTER_NAME_PATTERNS: readonly PrinterNamePattern[] = [
  pat('ex-?58c|exeo', 'EXEO (receipt + label)', 'auto', ['escpos', 'tspl', 'cpcl'], 58),
  pat('tsc|xprinter.*(365|420|460)|gprinter.*(gp-?1124|gp-?1324)|label', 'TSPL label printer', 'label', ['tspl', 'zpl', 'cpcl'], 100),
  pat('zebra|zd\\d{3}|zt\\d{3}|gk4|gx4', 'Zebra', 'label', ['zpl', 'cpcl', 'epl'], 100),
  pat('zq\\d{3}|ql\\d{3}|mz\\d{3}|rw\\d{3}', 'Zebra mobile', 'label', ['cpcl', 'zpl'], 100),
  pat('lp-?2844|tlp|eltron', 'Eltron / EPL', 'label', ['epl', 'zpl'], 100),
  pat('80\\s?mm|pos-?80|tm-?t|rp-?80|xp-?80|tp-?80|3nstar', 'ESC/POS 80 mm', 'receipt', ['escpos'], 80),
  pat('58\\s?mm|pos-?58|rpp|mtp|pt-?2|xp-?58|bt\\s?print|thermal|printer', 'ESC/POS 58 mm', 'receipt', ['escpos'], 58),
];

export const findProfile = (id: unknown) => PRINTER_PROFILES.find((p) => p.id === id);
export const matchPrinterName = (name: unknown) => PRINTER_NAME_PATTERNS.find((p) => p.pattern.test(String(name ?? '')));

const LANGUAGES: readonly PrinterLanguage[] = ['auto', 'escpos', 'tspl', 'cpcl', 'zpl', 'epl'];

function oneOf<T>(value: unknown, allowed: readonly T[], fallback: T): T {
  return allowed.includes(value as T) ? (value as T) : fallback;
}
function num(value: unknown, fallback: number): number {
  const n = typeof value === 'string' && value.trim() === '' ? NaN : Number(value);
  return value !== null && value !== undefined && Number.isFinite(n) ? n : fallback;
}
const text = (value: unknown, fallback = '') => (typeof value === 'string' || typeof value === 'number' ? String(value).trim() : fallback) || fallback;
const time = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : null);
const edge = (value: unknown) => Math.round(Math.min(10, Math.max(0, num(value, 0))) * 100) / 100;

export function newPrinterId(now = Date.now(), random: () => number = Math.random): string {
  let tail = '';
  for (let i = 0; i < 5; i++) tail += Math.floor(random() * 36).toString(36);
  return `prt_${now.toString(36)}${tail}`;
}

type Obj = Record<string, unknown>;

/** Any stored value to a whole record; an unknown value takes the default. */
export function normalizePrinter(input: unknown): PrinterRecord {
  const r = (input && typeof input === 'object' ? input : {}) as Obj;
  const label = (r.label && typeof r.label === 'object' ? r.label : {}) as Obj;
  const edges = (r.edgeMm && typeof r.edgeMm === 'object' ? r.edgeMm : {}) as Obj;
  const orientation = oneOf(r.orientation, ['normal', 'rotated'] as const, 'normal');
  const headWidth = num(r.headWidthMm, 0);
  return {
    id: text(r.id) || newPrinterId(),
    name: text(r.name, 'Printer'),
    connection: oneOf(r.connection, ['bluetooth', 'usb', 'network'] as const, 'bluetooth'),
    address: text(r.address),
    host: text(r.host),
    port: num(r.port, 9100),
    type: oneOf(r.type, ['receipt', 'label', 'auto'] as const, 'auto'),
    purpose: oneOf(r.purpose, ['bills', 'labels', 'both'] as const, 'both'),
    language: oneOf(r.language, LANGUAGES, 'auto'),
    profileId: text(r.profileId, 'custom'),
    paperWidthMm: num(r.paperWidthMm, 58),
    label: {
      widthMm: num(label.widthMm, 50),
      heightMm: num(label.heightMm, 25),
      gapMm: num(label.gapMm, 2),
      media: oneOf(label.media, ['gap', 'blackmark', 'continuous'] as const, 'gap'),
    },
    dpi: oneOf(r.dpi, [203, 300, 600, 'auto'] as const, 'auto'),
    density: num(r.density, 8),
    speed: num(r.speed, 3),
    copies: Math.max(1, Math.floor(num(r.copies, 1))),
    orientation,
    direction: r.direction === 180 || orientation === 'rotated' ? 180 : 0,
    rotation: oneOf(r.rotation, [0, 90, 270] as const, 0),
    offsetXmm: num(r.offsetXmm, 0),
    offsetYmm: num(r.offsetYmm, 0),
    headWidthMm: headWidth > 0 ? headWidth : 0,
    edgeMm: { top: edge(edges.top), right: edge(edges.right), bottom: edge(edges.bottom), left: edge(edges.left) },
    feedAfter: Math.max(0, num(r.feedAfter, 0)),
    cutter: r.cutter === true,
    codePage: isCodePageId(r.codePage) ? r.codePage : '',
    lastTestOk: time(r.lastTestOk),
    lastTestLanguage: text(r.lastTestLanguage),
    lastTestSignature: text(r.lastTestSignature),
    lastTestKind: text(r.lastTestKind),
    verifiedAt: time(r.verifiedAt),
    verifiedSignature: text(r.verifiedSignature),
    bluetoothMode: oneOf(r.bluetoothMode, ['classic', 'ble'] as const, 'classic'),
  };
}

/** Everything that changes the bytes or where they go; a change makes earlier tests stale. */
export function printerSignature(p: PrinterRecord): string {
  return [
    'print-v2', p.language, p.connection, p.address, p.host, p.port || 9100, p.bluetoothMode || 'classic', p.dpi,
    p.direction, p.rotation, p.offsetXmm, p.offsetYmm, p.label.widthMm, p.label.heightMm, p.label.media, p.label.gapMm,
    p.paperWidthMm, p.headWidthMm || 0, p.density, p.speed, p.copies, p.feedAfter, p.cutter ? 'true' : 'false',
    p.orientation || 'normal', p.codePage,
  ].join('|');
}

export function printerVerificationState(p: PrinterRecord | null | undefined, connected = false): VerificationState {
  if (!p) return 'none';
  const signature = printerSignature(p);
  if (p.verifiedAt && p.verifiedSignature === signature) return 'verified';
  if (p.lastTestOk && p.lastTestSignature === signature) return 'test-sent';
  return connected ? 'connected' : 'saved';
}

export interface DetectionPlan {
  type: PrinterType;
  languages: LanguageId[];
  paperWidthMm: number;
  dpi: number;
  hintLabel: string;
}

export function resolveDetectionPlan(record: PrinterRecord): DetectionPlan {
  const pattern = matchPrinterName(record.name);
  const profile = findProfile(record.profileId);
  const type: PrinterType = record.type !== 'auto' ? record.type : pattern?.type ?? profile?.type ?? 'auto';
  const fallback = languageFallbackOrder(type);
  const first: LanguageId[] = record.language !== 'auto' ? [record.language]
    : pattern?.languages.length ? pattern.languages
      : profile?.languages.length ? profile.languages : fallback;
  let languages = [...new Set([...first, ...fallback])];
  if (type === 'label') languages = languages.filter((l) => l !== 'escpos');
  if (type === 'receipt') languages = languages.filter((l) => l === 'escpos');
  if (!languages.length) languages = fallback;
  return {
    type,
    languages,
    paperWidthMm: pattern?.paperWidthMm ?? profile?.paperWidthMm ?? (record.paperWidthMm || 58),
    dpi: pattern?.dpi ?? profile?.dpi ?? (typeof record.dpi === 'number' ? record.dpi : 203),
    hintLabel: pattern?.hintLabel ?? profile?.label ?? '',
  };
}
