// A product row's barcode, typed or scanned in place and saved when the field is left.
import { useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { BarcodeSourceBadge } from './BarcodePopover';
import type { ProductRecord } from './productRecord';
import './texts';

export function RowBarcodeField(props: { product: ProductRecord; phone: boolean; disabled?: boolean; onSave: (code: string) => Promise<boolean> }) {
  const { t } = useTranslation();
  const stored = String(props.product.barcode ?? '');
  // what is typed while the field is in use; otherwise the stored code shows (a save elsewhere included)
  const [draft, setDraft] = useState<string | null>(null);
  const busy = useRef(false);
  const value = draft ?? stored;
  const focused = draft !== null;
  const commit = async (typed: string) => {
    if (busy.current || typed.trim() === stored.trim()) return setDraft(null);
    busy.current = true;
    try {
      // saved or not, the field goes back to what is stored
      await props.onSave(typed);
    } finally {
      busy.current = false;
      setDraft(null);
    }
  };
  return (
    <span className="inline-flex flex-wrap items-center gap-1" onClick={(e) => e.stopPropagation()}>
      <input aria-label={`${t('products.barcode')} ${props.product.name}`} data-scan-target="1" disabled={props.disabled}
        className={`rounded border border-gray-300 px-1 py-0.5 text-xs ${props.phone ? 'w-36' : 'w-28'}`}
        placeholder={props.phone ? t('products.tapToEdit') : t('products.barcode')} value={value}
        onChange={(e) => setDraft(e.target.value)} onFocus={() => setDraft(stored)}
        onBlur={(e) => void commit(e.target.value)}
        onKeyDown={(e) => e.key === 'Enter' && e.currentTarget.blur()} />
      <BarcodeSourceBadge product={props.product} />
      {props.phone && focused && (
        <>
          <span className="text-[10px] text-gray-500">{t('products.tapOutside')}</span>
          {/* the field's blur saves; the button only has to take the focus away */}
          <button type="button" className="rounded bg-blue-600 px-2 text-xs text-white" onMouseDown={(e) => e.preventDefault()} onClick={() => (document.activeElement as HTMLElement | null)?.blur()}>{t('products.save')}</button>
        </>
      )}
    </span>
  );
}
