import { describe, expect, it } from 'vitest';
import { PrintError } from '../printError';
import { normalizePrinter, printerVerificationState, resolveDetectionPlan } from './printerRecord';
import { createPrinterRegistry, registryKey, type KeyValue, type RegistryScope } from './printerRegistry';

function memory(): KeyValue & { data: Map<string, string> } {
  const data = new Map<string, string>();
  return { data, getItem: (k) => data.get(k) ?? null, setItem: (k, v) => void data.set(k, v) };
}

function company(templates: Record<string, unknown> = {}) {
  let current = templates;
  const saved: Record<string, unknown>[] = [];
  const scope: RegistryScope = {
    storeId: 's1', companyId: 'c1',
    read: () => current,
    stage: (v) => { current = v; },
    save: async (v) => { saved.push(v); return {}; },
  };
  return { scope, saved, current: () => current };
}

function setup(templates?: Record<string, unknown>, device?: unknown) {
  const c = company(templates);
  const storage = memory();
  if (device !== undefined) storage.setItem('kestrova_label_printer', JSON.stringify(device));
  let t = 1_000;
  const events: string[] = [];
  const registry = createPrinterRegistry({ scope: () => c.scope, storage: () => storage, now: () => ++t, emit: (e) => void events.push(e) });
  return { registry, c, storage, events };
}

describe('printer registry roles', () => {
  it.each([
    ['both', { billing: true, pos: true, label: true, kitchen: false }],
    ['bills', { billing: true, pos: true, label: false, kitchen: false }],
    ['labels', { billing: false, pos: false, label: true, kitchen: false }],
  ] as const)('purpose %s fills the empty roles it covers', (purpose, expected) => {
    const { registry } = setup();
    const p = registry.upsert({ name: 'P', purpose });
    const d = registry.getDefaults();
    expect({ billing: d.billing === p.id, pos: d.pos === p.id, label: d.label === p.id, kitchen: d.kitchen === p.id }).toEqual(expected);
  });

  it('keeps existing defaults, takes an explicit role, and falls back after a removal', () => {
    const { registry } = setup();
    const a = registry.upsert({ name: 'A', purpose: 'both' });
    const b = registry.upsert({ name: 'B', purpose: 'labels' }, 'kitchen');
    expect(registry.getDefaults()).toEqual({ billing: a.id, pos: a.id, label: a.id, kitchen: b.id });
    registry.remove(a.id);
    expect(registry.getDefaults()).toEqual({ kitchen: b.id });
    expect(registry.resolve('label')?.id).toBe(b.id);
    expect(registry.resolve('billing')).toBeNull();
    registry.setDefault('nonsense', b.id);
    registry.setDefault('billing', 'missing');
    expect(registry.getDefaults()).toEqual({ kitchen: b.id });
  });

  it('saves into the company templates and its device key, and announces the change', async () => {
    const { registry, c, storage, events } = setup({ sales: { printerType: 'laser' } });
    const p = registry.upsert({ name: 'P' });
    await Promise.resolve();
    expect(c.current()).toMatchObject({ sales: { printerType: 'laser' }, printers: { list: [{ id: p.id }] } });
    expect(JSON.parse(storage.getItem(registryKey(c.scope))!).printers[0].id).toBe(p.id);
    expect(events).toContain('kestrova-printers-changed');
  });

  it('without a company lists nothing and refuses to save', () => {
    const registry = createPrinterRegistry({ scope: () => null, storage: () => memory() });
    expect(registry.list()).toEqual([]);
    expect(() => registry.upsert({ name: 'P' })).toThrow(PrintError);
    try { registry.upsert({}); } catch (e) { expect((e as PrintError).code).toBe('SAVE_FAILED'); }
  });

  it('reads a damaged printers object as an empty registry', () => {
    const { registry } = setup({ printers: { list: 'oops' } });
    expect(registry.list()).toEqual([]);
  });
});

describe('printer staleness', () => {
  it.each([
    ['density', { density: 12 }, 'saved'],
    ['code page', { codePage: 'cp858' }, 'saved'],
    ['label gap', { label: { widthMm: 50, heightMm: 25, gapMm: 0, media: 'gap' } }, 'saved'],
    ['name only', { name: 'Renamed' }, 'verified'],
  ])('changing %s of a verified printer reads %s', (_what, change, expected) => {
    const { registry } = setup();
    const p = registry.upsert({ name: 'P', connection: 'network', host: '192.168.1.50', language: 'tspl' });
    registry.markTest(p.id, true, 'tspl', 'label');
    expect(printerVerificationState(registry.get(p.id))).toBe('test-sent');
    registry.markVerified(p.id, true);
    const verified = registry.get(p.id)!;
    expect(printerVerificationState(verified)).toBe('verified');
    const edited = registry.upsert({ ...verified, ...change });
    expect(printerVerificationState(edited)).toBe(expected);
  });

  it.each([
    ['a failed test', false, 'label', true, 'saved'],
    ['a connection-check kind', true, 'connection', true, 'test-sent'],
    ['a refused confirmation', true, 'receipt', false, 'test-sent'],
  ])('is not verified after %s', (_what, testOk, kind, confirm, expected) => {
    const { registry } = setup();
    const p = registry.upsert({ name: 'P' });
    registry.markTest(p.id, testOk, 'escpos', kind);
    registry.markVerified(p.id, confirm);
    expect(printerVerificationState(registry.get(p.id))).toBe(expected);
  });

  it('a connected printer without tests reads connected, none without a printer', () => {
    expect(printerVerificationState(normalizePrinter({}), true)).toBe('connected');
    expect(printerVerificationState(null)).toBe('none');
  });

  it('getVerifiedPrinter answers only verified printers, from a given printers object too', () => {
    const { registry } = setup();
    const p = registry.upsert({ name: 'P', purpose: 'bills' });
    expect(registry.getVerifiedPrinter('billing')).toBeNull();
    registry.markTest(p.id, true, 'escpos', 'receipt');
    const v = registry.markVerified(p.id, true)!;
    expect(registry.getVerifiedPrinter('billing')?.id).toBe(p.id);
    expect(registry.getVerifiedPrinter('billing', { list: [v], defaults: {} })?.id).toBe(p.id);
    expect(registry.getVerifiedPrinter('billing', [])).toBeNull();
  });
});

