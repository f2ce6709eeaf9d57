// "Scan Bill" on the products screen: a photo of a supplier's bill is read by the bill scanner and
// its checked lines become rows of the bulk grid, matched to the catalogue.
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { CameraCapture } from '../scanning/CameraCapture';
import { ScanBillModal } from '../scanning/ScanBillModal';
import type { GridRow } from './bulkSave';
import { gridOfItems } from './paste/smartPaste';
import type { ProductRecord } from './productRecord';
import '../scanning/texts';

export function ProductBillScan({ products, className, onRows }: {
  products: readonly ProductRecord[];
  className?: string;
  onRows: (rows: GridRow[], count: number) => void;
}) {
  const { t } = useTranslation();
  const [photo, setPhoto] = useState<File | null>(null);
  const names = useMemo(() => products.filter((p) => !p.parentId && !p.parent_id).map((p) => p.name), [products]);
  const stock = useMemo(() => products.filter((p) => p.id && p.name).map((p) => ({ id: String(p.id), name: p.name, isVariant: !!(p.parentId || p.parent_id) })), [products]);
  return (
    <>
      <CameraCapture className={className} onCapture={(e) => setPhoto(e.file)}>{t('scan.scanBill')}</CameraCapture>
      <ScanBillModal isOpen={!!photo} initialFile={photo} onClose={() => setPhoto(null)} knownProductNames={names} products={stock}
        onImport={(lines) => {
          const { rows, count } = gridOfItems(lines.map((l) => ({ name: l.name, qty: l.qty, rate: l.rate, vendor: l.vendor })), products);
          onRows(rows, count);
        }} />
    </>
  );
}
