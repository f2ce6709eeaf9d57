// The picker of which cards a dashboard shows on this device: the owner's and the staff member's.
import { useState } from 'react';

type Shown<Id extends string> = { [K in Id]: boolean };

export interface WidgetPickerTexts { customize: string; title: string; hint: string; showAll: string; hideAll: string; reset: string }

export function WidgetPickerMenu<Id extends string>({ ids, nameOf, value, write, all, texts }: {
  ids: readonly Id[];
  nameOf: (id: Id) => string;
  value: Shown<Id>;
  write(next: Shown<Id>): void;
  all(on: boolean): Shown<Id>;
  texts: WidgetPickerTexts;
}) {
  const [open, setOpen] = useState(false);
  const small = 'rounded border px-2 py-1';
  return (
    <div className="relative">
      <button type="button" aria-expanded={open} onClick={() => setOpen(!open)} className="rounded-lg border border-gray-300 bg-white px-3 py-1.5 text-sm font-medium">{texts.customize}</button>
      {open ? (
        <div role="dialog" aria-label={texts.title} className="absolute right-0 z-20 mt-1 w-72 rounded-xl border border-gray-200 bg-white p-3 shadow-lg">
          <h2 className="font-semibold">{texts.title}</h2>
          <p className="text-xs text-gray-500">{texts.hint}</p>
          <div className="my-2 flex gap-2 text-xs">
            <button type="button" className={small} onClick={() => write(all(true))}>{texts.showAll}</button>
            <button type="button" className={small} onClick={() => write(all(false))}>{texts.hideAll}</button>
            <button type="button" className={small} onClick={() => write(all(true))}>{texts.reset}</button>
          </div>
          <ul className="max-h-80 space-y-1 overflow-auto">
            {ids.map((id) => (
              <li key={id}>
                <label className="flex items-center justify-between gap-2 text-sm">
                  <span>{nameOf(id)}</span>
                  <input type="checkbox" role="switch" checked={value[id]} onChange={(e) => write({ ...value, [id]: e.target.checked })} />
                </label>
              </li>
            ))}
          </ul>
        </div>
      ) : null}
    </div>
  );
}
