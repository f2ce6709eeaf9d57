// The Printer Manager's state: the registry's printers, the one draft being edited, the status
// line, the last test and its open question. Each test or probe carries a run number so that an
// answer arriving after a newer run, or after the panel closed, is dropped.
import { useCallback, useEffect, useRef, useState } from 'react';
import { printEngine } from '../engine/engine';
import type { TestKind } from '../engine/printEngine';
import { validatePrinterSettings } from '../engine/settingsCheck';
import { toPrintError } from '../printError';
import { printerRegistry } from '../registry/printerRegistry';
import type { PrinterRecord, PrinterRole } from '../registry/printerRecord';
import { printErrorText } from '../texts';
import { asksAfter, confirmPrint, newDraft, recordTest, saveRole, type Draft, type LastTest } from './managerRules';

export interface Status { ok: boolean; key?: string; params?: Record<string, unknown>; text?: string }
export interface Question { testKey: string }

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
  const last = useRef<LastTest | null>(null);
  const run = useRef(0);
  const live = useRef(true);

  useEffect(() => {
    live.current = true;
    const reload = () => setState(readRegistry());
    window.addEventListener('kestrova-printers-changed', reload);
    return () => {
      live.current = false;
      window.removeEventListener('kestrova-printers-changed', reload);
    };
  }, []);

  const errors = draft ? validatePrinterSettings(draft) : [];
  const fail = (e: unknown) => setStatus({ ok: false, text: printErrorText(toPrintError(e)) });

  const edit = useCallback((p: PrinterRecord | null) => {
    run.current++;
    last.current = null;
    setQuestion(null);
    setStatus(null);
    setDraft(p ? { ...p } : newDraft());
  }, []);

  const update = (change: (d: Draft) => Draft) => setDraft((d) => (d ? change(d) : d));

  async function runTest(kind: TestKind, testKey: string, media?: 'gap' | 'blackmark') {
    if (!draft || errors.length) return;
    const mine = ++run.current;
    const printer = media ? { ...draft, label: { ...draft.label, media } } : draft;
    if (media) setDraft(printer);
    setQuestion(null);
    setBusy('test');
    setStatus({ ok: true, key: printer.connection === 'bluetooth' ? 'connecting' : 'working' });
    try {
      const result = await printEngine.runPrinterTest(printer, kind);
      if (!live.current || mine !== run.current) return;
      const recorded = recordTest(printer, kind, result.language, Date.now());
      last.current = recorded.last;
      setDraft(recorded.draft);
      setStatus({ ok: true, key: 'sent', params: { test: testKey, n: result.bytes, lang: result.language.toUpperCase() } });
      if (asksAfter(kind)) setQuestion({ testKey });
    } catch (e) {
      if (live.current && mine === run.current) fail(e);
    } finally {
      if (live.current && mine === run.current) setBusy('');
    }
  }

  function answer(yes: boolean) {
    setQuestion(null);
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
    setQuestion(null);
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

  return { ...state, draft, status, busy, question, errors, edit, update, runTest, answer, probe, save, remove, setDefault, back: () => { run.current++; setQuestion(null); setDraft(null); } };
}
