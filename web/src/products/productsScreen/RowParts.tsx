// The pieces a product row shows on the wide table and the phone cards alike: its picture, its
// barcode field with the preview, and its action icons.
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Icon } from '../../core/ui/Icon';
import { resolveOfflineImageSource } from '../../sync/media/offlineImages';
import { productImageOf } from '../productImages';
import type { ProductRecord } from '../productRecord';
import { RowBarcodeField } from '../RowBarcodeField';
import type { ProductsScreen } from './useProductsScreen';

export function ProductImage({ product }: { product: ProductRecord }) {
  const raw = productImageOf(product);
  const [src, setSrc] = useState<string | null>(null);
  useEffect(() => {
    let live = true;
    const load = () => resolveOfflineImageSource(raw).then((s) => live && setSrc(s));
    load();
    window.addEventListener('offline-image-cached', load);
    return () => {
      live = false;
      window.removeEventListener('offline-image-cached', load);
    };
  }, [raw]);
  if (!src) return <span aria-hidden="true" className="flex h-9 w-9 items-center justify-center rounded bg-gray-200 font-semibold">{(product.name || '?').charAt(0).toUpperCase()}</span>;
  return <img src={src} alt={product.name} className="h-9 w-9 rounded object-cover" />;
}

export function RowActions({ s, product: p, row }: { s: ProductsScreen; product: ProductRecord; row: { isVariant: boolean; variantCount: number; low: boolean } }) {
  const { t } = useTranslation();
  const { can } = s;
  const restockTitle = s.phone ? t(row.low ? 'products.restockLowPhone' : 'products.restockPhone') : t(row.low ? 'products.restockLow' : 'products.restock');
  return (
    <>
      {can('productsEdit') && <button type="button" className="mr-1 underline" aria-label={`${t('products.edit')} ${p.name}`} onClick={() => s.openEdit(p)}>{t('products.edit')}</button>}
      {!row.isVariant && can('productsCreate') && <button type="button" className="mr-1" title={t('productEditors.addVariant')} aria-label={`${t('productEditors.addVariant')} ${p.name}`} onClick={() => s.setVariantOpen({ kind: 'editor', parentId: String(p.id) })}><Icon name="add_circle" /></button>}
      {row.variantCount === 0 && <button type="button" className="mr-1" title={restockTitle} aria-label={`${restockTitle} ${p.name}`} onClick={() => void s.restock(p)}><Icon name="add_shopping_cart" /></button>}
      {can('productsCreate') && <button type="button" className="mr-1" title={t('products.duplicate')} aria-label={`${t('products.duplicate')} ${p.name}`} onClick={() => s.duplicate(p)}><Icon name="content_copy" /></button>}
      {can('productsDelete') && <button type="button" className="text-red-600" title={t('products.delete')} aria-label={`${t('products.delete')} ${p.name}`} onClick={() => s.deleteProducts([String(p.id)])}><Icon name="delete" /></button>}
    </>
  );
}

// typed or scanned in place; the preview opens the barcode popover by the button
export function BarcodeCell({ s, product: p }: { s: ProductsScreen; product: ProductRecord }) {
  const { t } = useTranslation();
  return (
    <span className="inline-flex items-center gap-1">
      <RowBarcodeField product={p} phone={s.phone} disabled={!s.can('productsEdit')} onSave={(code) => s.saveRowBarcode(String(p.id), code, { from: 'row' })} />
      <button type="button" title={t('products.previewBarcode')} aria-label={`${t('products.previewBarcode')} ${p.name}`} onClick={(e) => (e.stopPropagation(), s.setBarcodeFor({ id: String(p.id), rect: e.currentTarget.getBoundingClientRect() }))}><Icon name="qr_code_2" /></button>
    </span>
  );
}
