import { perRateGroup } from '../section';

export const B2B_COLUMNS = ['GSTIN/UIN of Recipient', 'Receiver Name', 'Invoice Number', 'Invoice Date', 'Invoice Value',
  'Place Of Supply', 'Reverse Charge', 'Invoice Type', 'E-Commerce GSTIN', 'Rate', 'Taxable Value', 'Integrated Tax',
  'Central Tax', 'State/UT Tax', 'Cess Amount'] as const;

export const b2b = perRateGroup('B2B', B2B_COLUMNS, (d) => d.kind === 'b2b', (d, g) => ({
  'GSTIN/UIN of Recipient': d.gstin, 'Receiver Name': d.receiverName, 'Invoice Number': d.number,
  'Invoice Date': d.date, 'Invoice Value': d.value, 'Place Of Supply': d.placeOfSupply, 'Reverse Charge': 'N',
  'Invoice Type': 'Regular', 'E-Commerce GSTIN': '', Rate: g.rate, 'Taxable Value': g.taxable,
  'Integrated Tax': g.igst, 'Central Tax': g.cgst, 'State/UT Tax': g.sgst, 'Cess Amount': 0,
}));
