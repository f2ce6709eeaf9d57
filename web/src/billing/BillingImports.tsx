// The billing screen's import buttons: Smart Paste for a typed or copied list, Scan Bill for a
// photo of one. Both hand their checked lines to `onAddLines`.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { CameraCapture } from '../scanning/CameraCapture';
import type { ImportedLine } from '../scanning/importLines';
import { ScanBillModal } from '../scanning/ScanBillModal';
import { SmartPasteModal } from '../scanning/SmartPasteModal';
import '../scanning/texts';

export function BillingImports({ onAddLines, knownProductNames }: { onAddLines: (lines: ImportedLine[]) => void; knownProductNames: readonly string[] }) {
  const { t } = useTranslation();
  const [pasteOpen, setPasteOpen] = useState(false);
  const [photo, setPhoto] = useState<File | null>(null);
  const button = 'whitespace-nowrap rounded-lg border px-3 text-sm';
  return (
    <>
      <button type="button" className={button} onClick={() => setPasteOpen(true)}>{t('scan.smartPaste')}</button>
      <CameraCapture className={button} onCapture={(e) => setPhoto(e.file)}>{t('scan.scanBill')}</CameraCapture>
      <SmartPasteModal isOpen={pasteOpen} onClose={() => setPasteOpen(false)} onImport={onAddLines} knownProductNames={knownProductNames} />
      <ScanBillModal isOpen={!!photo} initialFile={photo} onClose={() => setPhoto(null)} onImport={onAddLines} knownProductNames={knownProductNames} />
    </>
  );
}
