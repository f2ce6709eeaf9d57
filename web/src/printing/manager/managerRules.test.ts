import { describe, expect, it } from 'vitest';
import { printerVerificationState } from '../registry/printerRecord';
import { afterReset, applyDevice, applyProfile, changeConnection, confirmPrint, inUnit, measurement, newDraft, nudgeShift, positionHolds, recordTest, saveRole, testsFor, widenEdge } from './managerRules';

describe('the Printer Manager draft', () => {
  it('a profile sets type, protocol, paper, cutter, label stock and use', () => {
    expect(applyProfile(newDraft(), 'generic-zpl')).toMatchObject({ type: 'label', language: 'zpl', paperWidthMm: 100, purpose: 'labels', label: { widthMm: 100, heightMm: 50, gapMm: 3 } });
    expect(applyProfile(newDraft(), 'generic-escpos-80')).toMatchObject({ type: 'receipt', language: 'escpos', cutter: true, purpose: 'bills' });
    expect(applyProfile(newDraft(), 'custom')).toMatchObject({ type: 'auto', language: 'auto' });
  });

  it('a found device names an unnamed draft and its name suggests the kind; a new connection clears the address', () => {
    const d = applyDevice(newDraft(), 'Zebra ZD220');
    expect(d).toMatchObject({ address: 'Zebra ZD220', name: 'Zebra ZD220', type: 'label', paperWidthMm: 100 });
    expect(applyDevice({ ...newDraft(), name: 'Counter' }, 'POS-80 Printer')).toMatchObject({ name: 'Counter', type: 'receipt', paperWidthMm: 80 });
    expect(changeConnection({ ...d, host: '10.0.0.5' }, 'network')).toMatchObject({ address: '', host: '', connection: 'network' });
  });

  it('a confirmed label test verifies the draft only while its settings are those tested', () => {
    const tested = recordTest({ ...newDraft(), name: 'Stand-in', type: 'label' }, 'label', 'zpl', 1000);
    expect(tested.draft).toMatchObject({ language: 'zpl', lastTestLanguage: 'zpl', lastTestKind: 'label' });
    expect(printerVerificationState(tested.draft)).toBe('test-sent');
    const yes = confirmPrint(tested.draft, tested.last, 2000);
    expect(yes.message).toBe('confirmed');
    expect(printerVerificationState(yes.draft)).toBe('verified');
    const denser = { ...tested.draft, density: 12 };
    expect(confirmPrint(denser, tested.last, 2000)).toEqual({ draft: denser, message: 'changed' });
    const barcode = recordTest(tested.draft, 'barcode', 'zpl', 1000);
    expect(confirmPrint(barcode.draft, barcode.last, 2000).message).toBe('symbolConfirmed');
    expect(printerVerificationState(confirmPrint(barcode.draft, barcode.last, 2000).draft)).toBe('test-sent');
  });

  it('offers the tests of its kind and takes the label role when it prints labels', () => {
    expect(testsFor({ ...newDraft(), type: 'receipt' }).map((t) => t.key)).toEqual(['testReceipt']);
    expect(testsFor({ ...newDraft(), type: 'label' }).map((t) => t.key)).not.toContain('testReceipt');
    expect(saveRole({ ...newDraft(), purpose: 'bills', type: 'label' })).toBe('label');
    expect(saveRole({ ...newDraft(), purpose: 'bills', type: 'receipt' })).toBeUndefined();
  });

  it('shift nudges stay within ±30 mm on 0.1 mm; edge spaces grow by 0.5 mm up to 10; a reset forgets the tests', () => {
    let d = { ...newDraft(), offsetXmm: 29.8, offsetYmm: 0 };
    d = nudgeShift(d, 'right', false);
    expect([d.offsetXmm, d.offsetYmm]).toEqual([30, 0]);
    d = nudgeShift(nudgeShift(nudgeShift(d, 'up', true), 'up', true), 'up', true);
    expect(d.offsetYmm).toBe(-0.3);
    expect(nudgeShift({ ...d, offsetXmm: -30 }, 'left', false).offsetXmm).toBe(-30);
    let e = newDraft();
    for (let i = 0; i < 25; i++) e = widenEdge(e, 'left');
    expect(e.edgeMm).toEqual({ top: 0, right: 0, bottom: 0, left: 10 });
    const tested = recordTest({ ...newDraft(), type: 'label' }, 'label', 'tspl', 1);
    const verified = confirmPrint(tested.draft, tested.last, 2).draft;
    expect(printerVerificationState(afterReset(verified))).toBe('saved');
  });

  it('the box is confirmed only for the alignment or size print of these very settings', () => {
    const aligned = recordTest({ ...newDraft(), type: 'label' }, 'alignment', 'tspl', 1);
    expect(positionHolds(aligned.draft, aligned.last)).toBe(true);
    expect(positionHolds(nudgeShift(aligned.draft, 'down', false), aligned.last)).toBe(false);
    const label = recordTest(aligned.draft, 'label', 'tspl', 1);
    expect(positionHolds(label.draft, label.last)).toBe(false);
    expect(positionHolds(aligned.draft, null)).toBe(false);
  });

  it.each([[50, 'mm', '50'], [50.8, 'in', '2'], [25, 'in', '0.984'], [12.345, 'mm', '12.35']] as const)('%s mm in %s reads %s', (mm, unit, want) =>
    expect(inUnit(mm, unit)).toBe(want));

  it.each([['50', false, 50], ['0', false, null], ['0', true, 0], ['2.5', true, 2.5], ['', true, null], ['3.', true, 3], ['1e3', false, null], ['-1', true, null]] as const)(
    'measurement %j', (text, zero, want) => expect(measurement(text, zero)).toBe(want));
  it.each([['-1.5', -1.5], ['-', null], ['2', 2], ['--1', null]] as const)('signed measurement %j', (text, want) => expect(measurement(text, true, true)).toBe(want));
});
