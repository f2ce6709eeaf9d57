// Large inter-state bills to unregistered buyers, one row per rate.
import { perRateGroup } from '../section';
import { TEMPLATE } from '../template';

export const b2cl = perRateGroup(TEMPLATE.b2cl, (d) => d.kind === 'b2cl', (d, g) => [
  d.number, d.date, d.value, d.placeOfSupply, '', g.rate, g.taxable, 0, '',
]);
