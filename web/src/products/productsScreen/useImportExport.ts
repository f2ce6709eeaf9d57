// Rows in and out of the products screen: a spreadsheet or a pasted list staged for the bulk grid,
// the spreadsheet export and template, the inventory PDF, and the labels (label printer or sheet).
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import '../noticeTexts';
import { isShell, saveFileToDevice } from '../../core/files/saveFile';
import { getTodayIST } from '../../core/utils';
import type { FrameViewProps } from '../../core/views/viewProps';
import { pdfFontsReady } from '../../printing/pdf/pdfText';
import { getCompanyEffectiveSettings } from '../../stores/companies';
import { emptyGrid, type GridRow } from '../bulkSave';
import { hasLabelPrinter, printBarcodeLabel } from '../labelPrinter';
import type { SheetLabel } from '../labels';
import { pastedItemsToRows } from '../paste/smartPaste';
// the spreadsheet and PDF libraries come with the first import, export or PDF, not with the screen
const sheets = () => import('../spreadsheetImport');
import type { LabelJob } from './BulkBarcodePrintModal';
import { downloadWorkbook } from './downloadWorkbook';
import type { ProductList } from './useProductList';
import type { ProductsData } from './useProductsData';

type PastedItems = Parameters<typeof pastedItemsToRows>[0];
type Wiring = { setGrid: (rows: GridRow[]) => void; setDialog: (d: null) => void };

export function useImportExport(showToast: FrameViewProps['showToast'], data: ProductsData, list: ProductList, w: Wiring) {
  const { t } = useTranslation();
  const { store, settings, companyId, can, products } = data;
  const { tab, setTab, rows, lowOnly, category, subCategory } = list;
  const [staged, setStaged] = useState<GridRow[] | null>(null);
  // pasted rows go to the grid to be completed; a spreadsheet's rows are saved as they are
  const [stagedPaste, setStagedPaste] = useState(false);
  const [pasting, setPasting] = useState(false);
  const [pdfBusy, setPdfBusy] = useState(false);
  const [sheet, setSheet] = useState<{ labels: SheetLabel[]; showNames: boolean } | null>(null);

  const onImportFile = async (file: File) => {
    if (!can('productsBulkImport')) return showToast(t('productNotices.noImport'), 'error');
    let lib: Awaited<ReturnType<typeof sheets>> | null = null;
    try {
      lib = await sheets();
      setStaged(lib.importRows(new Uint8Array(await file.arrayBuffer())));
    } catch (error) {
      showToast(lib && error instanceof lib.ImportError ? error.message : t('productNotices.useTemplate'), 'error');
    }
  };
  const knownNames = useMemo(() => products.filter((p) => !p.parentId && !p.parent_id).map((p) => String(p.name ?? '')), [products]);
  const onPasted = (items: PastedItems) => { setPasting(false); setStaged(pastedItemsToRows(items, products)); setStagedPaste(true); };
  const cancelStaged = () => (setStaged(null), setStagedPaste(false));
  // staged rows, pasted or from a spreadsheet, are checked in the bulk grid before anything is written
  const runImport = (type: 'product' | 'spare') => {
    if (!staged) return;
    const rows = staged;
    setStaged(null);
    setStagedPaste(false);
    setTab(type);
    w.setGrid([...rows, ...emptyGrid()].slice(0, Math.max(3, rows.length)));
  };

  const exportExcel = async () => {
    const { exportWorkbook } = await sheets();
    downloadWorkbook(exportWorkbook(products.filter((p) => (p.type || 'product') === tab), tab === 'spare' ? 'spare' : 'product'), `inventory-${tab === 'spare' ? 'spare' : 'product'}-${getTodayIST()}.xlsx`);
  };
  const downloadTemplate = async () => {
    try {
      const { templateWorkbook } = await sheets();
      downloadWorkbook(templateWorkbook(getTodayIST()), 'stock_import_template.xlsx');
      showToast(t('productNotices.templateSaved'), 'success');
    } catch {
      showToast(t('productNotices.templateFailed'), 'error');
    }
  };

  const savePdf = async () => {
    if (pdfBusy) return;
    setPdfBusy(true);
    try {
      const eff = getCompanyEffectiveSettings(settings, companyId, (settings ?? {}) as Record<string, unknown>);
      const name = String(store.activeStore?.name ?? '');
      const [{ buildInventoryPdf, generatedAtText, inventoryFilterLabel, inventoryPdfFileName }] = await Promise.all([import('../report/inventoryPdf'), pdfFontsReady()]);
      const pdf = buildInventoryPdf({
        store: { name, phone: String(eff.phone ?? ''), address: String(eff.address ?? ''), gstin: String(eff.gstin ?? '') },
        products: rows.map((r) => r.product), generatedAt: generatedAtText(new Date()),
        filterLabel: inventoryFilterLabel({ lowOnly, subCategory, category, tab }),
      });
      const file = inventoryPdfFileName(name, getTodayIST());
      await saveFileToDevice(file, pdf, 'application/pdf', { showToast: (m) => showToast(m, 'success') });
      if (!isShell()) showToast(t('productToasts.pdfDownloaded', { file }), 'success');
    } catch (error) {
      console.error('[Inventory PDF]', error);
      showToast(t('productToasts.pdfFailed'), 'error');
    } finally {
      setPdfBusy(false);
    }
  };

  // the label printer first; its absence, a browser-print answer or a failure prints the A4 sheet
  const printLabels = async (labels: SheetLabel[], showNames: boolean, jobs: LabelJob[]) => {
    w.setDialog(null);
    if (hasLabelPrinter()) {
      try {
        console.info('Printing labels to Thermal Printer...');
        const r = await printBarcodeLabel({ products: jobs, category: 'sales' });
        if (r.silent) {
          window.alert('Labels sent to printer successfully!');
          return;
        }
      } catch (error) {
        console.error('Barcode print failed:', error);
        window.alert(`${error instanceof Error ? error.message : String(error)}\n\nFalling back to browser print.`);
      }
    }
    setSheet({ labels, showNames });
  };

  return {
    staged, stagedPaste, pasting, setPasting, knownNames, onImportFile, onPasted, cancelStaged, runImport, exportExcel, downloadTemplate,
    pdfBusy, savePdf, printLabels, sheet, closeSheet: () => setSheet(null),
  };
}
