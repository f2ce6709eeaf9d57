// The setting sections of the print settings page, shared by the wide column and the phone's settings sheet.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form template settings */
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import './printPageTexts';
import { getSignaturePresetLayout, signatureHeightSliderFields, type SignaturePosition, type SignatureSize } from '../templates/blockRules';
import { PAPER_WIDTHS, ROLL_OPTIONS, TROVATY_OPTIONS, isRollTemplate } from '../templates/settings';
import { isTrovatyTemplate } from '../templates/templates';
import { LaserPrinterSettings, PrinterChoiceRow, PrinterManagerButton, ThermalConnection, type PrinterPick } from '../printing';
import { Card, Toggle, inputClass, quietButton } from './ui';

export interface SectionProps {
  eff: any; block: any; thermal: boolean; activeTemplate: string;
  update: (field: string, value: unknown) => void;
  patch: (fields: Record<string, unknown>) => void;
}

const QUICK_PRESETS: [string, string, string, string, string][] = [
  ['Blue', '#1e40af', '#64748b', '#1f2937', '#dc2626'], ['Green', '#16a34a', '#64748b', '#1f2937', '#f59e0b'],
  ['Purple', '#7c3aed', '#64748b', '#1f2937', '#f472b6'], ['Black', '#000000', '#666666', '#000000', '#ef4444'],
  ['Teal', '#0d9488', '#374151', '#111827', '#14b8a6'],
];
const CONTENT: [string, 'all' | 'thermal', boolean?][] = [
  ['logo', 'all'], ['showTaxBreakdown', 'all'], ['showHSN', 'all'], ['showWarranty', 'all'], ['showBankDetails', 'all'], ['showQR', 'all'],
  ['showInvoiceBarcode', 'thermal', true], ['showBillTime', 'all'], ['showBillMadeBy', 'all'], ['showItemBuySellPrice', 'all', true],
  ['showTerms', 'all'], ['showFooter', 'all'], ['showSignature', 'all'],
];
const SELLER = ['showSellerStreet', 'showSellerState', 'showSellerEmail'];
const BUYER = ['showBuyerName', 'showBuyerAddress', 'showBuyerStreet', 'showBuyerPhone', 'showBuyerEmail', 'showBuyerGSTIN'];
const COLOURS = [['primaryColor', 'primary'], ['secondaryColor', 'secondary'], ['textColor', 'text'], ['accentColor', 'accent']] as const;
const SIDES = [['marginTop', 'Top'], ['marginBottom', 'Bottom'], ['marginLeft', 'Left'], ['marginRight', 'Right']] as const;
const TEXT_ELEMENTS: [string, number][] = [['companyName', 16], ['documentTitle', 24], ['invoiceNumber', 14], ['invoiceDate', 14], ['tableHeaders', 14], ['grandTotal', 18]];
const FONT_FAMILIES = ['Default', 'Arial', 'Times New Roman', 'Roboto', 'Montserrat', 'Poppins', 'Georgia', 'Courier New', 'Playfair Display'];

/** A typed margin as stored: whole millimetres, never below 0, 4 when unreadable. */
export const marginValue = (text: string): number => {
  const n = Number.parseInt(text, 10);
  return Number.isFinite(n) ? Math.max(0, n) : 4;
};

/** The phone's one-tap margins: each choice sets all four sides, so it shows on paper, and is kept as `margins`. */
export const MARGIN_CHOICES = { narrow: 2, normal: 4, wide: 8 } as const;
export type MarginChoice = keyof typeof MARGIN_CHOICES;

/** The choice the four sides amount to, or none when they differ from every choice. */
export function marginChoiceOf(eff: any): MarginChoice | null {
  const sides = SIDES.map(([k]) => (eff?.[k] ?? 4));
  const hit = (Object.keys(MARGIN_CHOICES) as MarginChoice[]).find((c) => sides.every((mm) => mm === MARGIN_CHOICES[c]));
  return hit ?? null;
}

