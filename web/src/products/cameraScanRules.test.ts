import { describe, expect, it } from 'vitest';
import { createReadConfirmer, scanBox } from './cameraScanRules';

describe('camera reads', () => {
  it('accepts an EAN-13 label on the first read', () => {
    expect(createReadConfirmer()('8901234567890', 'EAN_13')).toEqual({ kind: 'accept', code: '8901234567890', status: 'Scanned: 8901234567890' });
  });

  it('accepts a CODE_39 label only after two equal reads in a row', () => {
    const read = createReadConfirmer();
    expect(read('AB12', 'CODE_39')).toEqual({ kind: 'hold', code: 'AB12', status: 'Reading: AB12 - hold steady...' });
    expect(read('AB1Z', 'CODE_39').kind).toBe('hold');
    expect(read('AB1Z', 'CODE_39')).toMatchObject({ kind: 'accept', code: 'AB1Z' });
    expect(read('  ', 'ITF')).toEqual({ kind: 'ignore' });
  });

  it('sizes the scanning box to the view', () => {
    expect(scanBox(300, 400)).toEqual({ width: 276, height: 152 });
    expect(scanBox(1280, 720)).toEqual({ width: 420, height: 180 });
  });
});
