// The Printer Manager's list: the printer of each role, and every saved printer with its state.
import { useTranslation } from 'react-i18next';
import { PRINTER_ROLES, printerVerificationState, VERIFICATION_LABELS, type PrinterRecord, type PrinterRole } from '../registry/printerRecord';
import './managerTexts';

const CONNECTION_KEY = { bluetooth: 'connBluetooth', usb: 'connUsb', network: 'connNetwork' } as const;
const PURPOSE_KEY = { labels: 'purposeLabels', bills: 'purposeBills', both: 'purposeBoth' } as const;
const ROLE_KEY: Record<PrinterRole, string> = { billing: 'roleBilling', pos: 'rolePos', label: 'roleLabel', kitchen: 'roleKitchen' };
const STATE_KEY = { verified: 'stateVerified', 'test-sent': 'stateTestSent', connected: 'stateConnected', saved: 'stateSaved', none: 'stateSaved' } as const;

export function PrinterList({ printers, defaults, onDefault, onEdit, onRemove, onAdd }: {
  printers: PrinterRecord[];
  defaults: Partial<Record<PrinterRole, string>>;
  onDefault: (role: PrinterRole, id: string) => void;
  onEdit: (p: PrinterRecord) => void;
  onRemove: (p: PrinterRecord) => void;
  onAdd: () => void;
}) {
  const { t } = useTranslation();
  const m = (key: string, opts?: Record<string, unknown>) => t(`printerManager.${key}`, opts ?? {});
  return (
    <div className="space-y-4 text-sm">
      <section aria-label={m('defaults')} className="space-y-2">
        <h3 className="font-semibold">{m('defaults')}</h3>
        <div className="grid gap-2 sm:grid-cols-2">
          {PRINTER_ROLES.map((role) => (
            <label key={role.id} className="block">
              {m(ROLE_KEY[role.id])}
              <select className="mt-1 block w-full rounded border px-2 py-1" value={defaults[role.id] ?? ''} onChange={(e) => onDefault(role.id, e.target.value)}>
                <option value="">{m('none')}</option>
                {printers.map((p) => <option key={p.id} value={p.id}>{p.name}</option>)}
              </select>
            </label>
          ))}
        </div>
      </section>
      <section aria-label={m('saved')} className="space-y-2">
        <h3 className="font-semibold">{m('saved')}</h3>
        {printers.length === 0 && <p className="text-gray-600">{m('empty')}</p>}
        <ul className="space-y-2">
          {printers.map((p) => {
            const state = printerVerificationState(p);
            const isLabelDefault = defaults.label === p.id;
            return (
              <li key={p.id} aria-label={p.name} className={`rounded border p-2 ${isLabelDefault ? 'border-indigo-500 bg-indigo-50' : 'border-gray-200'}`}>
                <div className="flex flex-wrap items-center justify-between gap-2">
                  <div>
                    <span className="font-medium">{p.name}</span>
                    <span className="ml-2 text-xs text-gray-600">
                      {m(CONNECTION_KEY[p.connection])} · {m(PURPOSE_KEY[p.purpose])} · {p.language === 'auto' ? m('protocolAuto') : m('protocol', { lang: p.language.toUpperCase() })}
                    </span>
                    <span className={`ml-2 rounded px-1.5 text-xs ${state === 'verified' ? 'bg-green-100 text-green-800' : 'bg-gray-100 text-gray-700'}`}
                      title={VERIFICATION_LABELS[state === 'none' ? 'saved' : state]}>{m(STATE_KEY[state])}</span>
                    {isLabelDefault && <span className="block text-xs text-indigo-700">{m('labelDefault')}</span>}
                  </div>
                  <div className="flex gap-1">
                    <button type="button" className="rounded border px-2 py-0.5" onClick={() => onEdit(p)} aria-label={`${m('edit')} ${p.name}`}>{m('edit')}</button>
                    <button type="button" className="rounded border border-red-300 px-2 py-0.5 text-red-700" onClick={() => onRemove(p)} aria-label={`${m('remove')} ${p.name}`}>{m('remove')}</button>
                  </div>
                </div>
              </li>
            );
          })}
        </ul>
        <button type="button" className="rounded bg-indigo-600 px-3 py-1.5 font-semibold text-white" onClick={onAdd}>{m('add')}</button>
      </section>
    </div>
  );
}
