// "Vision Robot" on a supplier's day: a photo of the supplier's bill is read by the bill scanner,
// and the lines kept become products of that supplier added on that day, still unpaid.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { generateId } from '../core/utils';
import { CameraCapture } from '../scanning/CameraCapture';
import { ScanBillModal } from '../scanning/ScanBillModal';
import type { ImportedLine } from '../scanning/importLines';
import { saveLocalRecord } from '../sync/localWrite';
import { buttonClass } from './ui';
import '../scanning/texts';
import './payoutTexts';

export function PayoutVisionRobot({ supplierName, date, storeId, companyId, knownNames, onAdded }: {
  supplierName: string; date: string; storeId: string; companyId: string; knownNames: readonly string[]; onAdded(message: string): void;
}) {
  const { t } = useTranslation();
  const [photo, setPhoto] = useState<File | null>(null);
  const add = async (lines: ImportedLine[]) => {
    for (const l of lines) {
      await saveLocalRecord('products', {
        id: generateId(), name: l.name.trim() || 'New Item', vendor: supplierName, buyPrice: l.rate, qty: l.qty, unit: 'pcs', dateAdded: date, vendorStatus: 'unpaid', storeId, companyId,
      }, { action: 'INSERT' });
    }
    if (lines.length) onAdded(t('payouts.itemAdded'));
  };
  return (
    <>
      <CameraCapture className={buttonClass} onCapture={(e) => setPhoto(e.file)}>{t('payouts.visionRobot')}</CameraCapture>
      <ScanBillModal isOpen={!!photo} initialFile={photo} onClose={() => setPhoto(null)} knownProductNames={knownNames} onImport={(lines) => void add(lines)} />
    </>
  );
}
