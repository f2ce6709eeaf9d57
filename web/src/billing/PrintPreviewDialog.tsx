// The saved bill with its Print button, opened on the desktop when a bill is to be printed and no
// roll printer takes it silently. Print goes through the print dispatcher.
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../core/utils';
import { dispatchPrint, warmPrintPipeline } from '../printing';
import { BillPreview, type PreviewData } from './BillPreview';
import { previewToPrintData } from './billPrintData';
import './billDocTexts';
import './texts';

export function PrintPreviewDialog({ data, onClose }: { data: PreviewData | null; onClose: () => void }) {
  const { t } = useTranslation();
  const [printing, setPrinting] = useState(false);
  const open = data !== null;
  // the default printer and roll width are looked up while the preview is read, not on Print
  useEffect(() => {
    if (open) void warmPrintPipeline().catch(() => undefined);
  }, [open]);
  if (!data) return null;
  const print = () => {
    setPrinting(true);
    // after the label has been drawn, so the page printed is the one shown
    setTimeout(() => {
      dispatchPrint(previewToPrintData(data))
        .catch((error) => {
          console.warn('[PrintPreview] Print failed:', error);
          window.print();
        })
        .finally(() => setPrinting(false));
    }, 30);
  };
  return (
    <div role="dialog" aria-modal="true" aria-label={t('billing.printPreviewOf', { title: data.title })} className="fixed inset-0 z-50 overflow-auto bg-black/40 p-4 print:static print:bg-white print:p-0">
      <div className="mx-auto max-w-4xl space-y-3 rounded-xl bg-gray-50 p-4 shadow-xl print:bg-white print:p-0 print:shadow-none">
        <div className="flex flex-wrap items-center justify-between gap-2 print:hidden">
          <div>
            <h2 className="text-lg font-semibold">{t('billing.printPreviewOf', { title: data.title })}</h2>
            <p className="text-sm text-gray-600">{data.number} · {formatCurrency(data.totals.totalAmount)}</p>
          </div>
          <div className="flex gap-2">
            <button type="button" className="rounded bg-indigo-600 px-4 py-1 font-semibold text-white disabled:opacity-60" disabled={printing} onClick={print}>{printing ? t('billdoc.openingPrint') : t('billdoc.print')}</button>
            <button type="button" className="rounded border px-3 py-1" onClick={onClose}>{t('billdoc.close')}</button>
          </div>
        </div>
        <BillPreview data={data} />
      </div>
    </div>
  );
}