describe('printer normalizing and detection', () => {
  it('fills defaults, keeps an explicit gap of 0, clamps edges and rotates the direction', () => {
    const p = normalizePrinter({ label: { gapMm: 0 }, orientation: 'rotated', edgeMm: { top: 12, left: 1.234 }, copies: 0, language: 'klingon', codePage: 'x' });
    expect(p).toMatchObject({ name: 'Printer', connection: 'bluetooth', port: 9100, purpose: 'both', language: 'auto', copies: 1, direction: 180, codePage: '' });
    expect(p.label).toEqual({ widthMm: 50, heightMm: 25, gapMm: 0, media: 'gap' });
    expect(p.edgeMm).toEqual({ top: 10, right: 0, bottom: 0, left: 1.23 });
    expect(p.id).toMatch(/^prt_[0-9a-z]+$/);
  });

  it.each([
    ['Zebra ZD220', 'custom', { type: 'label', languages: ['zpl', 'cpcl', 'epl', 'tspl'], paperWidthMm: 100 }],
    ['POS-80 Printer', 'custom', { type: 'receipt', languages: ['escpos'], paperWidthMm: 80 }],
    ['EXEO', 'custom', { type: 'auto', languages: ['escpos', 'tspl', 'cpcl', 'zpl', 'epl'], paperWidthMm: 58 }],
    ['Shop box', 'generic-cpcl', { type: 'label', languages: ['cpcl', 'tspl', 'zpl', 'epl'], paperWidthMm: 58 }],
    ['Shop box', 'custom', { type: 'auto', languages: ['escpos', 'tspl', 'cpcl', 'zpl', 'epl'], paperWidthMm: 58 }],
  ])('%s (%s) is detected', (name, profileId, expected) => {
    expect(resolveDetectionPlan(normalizePrinter({ name, profileId }))).toMatchObject(expected);
  });
});

describe('migration of older printer settings', () => {
  const sales = { printerType: 'thermal', printerConnection: 'usb', defaultPrinterName: 'TM-T82', paperWidth: '80mm' };

  it.each([
    ['thermal sales block', { sales }, undefined, [{ name: 'TM-T82', connection: 'usb', address: 'TM-T82', purpose: 'bills', profileId: 'generic-escpos-80' }], ['billing', 'pos']],
    ['laser sales block', { sales: { ...sales, printerType: 'laser' } }, undefined, [], []],
    ['labels block, unknown language', { labels: { btDeviceId: 'AA:BB:CC:DD:EE:FF', labelLanguage: 'xx' } }, undefined,
      [{ name: 'Label printer', connection: 'bluetooth', address: 'AA:BB:CC:DD:EE:FF', language: 'tspl', profileId: 'generic-tspl' }], ['label']],
    ['device label printer', {}, { printerName: 'Godex G500', widthMm: 38, heightMm: 25, gapMm: 0 },
      [{ name: 'Godex G500', connection: 'usb', address: 'Godex G500', purpose: 'labels', language: 'escpos', label: { widthMm: 38, heightMm: 25, gapMm: 0 } }], ['label']],
    ['device label printer by Bluetooth address', {}, { printerName: '11:22:33:44:55:66' }, [{ connection: 'bluetooth', label: { gapMm: 3 } }], ['label']],
    ['blank device setting', {}, { printerName: '  ' }, [], []],
  ])('%s', (_what, templates, device, expected, roles) => {
    const { registry } = setup(templates, device);
    const printers = registry.migrateLegacy();
    expect(printers).toMatchObject(expected);
    expect(Object.keys(registry.getDefaults()).sort()).toEqual([...roles].sort());
  });

  it('runs once: a second call adds nothing, and the saved label printer is kept when the company had printers', () => {
    const { registry } = setup({ sales }, { printerName: 'Godex G500' });
    expect(registry.migrateLegacy()).toHaveLength(2);
    expect(registry.migrateLegacy()).toHaveLength(2);
    expect(registry.getLabelPrinter()?.name).toBe('Godex G500');

    const other = setup({ printers: { list: [{ id: 'x', name: 'Existing', purpose: 'bills' }], defaults: { billing: 'x' } } }, { printerName: 'Godex G500' });
    expect(other.registry.migrateLegacy().map((p) => p.name)).toEqual(['Existing', 'Godex G500']);
    expect(other.registry.getDefaults().billing).toBe('x');
    expect(other.registry.resolve('label')?.name).toBe('Godex G500');
  });
});
