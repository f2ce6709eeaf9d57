// The keyboard-wedge listener: one capture-phase key listener on the window. A burst aimed at
// another field is kept out of it (a search box shows its keys and is put back on the scan's Enter), and the characters that reached it before the burst was
// recognised are taken back, so the field is left as it was. Keys held back from a run that then
// proves to be typing (no Enter, or a pause longer than a scanner's) go back to the field in order.
import { useEffect, useRef } from 'react';
import { WedgeDetector, type FocusKind } from './wedgeScanner';

export const SCAN_TARGET_ATTR = 'data-scan-target';

function isField(el: Element | null): el is HTMLElement {
  if (!el) return false;
  const tag = el.tagName;
  return tag === 'INPUT' || tag === 'TEXTAREA' || tag === 'SELECT' || (el as HTMLElement).isContentEditable;
}

export function focusKind(el: Element | null): FocusKind {
  if (!isField(el)) return 'none';
  // a text area takes a pasted or typed list, lines and all: its keys are its own, like a scan box's
  if (el.tagName === 'TEXTAREA') return 'scanTarget';
  if (el.getAttribute(SCAN_TARGET_ATTR) === '1') return 'scanTarget';
  // a search box shows every key as it comes: what it searches for must be what was typed
  return el.tagName === 'INPUT' && (el as HTMLInputElement).type === 'search' ? 'searchField' : 'otherField';
}

interface Snapshot {
  el: HTMLInputElement | HTMLTextAreaElement;
  value: string;
  start: number | null;
  end: number | null;
}

function restore(s: Snapshot) {
  // Through the prototype's setter so React sees the change as an edit.
  const proto = s.el instanceof HTMLTextAreaElement ? HTMLTextAreaElement.prototype : HTMLInputElement.prototype;
  Object.getOwnPropertyDescriptor(proto, 'value')?.set?.call(s.el, s.value);
  s.el.dispatchEvent(new Event('input', { bubbles: true }));
  try {
    if (s.start !== null) s.el.setSelectionRange(s.start, s.end ?? s.start);
  } catch {
    /* some input types have no selection */
  }
}

/** Types held-back characters into a field at its caret, as an edit React sees. */
function giveBack(el: HTMLInputElement | HTMLTextAreaElement | null | undefined, text: string) {
  if (!el || !text || !el.isConnected) return;
  let start = el.value.length;
  let end = start;
  try {
    if (el.selectionStart !== null && el.selectionEnd !== null) [start, end] = [el.selectionStart, el.selectionEnd];
  } catch {
    /* some input types have no selection: append */
  }
  const maxLength = el.maxLength > 0 ? el.maxLength : Infinity;
  const room = Math.max(0, maxLength - (el.value.length - (end - start)));
  const typed = Array.from(text).slice(0, room).join('');
  restore({ el, value: el.value.slice(0, start) + typed + el.value.slice(end), start: start + typed.length, end: start + typed.length });
}

export function useHardwareScanner(
  onScan: (code: string) => void,
  { enabled = true, minLength = 2, maxInterKeyMs = 100 }: { enabled?: boolean; minLength?: number; maxInterKeyMs?: number } = {},
): void {
  const handler = useRef(onScan);
  useEffect(() => {
    handler.current = onScan;
  }, [onScan]);

  useEffect(() => {
    if (!enabled) return;
    const detector = new WedgeDetector({ minLength, maxInterKeyMs });
    let snapshot: Snapshot | null = null;
    let flushTimer: ReturnType<typeof setTimeout> | null = null;
    const stopFlush = () => {
      if (flushTimer) clearTimeout(flushTimer);
      flushTimer = null;
    };
    const onKey = (e: KeyboardEvent) => {
      const active = document.activeElement;
      const focus = focusKind(active);
      // When the key was pressed, not when this handler got to run: a busy page must not split a burst.
      const now = e.timeStamp || performance.now();
      const runField = snapshot?.el ?? null;
      const typingField = focus === 'otherField' || focus === 'searchField';
      if (typingField && e.key.length === 1 && !e.ctrlKey && !e.metaKey && !e.altKey && detector.startsRun(now)) {
        const el = active as HTMLInputElement | HTMLTextAreaElement;
        snapshot = 'value' in el ? { el, value: el.value, start: el.selectionStart ?? null, end: el.selectionEnd ?? null } : null;
      }
      const action = detector.feed({ key: e.key, ctrlKey: e.ctrlKey, metaKey: e.metaKey, altKey: e.altKey, time: now, focus });
      if (action.kind === 'pass') {
        if (action.release) giveBack(runField, action.release);
        if (!detector.holding) stopFlush();
      } else if (action.kind === 'suppress') {
        e.preventDefault();
        e.stopImmediatePropagation();
        stopFlush();
        const field = snapshot?.el;
        // Every key handled restarts this wait, so when it ends no key came for longer than a
        // scanner's gap; the clock of the page and that of the key stamps need not agree.
        flushTimer = setTimeout(() => {
          flushTimer = null;
          giveBack(field, detector.flush(Infinity));
        }, maxInterKeyMs + 5);
      } else if (action.kind === 'scan') {
        stopFlush();
        e.preventDefault();
        e.stopImmediatePropagation();
        if (typingField && snapshot && snapshot.el === active) restore(snapshot);
        snapshot = null;
        handler.current(action.code);
      }
    };
    window.addEventListener('keydown', onKey, true);
    return () => {
      window.removeEventListener('keydown', onKey, true);
      stopFlush();
      giveBack(snapshot?.el, detector.flush(Infinity));
    };
  }, [enabled, minLength, maxInterKeyMs]);
}
