// Nil-rated supplies: the 0 % lines of bills that are not exports or SEZ supplies, by registered or
// unregistered buyer and inter- or intra-state, their notes netted in. A 0 % rate does not tell
// nil-rated goods from exempt ones; the shop keeps no such mark, so all are filed as nil-rated.
import { roundMoney } from '../../money';
import { isNilGroup } from '../document';
import type { Cell, Gstr1Section } from '../section';
import { NIL_SUPPLIES, TEMPLATE } from '../template';

export function exemp(): Gstr1Section {
  const totals = NIL_SUPPLIES.map(() => 0);
  return {
    sheet: TEMPLATE.exemp,
    add(doc) {
      if (doc.kind === 'review') return;
      const registered = doc.kind === 'b2b' || doc.kind === 'cdnr';
      const i = (registered ? 0 : 2) + (doc.gst.inter ? 0 : 1);
      for (const g of doc.groups) if (isNilGroup(doc, g)) totals[i] = roundMoney(totals[i] + (doc.note ? -g.taxable : g.taxable));
    },
    rows: (): Cell[][] => NIL_SUPPLIES.flatMap((name, i) => (totals[i] !== 0 ? [[name, totals[i], 0, 0]] : [])),
  };
}
