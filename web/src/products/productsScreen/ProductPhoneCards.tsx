// The products list on a phone: a card per row, tapped to open its parent's variants or to edit the
// product in place, with its icons, barcode and serial detail fields under it.
import { useTranslation } from 'react-i18next';
import { knownCategories, knownSubCategories } from '../categories/categoryRules';
import { ProductCards } from '../ProductCards';
import { productImageOf } from '../productImages';
import { ProductInlineEditor } from '../ProductInlineEditor';
import { SerialFieldCells } from '../SerialFieldCells';
import { BarcodeCell, ProductImage, RowActions } from './RowParts';
import type { ProductsScreen } from './useProductsScreen';

export function ProductPhoneCards({ s }: { s: ProductsScreen }) {
  const { t } = useTranslation();
  const { can, tab, features, form, tabProducts } = s;
  return (
    <ProductCards rows={s.visible} selected={s.selected} editingId={s.inline}
      image={(p) => can('productsEdit') && tab !== 'damage' ? <button type="button" aria-label={`${t('productNotices.imageTitle')} ${p.name}`} onClick={(e) => (e.stopPropagation(), s.setImageFor(p))}><ProductImage product={p} /></button> : <ProductImage product={p} />}
      onToggle={s.toggleSelected}
      onOpen={({ product: p, variantCount }) => {
        if (variantCount > 0) return s.toggleExpanded(String(p.id));
        if (tab !== 'damage' && s.inline !== String(p.id)) s.openEdit(p, { inline: true });
      }}
      editor={() => form && (
        <ProductInlineEditor form={form} setForm={s.setForm} saving={s.saving} onSave={() => void s.saveForm()} onCancel={s.closeForm} gst={s.gst} suppliers={s.supplierNames}
          extraOptions={{ batch: features.batchTrackingEnabled, serial: features.serialTrackingEnabled, bulk: features.bulkUnitsEnabled, labels: features.serialFieldLabels }}
          categories={{ known: knownCategories(tabProducts), subOf: (c) => knownSubCategories(tabProducts, c) }} />
      )}
      actions={(p, row) => tab !== 'damage' && (
        <>
          <RowActions s={s} product={p} row={row} />
          {can('productsEdit') && productImageOf(p) && <button type="button" className="text-xs text-red-600" aria-label={`${t('products.removeImage')} ${p.name}`} onClick={() => void s.saveRowImage(p, null)}>{t('products.removeImage')}</button>}
          <div className="w-full"><BarcodeCell s={s} product={p} /></div>
          {features.serialTrackingEnabled && row.variantCount === 0 && (
            <div className="w-full">
              <div className="text-xs font-medium text-gray-600">{t('productEditors.serialDetails')} <span className="font-normal text-gray-400">· {t('productEditors.autoSaves')}</span></div>
              <SerialFieldCells product={p} labels={features.serialFieldLabels} disabled={!can('productsEdit')} onSave={(f, v) => void s.saveRowSerial(p, false, f, v)} />
            </div>
          )}
        </>
      )} />
  );
}
