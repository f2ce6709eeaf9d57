// The print settings' printer line: which printer prints this document and, in the desktop app,
// "Select Printer" to choose another.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { isDesktopShell } from '../../core/platform';
import { PrinterPickerModal, type PrinterPick } from './PrinterPickerModal';
import './pickerTexts';

export function PrinterChoiceRow({ settings, onPick }: { settings: Record<string, unknown>; onPick: (pick: PrinterPick) => void }) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  if (!isDesktopShell()) return null;
  const name = typeof settings.defaultPrinterName === 'string' ? settings.defaultPrinterName.trim() : '';
  return (
    <div className="flex items-center justify-between gap-2 text-sm">
      <span>{t('printPicker.printer')}: <strong>{name || t('printPicker.noPrinter')}</strong></span>
      <button type="button" className="rounded border border-gray-300 px-3 py-1" onClick={() => setOpen(true)}>{t('printPicker.title')}</button>
      <PrinterPickerModal isOpen={open} onClose={() => setOpen(false)} onSelect={onPick} currentSettings={settings} />
    </div>
  );
}
