// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { act } from 'react';
import { cleanup, render } from '../../core/testing/render';
import type { ProductRecord } from '../productRecord';
import { useLabelDesigner } from './useLabelDesigner';

vi.mock('../../backend/supabaseClient', () => ({ supabase: {} }));

let ld: ReturnType<typeof useLabelDesigner>;
function Probe({ company }: { company: string }) {
  // eslint-disable-next-line react-hooks/globals -- the probe hands the hook's answer to the test
  ld = useLabelDesigner(company);
  return null;
}

const tea = { id: 'tea', name: 'Tea', barcode: 'T1', qty: 2 } as ProductRecord;
const salt = { id: 'salt', name: 'Salt', barcode: 'S1', qty: 1 } as ProductRecord;

afterEach(() => {
  cleanup();
  localStorage.clear();
  vi.useRealTimers();
});

describe('the designer state', () => {
  it('an edit followed within 250 ms by a product switch is saved to the first product', () => {
    vi.useFakeTimers();
    render(<Probe company="c1" />);
    act(() => ld.add(tea));
    act(() => ld.add(salt));
    expect(ld.focusedId).toBe('tea');
    act(() => ld.setElements(ld.elements.map((e) => (e.id === 'price' ? { ...e, enabled: false } : e))));
    act(() => vi.advanceTimersByTime(100));
    act(() => ld.focus('salt'));
    act(() => vi.advanceTimersByTime(500));
    const own = (id: string) => JSON.parse(localStorage.getItem(`labelDesign_general_${id}`) ?? 'null') as { id: string; enabled?: boolean }[] | null;
    expect(own('tea')?.find((e) => e.id === 'price')?.enabled).toBe(false);
    expect(own('salt')).toBeNull();
    expect(ld.elements.find((e) => e.id === 'price')?.enabled).not.toBe(false);
  });

  it('switching the company empties the print list and leaves the product design', () => {
    const view = render(<Probe company="c1" />);
    act(() => ld.add(tea));
    act(() => ld.setElements(ld.elements.filter((e) => e.id !== 'storeName')));
    view.rerender(<Probe company="c2" />);
    expect(ld.list).toEqual([]);
    expect(ld.focusedId).toBeNull();
    expect(ld.elements.map((e) => e.id)).toContain('storeName');
  });
});
