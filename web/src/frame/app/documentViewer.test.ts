import { describe, expect, it } from 'vitest';
import { shownViewerDoc, viewerTableOf, type ViewerState } from './documentViewer';

const invoice: ViewerState = { doc: { id: 'i1', total: 100 }, type: 'invoice' };
const estimate: ViewerState = { doc: { id: 'e1', docType: 'estimate', total: 50, fulfillmentStatus: 'pending' }, type: 'invoice' };
const stored = { id: 'x', total: 999, fulfillmentStatus: 'ready', fulfillmentStatusHistory: ['ready'] };

describe('the open document viewer', () => {
  it.each([
    ['an invoice', invoice, 'invoices'],
    ['an estimate opened as an invoice', estimate, 'quotations'],
    ['a quote', { doc: { id: 'q1' }, type: 'quote' } as ViewerState, 'quotations'],
  ])('follows %s in its own table', (_n, viewer, table) => {
    expect(viewerTableOf(viewer)).toBe(table);
  });

  it('shows a stored invoice whole, but takes only the status of a stored estimate', () => {
    expect(shownViewerDoc(invoice, stored)).toBe(stored);
    expect(shownViewerDoc(estimate, stored)).toEqual({ ...estimate.doc, fulfillmentStatus: 'ready', fulfillmentStatusHistory: ['ready'] });
  });

  it('shows the handed document until the stored row is read, and nothing when closed', () => {
    expect(shownViewerDoc(estimate, null)).toBe(estimate.doc);
    expect(shownViewerDoc(null, stored)).toBeNull();
  });
});
