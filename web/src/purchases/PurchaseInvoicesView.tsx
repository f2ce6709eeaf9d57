// Purchase Invoices: the supplier bills of the active company (standard) and the daily purchase
// invoices derived from sales (daily); create, edit, take stock in, delete.
import { useEffect, useMemo, useState } from 'react';
import { Trans, useTranslation } from 'react-i18next';
import { createBulkStockRow, formatCurrency, getTodayIST } from '../core/utils';
import { holdsStrict } from '../core/views/access';
import { takePurchasePrefill, type PurchasePrefill } from '../core/views/purchasePrefill';
import type { FrameViewProps } from '../core/views/viewProps';
import { BulkProductModal } from '../products/BulkProductModal';
// the grid's column names live in the products screen's texts
import '../products/texts';
import type { GridRow } from '../products/bulkSaveTypes';
import type { ProductRecord } from '../products/productRecord';
import type { CompanySettingsSource } from '../stores/companies';
import { getInventoryBillingFeatures } from '../stores/inventoryFeatures';
import { useStoreContext } from '../stores/StoreContext';
import { localDb, type LocalRow } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';
import { syncDailyPurchases } from './dailyPurchases';
import { downloadPurchaseInvoicePdf } from './purchasePdf';
import { PurchaseInvoiceModal } from './PurchaseInvoiceModal';
import { PurchaseInvoiceView } from './PurchaseInvoiceView';
import { PurchaseStockImportModal } from './PurchaseStockImportModal';
import { ImportPurchaseVariantModal } from './ImportPurchaseVariantModal';
import './purchaseViewTexts';
import './purchaseListTexts';
import { buildPurchaseGridRows, gridIntakes } from './purchaseGrid';
import { reconcilePurchasesWithSuppliers } from './payoutOperations';
import { deleteBillWithEffects } from './purchaseOperations';
import { getPurchaseLineImport, getPurchaseStockStatus, importPurchaseLines } from './purchaseStock';
import { isVariantLine } from './variantLineImport';
import { billDue, billStatus, isRestockDraft } from './supplierBalance';
import { buttonClass, dangerClass, ddmmyyyy, primaryClass, usePurchaseData } from './ui';
import { DateField } from '../core/ui/DateField';
import { PurchaseError, purchaseErrorText } from './purchaseErrors';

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
  const [shareOnOpen, setShareOnOpen] = useState(false);
  const [importBill, setImportBill] = useState<{ bill: LocalRow; line?: number } | null>(null);
  const [variantLine, setVariantLine] = useState<{ bill: LocalRow; index: number } | null>(null);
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
    if (getPurchaseStockStatus(bill).isFullyAdded) return showToast(t('purchaseList.alreadyStocked'), 'info');
    // a bill of sizes, colours or shades goes through the import dialog; any other straight to the grid
    const lines = (bill.items as LocalRow[] | undefined) ?? [];
    const variant = bill.invoiceKind === 'variant' || lines.some((l) => l.shadeCode || l.size || l.colour);
    if (!variant) return openGrid(bill);
    // the first variant line with stock still to come, on its own; else the allocation of the whole bill
    const index = lines.findIndex((l, i) => isVariantLine(bill, l) && getPurchaseLineImport(bill, i).remaining > 0);
    if (index >= 0) setVariantLine({ bill, index });
    else setImportBill({ bill });
  };
  const saveGrid = async () => {
    if (!grid) return;
    const { intakes, error } = gridIntakes(grid.rows);
    if (error) return showToast(error, 'error');
    setSaving(true);
    try {
      const r = await importPurchaseLines({ billId: String(grid.bill.id), lines: intakes, storeId: data.storeId, settings: data.storeSettings as CompanySettingsSource });
      logAction('purchase_stock_applied', { entity: 'purchase_invoice', entityId: String(grid.bill.id), entityLabel: String(grid.bill.invoiceNo ?? ''),
        metadata: { invoiceNo: grid.bill.invoiceNo, supplierName: grid.bill.supplierName, updatedCount: r.updated, createdCount: r.created, totalItems: r.count } });
      showToast(r.updated && r.created ? t('purchaseList.stockSaved', { updated: r.updated, created: r.created }) : r.updated ? t('purchaseList.stockUpdated', { n: r.updated }) : t('purchaseList.stockAdded', { n: r.created }), 'success');
      setGrid(null);
    } catch (error) {
      console.error('[PurchaseInvoicesView] stock save failed', error);
      showToast(error instanceof PurchaseError && error.code === 'overQty' ? purchaseErrorText(error, '') : t('purchaseList.stockFailed'), 'error');
    } finally {
      setSaving(false);
    }
  };

  const askDelete = (bill: LocalRow) => {
    const total = formatCurrency(Number(bill.total ?? bill.amount ?? 0));
    const supplier = String(bill.supplierName || t('purchaseView.supplier'));
    const also: string[] = [];
    if (!bill.isDailyMode) {
      if (getPurchaseStockStatus(bill).addedCount > 0 || bill.stockAdded) also.push(t('purchaseList.alsoStock'));
      also.push(t('purchaseList.alsoPayout'));
      if (Number(bill.paidAmount ?? bill.paid) > 0) also.push(t(bill.paymentSource === 'personal' ? 'purchaseList.alsoPersonal' : 'purchaseList.alsoBusiness', { amount: formatCurrency(Number(bill.paidAmount ?? bill.paid)) }));
    }
    const message = t('purchaseList.deleteAsk', { total, supplier }) + (also.length ? `\n\n${t('purchaseList.deleteAlso', { list: also.join(', ') })}` : '');
    requestConfirm(t('purchaseList.deleteTitle'), message, () => void (async () => {
      try {
        const r = await deleteBillWithEffects(String(bill.id), { storeId: data.storeId, settings: data.storeSettings as CompanySettingsSource });
        await syncDailyPurchases(undefined, { storeId: data.storeId, companyId: data.companyId });
        logAction('purchase_invoice_delete', { entity: 'purchase_invoice', entityId: String(bill.id), entityLabel: String(bill.invoiceNo || supplier),
          metadata: { invoiceNo: bill.invoiceNo, supplierName: supplier, total: bill.total, hadStockAdded: !!bill.stockAdded, paidAmount: bill.paidAmount ?? 0 } });
        showToast(r.expensesDeleted ? t('purchaseList.deletedReversed', { amount: formatCurrency(r.reversedAmount) }) : t('purchaseList.deleted'), 'success');
        if (r.stockShort) showToast(t('purchaseList.stockShort'), 'warning');
      } catch (error) {
        console.error('[PurchaseInvoicesView] delete failed', error);
        showToast(t('purchaseList.deleteFailed'), 'error');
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
          <h1 className="text-xl font-bold">{mode === 'standard' ? t('navigation.purchaseInvoices') : t('purchaseList.dailyTitle')}</h1>
          <p className="text-sm text-gray-500">{mode === 'standard' ? t('purchaseList.standardHint') : t('purchaseList.dailyHint')}</p>
        </div>
        <div className="flex gap-2">
          <button type="button" className={mode === 'standard' ? primaryClass : buttonClass} onClick={() => setMode('standard')}>{t('purchaseList.standardTab')}</button>
          <button type="button" className={mode === 'daily' ? primaryClass : buttonClass} onClick={() => setMode('daily')}>{t('purchaseList.dailyTab')}</button>
          {mode === 'standard' && canCreate && <button type="button" className={primaryClass} onClick={() => setEditor({ bill: null })}>{t('purchaseList.create')}</button>}
        </div>
      </div>
      <div className="mb-3 flex flex-wrap items-center gap-2 text-sm">
        {mode === 'daily' && (['sales', 'service'] as const).map((s) => (
          <button key={s} type="button" className={scope === s ? primaryClass : buttonClass} onClick={() => setScope(s)}>{s === 'sales' ? t('purchaseList.salesPurchases') : t('purchaseList.servicePurchases')}</button>
        ))}
        <DateField label={t('purchaseList.billDate')} max={getTodayIST()} value={day ?? ''} onChange={(v) => setDay(v || null)} />
        <button type="button" className={buttonClass} onClick={() => setDay(getTodayIST())}>{t('purchaseList.today')}</button>
        <button type="button" className={day === null ? primaryClass : buttonClass} onClick={() => setDay(null)}>{t('purchaseList.all')}</button>
      </div>
      {bills.length === 0 && (
        <p className="rounded-lg border border-dashed p-6 text-center text-sm text-gray-500">
          {day ? t('purchaseList.noneOnDay', { date: ddmmyyyy(day) }) : mode === 'daily' ? t(scope === 'service' ? 'purchaseList.noneDailyService' : 'purchaseList.noneDailySales')
            : <Trans t={t} i18nKey="purchaseList.noneStandard" components={{ b: <b /> }} />}
        </p>
      )}
      <ul className="space-y-2">
        {bills.map((b) => {
          const stock = getPurchaseStockStatus(b);
          const status = isRestockDraft(b) ? 'draft' : billStatus(b).paymentStatus;
          const due = billDue(b);
          const daily = b.isDailyMode === true;
          return (
            <li key={String(b.id)} aria-label={t('purchaseList.rowLabel', { no: b.invoiceNo ?? '', supplier: b.supplierName ?? t('purchaseView.supplier') })} className="rounded-lg border bg-white p-3 shadow-sm">
              <div className="flex flex-wrap items-start justify-between gap-2">
                <div>
                  <p className="font-semibold">{String(b.supplierName || t('purchaseView.supplier'))}</p>
                  <p className="text-xs text-gray-500">{ddmmyyyy(b.date)} · {b.scope === 'service' ? t('purchaseView.service') : t('purchaseView.sales')} · {t('purchaseList.items', { n: (b.items as unknown[] | undefined)?.length ?? 0 })}</p>
                </div>
                <div className="text-right">
                  <p className="font-semibold">{formatCurrency(Number(b.total ?? b.amount ?? 0))}</p>
                  {status !== 'paid' && <p className="text-sm text-red-600" data-testid="bill-due">{t('purchaseList.due', { amount: formatCurrency(due) })}</p>}
                  <span className="mr-1 rounded bg-gray-100 px-1.5 text-xs">{t(`purchaseList.${status}`)}</span>
                  {stock.isFullyAdded && <span className="rounded bg-green-100 px-1.5 text-xs">{t('purchaseList.stockDone')}</span>}
                  {!stock.isFullyAdded && stock.addedCount > 0 && <span className="rounded bg-amber-100 px-1.5 text-xs" title={t('purchaseList.stockPartHint', { added: stock.addedCount, total: stock.totalCount })}>{t('purchaseList.stockPart', { added: stock.addedCount, total: stock.totalCount })}</span>}
                  {isRestockDraft(b) && <span className="rounded bg-yellow-100 px-1.5 text-xs">{t('purchaseList.lowStockDraft')}</span>}
                </div>
              </div>
              <div className="mt-2 flex flex-wrap gap-2">
                <button type="button" className={buttonClass} onClick={() => (setShareOnOpen(false), setViewingId(String(b.id)))}>{t('purchaseView.view')}</button>
                {!daily && canEdit && <button type="button" className={buttonClass} onClick={() => setEditor({ bill: b })}>{t('purchaseList.edit')}</button>}
                {!daily && canStock && (
                  <button type="button" className={buttonClass} disabled={isRestockDraft(b) || stock.isFullyAdded}
                    title={isRestockDraft(b) ? t('purchaseList.draftNoStock') : stock.isFullyAdded ? t('purchaseList.stockAlready') : stock.addedCount ? t('purchaseList.addRemaining', { n: stock.totalCount - stock.addedCount }) : t('purchaseList.addStock')}
                    onClick={() => openStock(b)}>{t('purchaseList.addStock')}</button>
                )}
                <button type="button" className={buttonClass} onClick={() => (setShareOnOpen(true), setViewingId(String(b.id)))}>{t('purchaseView.share')}</button>
                <button type="button" className={buttonClass} onClick={() => void downloadPurchaseInvoicePdf(b, data.gst).then(() => showToast(t('purchaseView.pdfSaved'), 'success'), () => showToast(t('purchaseView.pdfFailed'), 'error'))}>{t('purchaseView.download')}</button>
                {canDelete && <button type="button" className={dangerClass} onClick={() => askDelete(b)}>{t('purchaseList.delete')}</button>}
              </div>
            </li>
          );
        })}
      </ul>
      {importBill && (
        <PurchaseStockImportModal bill={data.purchases.find((p) => p.id === importBill.bill.id) ?? importBill.bill} storeId={data.storeId} settings={data.storeSettings as CompanySettingsSource} products={data.products} initialLine={importBill.line}
          onClose={() => setImportBill(null)} onOpenBulk={openGrid} showToast={showToast} />
      )}
      {variantLine && (
        <ImportPurchaseVariantModal invoiceId={String(variantLine.bill.id)} itemIndex={variantLine.index} onClose={() => setVariantLine(null)} showToast={showToast}
          onSplit={() => (setImportBill({ bill: variantLine.bill, line: variantLine.index }), setVariantLine(null))} />
      )}
      {viewed && (
        <PurchaseInvoiceView bill={viewed} supplier={data.suppliers.find((x) => x.id === viewed.supplierId || String(x.name ?? '').toLowerCase() === String(viewed.supplierName ?? '').toLowerCase()) ?? null}
          gst={data.gst} storeName={String(data.settings.storeName || data.settings.name || t('purchaseList.ourStore'))} storeId={data.storeId} companyId={data.companyId} canStock={canStock}
          stockDone={getPurchaseStockStatus(viewed).isFullyAdded || isRestockDraft(viewed)} shareOnOpen={shareOnOpen} onAddStock={() => (setViewingId(null), openStock(viewed))} onClose={() => setViewingId(null)} showToast={showToast}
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
