// A report document into a PDF: drawn off screen at the page's printable width and captured by the
// template PDF generator, rows kept whole across pages.
import type { ReactElement } from 'react';
import { createRoot } from 'react-dom/client';
import { flushSync } from 'react-dom';
import { safePdfName } from '../../templates/pdf/paging';
import { generatePdfBlob } from '../../templates/pdf/pdfGenerator';

/** The document's PDF bytes; the off-screen copy is removed whatever happens. */
export async function captureReportDocument(doc: ReactElement): Promise<Blob> {
  const host = document.createElement('div');
  Object.assign(host.style, { position: 'fixed', left: '-10000px', top: '0', width: '718px', background: '#ffffff' });
  document.body.appendChild(host);
  const root = createRoot(host);
  try {
    flushSync(() => root.render(doc));
    return await generatePdfBlob(host.firstElementChild as HTMLElement, { margin: 10, format: 'a4', imageQuality: 0.9, scale: 2 });
  } finally {
    root.unmount();
    host.remove();
  }
}

export const reportPdfName = (title: string, period: string) => safePdfName(title.replace(/\s+/g, '_'), '_', period);
