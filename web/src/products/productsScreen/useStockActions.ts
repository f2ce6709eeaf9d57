// Stock moved in bulk from the products screen: transfers (queued offline until the back end answers),
// opening stock, the bulk grid's save, and the rows the grid opens with (selected products, kept rows,
// a reorder).
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import '../noticeTexts';
import { createBulkStockRow } from '../../core/utils';
import type { FrameViewProps } from '../../core/views/viewProps';
import { localDb } from '../../sync/localDb';
import { bulkSaveMessage, emptyGrid, saveBulkRows, supplierBillMessages, supplierKindClash, unlinkedMessages, type BulkSaveResult, type GridRow } from '../bulkSave';
import { reorderGridRows, type ForecastRow } from '../lowStock';
import { createOpeningStock, type OpeningStockRow } from '../openingStock';
import type { ProductRecord } from '../productRecord';
import { dismissTransfer, readQueuedTransfers, rememberQueuedTransfer, settleQueuedTransfer, type QueuedTransfer } from '../queuedTransfers';
import type { Place } from './StockTransferModal';
import type { ProductList } from './useProductList';
import type { ProductsData } from './useProductsData';
import { readVendorBills } from '../vendorBills';

type Props = Pick<FrameViewProps, 'showToast' | 'logAction'>;

export interface StockWiring {
  grid: GridRow[] | null;
  setGrid: (rows: GridRow[] | null) => void;
  /** the grid's rows kept when it closes, per store and company */
  gridKept: Map<string, GridRow[]>;
  scopeKey: string;
  setSaving: (on: boolean) => void;
  setDialog: (d: null) => void;
}

