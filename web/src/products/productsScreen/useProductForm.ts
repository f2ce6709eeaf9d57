// The product form of the products screen: opened empty, for an edit (in a dialog, or in place on a
// phone card) or as a copy; its picture, its similar names, the suppliers it offers and its save.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { compressImage } from '../../core/utils';
import type { FrameViewProps } from '../../core/views/viewProps';
import { resolveOfflineImageSource } from '../../sync/media/offlineImages';
import type { LocalRow } from '../../sync/localDb';
import { emptyForm, formFromProduct, type ProductFormState } from '../productForm';
import { similarProducts } from '../productList';
import type { ProductRecord } from '../productRecord';
import { getProductVendor, getStockDate } from '../purchaseLots';
import { buildSupplierStockKinds, offeredSuppliers } from '../supplierStock';
import { readProductPrices, tierPricesOf } from '../tierPrices';
import { readVendorBills, useVendorBills } from '../vendorBills';
import { saveProductForm, type FormEditing } from './saveProductForm';
import type { ProductList } from './useProductList';
import type { ProductsData } from './useProductsData';

export interface FormWiring {
  saving: boolean;
  setSaving: (on: boolean) => void;
  scopeKey: string;
  assertScope: (opened: string) => () => void;
  ask: (title: string, message: string) => Promise<boolean>;
  askBarcode: (name: string, oldCode: string, newCode: string) => Promise<'keep' | 'replace' | 'cancel'>;
}

export function useProductForm(props: Pick<FrameViewProps, 'showToast' | 'logAction'>, data: ProductsData, list: ProductList, w: FormWiring) {
  const { t } = useTranslation();
  const { showToast } = props;
  const { can, products, multi, companySuppliers, storeId, companyId } = data;
  const { tab, phone, damagedShown } = list;
  const ofCompany = useCallback(
    (bills: LocalRow[]) => bills.filter((i) => (!storeId || i.storeId === storeId) && (i.companyId || 'default') === (companyId || 'default')),
    [storeId, companyId],
  );
  const [form, setForm] = useState<ProductFormState | null>(null);
  const [editing, setEditing] = useState<FormEditing | null>(null);
  // the phone card opened in place; the form and edited id are the product form's own
  const [inline, setInline] = useState<string | null>(null);
  const [formImageSrc, setFormImageSrc] = useState<string | null>(null);

  useEffect(() => {
    let live = true;
    resolveOfflineImageSource(form?.image ?? null).then((s) => live && setFormImageSrc(s));
    return () => { live = false; };
  }, [form?.image]);

  const openNew = (barcode = '') => {
    if (!can('productsCreate')) return showToast(t('productNotices.noCreate'), 'error');
    setEditing(null);
    setInline(null);
    setForm({ ...emptyForm(tab), barcode, barcodeSource: 'manual' });
  };
  // phones take the supplier as stored; elsewhere a missing one comes from the product's lots
  const openEdit = (p: ProductRecord, opts: { inline?: boolean } = {}) => {
    if (!can('productsEdit')) return showToast(t('productNotices.noEdit'), 'error');
    setEditing({ id: String(p.id), startQty: Number(p.qty) || 0 });
    setInline(opts.inline ? String(p.id) : null);
    const fill = (rows: LocalRow[]) => setForm({ ...formFromProduct(p, phone ? String(p.vendor ?? '') : getProductVendor(p)), stockDate: getStockDate(p), tierPrices: tierPricesOf(p, rows, multi) });
    // a one-company store keeps its list prices as rows: only this product's are read
    if (multi) fill([]);
    else void readProductPrices(String(p.id)).then(fill);
  };
  const closeForm = () => {
    setForm(null);
    setEditing(null);
    setInline(null);
  };
  const duplicate = (p: ProductRecord) => {
    if (!can('productsCreate')) return showToast(t('productNotices.noCreate'), 'error');
    setEditing(null);
    setInline(null);
    setForm({ ...formFromProduct(p), stockDate: getStockDate(p) });
    showToast(t('productNotices.duplicated'), 'info');
  };
  const onPickImage = async (file: File) => {
    try {
      const data = await compressImage(file);
      setForm((f) => (f ? { ...f, image: data } : f));
    } catch {
      showToast(t('productNotices.imageFailed'), 'error');
    }
  };

  const saveForm = async () => {
    if (!form || w.saving) return;
    // the suppliers' kinds are checked against every bill that named one, read now
    const companyInvoices = ofCompany(await readVendorBills());
    await saveProductForm({
      form, editing, scope: w.scopeKey, tab, storeId: data.storeId, companyId: data.companyId, settings: data.settings, multi, gst: data.gst,
      products, companyInvoices, companySuppliers, can, t, showToast, logAction: props.logAction, ask: w.ask, askBarcode: w.askBarcode,
      assertScope: w.assertScope, setSaving: w.setSaving, closeForm,
    });
  };

  const similar = useMemo(() => (form ? similarProducts(form.name, products, form.type, editing?.id ?? null, tab === 'damage' ? damagedShown : []) : []), [form, editing, products, damagedShown, tab]);
  // the form offers the suppliers of the stock it adds: sales or service, never a daily one
  const formKind = form?.type === 'spare' ? 'service' : 'sales';
  const formOpen = !!form;
  const vendorBills = useVendorBills(formOpen);
  const supplierNames = useMemo(
    () => (formOpen ? offeredSuppliers('standard', formKind, buildSupplierStockKinds(products, ofCompany(vendorBills ?? []), companySuppliers), companySuppliers) : []),
    [formOpen, formKind, products, vendorBills, ofCompany, companySuppliers],
  );

  return { form, setForm, editing, setEditing, inline, setInline, formImageSrc, openNew, openEdit, closeForm, duplicate, onPickImage, saveForm, similar, supplierNames };
}
