// One printer's fields: profile, name, connection and address, type, protocol, use, paper and,
// for label printers, the label stock and how the printer treats it.
import { useEffect, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { getPrinters, type PrinterInfo } from '../dispatch/shellPrint';
import { LABEL_PRESETS } from '../labels/labelModel';
import { LANGUAGE_OPTIONS } from '../languages/registry';
import { PRINTER_PROFILES, type PrinterConnection } from '../registry/printerRecord';
import { isAndroidShell } from '../../core/platform';
import { AdvancedSection } from './AdvancedSection';
import { AndroidDevices } from './AndroidDevices';
import { Measure } from './Measure';
import { applyDevice, applyProfile, changeConnection, inUnit, showsLabelSetup, sizeSummary, type Draft, type Unit } from './managerRules';
import './managerTexts';

const field = 'mt-1 block w-full rounded border px-2 py-1';

function Select({ label, value, onChange, children }: { label: string; value: string; onChange: (v: string) => void; children: ReactNode }) {
  return (
    <label className="block">{label}
      <select className={field} value={value} onChange={(e) => onChange(e.target.value)}>{children}</select>
    </label>
  );
}

export function PrinterEditor({ draft, update, onIncomplete, unit, onUnit, aligning }: { draft: Draft; update: (change: (d: Draft) => Draft) => void; onIncomplete: (field: string, bad: boolean) => void; unit: Unit; onUnit: (u: Unit) => void; aligning: boolean }) {
  const { t } = useTranslation();
  const m = (key: string, opts?: Record<string, unknown>) => t(`printerManager.${key}`, opts ?? {});
  const [installed, setInstalled] = useState<PrinterInfo[]>([]);
  useEffect(() => {
    let on = true;
    if (draft.connection === 'usb') void getPrinters().then((list) => on && setInstalled(list), () => undefined);
    return () => { on = false; };
  }, [draft.connection]);

  const preset = LABEL_PRESETS.find((p) => p.widthMm === draft.label.widthMm && p.heightMm === draft.label.heightMm)?.id ?? 'custom';
  return (
    <div className="grid gap-3 text-sm sm:grid-cols-2">
      <Select label={m('profile')} value={draft.profileId} onChange={(v) => update((d) => applyProfile(d, v))}>
        {PRINTER_PROFILES.map((p) => <option key={p.id} value={p.id}>{p.label}</option>)}
      </Select>
      <label className="block">{m('name')}
        <input className={field} value={draft.name} placeholder={m('namePlaceholder')} onChange={(e) => { const name = e.target.value; update((d) => ({ ...d, name })); }} />
      </label>
      <Select label={m('connection')} value={draft.connection} onChange={(v) => update((d) => changeConnection(d, v as PrinterConnection))}>
        <option value="bluetooth">{m('connBluetooth')}</option>
        <option value="usb">{m('connUsb')}</option>
        <option value="network">{m('connNetwork')}</option>
      </Select>
      {draft.connection === 'network' ? (
        <div className="grid grid-cols-[1fr_6rem] gap-2">
          <label className="block">{m('ip')}
            <input className={field} value={draft.host} placeholder="192.168.1.50" onChange={(e) => { const host = e.target.value.trim(); update((d) => ({ ...d, host, address: host })); }} />
          </label>
          <Measure unit={null} label={m('port')} value={draft.port} allowZero={false} onValue={(port) => update((d) => ({ ...d, port }))} />
        </div>
      ) : draft.connection === 'usb' && installed.length ? (
        <Select label={m('installed')} value={draft.address} onChange={(v) => update((d) => applyDevice(d, v))}>
          <option value="">—</option>
          {installed.map((p) => <option key={p.name} value={p.name}>{p.name}</option>)}
        </Select>
      ) : draft.connection === 'bluetooth' && isAndroidShell() ? (
        <AndroidDevices address={draft.address} onPick={(address, name) => update((d) => applyDevice(d, address, name))} />
      ) : (
        <label className="block">{draft.connection === 'usb' ? m('windowsName') : m('macAddress')}
          <input className={field} value={draft.address} onChange={(e) => { const address = e.target.value.trim(); update((d) => ({ ...d, address })); }} />
        </label>
      )}
      <Select label={m('type')} value={draft.type} onChange={(v) => update((d) => ({ ...d, type: v as Draft['type'] }))}>
        <option value="auto">{m('typeAuto')}</option><option value="receipt">{m('typeReceipt')}</option><option value="label">{m('typeLabel')}</option>
      </Select>
      <Select label={m('language')} value={draft.language} onChange={(v) => update((d) => ({ ...d, language: v as Draft['language'] }))}>
        {LANGUAGE_OPTIONS.map((o) => <option key={o.value} value={o.value}>{o.label}</option>)}
      </Select>
      <Select label={m('purpose')} value={draft.purpose} onChange={(v) => update((d) => ({ ...d, purpose: v as Draft['purpose'] }))}>
        <option value="bills">{m('forBills')}</option><option value="labels">{m('forLabels')}</option><option value="both">{m('forBoth')}</option>
      </Select>
      <Select label={m('paperWidth')} value={String(draft.paperWidthMm)} onChange={(v) => update((d) => ({ ...d, paperWidthMm: Number(v) }))}>
        {[...new Set([58, 80, 100, 110, draft.paperWidthMm])].map((w) => <option key={w} value={String(w)}>{w} mm</option>)}
      </Select>
      {showsLabelSetup(draft) && (
        <fieldset className="space-y-2 rounded border p-3 sm:col-span-2">
          <legend className="px-1 font-semibold">{m('labelSetup')}</legend>
          <div role="radiogroup" aria-label={m('unit')} className="flex gap-4">
            {(['mm', 'in'] as const).map((u) => (
              <label key={u} className="flex items-center gap-1">
                <input type="radio" name="printer-unit" checked={unit === u} onChange={() => onUnit(u)} />{m(u === 'mm' ? 'unitMm' : 'unitIn')}
              </label>
            ))}
          </div>
          <p className="text-xs text-gray-600">{m('summary', sizeSummary(draft))}</p>
          <div className="grid gap-2 sm:grid-cols-3">
            <Select label={m('presetSize')} value={preset} onChange={(v) => {
              const p = LABEL_PRESETS.find((x) => x.id === v);
              if (p) update((d) => ({ ...d, label: { ...d.label, widthMm: p.widthMm, heightMm: p.heightMm } }));
            }}>
              {LABEL_PRESETS.map((p) => <option key={p.id} value={p.id}>{`${inUnit(p.widthMm, unit)} × ${inUnit(p.heightMm, unit)} ${unit}`}</option>)}
              <option value="custom">{m('customSize')}</option>
            </Select>
            <Measure unit={unit} label={m('labelWidth', { unit })} value={draft.label.widthMm} allowZero={false} onIncomplete={(b) => onIncomplete('w', b)} onValue={(widthMm) => update((d) => ({ ...d, label: { ...d.label, widthMm } }))} />
            <Measure unit={unit} label={m('labelHeight', { unit })} value={draft.label.heightMm} allowZero={false} onIncomplete={(b) => onIncomplete('h', b)} onValue={(heightMm) => update((d) => ({ ...d, label: { ...d.label, heightMm } }))} />
            <Measure unit={unit} label={m('gap', { unit })} value={draft.label.gapMm} allowZero onIncomplete={(b) => onIncomplete('g', b)} onValue={(gapMm) => update((d) => ({ ...d, label: { ...d.label, gapMm } }))} />
            <Select label={m('sensor')} value={draft.label.media} onChange={(v) => update((d) => ({ ...d, label: { ...d.label, media: v as Draft['label']['media'] } }))}>
              <option value="gap">{m('sensorGap')}</option><option value="blackmark">{m('sensorMark')}</option><option value="continuous">{m('sensorContinuous')}</option>
            </Select>
            <Select label={m('dpi')} value={String(draft.dpi)} onChange={(v) => update((d) => ({ ...d, dpi: v === 'auto' ? 'auto' : (Number(v) as 203 | 300 | 600) }))}>
              <option value="auto">{m('dpiDefault')}</option><option value="203">203</option><option value="300">300</option><option value="600">600</option>
            </Select>
            <Measure unit={null} label={m('density')} value={draft.density} allowZero onValue={(density) => update((d) => ({ ...d, density }))} />
            <Measure unit={null} label={m('speed')} value={draft.speed} allowZero onValue={(speed) => update((d) => ({ ...d, speed }))} />
          </div>
          {draft.label.media === 'blackmark' && <p className="text-xs text-amber-700">{m('blackMarkNote')}</p>}
          <p className="text-xs text-gray-500">{m('minimumNote')}</p>
          <AdvancedSection draft={draft} update={update} unit={unit} onIncomplete={onIncomplete} aligning={aligning} />
        </fieldset>
      )}
      <Measure unit={null} label={m('copies')} value={draft.copies} allowZero onValue={(copies) => update((d) => ({ ...d, copies }))} />
      <Measure unit={null} label={m('feedAfter')} value={draft.feedAfter} allowZero onValue={(feedAfter) => update((d) => ({ ...d, feedAfter }))} />
      <label className="flex items-center gap-2">
        <input type="checkbox" checked={draft.cutter} onChange={(e) => { const cutter = e.target.checked; update((d) => ({ ...d, cutter })); }} />{m('cutter')}
      </label>
    </div>
  );
}
