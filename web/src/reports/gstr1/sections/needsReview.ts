// Bills whose customer GSTIN is malformed: listed for correction and filed nowhere else.
import { text } from '../../records';
import type { SectionFactory, SheetRow } from '../section';

export const NEEDS_REVIEW_COLUMNS = ['Invoice no', 'GSTIN', 'Reason', 'Taxable', 'CGST', 'SGST', 'IGST', 'Total'] as const;

export const needsReview: SectionFactory = () => {
  const out: SheetRow[] = [];
  return {
    sheet: 'Needs_review',
    columns: NEEDS_REVIEW_COLUMNS,
    add(d) {
      if (d.kind !== 'review') return;
      out.push({
        'Invoice no': text(d.invoice.invoiceNo ?? d.invoice.invoiceNumber ?? ''), GSTIN: d.gstin,
        Reason: 'Invalid customer GSTIN — correct before classifying', Taxable: d.gst.taxable, CGST: d.gst.cgst,
        SGST: d.gst.sgst, IGST: d.gst.igst, Total: d.gst.total,
      });
    },
    rows: () => out,
  };
};