export function HardwareSection({ eff, thermal, update, onTechnology, onPickPrinter, onPatch, onOpenManager }: SectionProps & {
  onTechnology: (t: 'laser' | 'thermal') => void; onPickPrinter: (p: PrinterPick) => void; onPatch: (fields: Record<string, unknown>) => void;
  onOpenManager: () => void;
}) {
  const { t } = useTranslation();
  return (
    <Card title={t('printPage.hardware')}>
      <div role="radiogroup" aria-label={t('printPage.printerTechnology')} className="flex flex-wrap gap-2">
        {(['laser', 'thermal'] as const).map((tech) => (
          <label key={tech} className={`${quietButton} cursor-pointer ${(tech === 'thermal') === thermal ? 'border-indigo-600 bg-indigo-50' : ''}`}>
            <input type="radio" className="mr-1" name="tech" checked={(tech === 'thermal') === thermal} onChange={() => onTechnology(tech)} />
            {t(`printPage.${tech}`)}
          </label>
        ))}
      </div>
      <PrinterChoiceRow settings={eff} onPick={onPickPrinter} />
      <PrinterManagerButton onOpen={onOpenManager} />
      {thermal ? (<>
        <ThermalConnection settings={eff} onUpdate={update} onPatch={onPatch} />
        <label className="block text-sm">{t('printPage.paperWidth')}
          <select className={inputClass} value={eff.paperWidth ?? '80mm'} onChange={(e) => update('paperWidth', e.target.value)}>
            {PAPER_WIDTHS.map((w) => <option key={w} value={w}>{w}</option>)}
          </select>
        </label>
      </>) : <LaserPrinterSettings settings={eff} onUpdate={update} onPatch={onPatch} />}
    </Card>
  );
}

export function ColourSection({ eff, patch }: SectionProps) {
  const { t } = useTranslation();
  return (
    <Card title={t('printPage.colours')}>
      {COLOURS.map(([k, key]) => (
        <label key={k} className="flex items-center justify-between text-sm">
          <span>{t(`printPage.${key}Color`)}<span className="block text-xs text-gray-500">{t(`printPage.${key}Hint`)}</span></span>
          <input type="color" aria-label={t(`printPage.${key}Color`)} value={eff[k] ?? '#000000'} onChange={(e) => patch({ [k]: e.target.value, customColors: true })} />
        </label>
      ))}
      <div className="flex flex-wrap gap-2" role="group" aria-label={t('printPage.quickPresets')}>
        {QUICK_PRESETS.map(([name, p, s, tx, a]) => (
          <button key={name} type="button" className={quietButton} onClick={() => patch({ primaryColor: p, secondaryColor: s, textColor: tx, accentColor: a, customColors: true })}>
            {t(`printPage.presets.${name}`)}
          </button>
        ))}
      </div>
    </Card>
  );
}

export function PaperSection({ eff, update, compact, onMargins }: SectionProps & { compact?: boolean; onMargins: (choice: MarginChoice) => void }) {
  const { t } = useTranslation();
  const choice = marginChoiceOf(eff);
  return (
    <Card title={t('printPage.paper')}>
      <label className="block text-sm">{t('printPage.fontSize')}
        <select className={inputClass} value={eff.fontSize ?? 'base'} onChange={(e) => update('fontSize', e.target.value)}>
          <option value="sm">{t('printPage.small')}</option><option value="base">{t('printPage.medium')}</option><option value="lg">{t('printPage.large')}</option>
        </select>
      </label>
      {compact && (
        <div role="radiogroup" aria-label={t('printPage.margins')} className="flex gap-2 text-sm">
          <span className="self-center">{t('printPage.margins')}</span>
          {(Object.keys(MARGIN_CHOICES) as MarginChoice[]).map((c) => (
            <button key={c} type="button" role="radio" aria-checked={choice === c} onClick={() => onMargins(c)}
              className={`${quietButton} ${choice === c ? 'border-indigo-600 bg-indigo-50' : ''}`}>{t(`printPage.marginChoices.${c}`)}</button>
          ))}
        </div>
      )}
      <fieldset className="grid grid-cols-4 gap-2 text-sm"><legend>{t('printPage.marginsMm')}</legend>
        {SIDES.map(([k, side]) => (
          <label key={k}>{t(`printPage.sides.${side}`)}
            <input key={String(eff[k] ?? 4)} className={inputClass} inputMode="numeric" aria-label={t('printPage.marginSide', { side: t(`printPage.sides.${side}`) })}
              defaultValue={String(eff[k] ?? 4)} onBlur={(e) => update(k, marginValue(e.target.value))} />
          </label>
        ))}
      </fieldset>
    </Card>
  );
}

