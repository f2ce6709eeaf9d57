// The keyboard-wedge listener: one capture-phase key listener on the window. A burst aimed at
// another field is kept out of it, and the characters that reached it before the burst was
// recognised are taken back, so the field is left as it was.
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
  return el.getAttribute(SCAN_TARGET_ATTR) === '1' ? 'scanTarget' : 'otherField';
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
    const onKey = (e: KeyboardEvent) => {
      const active = document.activeElement;
      const focus = focusKind(active);
      // When the key was pressed, not when this handler got to run: a busy page must not split a burst.
      const now = e.timeStamp || performance.now();
      if (focus === 'otherField' && e.key.length === 1 && !e.ctrlKey && !e.metaKey && !e.altKey && detector.startsRun(now)) {
        const el = active as HTMLInputElement | HTMLTextAreaElement;
        snapshot = 'value' in el ? { el, value: el.value, start: el.selectionStart ?? null, end: el.selectionEnd ?? null } : null;
      }
      const action = detector.feed({ key: e.key, ctrlKey: e.ctrlKey, metaKey: e.metaKey, altKey: e.altKey, time: now, focus });
      if (action.kind === 'suppress') {
        e.preventDefault();
        e.stopImmediatePropagation();
      } else if (action.kind === 'scan') {
        e.preventDefault();
        e.stopImmediatePropagation();
        if (focus === 'otherField' && snapshot && snapshot.el === active) restore(snapshot);
        snapshot = null;
        handler.current(action.code);
      }
    };
    window.addEventListener('keydown', onKey, true);
    return () => window.removeEventListener('keydown', onKey, true);
  }, [enabled, minLength, maxInterKeyMs]);
}
