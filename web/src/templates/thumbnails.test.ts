import { describe, expect, it, vi } from 'vitest';
import { loadTemplateThumbnail, thumbnailColours, thumbnailHash, type ThumbRow, type ThumbStore } from './thumbnails';

function memoryStore(rows: ThumbRow[] = []): ThumbStore & { rows: Map<string, ThumbRow> } {
  const map = new Map(rows.map((r) => [r.id, r]));
  return { rows: map, get: async (id) => map.get(id), put: async (r) => { map.set(r.id, r); } };
}

describe('what a thumbnail is drawn from', () => {
  it('changes with a colour or the printer kind, not with a show-switch', () => {
    const base = { primaryColor: '#0d9488', showBankDetails: true };
    const h = (s: object, tech: 'laser' | 'thermal' = 'laser') => thumbnailHash('classic', thumbnailColours('classic', s), tech);
    expect(h({ ...base, showBankDetails: false })).toBe(h(base));
    expect(h({ ...base, primaryColor: '#111111' })).not.toBe(h(base));
    expect(h(base, 'thermal')).not.toBe(h(base));
    expect(JSON.parse(thumbnailHash('trova7', thumbnailColours('trova7', base), 'laser'))).toEqual({ v: 'v2', t: 'trova7', p: '#0d9488', sc: '#f1f5f9', ac: '#3b82f6', tc: '#1e293b', tech: 'laser' });
  });

  it('takes the template preset where the settings have no colour of their own, and ignores a colour that is not one', () => {
    expect(thumbnailColours('bold', { primaryColor: 'red;background:url(x)' })).toEqual({ primary: '#111827', secondary: '#374151', accent: '#facc15', text: '#1f2937' });
  });
});

describe('the thumbnail cache', () => {
  const png = 'data:image/png;base64,AAAA';
  it('answers a stored picture of the same hash without drawing, and redraws and stores one of another hash', async () => {
    const store = memoryStore([{ id: 'classic', settingsHash: 'h1', dataUrl: 'data:image/png;base64,OLD', updatedAt: 1 }]);
    const draw = vi.fn(() => png);
    expect(await loadTemplateThumbnail('classic', 'h1', draw, store)).toBe('data:image/png;base64,OLD');
    expect(draw).not.toHaveBeenCalled();
    expect(await loadTemplateThumbnail('classic', 'h2', draw, store)).toBe(png);
    expect(store.rows.get('classic')).toMatchObject({ settingsHash: 'h2', dataUrl: png });
  });

  it('draws once for callers asking at the same time', async () => {
    const store = memoryStore();
    const draw = vi.fn(async () => png);
    const all = await Promise.all([1, 2, 3].map(() => loadTemplateThumbnail('bold', 'h', draw, store)));
    expect(all).toEqual([png, png, png]);
    expect(draw).toHaveBeenCalledTimes(1);
  });

  it('gives no picture when drawing fails, and still shows one the table would not keep', async () => {
    const store = memoryStore();
    expect(await loadTemplateThumbnail('tech', 'h', () => { throw new Error('no canvas'); }, store)).toBeNull();
    expect(store.rows.size).toBe(0);
    const full: ThumbStore = { get: async () => undefined, put: async () => { throw new Error('quota'); } };
    expect(await loadTemplateThumbnail('tech', 'h', () => png, full)).toBe(png);
  });
});
