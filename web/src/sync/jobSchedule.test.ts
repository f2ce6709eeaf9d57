import { describe, expect, it } from 'vitest';
import { MemoryStorage } from '../core/env/memoryStorage';
import { createJobSchedule, getSyncPrincipal } from './jobSchedule';
import { createPeriodicSync } from './periodicSync';

const at = (hhmm: string) => Date.parse(`2026-12-19T${hhmm}:00Z`);

describe('schedule gate', () => {
  it.each([
    ['core', '11:29', false], ['core', '11:30', true], ['payroll', '11:59', false], ['payroll', '12:00', true], ['core', '09:00', true],
  ])('%s acknowledged at 10:00 is due at %s: %s', (job, time, due) => {
    const storage = new MemoryStorage();
    let now = at('10:00');
    const gate = createJobSchedule({ storeId: 's', principal: 'u', storage, now: () => now });
    expect(gate.due(job)).toBe(true);
    gate.acknowledge(job);
    now = at(time);
    expect(gate.due(job)).toBe(due);
  });

  it('keeps users and stores apart', () => {
    const storage = new MemoryStorage();
    createJobSchedule({ storeId: 's1', principal: 'u1', storage }).acknowledge('core');
    expect(createJobSchedule({ storeId: 's1', principal: 'u1', storage }).due('core')).toBe(false);
    expect(createJobSchedule({ storeId: 's2', principal: 'u1', storage }).due('core')).toBe(true);
    expect(createJobSchedule({ storeId: 's1', principal: 'u2', storage }).due('core')).toBe(true);
    expect(storage.getItem('kestrova_schedule::u1::s1::core')).toMatch(/^\d+$/);
  });

  it('takes the principal from the stored user, else "session"', () => {
    const storage = new MemoryStorage();
    expect(getSyncPrincipal(storage)).toBe('session');
    storage.setItem('currentUser', '{bad');
    expect(getSyncPrincipal(storage)).toBe('session');
    storage.setItem('currentUser', JSON.stringify({ id: 'u7' }));
    expect(getSyncPrincipal(storage)).toBe('u7');
  });

  it('acknowledges only the jobs whose pulls succeeded, and nothing after a failed cycle', async () => {
    const storage = new MemoryStorage();
    const make = (cycle: boolean, coreOk: boolean) => createPeriodicSync({
      storeId: 's', principal: 'u', storage, blocked: () => false,
      runSyncCycle: async () => ({ success: cycle }),
      pullChanges: async (scopes) => ({ success: scopes.includes('profiles') || coreOk }),
    });
    expect(await make(false, true).check()).toEqual([]);
    expect(await make(true, false).check()).toEqual(['payroll']);
    expect(await make(true, true).check()).toEqual(['core']);
    expect(await make(true, true).check()).toEqual([]);
  });

  it('starts no check while blocked (a print dialog, offline, a recovery)', async () => {
    let ran = 0;
    const p = createPeriodicSync({
      storeId: 's', principal: 'u', storage: new MemoryStorage(), blocked: () => true,
      runSyncCycle: async () => ((ran++), { success: true }), pullChanges: async () => ({ success: true }),
    });
    expect(await p.check()).toEqual([]);
    expect(ran).toBe(0);
  });
});
