// The question asked before a product's barcode is replaced.
import { barcodeDisplayText } from '../barcodes';
import { Dialog } from '../DialogFrame';

/** Asks whether an old barcode keeps scanning when a product's barcode changes. */
export function BarcodeChangePrompt({ prompt, onChoose }: { prompt: { name: string; oldCode: string; newCode: string } | null; onChoose: (c: 'keep' | 'replace' | 'cancel') => void }) {
  if (!prompt) return null;
  return (
    <Dialog title="Change barcode?" onClose={() => onChoose('cancel')}>
      <p className="text-sm font-medium">{prompt.name}</p>
      <p className="text-sm">Old: {barcodeDisplayText(prompt.oldCode)}</p>
      <p className="text-sm">New: {prompt.newCode ? barcodeDisplayText(prompt.newCode) : '(none)'}</p>
      <p className="mb-3 text-sm">Stickers already printed with the old barcode will stop scanning if you replace it.</p>
      <div className="flex flex-col gap-2">
        <button type="button" className="rounded bg-blue-600 px-3 py-2 text-white" onClick={() => onChoose('keep')}>Keep old barcode working (recommended)</button>
        <button type="button" className="rounded border px-3 py-2" onClick={() => onChoose('replace')}>Replace it - old stickers will stop scanning</button>
        <button type="button" className="rounded border px-3 py-2" onClick={() => onChoose('cancel')}>Cancel</button>
      </div>
    </Dialog>
  );
}
