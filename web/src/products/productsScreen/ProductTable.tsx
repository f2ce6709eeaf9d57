// The products list as a wide table: a row per product or open variant, with its picture, prices,
// stock, bulk rule, serial detail fields, barcode and icons; a parent's row opens its variants.
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import { productImageOf } from '../productImages';
import { stockStatus, type ListRow } from '../productList';
import { formatVariationLabel } from '../productRecord';
import { formatStockDate, getStockDate } from '../purchaseLots';
import { SerialFieldCells } from '../SerialFieldCells';
import { BarcodeCell, ProductImage, RowActions } from './RowParts';
import type { ProductsScreen } from './useProductsScreen';

export function ProductTable({ s }: { s: ProductsScreen }) {
  const { t } = useTranslation();
  const { bulkCols, features, tab } = s;
  return (
    <table className="w-full text-sm" aria-label={t('navigation.stockInventory')}>
      <thead>
        <tr className="text-left text-gray-600">
          <th /><th>{t('products.image')}</th><th>{t('products.name')}</th><th>{t('products.hsn')}</th><th>{t('products.category')}</th><th>{t('products.supplier')}</th>
          <th>{t('products.buy')}</th><th>{t('products.sell')}</th><th>{t('products.stock')}</th><th>{t('products.stockDate')}</th>{bulkCols && <><th>{t('productEditors.bulkQ')}</th><th>{t('products.bulkRetail')}</th><th>{t('products.bulkWholesale')}</th><th>{t('productEditors.bulkMin')}</th></>}{features.serialTrackingEnabled && tab !== 'damage' && <th>{t('productEditors.serialDetails')}</th>}{tab !== 'damage' && <th>{t('products.barcode')}</th>}<th>{t('products.actions')}</th>
        </tr>
      </thead>
      <tbody>
        {s.visible.length === 0 && <tr><td colSpan={17} className="p-4 text-center text-gray-500">{t('products.noProducts')}</td></tr>}
        {s.visible.map((row) => <ProductTableRow key={row.product.id} s={s} row={row} />)}
      </tbody>
    </table>
  );
}

function ProductTableRow({ s, row: { product: p, isVariant, variantCount, low } }: { s: ProductsScreen; row: ListRow }) {
  const { t } = useTranslation();
  const { can, bulkCols, features, tab } = s;
  return (
    <tr className={`border-t ${low ? 'bg-amber-50' : ''}`} onClick={() => variantCount > 0 && s.toggleExpanded(String(p.id))}>
      <td><input type="checkbox" aria-label={`${t('products.select')} ${p.name}`} checked={s.selected.has(String(p.id))} onClick={(e) => e.stopPropagation()} onChange={(e) => s.toggleSelected(String(p.id), e.target.checked)} /></td>
      <td onClick={(e) => e.stopPropagation()}>
        {can('productsEdit') ? <button type="button" aria-label={`${t('productNotices.imageTitle')} ${p.name}`} onClick={() => s.setImageFor(p)}><ProductImage product={p} /></button> : <ProductImage product={p} />}
        {can('productsEdit') && productImageOf(p) && <button type="button" className="block text-[10px] text-red-600" aria-label={`${t('products.removeImage')} ${p.name}`} onClick={() => void s.saveRowImage(p, null)}>{t('products.removeImage')}</button>}
      </td>
      <td>{isVariant ? '↳ ' : ''}{p.name}{formatVariationLabel(p) && <span className="ml-1 text-xs text-gray-600">{formatVariationLabel(p)}</span>}{variantCount > 0 && <span className="ml-1 text-xs text-gray-500">{t('products.variants', { n: variantCount })}</span>}{tab === 'damage' && p.originalInvoiceNo ? <span className="ml-1 text-xs text-gray-500">{t('products.returnedOn', { no: String(p.originalInvoiceNo) })}</span> : null}</td>
      <td>{p.hsn || ''}</td>
      <td>{!p.category || p.category === 'General' ? t('products.general') : p.category}</td>
      <td>{p.vendor || ''}</td>
      <td>{formatCurrency(Number(p.buyPrice) || 0)}</td>
      <td>{formatCurrency(Number(p.sellPrice) || 0)}</td>
      <td>{Number(p.qty) || 0} {p.unit || 'pcs'}{low ? ' ⚠️' : ''} <span className="sr-only">{t(`products.status.${stockStatus(p, variantCount)}`)}</span>
        {bulkCols && p.hasConversion && p.bulkUnit && <span className="block text-xs text-gray-500">1 {p.bulkUnit} = {Number(p.conversionRate) || 1} {p.unit || 'pcs'}</span>}</td>
      <td>{formatStockDate(getStockDate(p))}</td>
      {bulkCols && (
        <>
          <td className="text-center">{p.hasConversion ? '✓' : '–'}</td>
          <td>{p.hasConversion ? formatCurrency(Number(p.bulkRetailPrice) || 0) : ''}</td>
          <td>{p.hasConversion ? formatCurrency(Number(p.bulkWholesalePrice) || 0) : ''}</td>
          <td>{p.hasConversion ? Number(p.bulkMinStock) || 0 : ''}</td>
        </>
      )}
      {features.serialTrackingEnabled && tab !== 'damage' && <td onClick={(e) => e.stopPropagation()}>{variantCount === 0 && <SerialFieldCells product={p} labels={features.serialFieldLabels} disabled={!can('productsEdit')} onSave={(f, v) => void s.saveRowSerial(p, variantCount > 0, f, v)} />}</td>}
      {tab !== 'damage' && <td className="whitespace-nowrap" onClick={(e) => e.stopPropagation()}><BarcodeCell s={s} product={p} /></td>}
      <td className="whitespace-nowrap" onClick={(e) => e.stopPropagation()}>
        {tab !== 'damage' && <RowActions s={s} product={p} row={{ isVariant, variantCount, low }} />}
      </td>
    </tr>
  );
}
