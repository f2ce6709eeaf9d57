// Bills whose customer GSTIN is malformed or fails its check character: listed for correction and
// filed nowhere else. The tool ignores a sheet of this name.
import { text } from '../../records';
import type { Cell, SectionFactory } from '../section';
import type { TemplateSheet } from '../template';

export const REVIEW_SHEET: TemplateSheet = {
  name: 'Needs_review', title: '', summary: [],
  columns: ['Invoice no', 'Date', 'GSTIN', 'Reason', 'Taxable', 'CGST', 'SGST', 'IGST', 'Total'],
};

export const needsReview: SectionFactory = () => {
  const out: Cell[][] = [];
  return {
    sheet: REVIEW_SHEET,
    add(d) {
      if (d.kind !== 'review') return;
      out.push([text(d.invoice.invoiceNo ?? d.invoice.invoiceNumber ?? ''), d.date, d.gstin, d.reviewReason,
        d.gst.taxable, d.gst.cgst, d.gst.sgst, d.gst.igst, d.gst.total]);
    },
    rows: () => out,
  };
};
