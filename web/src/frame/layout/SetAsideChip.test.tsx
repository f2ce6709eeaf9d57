// @vitest-environment happy-dom
import 'fake-indexeddb/auto';
import { afterEach, describe, expect, it } from 'vitest';
import { act, cleanup, render } from '../../core/testing/render';
import { localDb } from '../../sync/localDb';
import { SET_ASIDE_EVENT, SET_ASIDE_KEY } from '../../sync/setAside';
import { SetAsideChip } from './SetAsideChip';

afterEach(() => {
  cleanup();
  localStorage.clear();
});

const settle = () => act(async () => { await new Promise((r) => setTimeout(r, 30)); });
const cycle = (detail: unknown) => act(() => { window.dispatchEvent(new CustomEvent(SET_ASIDE_EVENT, { detail })); });

describe('SetAsideChip', () => {
  it('shows how many records the cloud refused and why, and goes once a cycle leaves none', async () => {
    const { container } = render(<SetAsideChip />);
    await settle();
    expect(container.querySelector('[role="status"]')).toBeNull();

    cycle({ count: 2, reasons: [{ reason: '23514: new row violates check constraint', count: 2 }] });
    expect(container.querySelector('[role="status"]')?.textContent).toContain('2 records could not reach the cloud: 23514: new row violates check constraint');

    cycle({ count: 0, reasons: [] });
    expect(container.querySelector('[role="status"]')).toBeNull();
  });

  it('after a reload still shows rows set aside earlier that wait unsynced on the device', async () => {
    await localDb.customers.put({ id: 'c1', storeId: 's', name: 'Bad', synced: 0 });
    await localDb.customers.put({ id: 'c2', storeId: 's', name: 'Gone up', synced: 1 });
    const at = new Date().toISOString();
    localStorage.setItem(SET_ASIDE_KEY, JSON.stringify({
      'customers:c1': { table: 'customers', id: 'c1', code: '23514', reason: 'check constraint', at },
      'customers:c2': { table: 'customers', id: 'c2', code: '23514', reason: 'check constraint', at },
    }));
    const { container } = render(<SetAsideChip />);
    await settle();
    expect(container.querySelector('[role="status"]')?.textContent).toContain('1 records could not reach the cloud: check constraint');
  });
});