export function useStockActions(props: Props, data: ProductsData, list: Pick<ProductList, 'tab' | 'selected'>, w: StockWiring) {
  const { t } = useTranslation();
  const { showToast, logAction } = props;
  const { store, storeId, settings, companyId, gst, can, products } = data;
  const { tab, selected } = list;
  const { grid, setGrid, gridKept, scopeKey, setSaving } = w;
  const [progress, setProgress] = useState<{ done: number; total: number } | null>(null);
  const [transfers, setTransfers] = useState<QueuedTransfer[]>(() => readQueuedTransfers());

  useEffect(() => {
    const onSettled = (e: Event) => {
      const done = settleQueuedTransfer((e as CustomEvent).detail);
      if (!done) return;
      setTransfers(readQueuedTransfers());
      if (done.status === 'refused') showToast(t('productToasts.transferRefused', { qty: done.qty, name: done.productName, reason: done.message ?? t('productNotices.transferFailed') }), 'error');
      else showToast(t('productToasts.transferDone', { qty: done.qty, name: done.productName }), 'success');
    };
    window.addEventListener('queued-call-settled', onSettled);
    return () => window.removeEventListener('queued-call-settled', onSettled);
  }, [showToast, t]);
  const dismissQueued = (key: string) => (dismissTransfer(key), setTransfers(readQueuedTransfers()));

  const places: Place[] = [
    ...store.stores.map((s) => ({ id: String(s.id), name: String(s.name ?? s.id), kind: 'store' as const })),
    ...store.warehouses.map((w) => ({ id: String(w.id), name: w.name, kind: 'warehouse' as const })),
  ];
  const onTransfer = async (a: { from: string; to: string; product: string; qty: number }) => {
    if (!a.from || !a.to || !a.product.trim() || !(a.qty > 0)) return showToast(t('productNotices.fillAll'), 'error');
    if (a.from === a.to) return showToast(t('productNotices.sameWarehouse'), 'error');
    const match = products.find((p) => String(p.id) === a.product || p.name === a.product);
    const name = match?.name ?? a.product.trim();
    setSaving(true);
    try {
      const r = (await store.transferStock(name, a.from, a.to, a.qty)) as { queued?: boolean; key?: string } | undefined;
      if (r?.queued) {
        if (r.key) rememberQueuedTransfer({ key: r.key, productName: name, qty: a.qty, from: a.from, to: a.to });
        setTransfers(readQueuedTransfers());
        showToast(t('productNotices.transferQueued'), 'info');
      } else {
        showToast(t('productNotices.transferDone'), 'success');
      }
      w.setDialog(null);
    } catch (error) {
      showToast(error instanceof Error && error.message ? error.message : t('productNotices.transferFailed'), 'error');
    } finally {
      setSaving(false);
    }
  };

  const saveOpening = async (rows: OpeningStockRow[], date: string) => {
    setSaving(true);
    try {
      const r = await createOpeningStock({ company: { id: companyId, name: String(store.activeCompany?.name ?? ''), isGSTEnabled: gst }, rows, stockDate: date, settings, storeId, logAuditAction: (a, d) => logAction(a, d as never) });
      if (r.ok) { showToast(t('productToasts.openingSaved', { no: r.invoice.invoiceNo }), 'success'); w.setDialog(null); }
      else showToast(r.reason === 'empty_rows' ? t('productNotices.openingEmpty') : t('productNotices.openingFailed'), 'error');
    } catch (error) {
      console.error('[Opening Stock]', error);
      showToast(t('productNotices.openingFailed'), 'error');
    } finally {
      setSaving(false);
    }
  };

  const warnUnlinked = (r: BulkSaveResult) => {
    const { messages, more } = unlinkedMessages(r);
    for (const m of messages) showToast(m, 'warning');
    if (more) showToast(t('productNotices.moreUnlinked', { n: more }), 'warning');
  };
  const saveGrid = async () => {
    if (!grid) return;
    setSaving(true);
    try {
      const invoices = (await readVendorBills()).filter((i) => !storeId || i.storeId === storeId);
      const clash = supplierKindClash(grid, tab === 'spare' ? 'spare' : 'product', { products, invoices, suppliers: (await localDb.suppliers.toArray()).filter((s) => (s.companyId || 'default') === (companyId || 'default')) });
      if (clash) return showToast(clash, 'error');
      const r = await saveBulkRows({ rows: grid, storeId, companyId, settings, type: tab === 'spare' ? 'spare' : 'product', can: { create: can('productsCreate'), edit: can('productsEdit') }, gst,
        onProgress: grid.length > 100 ? (done, total) => setProgress({ done, total }) : undefined });
      showToast(bulkSaveMessage(r), 'success');
      for (const m of supplierBillMessages(r)) showToast(m.text, m.ok ? 'success' : 'error');
      warnUnlinked(r);
      logAction('product_bulk_update', { entity: 'product', metadata: { updated: r.updated, created: r.created } } as never);
      gridKept.delete(scopeKey);
      setGrid(null);
    } catch (error) {
      showToast(error instanceof Error ? error.message : t('productNotices.bulkFailed'), 'error');
    } finally {
      setSaving(false);
      setProgress(null);
    }
  };
  const closeGrid = () => {
    if (grid) gridKept.set(scopeKey, grid);
    setGrid(null);
  };
  const openBulkAdd = () => { const kept = gridKept.get(scopeKey); setGrid(kept ? (kept.length ? kept : [createBulkStockRow()]) : emptyGrid()); };
  const selectedProducts = products.filter((p) => selected.has(String(p.id)));
  const editSelected = () => {
    if (!can('productsEdit')) return showToast(t('productNotices.noEdit'), 'error');
    if (!selected.size) return showToast(t('productNotices.selectToEdit'), 'warning');
    setGrid(selectedProducts.map((p: ProductRecord) => ({ ...createBulkStockRow(), id: String(p.id), existingProductId: String(p.id), isBulkEdit: true, name: p.name, category: p.category || 'General', subCategory: String(p.subCategory ?? ''), vendor: String(p.vendor ?? ''), buy: String(p.buyPrice ?? ''), sell: String(p.sellPrice ?? ''), wholesale: String(p.wholesalePrice ?? ''), party: String(p.partyPrice ?? ''), qty: String(Number(p.qty) || 0), unit: p.unit || 'pcs', hsn: String(p.hsn ?? ''), barcode: String(p.barcode ?? ''), min: String(p.minStock ?? 5), gst: String(p.gstRate ?? 0) })));
  };
  // a suggested quantity goes to the bulk grid to be checked and saved with its supplier
  const reorder = (f: ForecastRow) => {
    setGrid(reorderGridRows(f, f.suggestedOrder));
    showToast(t('products.reorderLoaded', { name: f.name, n: f.suggestedOrder }), 'info');
  };

  return { progress, transfers, dismissQueued, places, onTransfer, saveOpening, saveGrid, closeGrid, openBulkAdd, selectedProducts, editSelected, reorder };
}
