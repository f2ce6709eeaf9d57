// The products screen's variant dialogs and their saves: the variant editor of a row, and the stock
// update of a parent's variants (from the bulk grid or a scan of the parent's code).
import { useState } from 'react';
import { t } from '../core/i18n';
import { isMultiCompanyStore, type CompanySettingsSource } from '../stores/companies';
import { localDb } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';
import { saveCompanyProductChanges } from './companyProductService';
import type { PurchaseStockRow } from './pendingPurchaseLines';
import type { ProductRecord } from './productRecord';
import { ProductVariantEditor, VariantStockUpdateModal } from './ProductVariantEditor';
import { getStockTag } from './stockRules';
import { variantEditorMode, variantsOfParent } from './variantEditor';
import './noticeTexts';
import { saveVariant } from './variantSave';

export type VariantOpen = { kind: 'editor'; parentId: string } | { kind: 'stock'; parentId: string };

type Toast = (message: string, type?: 'success' | 'error' | 'info' | 'warning') => void;

export function VariantDialogs(props: {
  open: VariantOpen | null; onClose: () => void; products: readonly ProductRecord[]; storeId: string; companyId: string;
  settings: CompanySettingsSource | null; gst: boolean; showToast: Toast; pendingLines: readonly PurchaseStockRow[];
  logAction: (action: string, details: unknown) => void; assertScope?: () => void; onEditVariant?: (v: ProductRecord) => void;
}) {
  const [saving, setSaving] = useState(false);
  const parent = props.open ? props.products.find((p) => String(p.id) === props.open!.parentId) : undefined;
  if (!props.open || !parent) return null;
  const variants = variantsOfParent(props.products, parent);
  const multi = isMultiCompanyStore(props.settings) && getStockTag(props.settings, props.companyId) !== null;

  if (props.open.kind === 'editor') {
    const mode = variantEditorMode(parent, props.products);
    return (
      <ProductVariantEditor parent={parent} variants={variants} mode={mode} gst={props.gst} saving={saving} pendingLines={props.pendingLines} onClose={props.onClose}
        onSave={async (form) => {
          if (saving) return;
          setSaving(true);
          try {
            const r = await saveVariant({ parent, products: props.products, form, mode, storeId: props.storeId, companyId: props.companyId, settings: props.settings, gst: props.gst, assertScope: props.assertScope });
            props.showToast(r.message, 'success');
            props.onClose();
          } catch (error) {
            console.error('[Variant] save failed', error);
            props.showToast(error instanceof Error && error.message ? error.message : 'Failed to add variant', 'error');
          } finally {
            setSaving(false);
          }
        }} />
    );
  }
  return (
    <VariantStockUpdateModal parent={parent} variants={variants} saving={saving} onClose={props.onClose} onEdit={props.onEditVariant}
      onSave={async (rows) => {
        if (saving) return;
        setSaving(true);
        try {
          if (multi) {
            await saveCompanyProductChanges({ storeId: props.storeId, settings: props.settings, companyId: props.companyId, assertScope: props.assertScope, changes: rows.map((r) => ({ id: r.id, patch: {}, quantity: r.qty, quantityMode: 'set' as const })) });
            props.showToast(t('productToasts.variantStockCompany'), 'success');
          } else {
            for (const r of rows) {
              const stored = await localDb.products.get(r.id);
              if (stored) await saveLocalRecord('products', { ...stored, qty: r.qty }, { action: 'UPDATE' });
            }
            props.logAction('BULK_VARIANT_STOCK_UPDATE', { count: rows.length, variants: rows });
            props.showToast(t('productToasts.variantStock', { n: rows.length }), 'success');
          }
          props.onClose();
        } catch (error) {
          console.error('[Variant] stock update failed', error);
          props.showToast(t('productToasts.stockFailed'), 'error');
        } finally {
          setSaving(false);
        }
      }} />
  );
}
