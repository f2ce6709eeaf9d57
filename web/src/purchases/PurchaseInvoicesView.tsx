// Purchase Invoices: the supplier bills of the active company (standard) and the daily purchase
// invoices derived from sales (daily); create, edit, take stock in, delete.
import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { createBulkStockRow, formatCurrency, getTodayIST } from '../core/utils';
import { holdsStrict } from '../core/views/access';
import { takePurchasePrefill, type PurchasePrefill } from '../core/views/purchasePrefill';
import type { FrameViewProps } from '../core/views/viewProps';
import { BulkProductModal } from '../products/BulkProductModal';
// the grid's column names live in the products screen's texts
import '../products/texts';
import type { GridRow } from '../products/bulkSaveTypes';
import type { ProductRecord } from '../products/productRecord';
import { getInventoryBillingFeatures } from '../stores/inventoryFeatures';
import { useStoreContext } from '../stores/StoreContext';
import { localDb, type LocalRow } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';
import { syncDailyPurchases } from './dailyPurchases';
import { downloadPurchaseInvoicePdf } from './purchasePdf';
import { PurchaseInvoiceModal } from './PurchaseInvoiceModal';
import { PurchaseInvoiceView } from './PurchaseInvoiceView';
import { PurchaseStockImportModal } from './PurchaseStockImportModal';
import './purchaseViewTexts';
import { buildPurchaseGridRows, gridIntakes } from './purchaseGrid';
import { reconcilePurchasesWithSuppliers } from './payoutOperations';
import { deleteBillWithEffects } from './purchaseOperations';
import { getPurchaseStockStatus, importPurchaseLines } from './purchaseStock';
import { billDue, billStatus, isRestockDraft } from './supplierBalance';
import { buttonClass, dangerClass, ddmmyyyy, primaryClass, usePurchaseData } from './ui';
import { DateField } from '../core/ui/DateField';

type Mode = 'standard' | 'daily';

