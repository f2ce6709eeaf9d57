// A text field offering known values as it is typed (up to 6, and `+ Create "<value>"` for a new
// one); used by the bulk grid's cells and its phone cards. Arrows move in the open list, Enter takes
// the highlighted (else the first) entry, Escape closes it; with the list closed the keys go to the
// caller's own handler (the grid moves between cells and saves on Enter).
import { useEffect, useId, useRef, useState, type InputHTMLAttributes, type KeyboardEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { suggestionEntries } from './bulkGrid';
import './editorTexts';

type Props = Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange' | 'list'> & {
  value: string;
  known: readonly unknown[];
  onChange: (value: string) => void;
  /** a listed value or the typed one was chosen */
  onPick?: (value: string) => void;
};

export function SuggestInput({ value, known, onChange, onPick, onKeyDown, onBlur, onFocus, onMouseDown, readOnly, ...rest }: Props) {
  const { t } = useTranslation();
  const listId = useId();
  const ref = useRef<HTMLInputElement>(null);
  const [open, setOpen] = useState(false);
  const [active, setActive] = useState(-1);
  const [at, setAt] = useState<{ left: number; top?: number; bottom?: number; maxHeight: number; width: number } | null>(null);
  const { values, create } = suggestionEntries(known, value);
  const entries = [...values.map((v) => ({ value: v, label: v })), ...(create ? [{ value: create, label: t('productEditors.create', { value: create }) }] : [])];
  const shown = open && !readOnly && entries.length > 0;

  // the grid scrolls inside its dialog and a phone keyboard resizes the page: the list follows the field
  useEffect(() => {
    if (!shown) return;
    const place = () => {
      const r = ref.current?.getBoundingClientRect();
      if (!r) return;
      const below = window.innerHeight - r.bottom;
      // near the bottom of the screen (a phone's last card) the list opens above the field
      const up = below < 160 && r.top > below;
      const width = Math.min(Math.max(r.width, 180), window.innerWidth - 8);
      const left = Math.max(4, Math.min(r.left, window.innerWidth - width - 4));
      setAt(up ? { left, width, bottom: window.innerHeight - r.top, maxHeight: Math.min(224, r.top - 8) } : { left, width, top: r.bottom, maxHeight: Math.min(224, below - 8) });
    };
    place();
    window.addEventListener('scroll', place, true);
    window.addEventListener('resize', place);
    return () => {
      window.removeEventListener('scroll', place, true);
      window.removeEventListener('resize', place);
    };
  }, [shown]);

  const pick = (v: string) => {
    setOpen(false);
    setActive(-1);
    if (v !== value) onChange(v);
    onPick?.(v);
  };

  const keys = (e: KeyboardEvent<HTMLInputElement>) => {
    if (shown && (e.key === 'ArrowDown' || e.key === 'ArrowUp')) {
      e.preventDefault();
      e.stopPropagation();
      const step = e.key === 'ArrowDown' ? 1 : -1;
      return setActive((i) => (i < 0 ? (step > 0 ? 0 : entries.length - 1) : (i + step + entries.length) % entries.length));
    }
    if (shown && e.key === 'Enter') {
      e.preventDefault();
      e.stopPropagation();
      return pick(entries[active >= 0 && active < entries.length ? active : 0].value);
    }
    if (shown && e.key === 'Escape') {
      e.preventDefault();
      e.stopPropagation();
      return setOpen(false);
    }
    onKeyDown?.(e);
  };

  return (
    <>
      <input {...rest} ref={ref} type="text" role="combobox" aria-autocomplete="list" aria-expanded={shown} aria-controls={shown ? listId : undefined}
        aria-activedescendant={shown && active >= 0 ? `${listId}-${active}` : undefined} readOnly={readOnly} value={value} autoComplete="off"
        onChange={(e) => { onChange(e.target.value); setOpen(true); setActive(-1); }}
        onFocus={(e) => { setOpen(true); onFocus?.(e); }}
        onBlur={(e) => { setOpen(false); onBlur?.(e); }}
        onKeyDown={keys}
        // a right-button drag copies this cell down its column: the list would cover the cells below
        onMouseDown={(e) => { if (e.button === 2) setOpen(false); onMouseDown?.(e); }} />
      {shown && at && (
        <ul id={listId} role="listbox" className="z-[60] overflow-auto rounded border border-gray-300 bg-white py-0.5 text-sm shadow-lg"
          style={{ position: 'fixed', left: at.left, top: at.top, bottom: at.bottom, width: at.width, maxHeight: at.maxHeight }}>
          {entries.map((en, i) => (
            <li key={`${i}-${en.value}`} id={`${listId}-${i}`} role="option" aria-selected={i === active}
              className={`cursor-pointer px-2 py-1 ${i === active ? 'bg-blue-100' : ''} ${i === values.length ? 'border-t text-blue-700' : ''}`}
              // keeps the focus in the field, so its blur does not close the list before the pick
              onMouseDown={(e) => { e.preventDefault(); pick(en.value); }}
              onMouseEnter={() => setActive(i)}>
              {en.label}
            </li>
          ))}
        </ul>
      )}
    </>
  );
}
