// Rows of price slabs for slab GST. The typed text stays as typed; it becomes numbers on save.
import { useId } from 'react';
import { useTranslation } from 'react-i18next';
import { DEFAULT_GST_SLABS, validateGstSlabs } from './taxSettings';

export interface SlabRow {
  minAmount: number | string;
  rate: number | string;
}

export interface GstSlabEditorProps {
  value: SlabRow[] | null | undefined;
  onChange: (slabs: SlabRow[]) => void;
}

export function GstSlabEditor({ value, onChange }: GstSlabEditorProps) {
  const rows: SlabRow[] = Array.isArray(value) ? value : DEFAULT_GST_SLABS.map((s) => ({ ...s }));
  const check = validateGstSlabs(rows);
  const error = check.error;
  const errorId = useId();
  const { t } = useTranslation();
  const edit = (index: number, patch: Partial<SlabRow>) =>
    onChange(rows.map((row, i) => (i === index ? { ...row, ...patch } : row)));

  return (
    <div className="space-y-2">
      {rows.map((row, i) => (
        <div key={i} className="flex items-end gap-2">
          <label className="flex flex-col text-sm">
            {t('settings.gstSlabs.minAmount', 'Min amount (₹)')}
            <input
              inputMode="decimal"
              className="rounded border px-2 py-1"
              value={String(row.minAmount ?? '')}
              aria-describedby={error ? errorId : undefined}
              aria-invalid={!!error}
              onChange={(e) => edit(i, { minAmount: e.target.value })}
            />
          </label>
          <label className="flex flex-col text-sm">
            {t('settings.gstSlabs.rate', 'GST %')}
            <input
              inputMode="decimal"
              className="rounded border px-2 py-1"
              value={String(row.rate ?? '')}
              aria-describedby={error ? errorId : undefined}
              aria-invalid={!!error}
              onChange={(e) => edit(i, { rate: e.target.value })}
            />
          </label>
          <button
            type="button"
            className="rounded px-2 py-1 text-red-600"
            aria-label={t('settings.gstSlabs.removeLabel', { defaultValue: 'Remove GST slab {{n}}', n: i + 1 })}
            title={t('settings.gstSlabs.removeTitle', 'Remove slab')}
            onClick={() => onChange(rows.filter((_, j) => j !== i))}
          >
            <span className="material-icons-round" aria-hidden="true">delete</span>
          </button>
        </div>
      ))}
      {error && (
        <p id={errorId} role="alert" className="text-sm text-red-600">
          {error}
        </p>
      )}
      <button type="button" className="text-sm font-medium text-blue-700" onClick={() => onChange([...rows, { minAmount: '', rate: '' }])}>
        {t('settings.gstSlabs.add', '+ Add slab')}
      </button>
    </div>
  );
}
