// The serial details of a product line where the company tracks serials, under the company's own
// labels. The two IMEI fields take a scanner's burst as typing, so a scan fills them in place, and
// each can be read off the box's label with the camera.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { SCAN_TARGET_ATTR } from '../products/useHardwareScanner';
import { TextScannerModal } from '../scanning/TextScannerModal';
import { SERIAL_FIELD_KEYS, type SerialFieldKey, type SerialFieldLabels } from '../stores/inventoryFeatures';
import type { InvoiceItem } from '../sales/invoiceRecord';
import './texts';

const LINE_FIELD: Record<SerialFieldKey, keyof InvoiceItem> = { imei1: 'imei', imei2: 'imei2', model: 'model', colour: 'color', serialNo: 'serialNo' };
const MAX = 48;

/** Read text as a serial: one line, single spaces, cut to the field's length. */
export const scannedSerial = (text: string) => text.replace(/\s+/g, ' ').trim().slice(0, MAX);

export function LineSerialFields({ line, labels, disabled, onField }: {
  line: InvoiceItem;
  labels: SerialFieldLabels;
  disabled?: boolean;
  onField(id: string, field: keyof InvoiceItem, value: unknown): void;
}) {
  const { t } = useTranslation();
  const [scanning, setScanning] = useState<keyof InvoiceItem | null>(null);
  return (
    <div className="mt-1 flex flex-wrap gap-1" role="group" aria-label={`${labels.imei1} ${line.description ?? ''}`}>
      {SERIAL_FIELD_KEYS.map((key) => {
        const field = LINE_FIELD[key];
        const imei = key === 'imei1' || key === 'imei2';
        const input = (
          <input key={key} className="w-32 rounded border px-1 py-0.5 text-xs" aria-label={labels[key]} placeholder={labels[key]} maxLength={MAX} disabled={disabled}
            value={String(line[field] ?? '')} onChange={(e) => onField(line.id, field, e.target.value.slice(0, MAX))} {...(imei ? { [SCAN_TARGET_ATTR]: '1' } : {})} />
        );
        if (!imei) return input;
        return (
          <span key={key} className="inline-flex items-center gap-0.5">
            {input}
            <button type="button" className="rounded px-1 text-xs text-indigo-700 disabled:opacity-50" disabled={disabled}
              aria-label={t('billing.scanSerial', { label: labels[key] })} title={t('billing.scanSerial', { label: labels[key] })}
              onClick={() => setScanning(field)}>{t('billing.scanShort')}</button>
          </span>
        );
      })}
      <TextScannerModal
        isOpen={scanning !== null}
        onClose={() => setScanning(null)}
        onScanComplete={(text) => { if (scanning) onField(line.id, scanning, scannedSerial(text)); }}
      />
    </div>
  );
}
