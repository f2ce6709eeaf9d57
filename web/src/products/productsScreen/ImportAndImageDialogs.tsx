// The smaller dialogs of the products screen: a long import's progress, a row's picture, and staged
// rows waiting to be sent to the bulk grid as sales items or services.
import { useTranslation } from 'react-i18next';
import '../texts';
import { CameraCapture } from '../../scanning/CameraCapture';
import type { GridRow } from '../bulkSave';
import { Dialog } from '../DialogFrame';
import { productImageOf } from '../productImages';
import type { ProductRecord } from '../productRecord';
import { btn } from './styles';
import '../paste/pasteTexts';
import type { ProductsScreen } from './useProductsScreen';

export function ImportProgress({ progress }: { progress: { done: number; total: number } }) {
  const { t } = useTranslation();
  return (
    <div role="progressbar" aria-label={t('products.importProgress')} aria-valuemin={0} aria-valuemax={progress.total} aria-valuenow={progress.done} className="fixed bottom-4 left-1/2 z-[70] w-80 -translate-x-1/2 rounded bg-blue-50 p-2 text-sm shadow-lg">
      {t('products.importing', { done: progress.done, total: progress.total })}
      <div className="mt-1 h-2 rounded bg-gray-200"><div className="h-2 rounded bg-blue-600" style={{ width: `${progress.total ? (progress.done / progress.total) * 100 : 0}%` }} /></div>
    </div>
  );
}

export function RowImageDialog({ s, product }: { s: ProductsScreen; product: ProductRecord }) {
  const { t } = useTranslation();
  return (
    <Dialog title={t('productNotices.imageTitle')} onClose={() => s.setImageFor(null)}>
      <p className="mb-3 text-sm text-gray-600">{t('productNotices.imageFor', { name: product.name })}</p>
      <CameraCapture className="rounded bg-blue-600 px-3 py-2 text-sm text-white" title={t('productNotices.imageFor', { name: product.name })} onCapture={({ file }) => void s.captureRowImage(product, file)}>{t('products.addImage')}</CameraCapture>
      {productImageOf(product) && <button type="button" className="mt-3 rounded border border-red-300 px-3 py-1 text-sm text-red-700" onClick={() => void s.saveRowImage(product, null)}>{t('products.removeImage')}</button>}
    </Dialog>
  );
}

export function StagedImportDialog({ s, staged }: { s: ProductsScreen; staged: GridRow[] }) {
  const { t } = useTranslation();
  return (
    <Dialog title={s.stagedPaste ? t('productPaste.title') : t('products.importExcel')} onClose={s.cancelStaged}>
      <p>{staged.length === 1 ? t('products.importReadyOne') : t('products.importReady', { n: staged.length })}</p>
      <p className="text-xs text-gray-500">{t('products.importHint')}</p>
      <div className="mt-3 flex gap-2">
        <button type="button" className={btn} onClick={() => s.runImport('product')}>{t('products.importSales')} <span className="text-xs text-gray-500">({t('products.importSalesHint')})</span></button>
        <button type="button" className={btn} onClick={() => s.runImport('spare')}>{t('products.importService')} <span className="text-xs text-gray-500">({t('products.importServiceHint')})</span></button>
        <button type="button" className={btn} onClick={s.cancelStaged}>{t('products.cancel')}</button>
      </div>
    </Dialog>
  );
}
