// "Printers": the shop sets up its printers once here: the printer of each role, each printer's
// connection, protocol and label stock, and test prints that prove the setup on paper.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { PanelDialog } from '../../core/ui/PanelDialog';
import { PrinterEditor } from './PrinterEditor';
import { PrinterList } from './PrinterList';
import { PrinterTestPanel } from './PrinterTestPanel';
import { SizeTestPanel } from './SizeTestPanel';
import { showsLabelSetup } from './managerRules';
import { usePrinterManager } from './usePrinterManager';
import './managerTexts';

export function PrinterManager({ open, onClose }: { open: boolean; onClose: () => void }) {
  return open ? <ManagerPanel onClose={onClose} /> : null;
}

function ManagerPanel({ onClose }: { onClose: () => void }) {
  const { t } = useTranslation();
  const m = (key: string, opts?: Record<string, unknown>) => t(`printerManager.${key}`, opts ?? {});
  const pm = usePrinterManager();
  const [incomplete, setIncomplete] = useState<Record<string, boolean>>({});
  const blocked = Object.values(incomplete).some(Boolean) || pm.errors.length > 0;
  const status = pm.status && (pm.status.text ?? m(pm.status.key ?? '', pm.status.params));
  return (
    <PanelDialog title={m('title')} onClose={onClose} wide wideClass="max-w-3xl">
      {status && <p role="status" className={`mb-3 rounded px-2 py-1 text-sm ${pm.status?.ok ? 'bg-green-50 text-green-800' : 'bg-red-50 text-red-800'}`}>{status}</p>}
      {!pm.draft ? (
        <PrinterList printers={pm.printers} defaults={pm.defaults} onDefault={pm.setDefault} onEdit={pm.edit} onRemove={pm.remove} onAdd={() => pm.edit(null)} />
      ) : (
        <div className="space-y-4">
          <PrinterEditor draft={pm.draft} update={pm.update} unit={pm.unit} onUnit={pm.setUnit} aligning={pm.step === 'ask' || pm.step === 'move'} onIncomplete={(f, bad) => setIncomplete((s) => ({ ...s, [f]: bad }))} />
          {Object.values(incomplete).some(Boolean) && <p role="alert" className="text-sm text-red-700">{m('incomplete')}</p>}
          {pm.errors.length > 0 && <ul role="alert" className="list-disc pl-5 text-sm text-red-700">{pm.errors.map((e) => (
            <li key={e.field}>{m('outOfRange', { name: m(`field_${e.field}`), low: e.low, high: e.high, unit: e.mm ? ' mm' : '' })}</li>
          ))}</ul>}
          {showsLabelSetup(pm.draft) && <SizeTestPanel pm={pm} blocked={blocked} />}
          <PrinterTestPanel pm={pm} blocked={blocked} />
          <div className="flex justify-end gap-2">
            <button type="button" className="rounded border px-3 py-1" onClick={() => { setIncomplete({}); pm.back(); }}>{m('back')}</button>
            <button type="button" className="rounded bg-indigo-600 px-4 py-1 font-semibold text-white disabled:opacity-50" disabled={blocked}
              onClick={() => { if (pm.save()) setIncomplete({}); }}>{m('save')}</button>
          </div>
        </div>
      )}
    </PanelDialog>
  );
}

/** The print settings' "Printers" button, which opens the Printer Manager. */
/** With `onOpen`, the page that holds the button keeps the manager open across its own layout changes. */
export function PrinterManagerButton({ onOpen }: { onOpen?: () => void } = {}) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button" className="rounded border border-gray-300 px-3 py-1 text-sm" onClick={() => (onOpen ? onOpen() : setOpen(true))}>{t('printerManager.title')}</button>
      {!onOpen && <PrinterManager open={open} onClose={() => setOpen(false)} />}
    </>
  );
}
