// The laser (page) printer of a document kind: its paper size and, in the desktop app, the
// installed printer the print dialog opens on.
import { useTranslation } from 'react-i18next';
import { isDesktopShell } from '../../core/platform';
import { invalidatePrintPathCaches } from '../dispatch/dispatcher';
import { normalizePageSize } from '../pageSizes';
import { shownStatus, usePrinterSearch } from './usePrinterSearch';
import './deviceTexts';

type Update = (key: string, value: unknown) => void;
type Patch = (fields: Record<string, unknown>) => void;
const field = 'mt-1 block w-full rounded border px-2 py-1';

export function LaserPrinterSettings({ settings, onUpdate, onPatch }: { settings: Record<string, unknown>; onUpdate: Update; onPatch?: Patch }) {
  const { t } = useTranslation();
  const l = (k: string, o?: Record<string, unknown>) => t(`devicePrinters.${k}`, o ?? {});
  const s = usePrinterSearch();
  const saved = String(settings.defaultPrinterName ?? '').trim();
  const desktop = isDesktopShell();
  // both keys in one change where the owner can take them together, so neither overwrites the other
  const setName = (name: string) => (onPatch ? onPatch({ defaultPrinterName: name, printerLabel: name }) : (onUpdate('defaultPrinterName', name), onUpdate('printerLabel', name)));
  return (
    <div className="space-y-2 text-sm">
      <label className="block">{l('paperSize')}
        <select className={field} value={normalizePageSize(settings.paperSize)} onChange={(e) => onUpdate('paperSize', e.target.value)}>
          <option value="A4">{l('a4')}</option><option value="A3">{l('a3')}</option><option value="4x6">4x6</option>
        </select>
      </label>
      {desktop ? (
        <div className="space-y-1">
          <div className="flex items-center justify-between gap-2">
            <span className="font-medium">{l('defaultPrinter')}</span>
            <button type="button" className="rounded border border-gray-300 px-2 py-1" disabled={s.searching} onClick={() => void s.search()}>{s.searching ? l('searching') : l('search')}</button>
          </div>
          {!s.searched && !s.searching && <p className="text-xs text-gray-600">{saved ? l('beforeSearchSaved', { name: saved }) : l('beforeSearch')}</p>}
          {s.searching && !s.found.length && <p className="text-xs text-gray-600">{l('detecting')}</p>}
          {s.searched && !s.searching && !s.found.length && <p className="text-xs text-amber-700">{l('noneFound')}</p>}
          {s.found.length > 0 && (
            <select aria-label={l('defaultPrinter')} className={field} value={saved} onChange={(e) => {
              invalidatePrintPathCaches();
              setName(e.target.value);
            }}>
              <option value="">{l('selectPrinter')}</option>
              {s.found.map((p) => <option key={p.name} value={p.name}>{p.name}{p.isDefault ? l('osDefault') : ''}{shownStatus(p.status)}</option>)}
            </select>
          )}
          {s.found.length > 0 && !saved && <p className="text-xs text-amber-700">{l('chooseFromList')}</p>}
          {saved && <p className="text-xs text-green-700">{l('savedLaser', { name: saved })}</p>}
        </div>
      ) : (
        <label className="block">{l('nameOptional')}
          <input className={field} placeholder={l('nameExample')} value={String(settings.printerLabel ?? '')} onChange={(e) => onUpdate('printerLabel', e.target.value)} />
          <span className="mt-1 block text-xs text-gray-500">{l('nameNote')}</span>
          {String(settings.printerLabel ?? '').trim() && <span className="block text-xs text-green-700">{l('savedReference')}</span>}
        </label>
      )}
      <p className="rounded bg-gray-50 p-2 text-xs text-gray-600"><strong>{l('howItWorks')}</strong> {l('howLaser')}</p>
    </div>
  );
}
