// @vitest-environment happy-dom
import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, describe, expect, it } from 'vitest';
import { useHardwareScanner } from './useHardwareScanner';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let host: HTMLDivElement;
let root: Root | null = null;
// each case's listener goes with it, so a later case meets only its own
afterEach(() => {
  act(() => root?.unmount());
  root = null;
  host?.remove();
});

function Listener({ onScan }: { onScan: (code: string) => void }) {
  useHardwareScanner(onScan);
  return null;
}

/** A scanner's burst (keys dispatched back to back), then Enter; answers whether the listener took the Enter. */
function burst(target: HTMLElement, code: string): boolean {
  for (const key of code) target.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
  const enter = new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true });
  target.dispatchEvent(enter);
  return enter.defaultPrevented;
}

describe('the keyboard-wedge listener', () => {
  it.each([
    ['an input of the form: the burst is a scan', 'input', 1, true],
    ['a text area (a pasted list): its keys and its Enter stay its own', 'textarea', 0, false],
    ['a search box: the burst is a scan', 'search', 1, true],
  ])('%s', (_, tag, scans, enterTaken) => {
    host = document.createElement('div');
    document.body.append(host);
    const field = document.createElement(tag === 'search' ? 'input' : tag);
    if (tag === 'search') field.setAttribute('type', 'search');
    host.append(field);
    const seen: string[] = [];
    root = createRoot(host.appendChild(document.createElement('div')));
    act(() => root!.render(<Listener onScan={(c) => seen.push(c)} />));
    field.focus();
    expect(burst(field, '8901000000011')).toBe(enterTaken);
    expect(seen.length).toBe(scans);
  });
});
