// The print stylesheet the frame mounts once: while a document prints, only the document reaches the
// paper (A4 or a roll), looking like its PDF; rows, signatures and footers are never split.
const CSS = `
@media print {
  @page { size: A4 portrait; margin: 0; }
  html, body, [data-kestrova-main] { overflow: visible !important; height: auto !important; margin: 0 !important; padding: 0 !important; background: #fff !important; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; box-shadow: none !important; }
  [data-printing-invoice="true"] > *:not(.invoice-viewer-modal):not(:has(.invoice-viewer-modal)):not(style) { display: none !important; }
  .invoice-viewer-modal, [data-kestrova-print-preview="1"], [data-kestrova-print-surface] {
    position: static !important; inset: auto !important; transform: none !important; overflow: visible !important; border-radius: 0 !important;
    width: 100% !important; max-height: none !important; align-items: flex-start !important; background: #fff !important; }
  tr, .invoice-item-row, [data-signatory="1"], .signature-block, .invoice-footer, [data-footer="1"], [data-handover="1"] { break-inside: avoid; page-break-inside: avoid; }
  thead { display: table-header-group; } tfoot { display: table-footer-group; }
  .page-break { break-after: page; } .page-break-before { break-before: page; }
  .no-break, .no-page-break { break-inside: avoid; }
  .no-print { display: none !important; }
  .invoice-template-root { padding: 4mm 6mm !important; margin: 0 auto !important; max-width: 210mm !important; width: 100% !important; max-height: none !important; }
  .invoice-template-root td, .invoice-template-root th { padding-top: 4px; padding-bottom: 4px; }
  .invoice-template-root .invoice-footer { margin-top: 8px; padding-top: 8px; }
  .invoice-template-root, .invoice-template-root * { overflow-wrap: anywhere; }
  img { max-width: 100% !important; } img[alt*="QR"], img[src*="qr"] { display: block; }
  table { border-collapse: collapse; width: 100%; }
  [data-thermal-receipt="1"] { width: 56mm; padding: 3px; }
  [data-thermal-receipt="1"][data-paper-width="80mm"] { width: 78mm; }
  [data-thermal-receipt="1"][data-paper-width="58mm"] { width: 54mm; font-size: 11px; }
  [data-thermal-receipt="1"][data-paper-width="58mm"] h1, [data-thermal-receipt="1"][data-paper-width="58mm"] h2 { font-size: 13px; }
  [data-thermal-receipt="1"][data-paper-width="58mm"] td { overflow: hidden; text-overflow: ellipsis; }
  [data-thermal-receipt="1"][data-paper-width="110mm"] { width: 104mm; }
  [data-thermal-receipt="1"][data-paper-width="203mm"] { width: 198mm; }
  [data-thermal-receipt="1"] table { table-layout: fixed; }
  [data-thermal-receipt="1"] ~ * { display: none !important; }
}
.kestrova-pdf-container { width: 210mm; min-height: 297mm; }
.kestrova-capture-offscreen { position: fixed; left: -10000px; top: 0; }
`;

export function GlobalPrintStyles() {
  return <style id="print-styles">{CSS}</style>;
}
