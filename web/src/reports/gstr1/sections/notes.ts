// Credit notes: to registered buyers (CDNR) and, for large inter-state bills and exports, to
// everyone else (CDNUR). Figures are positive; the note type carries the direction.
import { perRateGroup } from '../section';
import { TEMPLATE } from '../template';

export const cdnr = perRateGroup(TEMPLATE.cdnr, (d) => d.kind === 'cdnr', (d, g) => [
  d.gstin, d.receiverName, d.number, d.date, 'C', d.placeOfSupply, 'N', d.invoiceType, d.value, '', g.rate, g.taxable, 0,
]);

export const cdnur = perRateGroup(TEMPLATE.cdnur, (d) => d.kind === 'cdnur', (d, g) => [
  // An export has no place of supply in India.
  d.urType, d.number, d.date, 'C', d.urType === 'B2CL' ? d.placeOfSupply : '', d.value, '', g.rate, g.taxable, 0,
]);