export function TextStyleSection({ eff, patch }: SectionProps) {
  const { t } = useTranslation();
  const styles = eff.textStyles;
  const [element, setElement] = useState('companyName');
  const fallback = TEXT_ELEMENTS.find(([k]) => k === element)![1];
  const cur = { fontSize: fallback, fontFamily: 'Default', color: '#000000', bold: false, ...(styles?.[element] ?? {}) };
  const set = (change: Record<string, unknown>) => patch({ textStyles: { ...(styles ?? {}), [element]: { ...cur, ...change } } });
  return (
    <Card title={t('printPage.textStyle')}>
      <div className="space-y-2 text-sm">
        <select aria-label={t('printPage.textElement')} className={inputClass} value={element} onChange={(e) => setElement(e.target.value)}>
          {TEXT_ELEMENTS.map(([k]) => <option key={k} value={k}>{t(`printPage.elements.${k}`)}</option>)}
        </select>
        <label className="block">{t('printPage.fontSizePx')}
          <input type="number" min={8} max={32} className={inputClass} value={cur.fontSize}
            onChange={(e) => set({ fontSize: Math.min(32, Math.max(8, Number(e.target.value) || fallback)) })} />
        </label>
        <label className="block">{t('printPage.fontFamily')}
          <select className={inputClass} value={cur.fontFamily} onChange={(e) => set({ fontFamily: e.target.value })}>
            {FONT_FAMILIES.map((f) => <option key={f} value={f}>{f === 'Default' ? t('printPage.fontDefault') : f}</option>)}
          </select>
        </label>
        <label className="flex items-center justify-between">{t('printPage.color')}
          <input type="color" aria-label={t('printPage.textColorOf')} value={cur.color} onChange={(e) => set({ color: e.target.value })} />
        </label>
        <Toggle label={t('printPage.bold')} checked={cur.bold === true} onChange={(v) => set({ bold: v })} />
      </div>
    </Card>
  );
}

export function BillContentSection({ eff, thermal, activeTemplate, update, patch }: SectionProps) {
  const { t } = useTranslation();
  return (
    <Card title={t('printPage.billContent')}>
      {CONTENT.filter(([, shown]) => shown === 'all' || thermal).map(([k, , optIn]) => (
        <Toggle key={k} label={t(`printPage.content.${k}`)} checked={optIn ? eff[k] === true : eff[k] !== false} onChange={(v) => update(k, v)} />
      ))}
      {thermal && isRollTemplate(eff.thermalLayout) && ROLL_OPTIONS.map((k, i) => (
        <Toggle key={k} label={t(`printPage.content.${k}`)} checked={i < 2 ? eff[k] !== false : eff[k] === true} onChange={(v) => patch({ [k]: v })} />
      ))}
      {!thermal && isTrovatyTemplate(activeTemplate) && TROVATY_OPTIONS.map((k) => (
        <Toggle key={k} label={t(`printPage.content.${k}`)} checked={eff[k] !== false} onChange={(v) => patch({ [k]: v })} />
      ))}
    </Card>
  );
}

export function PartySection({ eff, update, side }: SectionProps & { side: 'seller' | 'buyer' }) {
  const { t } = useTranslation();
  return (
    <Card title={t(side === 'seller' ? 'printPage.sellerDetails' : 'printPage.buyerDetails')}>
      {(side === 'seller' ? SELLER : BUYER).map((k) => <Toggle key={k} label={t(`printPage.party.${k}`)} checked={eff[k] !== false} onChange={(v) => update(k, v)} />)}
    </Card>
  );
}

export function SignatureSection({ eff, block, activeTemplate, patch }: SectionProps) {
  const { t } = useTranslation();
  const sig = block.byTemplate?.[activeTemplate] ?? {};
  const size = (sig.signatureSize ?? 'md') as SignatureSize;
  const position = (sig.signaturePosition ?? 'center') as SignaturePosition;
  const height = eff.signatureDisplayHeightPx ?? 88;
  return (
    <Card title={t('printPage.signature')} subtitle={t('printPage.signatureWhere')}>
      <p className="text-xs text-gray-500">{t('printPage.signatureTip')}</p>
      <div className={eff.showSignature === false ? 'pointer-events-none opacity-50' : ''}>
        <div className="flex flex-wrap gap-2" role="group" aria-label={t('printPage.sizeOnBill')}>
          {([['sm', 'small', 56], ['md', 'medium', 88], ['lg', 'large', 128]] as const).map(([k, key, px]) => (
            <button key={k} type="button" className={quietButton} onClick={() => patch(getSignaturePresetLayout(k, position))}>{t(`printPage.${key}`)} ({px}px)</button>
          ))}
        </div>
        <div className="mt-2 flex flex-wrap gap-2" role="group" aria-label={t('printPage.positionOnBill')}>
          {(['left', 'center', 'right'] as const).map((k) => (
            <button key={k} type="button" className={quietButton} onClick={() => patch(getSignaturePresetLayout(size, k))}>{t(`printPage.positions.${k}`)}</button>
          ))}
        </div>
        <label className="mt-2 block text-sm">{t('printPage.heightOnBill', { px: height })}
          <input type="range" min={40} max={200} step={4} className="w-full" value={height} onChange={(e) => patch(signatureHeightSliderFields(Number(e.target.value)))} />
        </label>
        {eff.signatureLayoutCustom && (
          <button type="button" className={quietButton} onClick={() => patch(getSignaturePresetLayout(size, position))}>{t('printPage.resetSignature')}</button>
        )}
      </div>
      {eff.showSignature === false && <p className="text-xs text-gray-500">{t('printPage.signatureOff')}</p>}
    </Card>
  );
}
