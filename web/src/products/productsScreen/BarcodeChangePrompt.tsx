// The question asked before a product's barcode is replaced.
import { useTranslation } from 'react-i18next';
import { barcodeDisplayText } from '../barcodes';
import '../barcodeTexts';
import { Dialog } from '../DialogFrame';

/** Asks whether an old barcode keeps scanning when a product's barcode changes. */
export function BarcodeChangePrompt({ prompt, onChoose }: { prompt: { name: string; oldCode: string; newCode: string } | null; onChoose: (c: 'keep' | 'replace' | 'cancel') => void }) {
  const { t } = useTranslation();
  if (!prompt) return null;
  return (
    <Dialog title={t('barcodeEdit.change.title')} onClose={() => onChoose('cancel')}>
      <p className="text-sm font-medium">{prompt.name}</p>
      <p className="text-sm">{t('barcodeEdit.change.old', { code: barcodeDisplayText(prompt.oldCode) })}</p>
      <p className="text-sm">{t('barcodeEdit.change.new', { code: prompt.newCode ? barcodeDisplayText(prompt.newCode) : t('barcodeEdit.change.none') })}</p>
      <p className="mb-3 text-sm">{t('barcodeEdit.change.warn')}</p>
      <div className="flex flex-col gap-2">
        <button type="button" className="rounded bg-blue-600 px-3 py-2 text-white" onClick={() => onChoose('keep')}>{t('barcodeEdit.change.keep')}</button>
        <button type="button" className="rounded border px-3 py-2" onClick={() => onChoose('replace')}>{t('barcodeEdit.change.replace')}</button>
        <button type="button" className="rounded border px-3 py-2" onClick={() => onChoose('cancel')}>{t('barcodeEdit.change.cancel')}</button>
      </div>
    </Dialog>
  );
}
