/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */
import { describe, expect, it } from 'vitest';
import { PrintError } from '../printError';
import { composeLabel, computeSafeArea, normalizeLabelSetup, normalizeLabelSpec } from './labelModel';
import { assertLabelFits, fitBarcodeNarrow, layoutLabel } from './layout';
import { getLabelBarcodeMetrics, parseLabelSizeMm } from './metrics';
import { buildAlignmentLabel, buildProductLabel, buildProductLabels, buildTestLabel } from './productLabel';

describe('setup and label limits', () => {
  it('holds every value to its range', () => {
    expect(normalizeLabelSetup({ density: 20, speed: 0, gapMm: 25 })).toMatchObject({ density: 15, speed: 1, gapMm: 20, dpi: 203, copies: 1 });
    expect(normalizeLabelSetup({ media: 'continuous', gapMm: 5 }).gapMm).toBe(0);
    expect(normalizeLabelSetup({ orientation: 'rotated' }).direction).toBe(180);
    expect(normalizeLabelSetup({ dpi: 250, rotation: 45, offsetXmm: -50, density: 'x' })).toMatchObject({ dpi: 203, rotation: 0, offsetXmm: -30, density: 8 });
    expect(normalizeLabelSpec({ widthMm: 300, heightMm: 700 })).toMatchObject({ widthMm: 220, heightMm: 600 });
  });

  it('turns items to the stock and centres them under a wider head', () => {
    const label = { widthMm: 50, heightMm: 25, items: [{ kind: 'text' as const, x: 5, y: 10, text: 'A' }, { kind: 'line' as const, x: 0, y: 0, widthMm: 20 }] };
    const turned = composeLabel(label, { rotation: 90 }).label.items;
    expect(turned[0]).toMatchObject({ x: 40, y: 5, rot: 90 });
    expect(turned[1]).toMatchObject({ kind: 'rect', x: 50 - 0.3, y: 0, widthMm: expect.closeTo(0.3, 5), heightMm: 20 });
    expect(composeLabel(label, { direction: 180 }, true).label.items[0]).toMatchObject({ x: 45, y: 15, rot: 180 });
    expect(composeLabel(label, { headWidthMm: 80, offsetXmm: 1 }).label.items[0]).toMatchObject({ x: 21 });
  });

  it('insets the printable area by edges and shifts', () => {
    expect(computeSafeArea(50, 25, 1, { left: 2 }, 1, 0)).toMatchObject({ left: 2, right: 48, top: 1, bottom: 24, shiftLeft: -1, shiftRight: 1 });
    expect(computeSafeArea(50, 25, 1, { top: 2 }, 1, 3, 90)).toMatchObject({ left: 6, right: 44, top: 6, bottom: 19, shiftLeft: 3 });
    expect(computeSafeArea(2, 2, 1)).toMatchObject({ widthMm: 1, heightMm: 1 });
  });
});

