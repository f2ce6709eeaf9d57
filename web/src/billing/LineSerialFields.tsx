// The serial details of a product line where the company tracks serials, under the company's own
// labels. The two IMEI fields take a scanner's burst as typing, so a scan fills them in place.
import { SCAN_TARGET_ATTR } from '../products/useHardwareScanner';
import { SERIAL_FIELD_KEYS, type SerialFieldKey, type SerialFieldLabels } from '../stores/inventoryFeatures';
import type { InvoiceItem } from '../sales/invoiceRecord';

const LINE_FIELD: Record<SerialFieldKey, keyof InvoiceItem> = { imei1: 'imei', imei2: 'imei2', model: 'model', colour: 'color', serialNo: 'serialNo' };
const MAX = 48;

export function LineSerialFields({ line, labels, disabled, onField }: {
  line: InvoiceItem;
  labels: SerialFieldLabels;
  disabled?: boolean;
  onField(id: string, field: keyof InvoiceItem, value: unknown): void;
}) {
  return (
    <div className="mt-1 flex flex-wrap gap-1" role="group" aria-label={`${labels.imei1} ${line.description ?? ''}`}>
      {SERIAL_FIELD_KEYS.map((key) => {
        const field = LINE_FIELD[key];
        const scan = key === 'imei1' || key === 'imei2' ? { [SCAN_TARGET_ATTR]: '1' } : {};
        return (
          <input key={key} className="w-32 rounded border px-1 py-0.5 text-xs" aria-label={labels[key]} placeholder={labels[key]} maxLength={MAX} disabled={disabled}
            value={String(line[field] ?? '')} onChange={(e) => onField(line.id, field, e.target.value.slice(0, MAX))} {...scan} />
        );
      })}
    </div>
  );
}
