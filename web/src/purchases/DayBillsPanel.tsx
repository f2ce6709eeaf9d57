// The bills of a supplier's day (up to three pictures), added by file or paste, and a viewer that
// steps through them with arrows, the Left and Right keys or the thumbnails.
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Dialog, buttonClass, primaryClass } from './ui';
import { FilePickButton, PasteBox, Thumb, type OnFile } from './SupplierImageInputs';
import { MAX_DAY_BILLS, billImageFileName } from './supplierImages';
import './supplierImageTexts';

export function DayBillsPanel({ day, bills, onAdd, onRemove, toast }: {
  day: string; bills: readonly string[]; onAdd: OnFile; onRemove: (index: number) => void;
  toast: (m: string, type?: 'success' | 'error' | 'warning' | 'info') => void;
}) {
  const { t } = useTranslation();
  const [open, setOpen] = useState<number | null>(null);
  const full = bills.length >= MAX_DAY_BILLS;
  const add = async (file: File) => {
    if (full) return toast(t('supplierImages.maxBills'), 'warning');
    await Promise.resolve(onAdd(file));
  };
  return (
    <section aria-label={t('supplierImages.bills', { n: bills.length })} className="mt-2 rounded-lg border border-dashed p-2 text-sm">
      <div className="mb-1 flex flex-wrap items-center justify-between gap-2">
        <span className="font-semibold">{t('supplierImages.bills', { n: bills.length })}</span>
        <FilePickButton label={t('supplierImages.addBill')} onFile={add} disabled={full} />
      </div>
      <div className="flex flex-wrap items-center gap-2">
        {bills.map((src, i) => (
          <span key={`${i}-${src.slice(-24)}`} className="relative">
            <Thumb src={src} alt={t('supplierImages.openBill', { i: i + 1 })} onOpen={() => setOpen(i)} />
            <button type="button" aria-label={t('supplierImages.removeBill', { i: i + 1 })} className="absolute -right-2 -top-2 rounded-full bg-red-600 px-1.5 text-xs text-white" onClick={() => onRemove(i)}>×</button>
          </span>
        ))}
        {!full && <PasteBox label={t('supplierImages.pasteBill')} onFile={add} />}
      </div>
      {open !== null && bills[open] && <BillViewer day={day} bills={bills} index={open} onIndex={setOpen} onClose={() => setOpen(null)} toast={toast} />}
    </section>
  );
}

function BillViewer({ day, bills, index, onIndex, onClose, toast }: {
  day: string; bills: readonly string[]; index: number; onIndex: (i: number) => void; onClose: () => void;
  toast: (m: string, type?: 'success' | 'error' | 'warning' | 'info') => void;
}) {
  const { t } = useTranslation();
  const n = bills.length;
  const step = (by: number) => onIndex((index + by + n) % n);
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key === 'Escape') onClose();
      else if (e.key === 'ArrowLeft') step(-1);
      else if (e.key === 'ArrowRight') step(1);
      else return;
      e.preventDefault();
      e.stopPropagation();
    };
    window.addEventListener('keydown', onKey, true);
    return () => window.removeEventListener('keydown', onKey, true);
  });
  const download = async () => {
    try {
      const [{ saveFileToDevice }, { dataUrlToBlob }] = await Promise.all([import('../core/files/saveFile'), import('../sync/media/mediaStorage')]);
      const src = bills[index];
      const blob = src.startsWith('data:') ? dataUrlToBlob(src) : await (await fetch(src)).blob();
      await saveFileToDevice(billImageFileName(day, index + 1, src, blob.type), blob, blob.type || 'image/jpeg');
      toast(t('supplierImages.downloaded'), 'success');
    } catch (error) {
      console.error('[VendorPayouts] bill download failed', error);
      toast(t('supplierImages.downloadFailed'), 'error');
    }
  };
  return (
    <Dialog title={t('supplierImages.viewer')} subtitle={t('supplierImages.position', { i: index + 1, n })} onClose={onClose} wide>
      <div className="flex items-center gap-2">
        <button type="button" className={buttonClass} aria-label={t('supplierImages.previous')} disabled={n < 2} onClick={() => step(-1)}>‹</button>
        <img src={bills[index]} alt={`${t('supplierImages.viewer')} ${index + 1}`} className="max-h-[60vh] flex-1 object-contain" />
        <button type="button" className={buttonClass} aria-label={t('supplierImages.next')} disabled={n < 2} onClick={() => step(1)}>›</button>
      </div>
      <div className="mt-3 flex items-center justify-between gap-2">
        <div className="flex gap-2">
          {bills.map((src, i) => (
            <button key={i} type="button" aria-label={t('supplierImages.openBill', { i: i + 1 })} aria-current={i === index} className={i === index ? 'ring-2 ring-indigo-500' : ''} onClick={() => onIndex(i)}>
              <img src={src} alt="" className="h-12 w-12 rounded object-cover" />
            </button>
          ))}
        </div>
        <button type="button" className={primaryClass} onClick={() => void download()}>{t('supplierImages.download')}</button>
      </div>
    </Dialog>
  );
}
