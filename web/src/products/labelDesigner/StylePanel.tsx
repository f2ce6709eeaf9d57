// The selected text's style, the selected barcode's module width, the design's style for system
// printing, and the design's own Save / Cancel edits / Save Template / Reset.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { ConfirmDialog } from '../../core/ui/ConfirmDialog';
import { barcodeFacts, patchElement, styledLanguage, textHeightOf, widestModule, withTextHeight, type BarcodeRoom, type DesignElement } from './designerRules';
import './designerTexts';

const btn = 'rounded border border-gray-300 px-2 py-1 text-sm';

export function TextStylePanel({ elements, selectedId, language, onChange }: { elements: DesignElement[]; selectedId: string | null; language: string | null; onChange: (next: DesignElement[]) => void }) {
  const { t } = useTranslation();
  const d = (k: string, o?: Record<string, unknown>) => t(`labelDesigner.${k}`, o ?? {});
  const el = elements.find((e) => e.id === selectedId);
  const [typed, setTyped] = useState<{ id: string; text: string } | null>(null);
  if (!el || el.id === 'barcode' || el.id === 'qr') return null;
  const styled = styledLanguage(language);
  const height = textHeightOf(el);
  const shown = typed?.id === el.id && Number(typed.text) === height ? typed.text : String(height);
  return (
    <section aria-label={d('textStyle', { name: el.label })} className="space-y-2 rounded-lg border bg-white p-3 text-sm">
      <h3 className="font-semibold">{d('textStyle', { name: el.label })}</h3>
      <label className="block">{d('textHeight')}
        <input type="number" min={1.5} max={12} step={0.1} className="mt-1 block w-24 rounded border px-2 py-1" value={shown}
          onChange={(e) => {
            setTyped({ id: el.id, text: e.target.value });
            onChange(withTextHeight(elements, el.id, e.target.value === '' ? 2.5 : Number(e.target.value)));
          }} />
      </label>
      <p className="text-xs text-gray-500">{d('textHeightNote')}</p>
      <div className="flex gap-4">
        <label className="flex items-center gap-1"><input type="checkbox" disabled={!styled} checked={!!el.bold} onChange={(e) => onChange(patchElement(elements, el.id, { bold: e.target.checked }))} />{d('bold')}</label>
        <label className="flex items-center gap-1"><input type="checkbox" disabled={!styled} checked={!!el.italic} onChange={(e) => onChange(patchElement(elements, el.id, { italic: e.target.checked }))} />{d('italic')}</label>
      </div>
      {!styled && <p className="text-xs text-amber-700">{d('styleUnavailable', { lang: language ?? d('unknownLanguage') })}</p>}
    </section>
  );
}

/** The laid-out barcode as drawn: where it starts and its module width in dots. */
export interface LaidBarcode { x: number; narrow: number }

export function BarcodePanel({ elements, selectedId, laid, room, onChange }: {
  elements: DesignElement[]; selectedId: string | null; laid: LaidBarcode | null; room: BarcodeRoom | null; onChange: (next: DesignElement[]) => void;
}) {
  const { t } = useTranslation();
  const d = (k: string, o?: Record<string, unknown>) => t(`labelDesigner.${k}`, o ?? {});
  const el = elements.find((e) => e.id === selectedId);
  if (!el || el.id !== 'barcode' || !laid || !room) return null;
  const facts = barcodeFacts(room.value, laid.narrow, room.dpi);
  const widest = widestModule(room, laid.x);
  return (
    <section aria-label={el.label} className="space-y-2 rounded-lg border bg-white p-3 text-sm">
      <h3 className="font-semibold">{el.label}</h3>
      <p>{d('moduleLine', { n: laid.narrow, w: facts.widthMm })}</p>
      <p className="text-xs text-gray-600">{d('keepBlank', { q: facts.quietMm })}</p>
      <button type="button" className={btn} disabled={!widest} onClick={() => onChange(patchElement(elements, el.id, { barNarrow: widest }))}>{d('fitMargins')}</button>
    </section>
  );
}

export function DesignActions({ focusedName, shopTypeName, onSave, onCancel, onSaveTemplate, onReset }: {
  focusedName: string | null; shopTypeName: string; onSave: () => void; onCancel: () => void; onSaveTemplate: () => void; onReset: () => void;
}) {
  const { t } = useTranslation();
  const d = (k: string, o?: Record<string, unknown>) => t(`labelDesigner.${k}`, o ?? {});
  const [saved, setSaved] = useState(false);
  const [asking, setAsking] = useState(false);
  return (
    <div className="flex flex-wrap items-center gap-2">
      <button type="button" className={btn} onClick={() => { onSave(); setSaved(true); setTimeout(() => setSaved(false), 1200); }}>{d('save')}</button>
      {saved && <span role="status" className="text-sm text-green-700">{d('saved')}</span>}
      <button type="button" className={btn} title={d('cancelEditsTitle')} onClick={onCancel}>{d('cancelEdits')}</button>
      <button type="button" className={btn} onClick={onSaveTemplate}>{d('saveTemplate')}</button>
      <button type="button" className={btn} onClick={() => setAsking(true)}>{d('reset')}</button>
      <ConfirmDialog open={asking} title={d('reset')} confirmLabel={d('reset')}
        message={focusedName ? d('resetProduct', { type: shopTypeName }) : d('resetType', { type: shopTypeName })}
        onCancel={() => setAsking(false)} onConfirm={() => { setAsking(false); onReset(); }} />
    </div>
  );
}
