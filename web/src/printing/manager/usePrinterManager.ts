// The Printer Manager's state: the registry's printers, the one draft being edited, the status
// line, the last test and its open question. Each test or probe carries a run number so that an
// answer arriving after a newer run, or after the panel closed, is dropped.
import { useEffect, useRef, useState } from 'react';
import { printEngine } from '../engine/engine';
import type { TestKind } from '../engine/printEngine';
import { printerSettingsProblems } from '../engine/settingsCheck';
import type { LanguageId } from '../languages/types';
import { toPrintError } from '../printError';
import { printerRegistry } from '../registry/printerRegistry';
import type { PrinterRecord, PrinterRole } from '../registry/printerRecord';
import { printErrorText } from '../texts';
import { runProtocolFallbackTest, type DetectAnswer, type DetectQuestion } from './detectProtocol';
import { afterReset, asksAfter, confirmPrint, newDraft, positionHolds, recordTest, saveRole, type Draft, type LastTest, type Unit } from './managerRules';

export interface Status { ok: boolean; key?: string; params?: Record<string, unknown>; text?: string }
export interface Question { testKey: string; edges: boolean }
export type AlignStep = 'ask' | 'move' | 'resize' | null;
export type DetectAsk = DetectQuestion | { kind: 'what' };

function readRegistry() {
  try {
    printerRegistry.migrateLegacy();
  } catch {
    // an unreadable registry lists nothing
  }
  return { printers: printerRegistry.list(), defaults: printerRegistry.getDefaults() };
}

