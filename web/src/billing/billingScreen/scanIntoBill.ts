// A scanned or typed code goes into the bill: a serial number adds its product with that serial,
// a family with several variants asks which one, any other product is added. The scan box takes
// the focus back afterwards (not on phones, where it would open the keyboard). A code scanned while
// the catalogue is still loading waits for it, then lands in the order scanned; the screen is told
// how many scans are still on their way, so a Save pressed meanwhile can wait for them.
import { useCallback, useEffect, useRef, type RefObject } from 'react';
import type { ToastType } from '../../core/events';
import { isMultiCompanyStore } from '../../stores/companies';
import type { ProductRecord } from '../../products/productRecord';
import type { BillKind, Toast } from '../cartRules';
import { resolveScan, type SerialRow } from '../scanRules';
import { sanitizeBarcode } from '../../products/barcodes';
import { toastText } from '../texts';
import { variantsOf } from '../touchpos/posCatalogue';
import type { AddProductToBill } from './addProductToBill';
import type { BillData } from './useBillData';
import { t } from '../../core/i18n';
import '../sellTexts';

export function useScanIntoBill({ data, billKind, addProductToBill, setVariantFor, showToast, say, isMobile, scanBoxRef, onPending }: {
  data: Pick<BillData, 'findSerials' | 'settings' | 'companyId' | 'products' | 'codeIndex' | 'nameIndex' | 'productById' | 'serialTracking' | 'lookupReady'>;
  billKind: BillKind;
  addProductToBill: AddProductToBill;
  setVariantFor: (v: { product: ProductRecord }) => void;
  showToast: (message: string, type?: ToastType) => void;
  say: (list: Toast[]) => void;
  isMobile: boolean;
  scanBoxRef: RefObject<HTMLInputElement | null>;
  /** +1 when a code comes in, -1 once it has landed (or was refused). */
  onPending?: (delta: number) => void;
}) {
  const { findSerials, settings, companyId, products, codeIndex, nameIndex, productById, serialTracking, lookupReady } = data;
  const waiting = useRef<string[]>([]);
  // scans are answered one after another, so they land in the order scanned
  const queue = useRef<Promise<void>>(Promise.resolve());
  const land = useCallback(
    async (code: string, focusAtScan: Element | null, counted: boolean) => {
      try {
        const found = await findSerials(sanitizeBarcode(code));
        const scoped = found.filter((s) => !isMultiCompanyStore(settings) || String(s.companyId ?? 'default') === companyId);
        const r = resolveScan(code, { products, index: codeIndex, names: nameIndex, byId: productById, serials: scoped as SerialRow[], billKind, serialTracking });
        if (r.kind === 'empty') return;
        if (r.kind === 'refused') showToast(toastText(r.toast), r.toast.kind);
        else if (r.kind === 'serial') addProductToBill(r.product, r.imei, undefined, { added: r.toast }); else if (variantsOf(products, r.product).length > 1) {
          setVariantFor({ product: r.product });
        } else {
          say(r.toasts.slice(0, -1));
          addProductToBill(r.product, '', undefined, { added: r.toasts.at(-1) });
        }
      } catch (error) {
        console.warn('[BillingView] Scan failed:', error);
        showToast(t('sellMsg.scanError'), 'error');
      } finally {
        if (counted) onPending?.(-1);
        // back to the scan box, unless the cashier moved on to another field while the code was looked up
        if (!isMobile) setTimeout(() => {
          const now = document.activeElement;
          if (now === focusAtScan || now === document.body || now === null) scanBoxRef.current?.focus();
        }, 0);
      }
    },
    [findSerials, settings, companyId, products, codeIndex, nameIndex, productById, billKind, serialTracking, showToast, addProductToBill, say, isMobile, setVariantFor, scanBoxRef, onPending],
  );
  const enqueue = useCallback(
    (code: string, counted: boolean) => {
      const focusAtScan = typeof document === 'undefined' ? null : document.activeElement;
      queue.current = queue.current.then(() => land(code, focusAtScan, counted));
    },
    [land],
  );
  const scan = useCallback(
    (code: string) => {
      const counted = !!String(code ?? '').trim();
      if (counted) onPending?.(1);
      if (lookupReady) enqueue(code, counted);
      else if (counted) waiting.current.push(code);
    },
    [lookupReady, enqueue, onPending],
  );
  useEffect(() => {
    if (lookupReady) for (const code of waiting.current.splice(0)) enqueue(code, true);
  }, [lookupReady, enqueue]);
  return scan;
}
