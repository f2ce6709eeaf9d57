// "Template" and "Import Excel" of the bill editor: the items spreadsheet out, a filled one in.
import { useRef } from 'react';
import { useTranslation } from 'react-i18next';
import { saveWorkbook } from '../core/files/saveFile';
import type { FrameViewProps } from '../core/views/viewProps';
import type { LocalRow } from '../sync/localDb';
import type { EditorLine } from './billLines';
import { ItemsSheetError, itemsTemplate, readItemRows } from './purchaseItemsSheet';
import { buttonClass } from './ui';
import './purchaseViewTexts';

export function PurchaseItemsSheetButtons({ variant, gst, products, onLines, showToast }: {
  variant: boolean; gst: boolean; products: readonly LocalRow[]; onLines(lines: EditorLine[]): void; showToast: FrameViewProps['showToast'];
}) {
  const { t } = useTranslation();
  const input = useRef<HTMLInputElement>(null);
  const template = async () => {
    try {
      const { book, fileName } = itemsTemplate(variant);
      await saveWorkbook(book, fileName);
    } catch (error) {
      console.error('[PurchaseInvoice] template failed', error);
      showToast(t('purchaseView.templateFailed'), 'error');
    }
  };
  const read = async (file: File | undefined) => {
    if (!file) return;
    try {
      const { readSheet } = await import('../products/spreadsheetImport');
      let bytes = new Uint8Array(await file.arrayBuffer());
      // a CSV without a byte-order mark is read as Latin-1, which turns "₹1,250" into an unreadable amount
      if (/\.csv$/i.test(file.name) && !(bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf)) bytes = new Uint8Array([0xef, 0xbb, 0xbf, ...bytes]);
      const { lines } = readItemRows(readSheet(bytes), { gst, products });
      onLines(lines);
      showToast(t('purchaseView.importedN', { n: lines.length }), 'success');
    } catch (error) {
      if (error instanceof ItemsSheetError) showToast(error.message.startsWith('No rows') ? t('purchaseView.noRows') : t('purchaseView.noItems'), 'error');
      else {
        console.error('[PurchaseInvoice] import failed', error);
        showToast(t('purchaseView.readFailed'), 'error');
      }
    } finally {
      if (input.current) input.current.value = '';
    }
  };
  return (
    <span className="inline-flex gap-2">
      <button type="button" className={buttonClass} onClick={() => void template()}>{t('purchaseView.template')}</button>
      <button type="button" className={buttonClass} onClick={() => input.current?.click()}>{t('purchaseView.importExcel')}</button>
      <input ref={input} type="file" hidden aria-label={t('purchaseView.importExcel')} accept=".xlsx,.xls,.csv" onChange={(e) => void read(e.target.files?.[0])} />
    </span>
  );
}
