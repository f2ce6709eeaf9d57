// "Advanced (optional)": print direction, rotation, head width and the shift of the print, which
// few shops need; the alignment test sets the shift for them.
import { useTranslation } from 'react-i18next';
import { ManagerPreviews } from './ManagerPreviews';
import { Measure } from './Measure';
import type { Draft, Unit } from './managerRules';
import './managerTexts';

const field = 'mt-1 block w-full rounded border px-2 py-1';

export function AdvancedSection({ draft, update, unit, onIncomplete, aligning }: { draft: Draft; update: (change: (d: Draft) => Draft) => void; unit: Unit; onIncomplete: (field: string, bad: boolean) => void; aligning: boolean }) {
  const { t } = useTranslation();
  const m = (key: string, opts?: Record<string, unknown>) => t(`printerManager.${key}`, opts ?? {});
  return (
    <details className="rounded border p-2">
      <summary className="cursor-pointer font-medium">{m('advanced')}</summary>
      <div className="mt-2 grid gap-2 sm:grid-cols-3">
        <label className="block">{m('direction')}
          <select className={field} value={String(draft.direction)} onChange={(e) => { const direction = Number(e.target.value) as 0 | 180; update((d) => ({ ...d, direction, orientation: 'normal' })); }}>
            <option value="0">{m('directionNormal')}</option><option value="180">{m('directionFlipped')}</option>
          </select>
        </label>
        <label className="block">{m('rotation')}
          <select className={field} value={String(draft.rotation)} onChange={(e) => { const rotation = Number(e.target.value) as 0 | 90 | 270; update((d) => ({ ...d, rotation })); }}>
            <option value="0">0</option><option value="90">90</option><option value="270">270</option>
          </select>
        </label>
        <Measure unit={unit} label={m('headWidth', { unit })} value={draft.headWidthMm || 0} allowZero emptyIs={0} placeholder={m('off')}
          onIncomplete={(b) => onIncomplete('head', b)} onValue={(headWidthMm) => update((d) => ({ ...d, headWidthMm }))} />
        <Measure unit={unit} signed label={m('shiftX', { unit })} value={draft.offsetXmm || 0} allowZero
          onIncomplete={(b) => onIncomplete('sx', b)} onValue={(offsetXmm) => update((d) => ({ ...d, offsetXmm }))} />
        <Measure unit={unit} signed label={m('shiftY', { unit })} value={draft.offsetYmm || 0} allowZero
          onIncomplete={(b) => onIncomplete('sy', b)} onValue={(offsetYmm) => update((d) => ({ ...d, offsetYmm }))} />
      </div>
      <p className="mt-2 text-xs text-gray-500">{m('advancedNote')}</p>
      <ManagerPreviews draft={draft} aligning={aligning} />
    </details>
  );
}
