// Paste a list of products as text; the lines read from it are shown before they are handed on.
import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Dialog } from '../DialogFrame';
import { parsePastedText, type PastedItem } from './smartPaste';
import './pasteTexts';

export interface SmartPasteModalProps {
  isOpen: boolean;
  onClose: () => void;
  onImport: (items: PastedItem[]) => void;
  knownProductNames: { id: string; name: string }[];
}

export function SmartPasteModal({ isOpen, onClose, onImport, knownProductNames }: SmartPasteModalProps) {
  const { t } = useTranslation();
  const [text, setText] = useState('');
  const items = useMemo(() => parsePastedText(text, knownProductNames), [text, knownProductNames]);
  if (!isOpen) return null;
  const close = () => (setText(''), onClose());
  return (
    <Dialog title={t('productPaste.title')} onClose={close} wide>
      <p className="mb-2 text-sm text-gray-600">{t('productPaste.hint')}</p>
      <textarea aria-label={t('productPaste.textLabel')} className="h-40 w-full rounded border border-gray-300 p-2 font-mono text-sm" placeholder={'Lux Soap 10 35\nTata Tea x5 @120\nParle-G, 24, 10'}
        value={text} onChange={(e) => setText(e.target.value)} />
      {items.length > 0 && (
        <table className="mt-2 w-full text-sm" aria-label={t('productPaste.found', { n: items.length })}>
          <thead><tr className="text-left text-gray-600"><th>{t('productPaste.name')}</th><th>{t('productPaste.qty')}</th><th>{t('productPaste.rate')}</th><th /></tr></thead>
          <tbody>
            {items.slice(0, 200).map((it, i) => (
              <tr key={i} className="border-t"><td>{it.name}</td><td>{it.qty}</td><td>{it.rate || ''}</td><td className="text-xs text-green-700">{it.productId ? t('productPaste.known') : ''}</td></tr>
            ))}
          </tbody>
        </table>
      )}
      <div className="mt-3 flex justify-end gap-2">
        <button type="button" className="rounded border px-3 py-1" onClick={close}>{t('productPaste.cancel')}</button>
        <button type="button" disabled={items.length === 0} className="rounded bg-blue-600 px-3 py-1 text-white disabled:opacity-50" onClick={() => { onImport(items); setText(''); }}>
          {t('productPaste.use', { n: items.length })}
        </button>
      </div>
    </Dialog>
  );
}