export default function PurchaseInvoicesView(props: FrameViewProps) {
  const { currentUser, perms, showToast, requestConfirm, seller, handlers, logAction } = props;
  const { t } = useTranslation();
  const data = usePurchaseData(seller);
  const { activeStore } = useStoreContext();
  const who = { role: currentUser.role, permissions: perms };
  const canCreate = holdsStrict(who, 'purchaseInvoicesCreate');
  const canEdit = holdsStrict(who, 'purchaseInvoicesEdit');
  const canDelete = holdsStrict(who, 'purchaseInvoicesDelete');
  const canStock = holdsStrict(who, 'productsManageStock');
  const [mode, setMode] = useState<Mode>('standard');
  const [scope, setScope] = useState<'sales' | 'service'>('sales');
  const [day, setDay] = useState<string | null>(getTodayIST());
  const [editor, setEditor] = useState<{ bill: LocalRow | null } | null>(null);
  const [seenPrefill, setSeenPrefill] = useState<unknown>(null);
  const [grid, setGrid] = useState<{ bill: LocalRow; rows: GridRow[] } | null>(null);
  const [saving, setSaving] = useState(false);
  const [viewingId, setViewingId] = useState<string | null>(null);
  const [importBill, setImportBill] = useState<LocalRow | null>(null);
  // a restock request hands its lines over when it sends the user here
  const [prefill, setPrefill] = useState<PurchasePrefill | null>(() => takePurchasePrefill() ?? (handlers.purchasePrefill as PurchasePrefill | undefined) ?? null);
  const clearPrefill = () => setPrefill(null);

  // a payment recorded on Supplier Pay (here or on another device) reaches the bills of its day
  useEffect(() => {
    void syncDailyPurchases(undefined, { storeId: data.storeId || undefined, companyId: data.companyId })
      .then(() => reconcilePurchasesWithSuppliers({ companyId: data.companyId }));
  }, [data.storeId, data.companyId]);
  if (prefill?.items?.length && prefill !== seenPrefill) {
    setSeenPrefill(prefill);
    setEditor({ bill: null });
  }

  const bills = useMemo(() => data.purchases
    .filter((p) => String(p.type || 'purchase_invoice') === 'purchase_invoice')
    .filter((p) => (mode === 'daily' ? p.isDailyMode === true && (p.scope || 'sales') === scope : p.isDailyMode !== true))
    .filter((p) => !day || String(p.date ?? '').slice(0, 10) === day)
    .sort((a, b) => String(b.date ?? '').localeCompare(String(a.date ?? ''))), [data.purchases, mode, scope, day]);

  const openGrid = (bill: LocalRow) => setGrid({ bill, rows: buildPurchaseGridRows(bill, data.products, data.gst) });
  const openStock = (bill: LocalRow) => {
    if (getPurchaseStockStatus(bill).isFullyAdded) return showToast('Stock already added to inventory for this invoice', 'info');
    // a bill of sizes, colours or shades goes through the import dialog; any other straight to the grid
    const variant = bill.invoiceKind === 'variant' || ((bill.items as LocalRow[] | undefined) ?? []).some((l) => l.shadeCode || l.size || l.colour);
    if (variant) setImportBill(bill);
    else openGrid(bill);
  };
  const saveGrid = async () => {
    if (!grid) return;
    const { intakes, error } = gridIntakes(grid.rows);
    if (error) return showToast(error, 'error');
    setSaving(true);
    try {
      const r = await importPurchaseLines({ billId: String(grid.bill.id), lines: intakes, storeId: data.storeId });
      logAction('purchase_stock_applied', { entity: 'purchase_invoice', entityId: String(grid.bill.id), entityLabel: String(grid.bill.invoiceNo ?? ''),
        metadata: { invoiceNo: grid.bill.invoiceNo, supplierName: grid.bill.supplierName, updatedCount: r.updated, createdCount: r.created, totalItems: r.count } });
      showToast(r.updated && r.created ? `Stock saved: updated ${r.updated}, added ${r.created} items` : r.updated ? `Stock updated: ${r.updated} items` : `Stock added: ${r.created} new items`, 'success');
      setGrid(null);
    } catch (error) {
      console.error('[PurchaseInvoicesView] stock save failed', error);
      showToast(error instanceof Error && error.message.startsWith('Quantity') ? error.message : 'Could not save stock. Please try again.', 'error');
    } finally {
      setSaving(false);
    }
  };

  const askDelete = (bill: LocalRow) => {
    const total = formatCurrency(Number(bill.total ?? bill.amount ?? 0));
    const supplier = String(bill.supplierName || 'Supplier');
    const also: string[] = [];
    if (!bill.isDailyMode) {
      if (getPurchaseStockStatus(bill).addedCount > 0 || bill.stockAdded) also.push('remove the imported stock');
      also.push("clear the supplier's payout entry");
      if (Number(bill.paidAmount ?? bill.paid) > 0) also.push(`reverse the ${formatCurrency(Number(bill.paidAmount ?? bill.paid))} payment (${bill.paymentSource === 'personal' ? 'personal' : 'business'})`);
    }
    const message = `Remove the ${total} invoice for ${supplier}?` + (also.length ? `\n\nThis will also: ${also.join(', ')}. This cannot be undone.` : '');
    requestConfirm('Delete purchase invoice?', message, () => void (async () => {
      try {
        const r = await deleteBillWithEffects(String(bill.id), { storeId: data.storeId });
        await syncDailyPurchases(undefined, { storeId: data.storeId, companyId: data.companyId });
        logAction('purchase_invoice_delete', { entity: 'purchase_invoice', entityId: String(bill.id), entityLabel: String(bill.invoiceNo || supplier),
          metadata: { invoiceNo: bill.invoiceNo, supplierName: supplier, total: bill.total, hadStockAdded: !!bill.stockAdded, paidAmount: bill.paidAmount ?? 0 } });
        showToast(`Purchase invoice deleted${r.expensesDeleted ? ` · ${formatCurrency(r.reversedAmount)} payout reversed` : ''}`, 'success');
      } catch (error) {
        console.error('[PurchaseInvoicesView] delete failed', error);
        showToast('Could not delete', 'error');
      }
    })());
  };

  const afterSave = async (bill: LocalRow) => {
    setEditor(null);
    logAction(bill.updated_at && editor?.bill ? 'purchase_invoice_update' : 'purchase_invoice_create', {
      entity: 'purchase_invoice', entityId: String(bill.id), entityLabel: String(bill.invoiceNo || bill.supplierName),
      metadata: { invoiceNo: bill.invoiceNo, supplier: bill.supplierName, grandTotal: bill.total, paidAmount: bill.paidAmount, paymentStatus: bill.paymentStatus, itemCount: (bill.items as unknown[]).length },
    });
    if (prefill?.quoteId) {
      try {
        const quote = await localDb.quotations.get(prefill.quoteId);
        if (quote) await saveLocalRecord('quotations', { ...quote, status: 'Converted' }, { action: 'UPDATE' });
      } catch (error) {
        console.error('[PurchaseInvoicesView] Failed to mark quotation as Converted', error);
      }
    }
    clearPrefill();
  };

  const viewed = viewingId ? data.purchases.find((p) => p.id === viewingId) ?? null : null;
  const features = getInventoryBillingFeatures((activeStore?.settings ?? {}) as never, data.companyId);
  return (
    <div className="mx-auto max-w-5xl p-4" data-view="purchaseInvoices">
      <div className="mb-3 flex flex-wrap items-center justify-between gap-2">
        <div>
          <h1 className="text-xl font-bold">{mode === 'standard' ? t('navigation.purchaseInvoices') : 'Daily Purchases'}</h1>
          <p className="text-sm text-gray-500">{mode === 'standard' ? 'Standard supplier bills · GST / ITC records' : 'Auto-generated daily supplier payouts'}</p>
        </div>
        <div className="flex gap-2">
          <button type="button" className={mode === 'standard' ? primaryClass : buttonClass} onClick={() => setMode('standard')}>Standard Purchase</button>
          <button type="button" className={mode === 'daily' ? primaryClass : buttonClass} onClick={() => setMode('daily')}>Daily Purchase</button>
          {mode === 'standard' && canCreate && <button type="button" className={primaryClass} onClick={() => setEditor({ bill: null })}>Create</button>}
        </div>
      </div>
      <div className="mb-3 flex flex-wrap items-center gap-2 text-sm">
        {mode === 'daily' && (['sales', 'service'] as const).map((s) => (
          <button key={s} type="button" className={scope === s ? primaryClass : buttonClass} onClick={() => setScope(s)}>{s === 'sales' ? 'Sales Purchases' : 'Service Purchases'}</button>
        ))}
        <DateField label="Bill date" max={getTodayIST()} value={day ?? ''} onChange={(v) => setDay(v || null)} />
        <button type="button" className={buttonClass} onClick={() => setDay(getTodayIST())}>Today</button>
        <button type="button" className={day === null ? primaryClass : buttonClass} onClick={() => setDay(null)}>All</button>
      </div>
      {bills.length === 0 && (
        <p className="rounded-lg border border-dashed p-6 text-center text-sm text-gray-500">
          {day ? `No purchase invoices on ${ddmmyyyy(day)}.` : mode === 'daily' ? `No daily ${scope} purchase invoices found.` : <>No standard purchase invoices yet. Tap <b>Create</b> to add one.</>}
        </p>
      )}
      <ul className="space-y-2">
        {bills.map((b) => {
          const stock = getPurchaseStockStatus(b);
          const status = isRestockDraft(b) ? 'DRAFT' : billStatus(b).status.toUpperCase();
          const due = billDue(b);
          const daily = b.isDailyMode === true;
          return (
            <li key={String(b.id)} aria-label={`Purchase invoice ${b.invoiceNo ?? ''} from ${b.supplierName ?? 'Supplier'}`} className="rounded-lg border bg-white p-3 shadow-sm">
              <div className="flex flex-wrap items-start justify-between gap-2">
                <div>
                  <p className="font-semibold">{String(b.supplierName || 'Supplier')}</p>
                  <p className="text-xs text-gray-500">{ddmmyyyy(b.date)} · {b.scope === 'service' ? 'Service' : 'Sales'} · {(b.items as unknown[] | undefined)?.length ?? 0} item(s)</p>
                </div>
                <div className="text-right">
                  <p className="font-semibold">{formatCurrency(Number(b.total ?? b.amount ?? 0))}</p>
                  {status !== 'PAID' && <p className="text-sm text-red-600" data-testid="bill-due">Due: {formatCurrency(due)}</p>}
                  <span className="mr-1 rounded bg-gray-100 px-1.5 text-xs">{status}</span>
                  {stock.isFullyAdded && <span className="rounded bg-green-100 px-1.5 text-xs">STOCK ✓</span>}
                  {!stock.isFullyAdded && stock.addedCount > 0 && <span className="rounded bg-amber-100 px-1.5 text-xs" title={`${stock.addedCount} of ${stock.totalCount} items imported`}>STOCK ({stock.addedCount}/{stock.totalCount})</span>}
                  {isRestockDraft(b) && <span className="rounded bg-yellow-100 px-1.5 text-xs">🔔 LOW STOCK DRAFT</span>}
                </div>
              </div>
              <div className="mt-2 flex flex-wrap gap-2">
                <button type="button" className={buttonClass} onClick={() => setViewingId(String(b.id))}>{t('purchaseView.view')}</button>
                {!daily && canEdit && <button type="button" className={buttonClass} onClick={() => setEditor({ bill: b })}>Edit</button>}
                {!daily && canStock && (
                  <button type="button" className={buttonClass} disabled={isRestockDraft(b) || stock.isFullyAdded}
                    title={isRestockDraft(b) ? 'Cannot add stock from a draft invoice' : stock.isFullyAdded ? 'Stock already added to inventory' : stock.addedCount ? `Add remaining stock (${stock.totalCount - stock.addedCount} items left)` : 'Add Stock from Invoice'}
                    onClick={() => openStock(b)}>Add Stock from Invoice</button>
                )}
                <button type="button" className={buttonClass} onClick={() => void downloadPurchaseInvoicePdf(b, data.gst).then(() => showToast('Purchase invoice PDF saved', 'success'), () => showToast('Could not create the PDF', 'error'))}>Download PDF</button>
                {canDelete && <button type="button" className={dangerClass} onClick={() => askDelete(b)}>Delete</button>}
              </div>
            </li>
          );
        })}
      </ul>
      {importBill && (
        <PurchaseStockImportModal bill={data.purchases.find((p) => p.id === importBill.id) ?? importBill} storeId={data.storeId} products={data.products} onClose={() => setImportBill(null)} onOpenBulk={openGrid} showToast={showToast} />
      )}
      {viewed && (
        <PurchaseInvoiceView bill={viewed} supplier={data.suppliers.find((x) => x.id === viewed.supplierId || String(x.name ?? '').toLowerCase() === String(viewed.supplierName ?? '').toLowerCase()) ?? null}
          gst={data.gst} storeName={String(data.settings.storeName || data.settings.name || 'Our Store')} storeId={data.storeId} companyId={data.companyId} canStock={canStock}
          stockDone={getPurchaseStockStatus(viewed).isFullyAdded || isRestockDraft(viewed)} onAddStock={() => (setViewingId(null), openStock(viewed))} onClose={() => setViewingId(null)} showToast={showToast}
          onDownload={() => void downloadPurchaseInvoicePdf(viewed, data.gst).then(() => showToast(t('purchaseView.pdfSaved'), 'success'), () => showToast(t('payouts.pdfFailed'), 'error'))} />
      )}
      {editor && (
        <PurchaseInvoiceModal data={data} editing={editor.bill} prefill={editor.bill ? null : prefill} userId={currentUser.id ? String(currentUser.id) : null}
          showToast={showToast} onClose={() => (setEditor(null), clearPrefill())} onSaved={(bill) => void afterSave(bill)} />
      )}
      {grid && (
        <BulkProductModal rows={grid.rows} setRows={(rows) => setGrid((g) => (g ? { ...g, rows } : g))} newRow={createBulkStockRow}
          onReset={() => setGrid((g) => (g ? { ...g, rows: buildPurchaseGridRows(g.bill, data.products, data.gst) } : g))} saving={saving} onSave={() => void saveGrid()} onClose={() => setGrid(null)}
          existingProducts={data.products as ProductRecord[]} suppliers={data.suppliers.map((s) => String(s.name ?? ''))} features={features} showToast={showToast}
          onVariantStockUpdate={() => undefined} requestConfirm={requestConfirm} />
      )}
    </div>
  );
}
