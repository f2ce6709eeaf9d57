// Bills to registered buyers (SEZ units and deemed exports included), one row per rate.
import { perRateGroup } from '../section';
import { TEMPLATE } from '../template';

export const b2b = perRateGroup(TEMPLATE.b2b, (d) => d.kind === 'b2b', (d, g) => [
  d.gstin, d.receiverName, d.number, d.date, d.value, d.placeOfSupply, 'N', '', d.invoiceType, '', g.rate, g.taxable, 0,
]);
