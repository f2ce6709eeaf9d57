// What a row of the products list changes in place: its barcode and old codes, its picture, its
// serial detail fields, its deletion and its place in a restock draft.
import { useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import '../noticeTexts';
import { supabase } from '../../backend/supabaseClient';
import { compressImage } from '../../core/utils';
import type { FrameViewProps } from '../../core/views/viewProps';
import type { SerialFieldKey } from '../../stores/inventoryFeatures';
import { localDb } from '../../sync/localDb';
import { deleteLocalRecord, saveLocalRecord } from '../../sync/localWrite';
import type { BarcodeSource } from '../barcodeEditor';
import { applyBarcodeChange, normalizeBarcode } from '../barcodes';
import { planBarcodeSave } from '../barcodeSave';
import { saveCompanyProductChanges } from '../companyProductService';
import { addProductToRestockDraft } from '../lowStock';
import { isDataImage, saveProductImage } from '../productImages';
import type { ProductRecord } from '../productRecord';
import { revertPurchaseStockOnProductDelete } from '../purchaseRevert';
import { saveSerialField } from '../serialFieldEdits';
import { getStockTag } from '../stockRules';
import type { ProductList } from './useProductList';
import type { ProductsData } from './useProductsData';

type Props = Pick<FrameViewProps, 'currentUser' | 'showToast' | 'logAction' | 'requestConfirm'>;
type AskBarcode = (name: string, oldCode: string, newCode: string) => Promise<'keep' | 'replace' | 'cancel'>;

export function useRowEdits(props: Props, data: ProductsData, list: Pick<ProductList, 'setSelected'>, askBarcode: AskBarcode) {
  const { t } = useTranslation();
  const { currentUser, showToast, logAction } = props;
  const { can, products, storeId, settings, companyId, multi, features } = data;
  const [imageFor, setImageFor] = useState<ProductRecord | null>(null);
  const [barcodeFor, setBarcodeFor] = useState<{ id: string; rect: DOMRect | null } | null>(null);

  // a row's barcode fields, written to the company's own copy in multi-company stores
  const writeCodeFields = async (product: ProductRecord, fields: Partial<ProductRecord>) => {
    if (multi && getStockTag(settings, companyId) !== null) {
      await saveCompanyProductChanges({ storeId, settings, companyId: companyId || 'default', changes: [{ id: String(product.id), patch: fields }] });
      return false;
    }
    const stored = await localDb.products.get(String(product.id));
    if (!stored) throw new Error('Product not found');
    await saveLocalRecord('products', { ...stored, ...fields }, { action: 'UPDATE' });
    return true;
  };

  const barcodeAsking = useRef(false);
  const saveRowBarcode = async (id: string, typed: string, opts: { keepOld?: boolean; source?: BarcodeSource; from?: 'row' | 'popover' }): Promise<boolean> => {
    if (barcodeAsking.current) return false;
    if (!can('productsEdit')) return (showToast(t('productNotices.noEdit'), 'error'), false);
    const product = products.find((p) => String(p.id) === id);
    if (!product) return (showToast(multi ? 'Product is not available in this company.' : 'Product not found', 'error'), false);
    const plan = planBarcodeSave(product, typed, products, { source: opts.source, keepOld: opts.keepOld });
    if (plan.kind === 'error') return (showToast(plan.message, 'error'), false);
    if (plan.kind === 'unchanged') return false;
    if (plan.warning) showToast(plan.warning, 'warning');
    let keepOld = opts.keepOld ?? true;
    if (plan.askKeepOld) {
      barcodeAsking.current = true;
      const choice = await askBarcode(product.name, normalizeBarcode(product.barcode), plan.code).finally(() => (barcodeAsking.current = false));
      if (choice === 'cancel') return false;
      keepOld = choice === 'keep';
    }
    try {
      const fields = applyBarcodeChange(product, plan.code, { keepOld, source: plan.source });
      if (await writeCodeFields(product, fields)) {
        logAction('product_barcode_update', { entity: 'product', entityId: String(product.id), entityLabel: product.name, metadata: { barcode: fields.barcode, previous: product.barcode ?? '', source: fields.barcodeSource, keptOld: keepOld } });
      }
      showToast(t(opts.from === 'row' ? 'products.barcodeUpdated' : 'productNotices.barcodeSaved'), 'success');
      return true;
    } catch (error) {
      console.error('Barcode save failed', error);
      showToast(t('productNotices.barcodeFailed'), 'error');
      return false;
    }
  };

  const removeAlias = async (id: string, code: string) => {
    if (!can('productsEdit')) return showToast(t('productNotices.noEdit'), 'error');
    const product = products.find((p) => String(p.id) === id);
    if (!product) return;
    try {
      await writeCodeFields(product, { barcodeAliases: (Array.isArray(product.barcodeAliases) ? product.barcodeAliases : []).filter((a) => a !== code) });
      showToast(t('productNotices.aliasRemoved'), 'success');
    } catch {
      showToast(t('productNotices.aliasFailed'), 'error');
    }
  };

  // a row's picture: the company's own copy in multi-company stores, else the product row
  const saveRowImage = async (p: ProductRecord, image: string | null) => {
    const company = multi && getStockTag(settings, companyId) !== null;
    try {
      if (company && !can('productsEdit')) throw new Error(t('productNotices.permissionDenied'));
      if (isDataImage(image)) showToast(t('productNotices.uploading'), 'info');
      const product = ((await localDb.products.get(String(p.id))) as ProductRecord | undefined) ?? p;
      const r = await saveProductImage({
        client: supabase, product, image, storeId,
        write: company ? (fields) => saveCompanyProductChanges({ storeId, settings, companyId: companyId || 'default', changes: [{ id: String(p.id), patch: fields }] }) : undefined,
      });
      if (r.warning) showToast(r.warning, 'warning');
      else showToast(t(company ? (image ? 'productNotices.imageSavedCompany' : 'productNotices.imageRemovedCompany') : image ? 'productNotices.imageUploaded' : 'productNotices.imageRemoved'), 'success');
    } catch (error) {
      showToast(error instanceof Error && error.message ? error.message : t('productNotices.changesFailed'), 'error');
    } finally {
      setImageFor(null);
    }
  };
  // a photo taken or chosen in the row's picture dialog
  const captureRowImage = async (p: ProductRecord, file: File) => {
    let data: string;
    try {
      data = await compressImage(file);
    } catch {
      return showToast(t('productNotices.imageFailed'), 'error');
    }
    await saveRowImage(p, data);
  };

  const saveRowSerial = async (p: ProductRecord, hasVariants: boolean, field: SerialFieldKey, value: string) => {
    const label = features.serialFieldLabels[field] || t('productToasts.field');
    try {
      const r = await saveSerialField({ product: p, hasVariants, field, value, canEdit: can('productsEdit'), storeId, companyId: companyId || 'default', settings, companyProducts: products });
      if (r.saved) showToast(t('productToasts.fieldUpdated', { label }), 'success');
    } catch (error) {
      showToast(error instanceof Error && error.message ? error.message : t('productToasts.fieldFailed', { label }), 'error');
    }
  };

  const deleteProducts = (ids: string[]) => {
    if (!can('productsDelete')) return showToast(t('productNotices.noDelete'), 'error');
    props.requestConfirm(ids.length > 1 ? `Delete ${ids.length} Products?` : 'Delete Product?', ids.length > 1 ? 'This action cannot be undone.' : 'This cannot be undone.', async () => {
      try {
        const all = (await localDb.products.toArray()) as ProductRecord[];
        const doomed = new Set(ids);
        for (const p of all) if (doomed.has(String(p.parentId ?? p.parent_id ?? ''))) doomed.add(String(p.id));
        const tag = getStockTag(settings, companyId);
        if (multi && tag !== null) {
          await saveCompanyProductChanges({ storeId, settings, companyId: companyId || 'default', changes: [...doomed].map((id) => ({ id, patch: {}, archived: true })) });
          showToast(ids.length > 1 ? t('productNotices.removedMany') : t('productNotices.removedOne'), 'success');
        } else {
          for (const id of doomed) await deleteLocalRecord('products', id, { storeId });
          const r = await revertPurchaseStockOnProductDelete([...doomed]);
          const m = r.revertedCount;
          if (ids.length > 1) showToast(m ? `${ids.length} products deleted & ${m} purchase invoice${m > 1 ? 's' : ''} reverted` : `${ids.length} products deleted`, 'success');
          else showToast(m ? t('productNotices.deletedReverted') : t('productNotices.deleted'), 'success');
        }
        if (ids.length > 1) logAction('product_bulk_delete', { entity: 'product', metadata: { count: ids.length, ids } });
        else logAction('product_delete', { entity: 'product', entityId: ids[0] });
        list.setSelected(new Set());
      } catch (error) {
        showToast(error instanceof Error ? error.message : t('productNotices.deleteFailed'), 'error');
      }
    });
  };

  const restock = async (p: ProductRecord) => {
    if (!storeId) return showToast(t('products.storeNotFound'), 'error');
    const r = await addProductToRestockDraft({ product: p, storeId, user: { name: currentUser?.name as string, id: currentUser?.id as string } });
    showToast(r.success ? `✓ "${p.name}" added to restock purchase draft` : r.alreadyExists ? `"${p.name}" is already in a restock draft` : r.message, r.success ? 'success' : r.alreadyExists ? 'info' : 'error');
  };

  return { imageFor, setImageFor, barcodeFor, setBarcodeFor, saveRowBarcode, removeAlias, saveRowImage, captureRowImage, saveRowSerial, deleteProducts, restock };
}
