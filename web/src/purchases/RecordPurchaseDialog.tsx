// "Record Purchase": date, the supplier's bill number, its amount and what was paid, with stock items
// staged in the bulk grid until "Save Record".
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { emitWindowEvent } from '../core/events';
import { createBulkStockRow, getTodayIST } from '../core/utils';
import type { FrameViewProps } from '../core/views/viewProps';
import { BulkProductModal } from '../products/BulkProductModal';
import type { GridRow } from '../products/bulkSaveTypes';
import type { ProductRecord } from '../products/productRecord';
import '../products/texts';
import { getInventoryBillingFeatures } from '../stores/inventoryFeatures';
import { useStoreContext } from '../stores/StoreContext';
import type { LocalRow } from '../sync/localDb';
import { saveRecordPurchase, stagePurchaseRows, type StagedStock } from './recordPurchase';
import { Dialog, buttonClass, inputClass, primaryClass, type PurchaseData } from './ui';
import './recordPurchaseTexts';
import { PurchaseError, purchaseErrorText } from './purchaseErrors';

const threeRows = () => [createBulkStockRow(), createBulkStockRow(), createBulkStockRow()];

export function RecordPurchaseDialog({ supplier, data, onClose, showToast, requestConfirm, logAction }: {
  supplier: LocalRow; data: PurchaseData; onClose: () => void;
  showToast: FrameViewProps['showToast']; requestConfirm: FrameViewProps['requestConfirm']; logAction: FrameViewProps['logAction'];
}) {
  const { t } = useTranslation();
  const { activeStore } = useStoreContext();
  const [date, setDate] = useState(getTodayIST());
  const [invoiceNo, setInvoiceNo] = useState('');
  const [amount, setAmount] = useState('');
  const [paid, setPaid] = useState('');
  const [grid, setGrid] = useState<GridRow[] | null>(null);
  const [staged, setStaged] = useState<StagedStock | null>(null);
  const [busy, setBusy] = useState(false);
  const features = getInventoryBillingFeatures((activeStore?.settings ?? {}) as never, data.companyId);

  const stage = () => {
    const r = stagePurchaseRows(grid ?? [], { supplierName: String(supplier.name ?? ''), products: data.products, gst: data.gst, date, storeId: data.storeId, companyId: data.companyId });
    if ('error' in r) return showToast(r.error, 'error');
    setStaged(r);
    setInvoiceNo('STOCK-ADDED');
    setAmount(String(r.total));
    setGrid(null);
    showToast(t('recordPurchase.staged'), 'success');
  };
  const save = async () => {
    if (busy) return;
    setBusy(true);
    try {
      await saveRecordPurchase({ supplier, date, invoiceNo, amount, paid, staged, storeId: data.storeId, companyId: data.companyId, settings: (activeStore?.settings ?? null) as never });
      logAction('purchase_create', { entity: 'purchase', entityLabel: String(supplier.name ?? ''), metadata: { supplier: supplier.name, amount: Number(amount), invoiceNo } });
      if (typeof navigator === 'undefined' || navigator.onLine) emitWindowEvent('sync-trigger');
      showToast(t('recordPurchase.saved'), 'success');
      onClose();
    } catch (error) {
      showToast(error instanceof PurchaseError ? purchaseErrorText(error, '') : t('recordPurchase.failed'), 'error');
    } finally {
      setBusy(false);
    }
  };

  return (
    <Dialog title={t('recordPurchase.open')} subtitle={String(supplier.shopName || supplier.name || '')} onClose={onClose}>
      <div className="space-y-3 text-sm">
        <label className="block">{t('recordPurchase.date')}<input type="date" required className={inputClass} value={date} onChange={(e) => setDate(e.target.value)} /></label>
        <label className="block">{t('recordPurchase.invoiceNo')}<input className={inputClass} value={invoiceNo} onChange={(e) => setInvoiceNo(e.target.value)} /></label>
        <label className="block">{t('recordPurchase.amount')}<input inputMode="decimal" required className={inputClass} value={amount} onChange={(e) => setAmount(e.target.value)} /></label>
        <label className="block">{t('recordPurchase.paid')}<input inputMode="decimal" className={inputClass} value={paid} onChange={(e) => setPaid(e.target.value)} /></label>
        <div className="flex items-center gap-2">
          <button type="button" className={buttonClass} onClick={() => setGrid(threeRows())}>{t('recordPurchase.addStock')}</button>
          {staged && <span className="text-green-700">{t('recordPurchase.stagedCount', { n: staged.products.length })}</span>}
        </div>
        <div className="flex justify-end gap-2">
          <button type="button" className={buttonClass} onClick={onClose}>{t('recordPurchase.cancel')}</button>
          <button type="button" className={primaryClass} disabled={busy} onClick={() => void save()}>{t('recordPurchase.save')}</button>
        </div>
      </div>
      {grid && (
        <BulkProductModal rows={grid} setRows={setGrid} newRow={createBulkStockRow} onReset={() => setGrid(threeRows())} saving={false} onSave={stage} onClose={() => setGrid(null)}
          existingProducts={data.products as ProductRecord[]} suppliers={data.suppliers.map((s) => String(s.name ?? ''))} features={features} showToast={showToast}
          onVariantStockUpdate={() => undefined} requestConfirm={requestConfirm} />
      )}
    </Dialog>
  );
}
