// Rows of price slabs for slab GST. The typed text stays as typed; it becomes numbers on save.
import { useId } from 'react';
import { useTranslation } from 'react-i18next';
import { Icon } from '../core/ui/Icon';
import { DEFAULT_GST_SLABS, validateGstSlabs } from './taxSettings';

export interface SlabRow {
  minAmount: number | string;
  rate: number | string;
}

export interface GstSlabEditorProps {
  value: SlabRow[] | null | undefined;
  onChange: (slabs: SlabRow[]) => void;
}

function SlabInput(props: { label: string; value: unknown; errorId?: string; onChange: (text: string) => void }) {
  return (
    <label className="flex flex-col text-sm">
      {props.label}
      <input
        inputMode="decimal"
        className="rounded border px-2 py-1"
        value={String(props.value ?? '')}
        aria-describedby={props.errorId}
        aria-invalid={!!props.errorId}
        onChange={(e) => props.onChange(e.target.value)}
      />
    </label>
  );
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
          <SlabInput
            label={t('settings.gstSlabs.minAmount', 'Min amount (₹)')}
            value={row.minAmount}
            errorId={error ? errorId : undefined}
            onChange={(v) => edit(i, { minAmount: v })}
          />
          <SlabInput
            label={t('settings.gstSlabs.rate', 'GST %')}
            value={row.rate}
            errorId={error ? errorId : undefined}
            onChange={(v) => edit(i, { rate: v })}
          />
          <button
            type="button"
            className="rounded px-2 py-1 text-red-600"
            aria-label={t('settings.gstSlabs.removeLabel', { defaultValue: 'Remove GST slab {{n}}', n: i + 1 })}
            title={t('settings.gstSlabs.removeTitle', 'Remove slab')}
            onClick={() => onChange(rows.filter((_, j) => j !== i))}
          >
            <Icon name="delete" />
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
