// The printable label sheet the browser prints when there is no label printer.
import { useEffect, useRef } from 'react';
import { useTranslation } from 'react-i18next';
import { BarcodeDrawing } from '../BarcodeDrawing';
import type { SheetLabel } from '../labels';

/** The A4 sheet: 4 columns of dashed label boxes; on print only the sheet shows. */
export function LabelSheet({ labels, showNames, onClose }: { labels: SheetLabel[]; showNames: boolean; onClose: () => void }) {
  const { t } = useTranslation();
  // the print dialog opens once the barcodes are drawn (children draw first); after it the list is back
  const close = useRef(onClose);
  useEffect(() => {
    close.current = onClose;
  });
  useEffect(() => {
    const after = () => close.current();
    window.addEventListener('afterprint', after);
    const frame = requestAnimationFrame(() => window.print());
    return () => {
      cancelAnimationFrame(frame);
      window.removeEventListener('afterprint', after);
    };
  }, []);
  return (
    <div className="kestrova-label-sheet fixed inset-0 z-[60] overflow-auto bg-white" role="region" aria-label={t('products.sheetTitle')}>
      <style>{`@page { size: A4; margin: 5mm; }
        @media print { body * { visibility: hidden; } .kestrova-label-sheet, .kestrova-label-sheet * { visibility: visible; } .kestrova-label-sheet { position: absolute; inset: 0; } .no-print { display: none !important; } }
        .kestrova-label-sheet { font-family: sans-serif; -webkit-print-color-adjust: exact; print-color-adjust: exact; }
        .kestrova-label-grid { display: grid; grid-template-columns: repeat(4, 1fr); gap: 10px; }
        .kestrova-label { border: 1px dashed #d0d7de; padding: 10px; text-align: center; break-inside: avoid; page-break-inside: avoid; }
        .kestrova-label svg { max-width: 100%; height: auto; }
        .kestrova-label-name { font-size: 12px; font-weight: 600; margin-top: 4px; }`}</style>
      <div className="no-print flex gap-2 p-2">
        <button type="button" className="rounded border px-3 py-1" onClick={onClose}>{t('products.back')}</button>
        <button type="button" className="rounded bg-blue-600 px-3 py-1 text-white" onClick={() => window.print()}>{t('products.printSheet', { n: labels.length })}</button>
      </div>
      <div className="kestrova-label-grid p-2">
        {labels.map((l) => (
          <div key={l.key} className="kestrova-label">
            <BarcodeDrawing code={l.code} text={l.name} />
            {showNames && l.name && <div className="kestrova-label-name">{l.name}</div>}
          </div>
        ))}
      </div>
    </div>
  );
}
