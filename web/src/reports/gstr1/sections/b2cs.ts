// Small sales to unregistered buyers, summed by place of supply and rate; their credit notes are
// netted into the same rows. The tool works the tax out from the rate.
import { roundMoney } from '../../money';
import { isNilGroup } from '../document';
import type { Cell, Gstr1Section } from '../section';
import { TEMPLATE } from '../template';

interface Aggregate { pos: string; rate: number; taxable: number }

export function b2cs(): Gstr1Section {
  // By place, then by rate: most of a month's bills pass here.
  const table = new Map<string, Map<number, Aggregate>>();
  return {
    sheet: TEMPLATE.b2cs,
    add(doc) {
      if (doc.kind !== 'b2cs') return;
      let byRate = table.get(doc.placeOfSupply);
      if (!byRate) table.set(doc.placeOfSupply, (byRate = new Map()));
      for (const g of doc.groups) {
        if (isNilGroup(doc, g)) continue;
        let a = byRate.get(g.rate);
        if (!a) byRate.set(g.rate, (a = { pos: doc.placeOfSupply, rate: g.rate, taxable: 0 }));
        a.taxable = roundMoney(a.taxable + (doc.note ? -g.taxable : g.taxable));
      }
    },
    rows(): Cell[][] {
      return [...table.values()].flatMap((m) => [...m.values()])
        .sort((x, y) => (x.pos < y.pos ? -1 : x.pos > y.pos ? 1 : x.rate - y.rate))
        .map((a) => ['OE', a.pos, '', a.rate, a.taxable, 0, '']);
    },
  };
}
