// What the print-template PDF browser tests call inside the page.
import { createElement } from 'react';
import { createRoot } from 'react-dom/client';
import { flushSync } from 'react-dom';
import { generateInvoiceImageFromTemplate, generateInvoicePdfFromTemplate } from '../../src/templates/pdf/invoicePdf';
import { renderPdf } from '../../src/templates/pdf/pdfGenerator';
import { ShippingLabel } from '../../src/templates/shipping/ShippingLabelModal';
import { LABEL_SIZES, buildShippingLabel } from '../../src/templates/shipping/shippingLabel';
import { StaffVoucherA4 } from '../../src/templates/vouchers/StaffVoucherPrintModal';
import { voucherFigures } from '../../src/templates/vouchers/staffVoucher';
import { normalizeCategoryTemplates } from '../../src/templates/settings';

const toBase64 = async (blob: Blob) => {
  const bytes = new Uint8Array(await blob.arrayBuffer());
  let s = '';
  for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(s);
};

async function capture(node: ReturnType<typeof createElement>, width: string, options: Parameters<typeof renderPdf>[1]) {
  const host = document.createElement('div');
  Object.assign(host.style, { position: 'fixed', left: '-10000px', top: '0', width });
  document.body.appendChild(host);
  const root = createRoot(host);
  try {
    flushSync(() => root.render(node));
    return await toBase64((await renderPdf(host.firstElementChild as HTMLElement, options)).output('blob'));
  } finally {
    root.unmount();
    host.remove();
  }
}

export async function invoicePdf(invoice: Record<string, unknown>, seller: Record<string, unknown>, templates: Record<string, unknown>, sharedRoll = false) {
  const { shareRollLengthMm } = await import('../../src/templates/pdf/paging');
  return toBase64(await generateInvoicePdfFromTemplate({
    invoice, seller, templates: normalizeCategoryTemplates(templates), roll: sharedRoll ? { lengthMm: shareRollLengthMm, marginMm: 0 } : undefined,
  }));
}

/** The PDF with what the capture drew beside what was measured: each row's and signature's offset in the live copy and in the clone. */
export async function invoicePdfWithLayout(invoice: Record<string, unknown>, seller: Record<string, unknown>, templates: Record<string, unknown>) {
  const offsets = (root: Element) => {
    const top = root.getBoundingClientRect().top;
    return [...root.querySelectorAll('tr, .signature-block, .invoice-footer')].map((n) => Math.round((n.getBoundingClientRect().top - top) * 10) / 10);
  };
  let probe: { live: number[]; clone: number[]; compacted: boolean; height: number; cellPadding: string } | null = null;
  const pdf = await toBase64(await generateInvoicePdfFromTemplate({
    invoice, seller, templates: normalizeCategoryTemplates(templates),
    onclone: (_doc, el) => {
      const live = document.querySelector('[data-pdf-capture-host] [data-invoice-pdf-capture]')!;
      const cell = el.querySelector('td');
      probe = { live: offsets(live), clone: offsets(el), compacted: el.getAttribute('data-pdf-compacted') === '1', height: el.scrollHeight,
        cellPadding: cell ? `${getComputedStyle(cell).paddingTop} ${getComputedStyle(cell).paddingBottom}` : '' };
    },
  }));
  return { pdf, probe };
}

export function invoiceImage(invoice: Record<string, unknown>, seller: Record<string, unknown>, templates: Record<string, unknown>) {
  return generateInvoiceImageFromTemplate({ invoice, seller, templates: normalizeCategoryTemplates(templates) });
}

export function labelPdf(invoice: Record<string, unknown>, seller: Record<string, unknown>) {
  const [w, h] = LABEL_SIZES['4x6'].format;
  return capture(createElement('div', { style: { width: `${w}in`, height: `${h}in` } }, createElement(ShippingLabel, { label: buildShippingLabel(invoice, seller, {}), seller })),
    `${w}in`, { unit: 'in', format: [w, h], margin: 0, onePage: true, imageQuality: 0.98 });
}

