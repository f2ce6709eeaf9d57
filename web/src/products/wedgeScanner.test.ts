import { describe, expect, it } from 'vitest';
import { WedgeDetector, type FocusKind } from './wedgeScanner';

function run(keys: string, gap: number, focus: FocusKind) {
  const d = new WedgeDetector();
  let t = 1000;
  const actions = [...keys, 'Enter'].map((key) => {
    t += gap;
    return d.feed({ key, time: t, focus });
  });
  return actions;
}

describe('keyboard-wedge bursts', () => {
  it('delivers a fast burst typed into another field, holding back all but its first three keys', () => {
    const actions = run('89012345', 10, 'otherField');
    expect(actions.slice(0, 3).every((a) => a.kind === 'pass')).toBe(true);
    expect(actions.slice(3, 8).every((a) => a.kind === 'suppress')).toBe(true);
    expect(actions[8]).toEqual({ kind: 'scan', code: '89012345' });
  });

  it('leaves a person typing in a field alone', () => {
    const actions = run('abc', 10, 'otherField');
    expect(actions.every((a) => a.kind === 'pass')).toBe(true);
    expect(run('ramesh', 180, 'otherField').every((a) => a.kind === 'pass')).toBe(true);
  });

  it('lets the scan box handle its own Enter', () => {
    expect(run('89012345', 10, 'scanTarget').every((a) => a.kind === 'pass')).toBe(true);
  });

  it('delivers a code scanned with nothing focused, and ignores shortcuts', () => {
    expect(run('AB', 10, 'none').at(-1)).toEqual({ kind: 'scan', code: 'AB' });
    const d = new WedgeDetector();
    expect(d.feed({ key: 'c', ctrlKey: true, time: 1, focus: 'none' })).toEqual({ kind: 'pass' });
  });

  it('starts a new code after a pause, so leftovers of typing do not join the scan', () => {
    const d = new WedgeDetector();
    d.feed({ key: 'x', time: 0, focus: 'none' });
    let t = 500;
    for (const key of '1234') d.feed({ key, time: (t += 5), focus: 'none' });
    expect(d.feed({ key: 'Enter', time: t + 5, focus: 'none' })).toEqual({ kind: 'scan', code: '1234' });
  });
});
