// "Auto detect": tries the printer's likely command languages one by one on paper. The user says
// what came out after each try and agrees before the next one is sent, since a wrong language can
// print pages of garbage or switch a dual-mode printer's own mode.
import type { Delivery, TestKind } from '../engine/printEngine';
import type { LanguageId } from '../languages/types';
import { toPrintError, type PrintError, type PrintErrorCode } from '../printError';
import { resolveDetectionPlan, type PrinterRecord } from '../registry/printerRecord';

export type DetectQuestion = { kind: 'next'; lang: LanguageId } | { kind: 'result'; lang: LanguageId };
export type DetectAnswer = 'yes' | 'no' | 'printed' | 'garbage' | 'switched';

export type DetectOutcome =
  | { kind: 'found'; lang: LanguageId; test: TestKind; delivery: Delivery }
  | { kind: 'switched'; lang: LanguageId }
  | { kind: 'error'; error: PrintError }
  | { kind: 'stopped'; next: LanguageId }
  | { kind: 'exhausted' };

/** Failures that say the printer was not reached or the setup is wrong: another language will not help. */
const STOPS: readonly PrintErrorCode[] = [
  'PRINT_INCOMPLETE', 'INVALID_SETTINGS', 'LABEL_DOES_NOT_FIT', 'TEXT_RENDERING', 'USB_UNSUPPORTED', 'UNSUPPORTED_PLATFORM',
  'BT_NOT_CONNECTED', 'NETWORK_UNREACHABLE', 'DISCONNECTED', 'BT_NO_ADDRESS', 'BT_PERMISSION', 'USB_PERMISSION', 'NETWORK_NO_HOST',
];

export const DETECT_PAUSE_MS = 2500;

export interface DetectDeps {
  send(printer: PrinterRecord, kind: TestKind, lang: LanguageId): Promise<Delivery>;
  ask(q: DetectQuestion): Promise<DetectAnswer>;
  wait(ms: number): Promise<void>;
  progress(lang: LanguageId, phase: 'sending' | 'sent'): void;
  /** True once a newer run started or the panel closed. */
  cancelled(): boolean;
}

export async function runProtocolFallbackTest(printer: PrinterRecord, deps: DetectDeps): Promise<DetectOutcome | null> {
  const { languages } = resolveDetectionPlan(printer);
  for (let i = 0; i < languages.length; i++) {
    const lang = languages[i];
    if (i > 0) {
      const go = await deps.ask({ kind: 'next', lang });
      if (deps.cancelled()) return null;
      if (go !== 'yes') return { kind: 'stopped', next: lang };
      await deps.wait(DETECT_PAUSE_MS);
      if (deps.cancelled()) return null;
    }
    const test: TestKind = lang === 'escpos' ? 'receipt' : 'label';
    deps.progress(lang, 'sending');
    let delivery: Delivery;
    try {
      delivery = await deps.send(printer, test, lang);
    } catch (e) {
      if (deps.cancelled()) return null;
      const error = toPrintError(e);
      if (STOPS.includes(error.code)) return { kind: 'error', error };
      continue;
    }
    if (deps.cancelled()) return null;
    deps.progress(lang, 'sent');
    const said = await deps.ask({ kind: 'result', lang });
    if (deps.cancelled()) return null;
    if (said === 'printed') return { kind: 'found', lang, test, delivery };
    if (said === 'switched') return { kind: 'switched', lang };
  }
  return { kind: 'exhausted' };
}
