// The products screen's shared state: what its panels read and the actions they call. The list, the
// form, row edits, scans, stock moves, files and settings each have their own hook; the dialogs open
// here, and each store and company keeps its own half-filled form and bulk grid.
import { useEffect, useRef, useState } from 'react';
import type { FrameViewProps } from '../../core/views/viewProps';
import type { GridRow } from '../bulkSave';
import type { ProductFormState } from '../productForm';
import type { VariantOpen } from '../VariantDialogs';
import type { FormEditing } from './saveProductForm';
import { useCatalogueSettings } from './useCatalogueSettings';
import { useImportExport } from './useImportExport';
import { useProductForm } from './useProductForm';
import { useProductList } from './useProductList';
import { useProductScan } from './useProductScan';
import { useProductsData } from './useProductsData';
import { useRowEdits } from './useRowEdits';
import { useStockActions } from './useStockActions';

type BarcodeChoice = 'keep' | 'replace' | 'cancel';

export type ProductsScreen = ReturnType<typeof useProductsScreen>;

export function useProductsScreen(props: FrameViewProps) {
  const data = useProductsData(props);
  const list = useProductList(props.perms, data);
  const [saving, setSaving] = useState(false);
  const [dialog, setDialog] = useState<null | 'opening' | 'transfer' | 'labels'>(null);
  const [grid, setGrid] = useState<GridRow[] | null>(null);
  const [variantOpen, setVariantOpen] = useState<VariantOpen | null>(null);
  // a yes/no question whose "no" the caller answers too
  const [question, setQuestion] = useState<{ title: string; message: string; answer: (yes: boolean) => void } | null>(null);
  const ask = (title: string, message: string) => new Promise<boolean>((answer) => setQuestion({ title, message, answer }));
  const answerQuestion = (yes: boolean) => { question?.answer(yes); setQuestion(null); };
  const [barcodePrompt, setBarcodePrompt] = useState<{ name: string; oldCode: string; newCode: string; resolve: (c: BarcodeChoice) => void } | null>(null);
  const askBarcode = (name: string, oldCode: string, newCode: string) => new Promise<BarcodeChoice>((resolve) => setBarcodePrompt({ name, oldCode, newCode, resolve }));
  const chooseBarcode = (c: BarcodeChoice) => { barcodePrompt?.resolve(c); setBarcodePrompt(null); };

  // each store and company keeps its own half-filled form
  const scopeKey = `${data.storeId}::${data.companyId || 'default'}`;
  const liveScope = useRef(scopeKey);
  useEffect(() => {
    liveScope.current = scopeKey;
  }, [scopeKey]);
  const assertScope = (opened: string) => () => {
    if (liveScope.current !== opened) throw new Error('Company changed. Reopen the editor in the original company.');
  };
  const [scopes] = useState(() => new Map<string, { form: ProductFormState | null; editing: FormEditing | null }>());
  // the bulk grid's rows outlive its dialog: closing keeps them, and each store and company keeps its own
  const [gridKept] = useState(() => new Map<string, GridRow[]>());

  const editor = useProductForm(props, data, list, { saving, setSaving, scopeKey, assertScope, ask, askBarcode });
  const [scopeSeen, setScopeSeen] = useState(scopeKey);
  if (scopeSeen !== scopeKey) {
    scopes.set(scopeSeen, { form: editor.form, editing: editor.editing });
    const back = scopes.get(scopeKey);
    setScopeSeen(scopeKey);
    editor.setForm(back?.form ?? null);
    editor.setEditing(back?.editing ?? null);
    editor.setInline(null);
    list.setSelected(new Set());
    setDialog(null);
    if (grid) gridKept.set(scopeSeen, grid);
    setGrid(null);
  }

  useEffect(() => {
    window.scrollTo?.(0, 0);
  }, []);

  const rowEdits = useRowEdits(props, data, list, askBarcode);
  const scan = useProductScan(props.showToast, list, { products: data.products, openNew: editor.openNew, openEdit: editor.openEdit, setVariantOpen, busy: !!grid || !!variantOpen || !!editor.form });
  const stock = useStockActions(props, data, list, { grid, setGrid, gridKept, scopeKey, setSaving, setDialog });
  const files = useImportExport(props.showToast, data, list, { setGrid, setDialog });
  const catalogue = useCatalogueSettings(props.showToast, data, list.tabProducts);

  return {
    props, ...data, ...list, ...editor, ...rowEdits, ...scan, ...stock, ...files, ...catalogue,
    saving, dialog, setDialog, grid, setGrid, variantOpen, setVariantOpen, question, answerQuestion, barcodePrompt, chooseBarcode, scopeKey, assertScope,
  };
}
