import { describe, expect, it } from 'vitest';
import { nameSimilarity } from '../core/utils';
import { nearNameCandidates, prepareNearNames } from './nearNames';

// The index may only leave out names that cannot score 70: every name a full comparison scores
// 70 or more must be among its candidates.
describe('near-name candidates', () => {
  it('keep every name a full comparison finds similar', async () => {
    const parts = ['tea', 'te', 'powder', 'pwder', 'bag', 'a', 'steel', 'kettle', 'ketle', '1kg', 'x'];
    const list = Array.from({ length: 800 }, (_, i) => ({
      id: i,
      name: Array.from({ length: 1 + (i % 3) }, (_, j) => parts[(i * (j + 5) + j * 3) % parts.length]).join(i % 5 === 0 ? '' : ' ') + (i % 9 === 0 ? ' ' : ''),
    }));
    list.push({ id: 900, name: '' }, { id: 901, name: 'TEA  POWDER' });
    await prepareNearNames(list);
    const typed = ['tea', 'Tea Powder', 'tea powdr', 'kettle', 'steel ketle 1kg', 'bag a', 'xyz', 'powder tea', 'teapowder', 'a'];
    let similar = 0;
    for (const text of typed) {
      const want = list.filter((p) => nameSimilarity(text, p.name) >= 70).map((p) => p.id);
      similar += want.length;
      const got = new Set(nearNameCandidates(text, list).map((p) => p.id));
      expect(want.filter((id) => !got.has(id)), text).toEqual([]);
      // and it does leave names out
      if (text.length > 3) expect(got.size, text).toBeLessThan(list.length);
    }
    expect(similar).toBeGreaterThan(50);
  });
});
