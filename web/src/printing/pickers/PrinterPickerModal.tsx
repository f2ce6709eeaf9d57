// "Select Printer": the printers this desktop has, the default first; choosing one sets its kind
// and roll width from its name, which the user can still change before saving.
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { PanelDialog } from '../../core/ui/PanelDialog';
import { getDefaultPrinter, getPrinters, type PrinterInfo } from '../dispatch/shellPrint';
import { detectPrinterKindFromName, sortPrinters } from './printerName';
import './pickerTexts';

export interface PrinterPick {
  printerName: string;
  printerType: 'laser' | 'thermal';
  paperWidth: '58mm' | '80mm' | '110mm';
  printerConnection: 'usb' | 'system';
}

const WIDTHS = ['58mm', '80mm', '110mm'] as const;

interface PickerProps {
  onClose: () => void;
  onSelect: (pick: PrinterPick) => void;
  currentSettings?: Record<string, unknown> | null;
}

/** Mounted afresh each time it opens, so the list is loaded anew. */
export function PrinterPickerModal({ isOpen, ...props }: PickerProps & { isOpen: boolean }) {
  return isOpen ? <PickerPanel {...props} /> : null;
}

function PickerPanel({ onClose, onSelect, currentSettings }: PickerProps) {
  const { t } = useTranslation();
  const [printers, setPrinters] = useState<(PrinterInfo & { isDefault: boolean })[]>([]);
  const [loading, setLoading] = useState(true);
  const [failed, setFailed] = useState(false);
  const [selected, setSelected] = useState('');
  const [type, setType] = useState<'laser' | 'thermal'>(currentSettings?.printerType === 'thermal' ? 'thermal' : 'laser');
  const [paper, setPaper] = useState<PrinterPick['paperWidth']>(WIDTHS.find((w) => w === currentSettings?.paperWidth) ?? '80mm');

  const picked = useRef('');
  const choose = (name: string) => {
    picked.current = name;
    setSelected(name);
    const found = detectPrinterKindFromName(name);
    setType(found.kind);
    if (found.kind === 'thermal' && found.width) setPaper(found.width);
  };

  useEffect(() => {
    let live = true;
    Promise.all([getPrinters().catch(() => []), getDefaultPrinter().catch(() => '')])
      .then(([list, def]) => {
        if (!live) return;
        const sorted = sortPrinters(list, def);
        setPrinters(sorted);
        if (def && sorted.some((p) => p.isDefault) && !picked.current) choose(def);
      })
      .catch(() => live && (setFailed(true), setPrinters([])))
      .finally(() => live && setLoading(false));
    return () => { live = false; };
  }, []);

  const kindText = (name: string) => {
    const d = detectPrinterKindFromName(name);
    return d.kind === 'thermal' ? t('printPicker.thermal', { width: d.width }) : t('printPicker.laser');
  };
  return (
    <PanelDialog title={t('printPicker.title')} onClose={onClose}>
      <div className="space-y-3 text-sm">
        {loading && <p>{t('printPicker.loading')}</p>}
        {!loading && failed && <p role="alert" className="text-red-700">{t('printPicker.loadFailed')}</p>}
        {!loading && !failed && printers.length === 0 && <p>{t('printPicker.none')}</p>}
        {printers.length > 0 && (
          <ul role="listbox" aria-label={t('printPicker.title')} className="max-h-60 space-y-1 overflow-y-auto">
            {printers.map((p) => (
              <li key={p.name} role="option" aria-selected={selected === p.name}>
                <button type="button" onClick={() => choose(p.name)}
                  className={`w-full rounded border px-3 py-2 text-left ${selected === p.name ? 'border-indigo-600 bg-indigo-50' : 'border-gray-200'}`}>
                  <span className="font-medium">{p.name}</span>
                  {p.isDefault && <span className="ml-2 rounded bg-green-100 px-1.5 text-xs text-green-800">{t('printPicker.default')}</span>}
                  <span className="block text-xs text-gray-500">{kindText(p.name)}</span>
                </button>
              </li>
            ))}
          </ul>
        )}
        <fieldset className="space-y-2 rounded border p-3">
          <legend className="px-1 font-semibold">{t('printPicker.configuration')}</legend>
          <label className="block">
            {t('printPicker.printerType')}
            <select className="mt-1 block w-full rounded border px-2 py-1" value={type} onChange={(e) => setType(e.target.value === 'thermal' ? 'thermal' : 'laser')}>
              <option value="laser">{t('printPicker.typeLaser')}</option>
              <option value="thermal">{t('printPicker.typeThermal')}</option>
            </select>
          </label>
          {type === 'thermal' && (
            <label className="block">
              {t('printPicker.paperWidth')}
              <select className="mt-1 block w-full rounded border px-2 py-1" value={paper} onChange={(e) => setPaper(WIDTHS.find((w) => w === e.target.value) ?? '80mm')}>
                {WIDTHS.map((w) => <option key={w} value={w}>{w}</option>)}
              </select>
            </label>
          )}
        </fieldset>
        <div className="flex justify-end gap-2">
          <button type="button" className="rounded border px-3 py-1" onClick={onClose}>{t('printPicker.cancel')}</button>
          <button type="button" className="rounded bg-indigo-600 px-4 py-1 font-semibold text-white disabled:opacity-50" disabled={!selected}
            onClick={() => {
              onSelect({ printerName: selected, printerType: type, paperWidth: paper, printerConnection: type === 'thermal' ? 'usb' : 'system' });
              onClose();
            }}>
            {t('printPicker.save')}
          </button>
        </div>
      </div>
    </PanelDialog>
  );
}
