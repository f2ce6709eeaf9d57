// Credit notes: to registered buyers (CDNR) and to everyone else (CDNUR). Figures are positive; the
// note type carries the direction.
import { text } from '../../records';
import type { Gstr1Document } from '../documentModel';
import { returnDate } from '../returnDate';
import { perRateGroup } from '../section';

export const CDNR_COLUMNS = ['GSTIN/UIN of Recipient', 'Receiver Name', 'Note Type', 'Note Number', 'Note Date',
  'Original Invoice Number', 'Original Invoice Date', 'Invoice Value', 'Place Of Supply', 'Reverse Charge',
  'Note Supply Type', 'Rate', 'Taxable Value', 'Integrated Tax', 'Central Tax', 'State/UT Tax', 'Cess Amount'] as const;

export const CDNUR_COLUMNS = ['UR Type', 'Receiver Name', 'Note Type', 'Note Number', 'Note Date', 'Original Invoice Number',
  'Original Invoice Date', 'Place Of Supply', 'Note Value', 'Rate', 'Taxable Value', 'Integrated Tax', 'Central Tax',
  'State/UT Tax', 'Cess Amount'] as const;

function original(d: Gstr1Document) {
  const inv = d.invoice;
  return {
    'Original Invoice Number': text(inv.originalInvoiceNo ?? inv.original_invoice_no ?? ''),
    'Original Invoice Date': inv.originalInvoiceDate ? returnDate(inv.originalInvoiceDate) : '',
  };
}

export const cdnr = perRateGroup('CDNR', CDNR_COLUMNS, (d) => d.kind === 'cdnr', (d, g) => ({
  'GSTIN/UIN of Recipient': d.gstin, 'Receiver Name': d.receiverName, 'Note Type': 'Credit Note',
  'Note Number': d.number, 'Note Date': d.date, ...original(d), 'Invoice Value': d.value,
  'Place Of Supply': d.placeOfSupply, 'Reverse Charge': 'N', 'Note Supply Type': d.gst.inter ? 'Inter State' : 'Intra State',
  Rate: g.rate, 'Taxable Value': g.taxable, 'Integrated Tax': g.igst, 'Central Tax': g.cgst, 'State/UT Tax': g.sgst,
  'Cess Amount': 0,
}));

export const cdnur = perRateGroup('CDNUR', CDNUR_COLUMNS, (d) => d.kind === 'cdnur', (d, g) => ({
  'UR Type': 'B2C', 'Receiver Name': d.receiverName, 'Note Type': 'Credit Note', 'Note Number': d.number,
  'Note Date': d.date, ...original(d), 'Place Of Supply': d.placeOfSupply, 'Note Value': d.value, Rate: g.rate,
  'Taxable Value': g.taxable, 'Integrated Tax': g.igst, 'Central Tax': g.cgst, 'State/UT Tax': g.sgst, 'Cess Amount': 0,
}));