export function voucherPdf(t: Record<string, unknown>, issuer: Record<string, unknown>) {
  return capture(createElement(StaffVoucherA4, { f: voucherFigures(t, issuer) }), '794px', { margin: 8, imageQuality: 0.98, scale: 2, format: 'a4' });
}

// ---- the benchmark's baselines: the same page drawn and placed as one image, and a text-only PDF

export async function timedInvoicePdf(invoice: Record<string, unknown>, seller: Record<string, unknown>, templates: Record<string, unknown>) {
  const t = performance.now();
  const blob = await generateInvoicePdfFromTemplate({ invoice, seller, templates: normalizeCategoryTemplates(templates) });
  const ms = performance.now() - t;
  const pagesCount = (new TextDecoder('latin1').decode(await blob.arrayBuffer()).match(/\/Type\s*\/Page[^s]/g) ?? []).length;
  return { ms, bytes: blob.size, pages: pagesCount };
}

export async function timedBareCapture(invoice: Record<string, any>, seller: Record<string, unknown>, templates: Record<string, unknown>) { // eslint-disable-line @typescript-eslint/no-explicit-any
  const { InvoiceTemplateRenderer } = await import('../../src/templates/InvoiceTemplateRenderer');
  const { computePdfTotals } = await import('../../src/templates/pdf/invoicePdf');
  const { getCategoryTemplateSettings } = await import('../../src/templates/settings');
  const html2canvas = (await import('html2canvas-pro')).default;
  const { jsPDF } = await import('jspdf');
  const host = document.createElement('div');
  Object.assign(host.style, { position: 'fixed', left: '-10000px', top: '0', width: '794px' });
  document.body.appendChild(host);
  const root = createRoot(host);
  try {
    const t = performance.now();
    flushSync(() => root.render(createElement(InvoiceTemplateRenderer, {
      seller, buyer: { name: invoice.customerName }, invoiceDetails: invoice, items: invoice.items, totals: computePdfTotals(invoice, seller),
      templateSettings: getCategoryTemplateSettings(invoice, normalizeCategoryTemplates(templates)),
    })));
    const el = host.firstElementChild as HTMLElement;
    await document.fonts.ready;
    const canvas = await html2canvas(el, { scale: 2, useCORS: true, backgroundColor: '#ffffff', logging: false });
    const pdf = new jsPDF({ unit: 'mm', format: 'a4', compress: true });
    pdf.addImage(canvas.toDataURL('image/jpeg', 0.95), 'JPEG', 0, 0, 210, (canvas.height / canvas.width) * 210, undefined, 'FAST');
    const blob = pdf.output('blob');
    return { ms: performance.now() - t, bytes: blob.size };
  } finally {
    root.unmount();
    host.remove();
  }
}

export async function timedTextPdf(invoice: Record<string, any>) { // eslint-disable-line @typescript-eslint/no-explicit-any
  const { jsPDF } = await import('jspdf');
  const t = performance.now();
  const pdf = new jsPDF({ unit: 'mm', format: 'a4' });
  let y = 20;
  for (const l of invoice.items) {
    if (y > 280) { pdf.addPage(); y = 20; }
    pdf.text(`${l.description}  ${l.qty} x ${l.rate}`, 14, y);
    y += 6;
  }
  const blob = pdf.output('blob');
  return { ms: performance.now() - t, bytes: blob.size };
}

/** A seller signature as the capture prepares it: its picture after the trim, and the size it was given. */
export async function preparedSignature(src: string, box: { width: number; height: number }) {
  const { prepareCaptureImages } = await import('../../src/templates/pdf/captureImages');
  const host = document.createElement('div');
  const img = document.createElement('img');
  img.setAttribute('data-signature', 'seller');
  img.setAttribute('data-layout-w', String(box.width));
  img.setAttribute('data-layout-h', String(box.height));
  img.src = src;
  host.appendChild(img);
  document.body.appendChild(host);
  try {
    await prepareCaptureImages(host);
    return { natural: [img.naturalWidth, img.naturalHeight], fitted: img.getAttribute('data-signature-fitted'), png: img.src.startsWith('data:image/png') };
  } finally {
    host.remove();
  }
}