describe('layout', () => {
  it('blocks a 13-digit code on a 25 mm label for its blank margins', () => {
    const out = buildProductLabel({ name: 'Soap', barcode: '8901234567890' }, '25x15');
    expect(out.blocked).toBe(true);
    expect(out.warnings.map((w) => w.message)).toContain('Barcode "8901234567890" cannot fit readable bars and blank margins on a 25 mm label. Use a shorter code or a wider label.');
    expect(() => assertLabelFits(out)).toThrow(PrintError);
  });

  it('gives a 50 x 25 label its name, price line and barcode, shrinking a long name before dropping anything', () => {
    const out = buildProductLabel({ name: 'Basmati Rice Premium Long Grain Aged 5kg', sellPrice: 450.5, mrp: 500, barcode: 'RICE5' }, '50x25', { fields: { name: true, price: true, mrp: true, barcode: true } });
    expect(out.items.map((i) => i.kind)).toEqual(['text', 'text', 'barcode']);
    const [name, price, bc] = out.items as any[];
    expect(price.text).toBe('MRP Rs 500  Rs 450.50');
    expect(name.textHeightMm).toBeLessThan(2.5);
    expect(name.text).toBe('Basmati Rice Premium Long Grain Aged 5kg');
    expect(bc.narrow).toBeGreaterThanOrEqual(2);
    expect(out.blocked).toBe(false);
    expect(out.warnings).toEqual([]);
  });

  it('drops the least important text when nothing can shrink', () => {
    const out = buildProductLabel({ name: 'Tea', sellPrice: 10, sku: 'T1', customText: 'Fresh stock', barcode: 'T1' }, '30x20', { fields: { name: true, price: true, details: true, customText: true, barcode: true } });
    expect(out.warnings[0].message).toBe('No room for custom text on a 30 x 20 mm label, so it was left out. Use a bigger label or turn it off.');
  });

  it('lays a rotated label out on the turned size', () => {
    const out = buildProductLabel({ name: 'Pen', barcode: 'P1' }, '50x25', { setup: { rotation: 90 } });
    expect(out.area).toMatchObject({ widthMm: 25 - 2 * 1, heightMm: 50 - 2 * 1 });
    const printed = composeLabel(out, { rotation: 90 }).label.items;
    for (const item of printed) {
      expect(item.x).toBeGreaterThanOrEqual(0);
      expect(item.x).toBeLessThanOrEqual(50);
    }
  });

  it('shrinks a QR code to the room left and blocks one below 8 mm', () => {
    const fits = layoutLabel({ widthMm: 50, heightMm: 25, items: [{ kind: 'qr', x: 20, y: 2, value: 'x', sizeMm: 40 }] });
    expect((fits.items[0] as any).sizeMm).toBe(21.5);
    expect(fits.blocked).toBe(false);
    const tiny = layoutLabel({ widthMm: 50, heightMm: 25, items: [{ kind: 'qr', x: 44, y: 2, value: 'x', sizeMm: 40 }] });
    expect(tiny.warnings[0].message).toBe('QR code does not fit a 50 x 25 mm label. Use a larger label or a shorter value.');
  });

  it('refuses barcode data it would have to change, and text in its blank margins', () => {
    const bad = layoutLabel({ widthMm: 50, heightMm: 25, items: [{ kind: 'barcode', x: 2, y: 2, value: 'A"B' }] });
    expect(bad.warnings[0].message).toMatch(/^Barcode data cannot be encoded/);
    const crowded = layoutLabel({ widthMm: 60, heightMm: 25, items: [
      { kind: 'barcode', id: 'bc', x: 10, y: 8, value: 'AB12', heightMm: 6 },
      { kind: 'text', id: 'price', x: 3, y: 10, text: 'Rs 5', size: 1 },
    ] });
    expect(crowded.warnings.map((w) => w.message)).toContain('price overlaps the barcode or its blank margins. Move it away before printing.');
    expect(crowded.blocked).toBe(true);
  });

  it('cuts and moves text that does not fit, with a warning each', () => {
    const out = layoutLabel({ widthMm: 20, heightMm: 10, items: [{ kind: 'text', id: 't', x: 1, y: 9, text: 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', size: 1, sizeLocked: true }] });
    const [t] = out.items as any[];
    expect(t.text).toBe('ABCDEFGHIJKL');
    expect(t.y).toBe(8.5 - 2.5);
    expect(out.warnings.map((w) => w.message)).toEqual([
      '"ABCDEFGHIJKLMNOPQRSTUVWXYZ" is too long for a 20 mm label and was shortened.',
      '"ABCDEFGHIJKL" was kept on the 10 mm label. Drag it if it overlaps.',
    ]);
  });

  it('keeps a barcode\'s chosen module width and bar height wherever it is placed', () => {
    const at = (pos: object) => buildProductLabel({ name: 'Tea', barcode: 'AB12' }, { widthMm: 50, heightMm: 25 }, {
      elements: [{ id: 'barcode', barNarrow: 2, barHeightMm: 8, ...pos } as any],
    }).items.find((i: any) => i.kind === 'barcode') as any;
    for (const bc of [at({}), at({ xMm: 4, yMm: 6 })]) {
      expect(bc.narrow).toBe(2);
      expect(bc.heightMm).toBe(8);
    }
  });

  it('fits the widest module that keeps the margins', () => {
    expect(fitBarcodeNarrow('AB12', 50)).toBe(4);
    expect(fitBarcodeNarrow('AB12', 130)).toBe(10);
    expect(fitBarcodeNarrow('8901234567890', 25)).toBe(0);
    expect(fitBarcodeNarrow('', 50)).toBe(0);
  });
});

describe('presets and helpers', () => {
  it('builds test and alignment labels and one label per copy', () => {
    expect(buildTestLabel('50x25', 'barcode').items.map((i: any) => i.text ?? i.value)).toEqual(['Barcode test', '123456789012']);
    expect(buildTestLabel('50x25', 'qr').items.some((i) => i.kind === 'qr')).toBe(true);
    expect(buildAlignmentLabel('50x30', { setup: { rotation: 90 } }).items.some((i: any) => i.text === 'dir 0 rot 90')).toBe(true);
    expect(buildProductLabels([{ name: 'A', barcode: 'A1', copies: 3 }, { name: 'B', barcode: 'B1' }], '50x25')).toHaveLength(4);
  });

  it.each([
    [[20, 58, undefined], { height: 22, fontSize: 8, width: 1.419, margin: 14.19 }],
    [[45, 100, undefined], { height: 50, fontSize: 14 }],
    [[45, 58, 'AB12'], { height: 45, fontSize: 12, width: 1.892 }],
  ] as const)('barcode metrics %j', (args, want) => {
    expect(getLabelBarcodeMetrics(...(args as [number, number, string | undefined]))).toMatchObject(want);
  });

  it.each([['2 in', null, 50.8], ['50 mm', null, 50], ['', 'thermal_58x40', 58], ['75x50', null, 75], ['wide', null, 0]])('size %j %j', (text, preset, mm) => {
    expect(parseLabelSizeMm(text, preset)).toBe(mm);
  });
});
