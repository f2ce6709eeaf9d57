// What the print-template PDF browser tests call inside the page.
import { createElement } from 'react';
import { createRoot } from 'react-dom/client';
import { flushSync } from 'react-dom';
import { generateInvoicePdfFromTemplate } from '../../src/templates/pdf/invoicePdf';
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

export async function invoicePdf(invoice: Record<string, unknown>, seller: Record<string, unknown>, templates: Record<string, unknown>) {
  return toBase64(await generateInvoicePdfFromTemplate({ invoice, seller, templates: normalizeCategoryTemplates(templates) }));
}

export function labelPdf(invoice: Record<string, unknown>, seller: Record<string, unknown>) {
  const [w, h] = LABEL_SIZES['4x6'].format;
  return capture(createElement('div', { style: { width: `${w}in`, height: `${h}in` } }, createElement(ShippingLabel, { label: buildShippingLabel(invoice, seller, {}), seller })),
    `${w}in`, { unit: 'in', format: [w, h], margin: 0, onePage: true, imageQuality: 0.98 });
}

export function voucherPdf(t: Record<string, unknown>, issuer: Record<string, unknown>) {
  return capture(createElement(StaffVoucherA4, { f: voucherFigures(t, issuer) }), '794px', { margin: 8, imageQuality: 0.98, scale: 2, format: 'a4' });
}
