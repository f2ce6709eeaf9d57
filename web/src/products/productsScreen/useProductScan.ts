// Barcode scans on the products screen: the scan field, the camera and a wedge scanner. A known code
// opens its product (a parent's asks which variant), a new one opens an empty form with it.
import { useRef, useState } from 'react';
import { t } from '../../core/i18n';
import type { FrameViewProps } from '../../core/views/viewProps';
import { isMobileDevice } from '../../core/utils';
import { matchProductByCode, normalizeBarcode } from '../barcodes';
import type { ProductRecord } from '../productRecord';
import { useHardwareScanner } from '../useHardwareScanner';
import '../noticeTexts';
import type { VariantOpen } from '../VariantDialogs';
import type { ProductList } from './useProductList';

interface ScanWiring {
  products: ProductRecord[];
  openNew: (barcode?: string) => void;
  openEdit: (p: ProductRecord) => void;
  setVariantOpen: (v: VariantOpen) => void;
  /** something else on the screen takes the keys: the forecast, the bulk grid, a variant dialog or the product form */
  busy: boolean;
}

export function useProductScan(showToast: FrameViewProps['showToast'], list: Pick<ProductList, 'view' | 'setExpanded'>, w: ScanWiring) {
  const [cameraOpen, setCameraOpen] = useState(false);
  const scanField = useRef<HTMLInputElement>(null);
  const { products, openNew, openEdit } = w;

  const onScan = (raw: string) => {
    const code = normalizeBarcode(raw);
    if (!code) return;
    const m = matchProductByCode(products, code);
    if (m.ambiguous.length > 1) return showToast(t('productToasts.ambiguous', { code, names: m.ambiguous.slice(0, 3).map((p) => p.name).join(', ') }), 'warning');
    const found = m.product;
    if (!found) {
      openNew(code);
      return showToast(t('productToasts.newBarcode', { code }), 'info');
    }
    const parentId = String(found.parentId ?? found.parent_id ?? '');
    if (parentId) {
      list.setExpanded((s) => new Set(s).add(parentId));
      openEdit(found);
      return showToast(t('productToasts.foundVariant', { name: found.name }), 'success');
    }
    // a parent's code asks which variant is meant
    if (products.some((p) => String(p.parentId ?? p.parent_id ?? '') === String(found.id))) return w.setVariantOpen({ kind: 'stock', parentId: String(found.id) });
    openEdit(found);
    showToast(t('productToasts.found', { name: found.name }), 'success');
  };

  // every scan ends with an empty scan field, focused again where there is a keyboard
  const runScan = (raw: string) => {
    try {
      onScan(raw);
    } catch (error) {
      console.error('Scan failed', error);
      showToast(t('productToasts.scanError'), 'error');
    } finally {
      if (scanField.current) {
        scanField.current.value = '';
        if (!isMobileDevice()) scanField.current.focus();
      }
    }
  };
  // an open product form keeps what was typed: a scan there goes into its barcode field
  useHardwareScanner(runScan, { enabled: list.view === 'list' && !w.busy && !cameraOpen });

  return { cameraOpen, setCameraOpen, scanField, runScan };
}
