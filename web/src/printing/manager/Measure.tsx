// A measurement field of the Printer Manager.
import { useState } from 'react';
import { inUnit, measurement, unitScale, type Unit } from './managerRules';

const field = 'mt-1 block w-full rounded border px-2 py-1';
const ignore = () => {};

/** A measurement typed as text in the chosen unit and kept in millimetres; an incomplete entry is reported, not taken. */
export function Measure({ label, value, allowZero, onValue, onIncomplete = ignore, unit = 'mm', signed = false, emptyIs, placeholder }: {
  label: string; value: number; allowZero: boolean; onValue: (n: number) => void; onIncomplete?: (bad: boolean) => void;
  unit?: Unit | null; signed?: boolean; emptyIs?: number; placeholder?: string;
}) {
  const scale = unit ? unitScale(unit) : 1;
  const show = (mm: number) => (emptyIs !== undefined && mm === emptyIs ? '' : unit ? inUnit(mm, unit) : String(mm));
  const [text, setText] = useState(() => show(value));
  const read = (t: string) => (emptyIs !== undefined && !t.trim() ? emptyIs : measurement(t, allowZero, signed));
  // a value set elsewhere (a preset, a profile, the unit switch) shows; an incomplete entry stays as typed
  const typed = read(text);
  const same = typed !== null && Math.abs((typed === emptyIs ? typed : typed * scale) - value) < 0.01;
  const shown = typed === null || same ? text : show(value);
  return (
    <label className="block">{label}
      <input className={field} inputMode="decimal" value={shown} placeholder={placeholder} onChange={(e) => {
        setText(e.target.value);
        const n = read(e.target.value);
        onIncomplete(n === null);
        if (n !== null) onValue(n === emptyIs ? n : Math.round(n * scale * 100) / 100);
      }} />
    </label>
  );
}

