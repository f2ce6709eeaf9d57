import { describe, expect, it } from 'vitest';
import { planBarcodeSave } from './barcodeSave';

const soap = { id: 's', name: 'Neem Soap', barcode: 'ABC', barcodeSource: 'auto' };
const pen = { id: 'p', name: 'Blue Pen', barcode: '8901-234', barcodeAliases: ['OLDPEN'] };
const bare = { id: 'b', name: 'Ink', barcode: '' };
const all = [soap, pen, bare];

describe('planBarcodeSave', () => {
  it.each([
    ['the same code with blanks around it saves nothing', soap, ' ABC ', {}, { kind: 'unchanged' }],
    ['a code another product scans is refused', soap, 'OLDPEN', {}, { kind: 'error', message: 'Barcode already used on: Blue Pen' }],
    ['a code that is too long is refused with the check', bare, 'X'.repeat(49), {}, { kind: 'error', message: 'Barcode is too long (49). Use at most 48 characters.' }],
    ['a look-alike code saves with a note', bare, '8901 234', {}, { kind: 'save', code: '8901 234', warning: 'Note: "8901-234" on Blue Pen is a different code.', askKeepOld: false }],
    ['a changed code asks about the old one', soap, 'XYZ', {}, { kind: 'save', code: 'XYZ', source: 'manual', askKeepOld: true }],
    ['keep or replace already chosen: no question', soap, 'XYZ', { keepOld: false }, { kind: 'save', askKeepOld: false }],
    ['a first code asks nothing', bare, 'INK1', {}, { kind: 'save', code: 'INK1', source: 'manual', askKeepOld: false }],
    ['a generated code stays auto', bare, '2000000000008', { source: 'auto' }, { kind: 'save', source: 'auto' }],
    ['retyping the stored code keeps its source: nothing to save', soap, 'ABC', { source: 'manual' }, { kind: 'unchanged' }],
    ['clearing a code asks about the old one', soap, '', {}, { kind: 'save', code: '', source: 'manual', askKeepOld: true }],
  ] as const)('%s', (_label, product, typed, opts, expected) => {
    expect(planBarcodeSave(product, typed, all, opts)).toMatchObject(expected);
  });
});
