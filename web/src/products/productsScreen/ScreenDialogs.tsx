// The products screen's dialogs, each open while its state says so: variants, the camera scan, the
// barcode questions and popover, the product form, paste, categories, the bulk grid and its progress,
// opening stock, transfers, the yes/no question, a row's picture, labels and staged imports.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import '../noticeTexts';
import { ConfirmDialog } from '../../core/ui/ConfirmDialog';
import { frameService } from '../../core/views/frameServices';
import { createBulkStockRow } from '../../core/utils';
import { ProductBarcodePopover } from '../BarcodePopover';
import { BarcodeScannerModal } from '../BarcodeScannerModal';
import { collectBarcodes, generateEan13Barcode } from '../barcodes';
import { BulkProductModal } from '../BulkProductModal';
import { emptyGrid } from '../bulkSave';
import { CategoryManager } from '../categories/CategoryManager';
import { knownCategories, knownSubCategories } from '../categories/categoryRules';
import { SmartPasteModal } from '../../scanning/SmartPasteModal';
import { VariantDialogs } from '../VariantDialogs';
import { BarcodeChangePrompt } from './BarcodeChangePrompt';
import { BulkBarcodePrintModal } from './BulkBarcodePrintModal';
import { ImportProgress, RowImageDialog, StagedImportDialog } from './ImportAndImageDialogs';
import { OpeningStockModal } from './OpeningStockModal';
import { ProductFormDialog } from './ProductFormDialog';
import { StockTransferModal } from './StockTransferModal';
import type { ProductsScreen } from './useProductsScreen';

export function ScreenDialogs({ s }: { s: ProductsScreen }) {
  const { t } = useTranslation();
  const { showToast, logAction } = s.props;
  const { products, features, tabProducts, form, grid, dialog, storeId, companyId, gst } = s;
  const company = String(s.store.activeCompany?.name ?? '');
  // a variant bill line goes through the purchases' own import dialog, when it has landed
  const VariantLineImport = frameService('purchaseVariantImport')?.Dialog;
  const [variantLine, setVariantLine] = useState<{ invoiceId: string; itemIndex: number } | null>(null);
  return (
    <>
      <VariantDialogs open={s.variantOpen} onClose={() => s.setVariantOpen(null)} products={products} storeId={storeId} companyId={companyId || 'default'} settings={s.settings} gst={gst}
        showToast={showToast} pendingLines={s.pendingLines} logAction={(a, d) => logAction(a, d as never)} assertScope={s.assertScope(s.scopeKey)}
        onEditVariant={(v) => (s.setVariantOpen(null), s.openEdit(v))} />
      <BarcodeScannerModal isOpen={s.cameraOpen} onClose={() => s.setCameraOpen(false)} onScan={(code) => (s.setCameraOpen(false), s.runScan(code))} />
      <BarcodeChangePrompt prompt={s.barcodePrompt} onChoose={s.chooseBarcode} />
      {/* a card's editor widened past phone size goes on in the dialog */}
      {form && (!s.inline || !s.phone) && <ProductFormDialog editing={!!s.editing} form={form} setForm={s.setForm} saving={s.saving} onSave={s.saveForm} onClose={s.closeForm} onPickImage={s.onPickImage} similar={s.similar} imageSrc={s.formImageSrc} suppliers={s.supplierNames} onGenerateBarcode={() => generateEan13Barcode(collectBarcodes(products))} notify={showToast}
        onEditSimilar={(p) => (s.openEdit(p), showToast(t('products.loadedForEdit', { name: p.name }), 'info'))}
        categories={{ known: knownCategories(tabProducts), subOf: (c) => knownSubCategories(tabProducts, c), onManage: () => s.setManagingCategories(true) }}
        extraOptions={{ batch: features.batchTrackingEnabled, serial: features.serialTrackingEnabled, bulk: features.bulkUnitsEnabled, labels: features.serialFieldLabels }}
        priceLists={s.priceLists} pendingLines={s.pendingLines} onLoadedLine={(l) => showToast(t('productToasts.loadedLine', { name: l.itemName, qty: l.qty, unit: l.unit }), 'success')}
        onVariantLine={(l) => (VariantLineImport ? setVariantLine({ invoiceId: l.invoiceId, itemIndex: l.itemIndex }) : showToast(t('productEditors.variantHint'), 'info'))} />}
      {variantLine && VariantLineImport && <VariantLineImport invoiceId={variantLine.invoiceId} itemIndex={variantLine.itemIndex} onClose={() => setVariantLine(null)} showToast={showToast} />}
      <SmartPasteModal isOpen={s.pasting} onClose={() => s.setPasting(false)} knownProductNames={s.knownNames} onImport={s.onPasted} />
      <CategoryManager isOpen={s.managingCategories} onClose={() => s.setManagingCategories(false)} products={tabProducts} onUpdateProducts={(after, message) => void s.onCategoryChanges(after, message)} />
      {grid && <BulkProductModal rows={grid} setRows={s.setGrid} newRow={createBulkStockRow} onReset={() => s.setGrid(emptyGrid())} saving={s.saving} onClose={s.closeGrid}
        existingProducts={products} suppliers={s.supplierRows.map((r) => String(r.name ?? r.shopName ?? ''))} features={features} showToast={showToast} requestConfirm={s.props.requestConfirm}
        onVariantStockUpdate={(parentId) => s.setVariantOpen({ kind: 'stock', parentId })} onSave={s.saveGrid} />}
      {s.progress && <ImportProgress progress={s.progress} />}
      {dialog === 'opening' && <OpeningStockModal company={{ name: company, isGSTEnabled: gst }} products={products} busy={s.saving} onClose={() => s.setDialog(null)} onSave={(rows, date) => void s.saveOpening(rows, date)} />}
      {dialog === 'transfer' && <StockTransferModal places={s.places} currentStoreId={storeId} products={products} busy={s.saving} onConfirm={s.onTransfer} onClose={() => s.setDialog(null)} />}
      <ConfirmDialog open={!!s.question} title={s.question?.title ?? ''} message={s.question?.message ?? ''} confirmLabel={t('productNotices.confirmSave')}
        onConfirm={() => s.answerQuestion(true)} onCancel={() => s.answerQuestion(false)} />
      {s.imageFor && <RowImageDialog s={s} product={s.imageFor} />}
      {dialog === 'labels' && <BulkBarcodePrintModal products={s.selectedProducts} onClose={() => s.setDialog(null)} onPrint={(labels, showNames, jobs) => void s.printLabels(labels, showNames, jobs)} />}
      {s.barcodeFor && products.some((p) => String(p.id) === s.barcodeFor!.id) && (
        <ProductBarcodePopover product={products.find((p) => String(p.id) === s.barcodeFor!.id)!} anchorRect={s.barcodeFor.rect} allProducts={products}
          onClose={() => s.setBarcodeFor(null)} onSaveBarcode={s.saveRowBarcode} onRemoveAlias={(id, code) => void s.removeAlias(id, code)} />
      )}
      {s.staged && <StagedImportDialog s={s} staged={s.staged} />}
    </>
  );
}
