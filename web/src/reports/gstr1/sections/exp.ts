// Exports: bills to buyers outside India, with or without payment of IGST. They are neither B2B
// nor B2C supplies and would misstate both if filed there.
import { text } from '../../records';
import { returnDate } from '../returnDate';
import { perRateGroup } from '../section';
import { TEMPLATE } from '../template';

export const exp = perRateGroup(TEMPLATE.exp, (d) => d.kind === 'exp', (d, g) => [
  d.exportPaid ? 'WPAY' : 'WOPAY', d.number, d.date, d.value, text(d.invoice.portCode),
  text(d.invoice.shippingBillNo ?? d.invoice.shippingBillNumber), d.invoice.shippingBillDate ? returnDate(d.invoice.shippingBillDate) : '',
  g.rate, g.taxable, 0,
]);
