// Picking a supplier picture: a file button, a box to paste into, and a small preview.
import { useState, type ClipboardEvent } from 'react';
import { buttonClass } from './ui';
import { pastedImage } from './supplierImages';

export type OnFile = (file: File) => unknown;

/** A button that opens the file picker; the input carries the label, so it can be found by it. */
export function FilePickButton({ label, onFile, disabled }: { label: string; onFile: OnFile; disabled?: boolean }) {
  const [busy, setBusy] = useState(false);
  return (
    <label className={`${buttonClass} inline-flex cursor-pointer items-center ${disabled || busy ? 'pointer-events-none opacity-50' : ''}`}>
      {label}
      <input type="file" accept="image/*" aria-label={label} className="sr-only" disabled={disabled || busy} onChange={(e) => {
        const file = e.target.files?.[0];
        e.target.value = '';
        if (!file) return;
        setBusy(true);
        void Promise.resolve(onFile(file)).finally(() => setBusy(false));
      }} />
    </label>
  );
}

/** A box that takes a pasted picture (Ctrl+V) once clicked. */
export function PasteBox({ label, onFile, disabled }: { label: string; onFile: OnFile; disabled?: boolean }) {
  const onPaste = (e: ClipboardEvent<HTMLDivElement>) => {
    if (disabled) return;
    const file = pastedImage(e.clipboardData);
    if (!file) return;
    e.preventDefault();
    void onFile(file);
  };
  return (
    <div role="textbox" tabIndex={0} aria-label={label} aria-disabled={disabled} onPaste={onPaste}
      className="rounded-lg border-2 border-dashed border-gray-300 px-3 py-2 text-center text-xs text-gray-500 focus:border-indigo-400 focus:outline-none">
      {label}
    </div>
  );
}

export function Thumb({ src, alt, onOpen }: { src: string; alt: string; onOpen?: () => void }) {
  const img = <img src={src} alt={alt} className="h-16 w-16 rounded border object-cover" />;
  return onOpen ? <button type="button" aria-label={alt} onClick={onOpen}>{img}</button> : img;
}
