import { describe, expect, it, vi } from 'vitest';
import { captureScale, fitToDots, qrModuleLayout, toMonoPixels } from './imageReceipt';
import { sampleInvoice } from '../testing/fixtures';

vi.mock('./imageReceipt', async (real) => ({ ...(await real<typeof import('./imageReceipt')>()), buildImageReceiptEscPos: vi.fn(async () => new Uint8Array([0x1d, 0x76, 0x30])) }));

describe('a roll receipt printed as a picture', () => {
  it.each([
    ['58mm', 211, 384], ['80mm', 295, 576], ['110mm', 393, 792], ['203mm', 748, 1152],
  ])('%s is captured at its printable dots', (paper, css, dots) => {
    const c = captureScale(paper, css);
    expect(c.dots).toBe(dots);
    expect(Math.round(css * c.scale)).toBe(dots);
  });

  it('brings a canvas that came out a dot too wide back to the paper width, keeping its shape', () => {
    expect(fitToDots(577, 1200, 576)).toEqual({ width: 576, height: 1198 });
    expect(fitToDots(500, 0, 576)).toEqual({ width: 576, height: 1 });
  });

  it('lays a QR out in whole-dot modules centred in its box', () => {
    // 100 css px at 576/295 ≈ 1.953 → a 195-dot box for 25 modules: 7-dot modules, 10 dots of slack split
    const at = qrModuleLayout({ left: 97.5, top: 640.2, width: 100 }, 25, 576 / 295);
    expect(at).toEqual({ left: 190, top: 1250, side: 195, module: 7, offset: 10 });
    // a box smaller than the modules still draws one dot each
    expect(qrModuleLayout({ left: 0, top: 0, width: 10 }, 29, 1).module).toBe(1);
  });

  it('turns a picture into black and white dots, transparent as white and mid grey as a pattern', () => {
    const w = 8, h = 8;
    const grey = new Uint8ClampedArray(w * h * 4);
    for (let i = 0; i < w * h; i++) grey.set([128, 128, 128, 255], i * 4);
    const mono = toMonoPixels(grey, w, h);
    const values = new Set<number>();
    let black = 0;
    for (let i = 0; i < w * h; i++) {
      values.add(mono[i * 4]);
      expect(mono[i * 4 + 3]).toBe(255);
      if (mono[i * 4] === 0) black++;
    }
    expect([...values].sort()).toEqual([0, 255]);
    expect(black).toBeGreaterThan(24);
    expect(black).toBeLessThan(40);
    const clear = toMonoPixels(new Uint8ClampedArray(w * h * 4), w, h);
    expect([...clear].every((v) => v === 255)).toBe(true);
  });
});

describe('which receipts go as a picture', () => {
  it.each([
    ['roll2 with the picture option', { thermalLayout: 'roll2', rollPrintAsImage: true }, true],
    ['roll2 with the option only truthy', { thermalLayout: 'roll2', rollPrintAsImage: 'yes' }, false],
    ['a plain layout with the option', { thermalLayout: 'standard', rollPrintAsImage: true }, false],
  ])('%s', async (_what, settings, image) => {
    const { buildThermalEscPos } = await import('../dispatch/thermalJobs');
    const { buildImageReceiptEscPos } = await import('./imageReceipt');
    vi.mocked(buildImageReceiptEscPos).mockClear();
    const bytes = await buildThermalEscPos({ ...sampleInvoice(), templateSettings: settings }, '80mm', '₹', { printerType: 'thermal' });
    expect(vi.mocked(buildImageReceiptEscPos).mock.calls.length).toBe(image ? 1 : 0);
    if (image) expect(vi.mocked(buildImageReceiptEscPos).mock.calls[0][1]).toBe('80mm');
    expect(bytes.length).toBeGreaterThan(0);
  });
});
