// @vitest-environment happy-dom
import { act } from 'react';
import { createRoot } from 'react-dom/client';
import { afterEach, describe, expect, it } from 'vitest';
import '../core/i18n';
import { GstSlabEditor, type SlabRow } from './GstSlabEditor';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let host: HTMLDivElement;
afterEach(() => host?.remove());

function mount(initial: SlabRow[] | undefined) {
  host = document.createElement('div');
  document.body.append(host);
  const root = createRoot(host);
  const changes: SlabRow[][] = [];
  const render = (value: SlabRow[] | undefined) =>
    act(() => root.render(<GstSlabEditor value={value} onChange={(v) => { changes.push(v); render(v); }} />));
  render(initial);
  return { changes };
}

function type(input: HTMLInputElement, text: string) {
  const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!;
  act(() => {
    setter.call(input, text);
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
}

describe('GST slab editor', () => {
  it('shows the default slabs, hands on whole lists and announces the first error', () => {
    const { changes } = mount(undefined);
    const inputs = () => [...host.querySelectorAll('input')];
    expect(inputs().map((i) => i.value)).toEqual(['1000', '5', '1500', '12', '2000', '18']);

    type(inputs()[2], '1000');
    expect(changes.at(-1)).toEqual([{ minAmount: 1000, rate: 5 }, { minAmount: '1000', rate: 12 }, { minAmount: 2000, rate: 18 }]);
    expect(host.querySelector('[role="alert"]')?.textContent).toBe('Slab 2: each minimum amount must be different.');
    expect(inputs()[0].getAttribute('aria-describedby')).toBe(host.querySelector('[role="alert"]')!.id);

    act(() => host.querySelector<HTMLButtonElement>('[aria-label="Remove GST slab 2"]')!.click());
    expect(changes.at(-1)).toHaveLength(2);
    expect(host.querySelector('[role="alert"]')).toBeNull();

    act(() => [...host.querySelectorAll('button')].find((b) => b.textContent === '+ Add slab')!.click());
    expect(changes.at(-1)!.at(-1)).toEqual({ minAmount: '', rate: '' });
  });
});
