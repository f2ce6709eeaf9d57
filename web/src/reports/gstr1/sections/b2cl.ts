import { perRateGroup } from '../section';

export const B2CL_COLUMNS = ['Invoice Number', 'Invoice Date', 'Invoice Value', 'Place Of Supply', 'Rate', 'Taxable Value',
  'Integrated Tax', 'Central Tax', 'State/UT Tax', 'Cess Amount'] as const;

export const b2cl = perRateGroup('B2CL', B2CL_COLUMNS, (d) => d.kind === 'b2cl', (d, g) => ({
  'Invoice Number': d.number, 'Invoice Date': d.date, 'Invoice Value': d.value, 'Place Of Supply': d.placeOfSupply,
  Rate: g.rate, 'Taxable Value': g.taxable, 'Integrated Tax': g.igst, 'Central Tax': g.cgst, 'State/UT Tax': g.sgst,
  'Cess Amount': 0,
}));