export function usePrinterManager() {
  const [state, setState] = useState(readRegistry);
  const [draft, setDraft] = useState<Draft | null>(null);
  const [status, setStatus] = useState<Status | null>(null);
  const [busy, setBusy] = useState<'' | 'test' | 'probe'>('');
  const [question, setQuestion] = useState<Question | null>(null);
  const [unit, setUnit] = useState<Unit>('mm');
  const [step, setStep] = useState<AlignStep>(null);
  const [edgeOpen, setEdgeOpen] = useState(false);
  const [detectAsk, setDetectAsk] = useState<DetectAsk | null>(null);
  const pending = useRef<((a: DetectAnswer) => void) | null>(null);
  const last = useRef<LastTest | null>(null);
  const run = useRef(0);
  const live = useRef(true);

  useEffect(() => {
    live.current = true;
    const reload = () => setState(readRegistry());
    window.addEventListener('kestrova-printers-changed', reload);
    return () => {
      live.current = false;
      // a question left open is answered no, which ends detection
      pending.current?.('no');
      window.removeEventListener('kestrova-printers-changed', reload);
    };
  }, []);

  const errors = draft ? printerSettingsProblems(draft) : [];
  const fail = (e: unknown) => setStatus({ ok: false, text: printErrorText(toPrintError(e)) });

  const clearAsks = () => {
    pending.current?.('no');
    pending.current = null;
    setQuestion(null);
    setStep(null);
    setEdgeOpen(false);
    setDetectAsk(null);
  };

  function edit(p: PrinterRecord | null) {
    run.current++;
    last.current = null;
    clearAsks();
    setStatus(null);
    setDraft(p ? { ...p } : newDraft());
  }

  const update = (change: (d: Draft) => Draft) => setDraft((d) => (d ? change(d) : d));

  async function runTest(kind: TestKind, testKey: string, media?: 'gap' | 'blackmark') {
    if (!draft || errors.length) return;
    const mine = ++run.current;
    const printer = media ? { ...draft, label: { ...draft.label, media } } : draft;
    if (media) setDraft(printer);
    clearAsks();
    setBusy('test');
    setStatus({ ok: true, key: printer.connection === 'bluetooth' ? 'connecting' : 'working' });
    try {
      const result = await printEngine.runPrinterTest(printer, kind);
      if (!live.current || mine !== run.current) return;
      if (kind === 'reset') {
        last.current = null;
        setDraft(afterReset(printer));
        setStatus({ ok: true, key: 'resetSent' });
        return;
      }
      const recorded = recordTest(printer, kind, result.language, Date.now());
      last.current = recorded.last;
      setDraft(recorded.draft);
      setStatus({ ok: true, key: 'sent', params: { test: testKey, n: result.bytes, lang: result.language.toUpperCase() } });
      if (asksAfter(kind)) setQuestion({ testKey, edges: kind !== 'receipt' });
      if (kind === 'alignment' || kind === 'size') setStep('ask');
    } catch (e) {
      if (live.current && mine === run.current) fail(e);
    } finally {
      if (live.current && mine === run.current) setBusy('');
    }
  }

  /** "Yes" or "Position is correct": only for the settings that were printed. */
  function confirmPosition() {
    if (!draft) return;
    if (!positionHolds(draft, last.current)) {
      setStatus({ ok: false, key: 'alignmentChanged' });
      return;
    }
    setStep(null);
    setStatus({ ok: true, key: 'positionConfirmed' });
  }

  async function detect(forType?: 'receipt' | 'label') {
    if (!draft || errors.length) return;
    const mine = ++run.current;
    clearAsks();
    const printer = forType ? { ...draft, type: forType } : draft;
    if (forType) setDraft(printer);
    setBusy('test');
    const cancelled = () => !live.current || mine !== run.current;
    const outcome = await runProtocolFallbackTest(printer, {
      send: (p, kind, lang) => printEngine.runPrinterTest(p, kind, lang),
      ask: (q) => new Promise<DetectAnswer>((resolve) => {
        pending.current = resolve;
        setDetectAsk(q);
      }),
      wait: (ms) => new Promise((r) => setTimeout(r, ms)),
      progress: (lang, phase) => setStatus({ ok: true, key: phase === 'sending' ? 'trying' : 'tried', params: { lang: lang.toUpperCase() } }),
      cancelled,
    }).catch((e: unknown) => ({ kind: 'error' as const, error: toPrintError(e) }));
    if (cancelled()) return;
    pending.current = null;
    setDetectAsk(null);
    setBusy('');
    if (!outcome) return;
    const upper = (l: LanguageId) => l.toUpperCase();
    switch (outcome.kind) {
      case 'found': {
        const recorded = recordTest(printer, outcome.test, outcome.lang, Date.now());
        const now = Date.now();
        last.current = recorded.last;
        setDraft({ ...recorded.draft, verifiedAt: now, verifiedSignature: recorded.last.signature });
        setStatus({ ok: true, key: 'detectFound', params: { lang: upper(outcome.lang) } });
        break;
      }
      case 'switched': setStatus({ ok: false, key: 'detectSwitched', params: { lang: upper(outcome.lang) } }); break;
      case 'stopped': setStatus({ ok: false, key: 'detectStopped', params: { lang: upper(outcome.next) } }); break;
      case 'error': fail(outcome.error); break;
      case 'exhausted':
        setStatus({ ok: false, key: 'detectNone' });
        setDetectAsk({ kind: 'what' });
        break;
    }
  }

  function answerDetect(a: DetectAnswer) {
    const resolve = pending.current;
    pending.current = null;
    setDetectAsk(null);
    resolve?.(a);
  }

  function answer(yes: boolean) {
    setQuestion(null);
    setEdgeOpen(false);
    if (!draft || !last.current) return;
    if (!yes) {
      setStatus({ ok: false, key: 'notConfirmed' });
      return;
    }
    const result = confirmPrint(draft, last.current, Date.now());
    setDraft(result.draft);
    setStatus({ ok: result.message !== 'changed', key: result.message });
  }

  async function probe() {
    if (!draft) return;
    const mine = ++run.current;
    setBusy('probe');
    setStatus({ ok: true, key: 'working' });
    const reachable = await printEngine.probePrinter(draft);
    if (!live.current || mine !== run.current) return;
    setBusy('');
    setStatus({ ok: reachable, key: reachable ? 'reachable' : 'unreachable' });
  }

  function save(): boolean {
    if (!draft) return false;
    if (!draft.name.trim()) {
      setStatus({ ok: false, key: 'needName' });
      return false;
    }
    if (errors.length) return false;
    try {
      printerRegistry.upsert(draft, saveRole(draft));
    } catch (e) {
      fail(e);
      return false;
    }
    setState(readRegistry());
    const warning = printerRegistry.lastSaveWarning;
    setStatus(warning ? { ok: false, text: warning } : { ok: true, key: 'savedOk' });
    setDraft(null);
    clearAsks();
    return true;
  }

  function remove(p: PrinterRecord) {
    try {
      printerRegistry.remove(p.id);
      setState(readRegistry());
    } catch (e) {
      fail(e);
    }
  }

  function setDefault(role: PrinterRole, id: string) {
    try {
      printerRegistry.setDefault(role, id || null);
      setState(readRegistry());
    } catch (e) {
      fail(e);
    }
  }

  return {
    ...state, draft, status, busy, question, errors, unit, setUnit, step, setStep, edgeOpen, setEdgeOpen, detectAsk,
    openEdges: () => { setQuestion(null); setEdgeOpen(true); },
    edit, update, runTest, answer, confirmPosition, detect, answerDetect, probe, save, remove, setDefault,
    back: () => { run.current++; clearAsks(); setDraft(null); },
  };
}

export type PrinterManagerState = ReturnType<typeof usePrinterManager>;
