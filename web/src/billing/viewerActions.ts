// What the viewers do with a saved document outside the page: save it as a PDF, open it in
// WhatsApp, print it through the browser engine.
import { saveFileToDevice } from '../core/files/saveFile';
import { pdfFontsReady } from '../printing/pdf/pdfText';
import type { ViewerTotals } from './invoiceHistory';
import { documentShareText, whatsappChatLink } from './viewerShare';
import { generateInvoicePdfFromTemplate } from '../templates/pdf/invoicePdf';
import { documentTemplates } from '../templates/companyTemplates';

type Obj = Record<string, unknown>;

export const NARROW_SCREEN_PX = 768;
export const isNarrowScreen = () => typeof window !== 'undefined' && window.innerWidth <= NARROW_SCREEN_PX;

function isAppleTouch(): boolean {
  const nav = typeof navigator === 'undefined' ? null : navigator;
  if (!nav) return false;
  return /iphone|ipad|ipod/i.test(nav.userAgent) || (/macintosh/i.test(nav.userAgent) && nav.maxTouchPoints > 1);
}

/** Phones and iPads get the PDF in a tab (they have no download folder to speak of); others download it. */
/** The document's PDF: the company's print template, as the bill prints; the bare page only when capture fails. */
export async function documentPdfBytes(doc: Obj, seller: Obj, title: string, totals: ViewerTotals, gstOn: boolean): Promise<ArrayBuffer> {
  try {
    return await (await generateInvoicePdfFromTemplate({ invoice: doc, seller, templates: documentTemplates(doc) })).arrayBuffer();
  } catch (error) {
    if (error instanceof Error && /drafts|margins/.test(error.message)) throw error;
    // the plain page's PDF library comes only when the template capture fails
    const [{ buildInvoicePdf }] = await Promise.all([import('./invoicePdf'), pdfFontsReady()]);
    return buildInvoicePdf(doc, seller, title, totals, gstOn);
  }
}

export async function saveDocumentPdf(doc: Obj, seller: Obj, title: string, totals: ViewerTotals, gstOn: boolean): Promise<void> {
  const restock = doc.docType === 'restock';
  const name = restock ? `RESTOCK_${String(doc.invoiceNo ?? '')}.pdf` : (await import('./invoicePdf')).invoicePdfName(title, doc.invoiceNo);
  const bytes = await documentPdfBytes(doc, seller, title, totals, gstOn);
  if (isAppleTouch() || isNarrowScreen()) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/pdf' }));
    setTimeout(() => URL.revokeObjectURL(url), 60_000);
    if (!window.open(url, '_blank')) window.location.href = url;
    return;
  }
  await saveFileToDevice(name, bytes, 'application/pdf');
}

export function openDocumentInWhatsApp(doc: Obj, seller: Obj, title: string, total: number): boolean {
  const link = whatsappChatLink(doc.customerPhone, documentShareText(doc, seller, title, total));
  const w = window.open(link, '_blank');
  if (w) w.opener = null;
  return w !== null;
}

/** The browser engine's print of the open document; the viewer's print styles hide the rest. */
export function printDocument(): void {
  window.print();
}
