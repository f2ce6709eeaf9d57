// "Thermal printer (USB)": the installed roll printer bills go to. Choosing it in the desktop app
// also makes it the system default, so the print dialog and raw prints land on it.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { isDesktopShell } from '../../core/platform';
import { invalidatePrintPathCaches } from '../dispatch/dispatcher';
import { setDefaultPrinter } from '../dispatch/shellPrint';
import { shownStatus, usePrinterSearch } from './usePrinterSearch';
import './deviceTexts';

type Update = (key: string, value: unknown) => void;
type Patch = (fields: Record<string, unknown>) => void;
const field = 'mt-1 block w-full rounded border px-2 py-1';
const messageOf = (e: unknown) => (e instanceof Error ? e.message : typeof e === 'string' ? e : '');

export function UsbThermalPrinterPicker({ settings, onUpdate, onPatch }: { settings: Record<string, unknown>; onUpdate: Update; onPatch?: Patch }) {
  const { t } = useTranslation();
  const l = (k: string, o?: Record<string, unknown>) => t(`devicePrinters.${k}`, o ?? {});
  const [message, setMessage] = useState<{ ok: boolean; text: string } | null>(null);
  const s = usePrinterSearch((e) => {
    console.warn('[UsbThermal] list printers:', e);
    setMessage({ ok: false, text: messageOf(e) || l('listFailed') });
  });
  const saved = String(settings.defaultPrinterName ?? '').trim();
  const desktop = isDesktopShell();
  // both keys in one change where the owner can take them together, so neither overwrites the other
  const setName = (name: string) => (onPatch ? onPatch({ defaultPrinterName: name, printerLabel: name }) : (onUpdate('defaultPrinterName', name), onUpdate('printerLabel', name)));

  async function choose(name: string) {
    invalidatePrintPathCaches();
    setMessage(null);
    setName(name);
    if (!desktop || !name) return;
    try {
      await setDefaultPrinter(name);
      setMessage({ ok: true, text: l('setDefault', { name }) });
    } catch (e) {
      setMessage({ ok: false, text: messageOf(e) || l('setDefaultFailed') });
    }
  }

  return (
    <section aria-label={l('usbTitle')} className="space-y-2 rounded border p-2 text-sm">
      <h4 className="font-medium">{l('usbTitle')}</h4>
      {desktop ? (
        <>
          <button type="button" className="rounded border border-gray-300 px-2 py-1" disabled={s.searching} onClick={() => void s.search()}>{s.searching ? l('searching') : l('search')}</button>
          {!s.searched && !s.searching && <p className="text-xs text-gray-600">{saved ? l('beforeSearchSaved', { name: saved }) : l('beforeSearchThermal')}</p>}
          {s.searching && !s.found.length && <p className="text-xs text-gray-600">{l('detecting')}</p>}
          {s.searched && !s.searching && !s.found.length && !message && <p className="text-xs text-amber-700">{l('noneFoundThermal')}</p>}
          {s.found.length > 0 && (
            <select aria-label={l('usbTitle')} className={field} value={saved} onChange={(e) => void choose(e.target.value)}>
              <option value="">{l('selectThermal')}</option>
              {s.found.map((p) => <option key={p.name} value={p.name}>{p.name}{p.isDefault ? l('wasDefault') : ''}{shownStatus(p.status)}</option>)}
            </select>
          )}
          {s.found.length > 0 && !saved && <p className="text-xs text-amber-700">{l('chooseThermal')}</p>}
        </>
      ) : (
        <label className="block">
          <input aria-label={l('usbTitle')} className={field} placeholder={l('exactName')} value={String(settings.defaultPrinterName || settings.printerLabel || '')}
            onChange={(e) => { invalidatePrintPathCaches(); setName(e.target.value); }} />
          <span className="mt-1 block text-xs text-gray-500">{l('browserNote')}</span>
        </label>
      )}
      {message && <p role={message.ok ? 'status' : 'alert'} className={`text-xs ${message.ok ? 'text-green-700' : 'text-red-700'}`}>{message.text}</p>}
      <p className="rounded bg-gray-50 p-2 text-xs text-gray-600"><strong>{l('usbPrinting')}</strong> {l('howUsb')}</p>
    </section>
  );
}
