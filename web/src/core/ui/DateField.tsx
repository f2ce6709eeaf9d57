// A date box that reads DD/MM/YYYY whatever the browser's own locale is (the built-in date input
// follows the machine's language, not the page's), with the browser's calendar one tap away.
import { useRef, useState, type InputHTMLAttributes } from 'react';
import { useTranslation } from 'react-i18next';
import { dmyToYmd, shapeTypedDmy, ymdToDmy } from '../utils/dates';
import { Icon } from './Icon';
import './texts';

export interface DateFieldProps {
  /** YYYY-MM-DD, or '' for none. */
  value: string;
  /** Called with YYYY-MM-DD once a whole real date is typed or picked, or '' when the box is cleared. */
  onChange: (ymd: string) => void;
  label: string;
  className?: string;
  min?: string;
  max?: string;
  disabled?: boolean;
  /** Passed to the typed box, for grids that move between cells by key or mark a cell by id. */
  inputProps?: Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange' | 'type' | 'className' | 'aria-label'>;
}

export function DateField({ value, onChange, label, className = 'rounded border px-2 py-1', min, max, disabled, inputProps }: DateFieldProps) {
  const { t } = useTranslation();
  const [draft, setDraft] = useState<string | null>(null);
  const picker = useRef<HTMLInputElement>(null);
  const shown = draft ?? ymdToDmy(value);
  const wrong = draft !== null && draft.length >= 8 && !dmyToYmd(draft);
  const type = (text: string) => {
    const next = shapeTypedDmy(text);
    setDraft(next);
    if (next === '') return onChange('');
    const ymd = dmyToYmd(next);
    if (ymd && (!min || ymd >= min) && (!max || ymd <= max)) onChange(ymd);
  };
  const openCalendar = () => {
    try {
      picker.current?.showPicker();
    } catch {
      picker.current?.focus();
    }
  };
  return (
    <span className="relative inline-flex min-w-0 items-center gap-1">
      <input
        {...inputProps}
        type="text"
        inputMode="numeric"
        autoComplete="off"
        aria-label={label}
        aria-invalid={wrong || undefined}
        placeholder={t('ui.datePlaceholder')}
        size={10}
        maxLength={10}
        className={`${className} w-[7.5rem] min-w-0 ${wrong ? 'border-red-500' : ''}`}
        value={shown}
        disabled={disabled}
        onChange={(e) => type(e.target.value)}
        onBlur={(e) => {
          setDraft(null);
          inputProps?.onBlur?.(e);
        }}
      />
      <button type="button" disabled={disabled} className="rounded p-1 text-gray-600 hover:bg-gray-100" aria-label={t('ui.chooseDate')} title={label} onClick={openCalendar}>
        <Icon name="calendar_month" className="text-base" />
      </button>
      <input
        ref={picker}
        type="date"
        tabIndex={-1}
        aria-hidden="true"
        className="pointer-events-none absolute bottom-0 left-0 h-0 w-0 opacity-0"
        value={value}
        min={min}
        max={max}
        onChange={(e) => {
          setDraft(null);
          onChange(e.target.value);
        }}
      />
    </span>
  );
}
