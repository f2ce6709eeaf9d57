// The stock manager's toolbar: the features panel, adding products (by hand, from a bill photo, pasted
// or in the bulk grid), categories, transfers, opening stock, the PDF and spreadsheet files, labels
// and the selected products' edit and deletion.
import { useRef } from 'react';
import { useTranslation } from 'react-i18next';
import '../texts';
import { ProductBillScan } from '../ProductBillScan';
import { InventoryFeatureCustomize } from './InventoryFeatureCustomize';
import { btn } from './styles';
import '../paste/pasteTexts';
import type { ProductsScreen } from './useProductsScreen';

export function StockToolbar({ s }: { s: ProductsScreen }) {
  const { t } = useTranslation();
  const { showToast } = s.props;
  const { can, owner, tab, features, selected } = s;
  const fileRef = useRef<HTMLInputElement>(null);
  return (
    <div className="flex flex-wrap gap-2" role="toolbar" aria-label={t('navigation.stockManager')}>
      <h2 className="mr-2 font-semibold">{t('navigation.stockManager')}{s.editing ? ` ${t('products.editing')}` : ''}</h2>
      {owner && <InventoryFeatureCustomize companyName={String(s.store.activeCompany?.name ?? '')} values={features} busy={s.featureSaving} onChange={s.saveFeature} labels={features.serialFieldLabels} onLabel={s.saveLabel} />}
      {can('productsCreate') && tab !== 'damage' && <button type="button" className={btn} onClick={() => s.openNew()}>{t('products.addProduct')}</button>}
      {tab !== 'damage' && can('productsCreate') && <ProductBillScan className={btn} products={s.products} onRows={(rows, n) => { s.setGrid(rows); showToast(t('productNotices.scanLoaded', { n }), 'success'); }} />}
      {tab !== 'damage' && can('productsCreate') && <button type="button" className={btn} onClick={() => s.setPasting(true)}>{t('productPaste.button')}</button>}
      {tab !== 'damage' && can('productsEdit') && <button type="button" className={btn} onClick={() => s.setManagingCategories(true)}>{t('productCategories.manage')}</button>}
      {owner && <button type="button" className={btn} onClick={() => s.setDialog('transfer')}>{t('products.transferShort')}</button>}
      {owner && can('productsCreate') && <button type="button" className={btn} onClick={() => s.setDialog('opening')}>{t('products.openingStock')}</button>}
      <button type="button" className={btn} disabled={s.pdfBusy} onClick={() => void s.savePdf()}>{s.pdfBusy ? t('productPaste.generating') : 'PDF'}</button>
      {can('productsView') && <button type="button" className={btn} onClick={s.exportExcel}>{t('products.exportExcel')}</button>}
      {can('productsBulkImport') && (
        <>
          <button type="button" className={btn} onClick={s.downloadTemplate}>{t('products.template')}</button>
          <button type="button" className={btn} onClick={() => fileRef.current?.click()}>{t('products.importExcel')}</button>
          <input ref={fileRef} type="file" hidden aria-label={t('products.chooseImportFile')} accept=".xlsx,.xls,.csv" onChange={(e) => { const f = e.target.files?.[0]; e.target.value = ''; if (f) void s.onImportFile(f); }} />
        </>
      )}
      <button type="button" className={btn} onClick={() => (selected.size ? s.setDialog('labels') : showToast(t('productNotices.selectToPrint'), 'warning'))}>{t('products.printSelected', { n: selected.size })}</button>
      {tab !== 'damage' && <button type="button" className={btn} onClick={s.editSelected}>{t('products.editSelected', { n: selected.size })}</button>}
      {tab !== 'damage' && can('productsManageStock') && <button type="button" className={btn} onClick={s.openBulkAdd}>{t('products.bulkAddStock')}</button>}
      {tab !== 'damage' && can('productsCreate') && s.pendingLines.length > 0 && <button type="button" className={btn} title={t('productEditors.pendingHint')} onClick={() => s.openNew()}>{t('productEditors.importFromBillN', { n: s.pendingLines.length })}</button>}
      {can('productsDelete') && selected.size > 0 && <button type="button" className={btn} onClick={() => s.deleteProducts([...selected])}>{t('products.deleteSelected', { n: selected.size })}</button>}
    </div>
  );
}
