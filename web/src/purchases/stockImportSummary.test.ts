import { expect, it } from 'vitest';
import { importSummary, quickImportLines } from './stockImportSummary';

it('a bill\'s pending lines, split into plain and sized ones; a quick import takes the plain ones, or all when none is plain', () => {
  const bill = { id: 'b', items: [{ name: 'Polo Navy XL', qty: 4, buyRate: 300 }, { name: 'Rice', qty: 10, buyRate: 50, stockImportedQty: 10 }, { name: 'Dal', qty: 5, buyRate: 100, stockImportedQty: 2 }] };
  const s = importSummary(bill);
  expect([s.total, s.pending, s.added, s.variable, s.normal, s.pendingQty, s.pendingAmount, s.allAdded, s.recommended]).toEqual([3, 2, 1, 1, 1, 7, 1500, false, 'variable']);
  expect(quickImportLines(s).map((l) => [l.name, l.remaining])).toEqual([['Dal', 3]]);
  const onlySized = importSummary({ items: [{ name: 'Kurta 38', qty: 2, buyRate: 10 }] });
  expect(quickImportLines(onlySized).map((l) => l.name)).toEqual(['Kurta 38']);
  expect(importSummary({ items: [{ name: 'Rice', qty: 1, stockImportedQty: 1 }] }).allAdded).toBe(true);
});
