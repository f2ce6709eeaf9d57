// A category (or sub-category) field that offers the known values while typing and points out a
// value that only differs from a known one in letter case or spacing.
import { useState } from 'react';
import { categorySuggestions, existingVariant } from './categoryRules';

export function CategoryField(props: { label: string; value: string; known: string[]; kind: 'category' | 'subcategory'; onChange: (v: string) => void }) {
  const { label, value, known, onChange } = props;
  const [open, setOpen] = useState(false);
  const [at, setAt] = useState(-1);
  const offers = open ? categorySuggestions(known, value) : [];
  const twin = existingVariant(known, value);
  const pick = (v: string) => (onChange(v), setOpen(false), setAt(-1));
  const id = `${props.kind}-suggestions`;
  return (
    <div className="relative flex flex-col gap-1 text-sm">
      <label className="flex flex-col gap-1">
        <span className="text-gray-600">{label}</span>
        <input className="rounded border border-gray-300 px-2 py-1" role="combobox" aria-expanded={offers.length > 0} aria-controls={id} aria-autocomplete="list" value={value}
          onChange={(e) => (onChange(e.target.value), setOpen(true), setAt(-1))}
          onBlur={() => setTimeout(() => setOpen(false), 150)}
          onKeyDown={(e) => {
            if (!offers.length) return;
            if (e.key === 'ArrowDown') {
              e.preventDefault();
              setAt((i) => Math.min(i + 1, offers.length - 1));
            } else if (e.key === 'ArrowUp') {
              e.preventDefault();
              setAt((i) => Math.max(i - 1, 0));
            } else if (e.key === 'Enter' && at >= 0) {
              e.preventDefault();
              pick(offers[at]);
            } else if (e.key === 'Escape') {
              e.stopPropagation();
              setOpen(false);
            }
          }} />
      </label>
      {offers.length > 0 && (
        <ul id={id} role="listbox" className="absolute top-full z-10 w-full rounded border bg-white shadow">
          {offers.map((o, i) => (
            <li key={o} role="option" aria-selected={i === at} className={`cursor-pointer px-2 py-1 ${i === at ? 'bg-blue-100' : ''}`} onMouseDown={(e) => (e.preventDefault(), pick(o))}>{o}</li>
          ))}
        </ul>
      )}
      {twin && (
        <button type="button" className="text-left text-xs text-amber-700 underline" onClick={() => pick(twin)}>
          {props.kind === 'category' ? `⚠️ Category already exists: "${twin}" — tap to use it` : `⚠️ Sub category already exists: "${twin}" — tap to use it`}
        </button>
      )}
    </div>
  );
}
