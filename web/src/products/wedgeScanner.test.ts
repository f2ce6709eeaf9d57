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

  it.each([
    ['a person at 60 ms a key: every key and the Enter reach the box', 60, false],
    ['a scanner at 8 ms a key: the keys show, the Enter delivers the code', 8, true],
  ])('in a search box, never holds a key back: %s', (_name, gap, scans) => {
    const actions = run('basmati', gap, 'searchField');
    expect(actions.slice(0, -1).every((a) => a.kind === 'pass' && !a.release)).toBe(true);
    expect(actions.at(-1)).toEqual(scans ? { kind: 'scan', code: 'basmati' } : { kind: 'pass' });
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

  // What reaches the field: passed keys as they come, held keys when they are given back.
  function typed(keys: { key: string; time: number }[], focus: FocusKind = 'otherField', end?: number) {
    const d = new WedgeDetector();
    let field = '';
    let scanned: string | null = null;
    for (const k of keys) {
      const a = d.feed({ ...k, focus });
      if (a.kind === 'pass') {
        field += a.release ?? '';
        if (k.key.length === 1) field += k.key;
        else if (k.key === 'Backspace') field = field.slice(0, -1);
      } else if (a.kind === 'scan') scanned = a.code;
    }
    if (end !== undefined) field += d.flush(end);
    return { field, scanned };
  }
  const at = (text: string, gap: number, from = 0) => Array.from(text).map((key, i) => ({ key, time: from + (i + 1) * gap }));

  it.each([
    ['a pause after the run', at('9880012345', 70), 10 * 70 + 150, '9880012345'],
    ['a long gap before the next key', [...at('Ravi', 70), { key: ' ', time: 600 }, ...at('Kumar', 70, 600)], 1_500, 'Ravi Kumar'],
    ['a Backspace in the run', [...at('Ravii', 70), { key: 'Backspace', time: 420 }], undefined, 'Ravi'],
    ['a capital after its Shift', [{ key: 'Shift', time: 0 }, ...at('Ravi Kumar', 75)], 2_000, 'Ravi Kumar'],
  ])('gives keys typed at 13 a second back to the field, in order: %s', (_name, keys, end, expected) => {
    expect(typed(keys, 'otherField', end).field).toBe(expected);
  });

  it('a scan after typing in the field still lands as a code, taking none of the typed keys', () => {
    // The hook puts the field back as it was before the scan's first three keys.
    const scan = typed([...at('Ravi', 70), ...at('89012345', 5, 2_000), { key: 'Enter', time: 2_050 }]);
    expect(scan).toEqual({ field: 'Ravi890', scanned: '89012345' });
  });
});
