// Which stored row an open document viewer follows, and what it shows: an invoice shows the
// stored row itself, a quote or estimate only takes its fulfilment status from it. Pure.
export type ViewerKind = 'invoice' | 'quote';

export interface ViewerState {
  doc: Record<string, unknown>;
  type: ViewerKind;
}

const FULFILLMENT_KEYS = ['fulfillmentStatus', 'fulfillmentStatusType', 'fulfillmentStatusUpdatedAt', 'fulfillmentStatusUpdatedBy', 'fulfillmentStatusHistory'];
const pickFulfillment = (row: Record<string, unknown>) => Object.fromEntries(FULFILLMENT_KEYS.filter((k) => k in row).map((k) => [k, row[k]]));

export function viewerTableOf(viewer: ViewerState | null): 'quotations' | 'invoices' {
  return String(viewer?.doc.docType ?? '').includes('estimate') || viewer?.type === 'quote' ? 'quotations' : 'invoices';
}

export function shownViewerDoc(viewer: ViewerState | null, row: Record<string, unknown> | null | undefined): Record<string, unknown> | null {
  if (!viewer) return null;
  if (!row) return viewer.doc;
  return viewerTableOf(viewer) === 'invoices' ? row : { ...viewer.doc, ...pickFulfillment(row) };
}
