// The template editor of the Print Templates tab: per document category the printer technology, the
// template, its colours, margins and type, which blocks print and where the signature sits, with a
// live preview drawn by the real templates. Edits stay in a draft until Save. On a phone the gallery
// swipes, and a double tap opens the settings in a sheet over the preview.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form template settings */
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import './printPageTexts';
import { useIsPhone } from '../core/ui/useMedia';
import { InvoiceTemplateRenderer } from '../templates/InvoiceTemplateRenderer';
import { DocumentReceipt } from '../templates/receipts/DocumentReceipt';
import { SAMPLE_SELLER, sampleInvoice } from '../templates/sample';
import { SAMPLE_PURCHASE, basicPreview, buildPurchasePreview, buildTyPreviewSample } from '../templates/previewSamples';
import {
  getCategoryTemplateSettings, isLegacyTemplateId, isRollTemplate, isThermalTemplateSettings,
  applyPrinterSelection, patchTemplateFields, updateCategoryTemplateField,
} from '../templates/settings';
import { TEMPLATE_CATEGORIES, templatesForCategory } from '../templates/templates';
import { PrinterManager, invalidatePrintPathCaches, type PrinterPick } from '../printing';
import { thumbnailColours } from '../templates/thumbnails';
import { TemplateThumbnailTile } from './TemplateThumbnailTile';
import { ShippingLabelSettings } from './ShippingLabelSettings';
import {
  BillContentSection, ColourSection, HardwareSection, MARGIN_CHOICES, PaperSection, PartySection, SignatureSection, TextStyleSection,
  type MarginChoice, type SectionProps,
} from './PrintSettingsSections';
import { buttonClass } from './ui';

export { marginValue } from './PrintSettingsSections';

const THERMAL_LAYOUT_CATALOGUE: [string, string][] = [
  ['standard', 'Standard'], ['classic', 'Classic'], ['modern', 'Modern'], ['bold', 'Bold'], ['eco', 'Eco Saver'],
  ['roll1', 'Trova Roll 1'], ['roll2', 'Trova Roll 2'], ['roll3', 'Trova Roll 3'],
];

const docFor = (category: string) => sampleInvoice(category === 'estimate' ? { type: 'estimate', docType: 'sales_estimate', customField1: '15 Jun 2025, 05:00 pm' }
  : category === 'purchase' ? { type: 'purchase_invoice', category: 'purchase' } : category === 'quotation' ? { type: 'quotation' } : { category });

export interface PrintSettingsPageProps {
  draft: any; onChange: (next: any) => void; seller: any; category: string; onCategory: (c: string) => void;
}

function CategoryTabs({ category, onCategory }: { category: string; onCategory: (c: string) => void }) {
  const { t } = useTranslation();
  return (
    <div role="tablist" aria-label={t('printPage.documentKind')} className="flex gap-2 overflow-x-auto pb-1 sm:flex-wrap">
      {TEMPLATE_CATEGORIES.map(([id, label]) => (
        <button key={id} type="button" role="tab" aria-selected={category === id} onClick={() => onCategory(id)}
          className={`shrink-0 rounded-lg px-3 py-1.5 text-sm ${category === id ? 'bg-indigo-600 text-white' : 'border border-gray-300'}`}>{label}</button>
      ))}
    </div>
  );
}

/** The settings sheet of the phone layout: the same sections as the wide column, closed by "Apply / Close" or Escape. */
function SettingsSheet({ name, onClose, children }: { name: string; onClose: () => void; children: ReactNode }) {
  const { t } = useTranslation();
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => { if (e.key === 'Escape') onClose(); };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [onClose]);
  return (
    <div className="fixed inset-0 z-[9000] flex items-end bg-black/40" role="presentation" onClick={onClose}>
      <div role="dialog" aria-modal="true" aria-label={t('printPage.sheetTitle')} onClick={(e) => e.stopPropagation()}
        className="flex max-h-[88vh] w-full flex-col rounded-t-2xl bg-gray-50 shadow-2xl">
        <header className="border-b border-gray-200 px-4 pb-2 pt-3">
          <div aria-hidden className="mx-auto mb-2 h-1 w-10 rounded-full bg-gray-300" />
          <h2 className="text-xs font-bold tracking-widest text-gray-500">{t('printPage.sheetTitle')}</h2>
          <p className="text-sm font-semibold text-gray-900">{t('printPage.editing', { name })}</p>
        </header>
        <div className="flex-1 space-y-3 overflow-y-auto p-3">{children}</div>
        <footer className="border-t border-gray-200 bg-white p-3">
          <button type="button" className={`${buttonClass} w-full`} onClick={onClose}>{t('printPage.applyClose')}</button>
        </footer>
      </div>
    </div>
  );
}

export function PrintSettingsPage({ draft, onChange, seller, category, onCategory }: PrintSettingsPageProps) {
  const { t } = useTranslation();
  const compact = useIsPhone();
  const block = draft?.[category] ?? {};
  const eff = getCategoryTemplateSettings(docFor(category), draft, {});
  const thermal = isThermalTemplateSettings(block);
  const update = (field: string, value: unknown) => onChange(updateCategoryTemplateField(draft, { category, field, value }));
  const patch = (fields: Record<string, unknown>) => onChange(patchTemplateFields(draft, { category, fields }));
  // several printer fields in one change: each one's own rule, from the same draft
  const updateFields = (fields: Record<string, unknown>) =>
    onChange(Object.entries(fields).reduce((d, [field, value]) => updateCategoryTemplateField(d, { category, field, value }), draft));
  const activeTemplate = String(block.template || 'classic').toLowerCase();
  const [sheetOpen, setSheetOpen] = useState(false);
  // held here, not in the button, so a window crossing the phone width keeps the manager and its edits open
  const [managerOpen, setManagerOpen] = useState(false);
  const manager = <PrinterManager key="printer-manager" open={managerOpen} onClose={() => setManagerOpen(false)} />;

  // A stored legacy thermal layout reads as standard as soon as the page sees it.
  const fixed = useRef(false);
  useEffect(() => {
    if (!fixed.current && thermal && isLegacyTemplateId(block.thermalLayout)) {
      fixed.current = true;
      onChange(updateCategoryTemplateField(draft, { category, field: 'thermalLayout', value: 'standard' }));
    }
  }, [thermal, block.thermalLayout, draft, category, onChange]);

  const setTechnology = (next: 'laser' | 'thermal') => {
    let d = draft;
    if (next === 'thermal') {
      d = updateCategoryTemplateField(d, { category, field: 'printerType', value: 'thermal' });
      if (!d[category].thermalLayout) d = updateCategoryTemplateField(d, { category, field: 'thermalLayout', value: 'standard' });
    } else {
      const laser = d[category].laserInvoiceTemplate || activeTemplate;
      d = updateCategoryTemplateField(d, { category, field: 'printerType', value: 'laser' });
      d = { ...d, [category]: { ...d[category], thermalLayout: undefined, template: laser && !isRollTemplate(laser) ? laser : 'classic' } };
    }
    onChange(d);
  };
  const pickPrinter = (pick: PrinterPick) => {
    invalidatePrintPathCaches();
    let d = applyPrinterSelection(draft, category, pick);
    if (pick.printerType === 'thermal' && !d[category].thermalLayout) d = updateCategoryTemplateField(d, { category, field: 'thermalLayout', value: 'standard' });
    onChange(d);
  };
  const setMargins = (choice: MarginChoice) => {
    let d = updateCategoryTemplateField(draft, { category, field: 'margins', value: choice });
    for (const side of ['marginTop', 'marginBottom', 'marginLeft', 'marginRight']) d = updateCategoryTemplateField(d, { category, field: side, value: MARGIN_CHOICES[choice] });
    onChange(d);
  };

  const [scale, setScale] = useState(0.6);
  const previewBox = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const el = previewBox.current;
    if (!el || typeof ResizeObserver === 'undefined') return;
    const ro = new ResizeObserver(() => setScale(Math.min(1, Math.max(0.28, (el.clientWidth - 16) / 794))));
    ro.observe(el);
    return () => ro.disconnect();
  }, [category, compact]);

  // a double tap on a tile picks it and brings its settings into view: the sheet on a phone, the column's sections otherwise
  const settingsColumn = useRef<HTMLDivElement>(null);
  const editTemplate = (pick: () => void) => {
    pick();
    if (compact) setSheetOpen(true);
    else settingsColumn.current?.querySelector<HTMLElement>('[data-template-settings]')?.scrollIntoView({ block: 'start', behavior: 'smooth' });
  };

  const previewSettings = { ...eff, __interactivePreview: true };
  const sample = category === 'purchase'
    ? buildPurchasePreview(SAMPLE_PURCHASE, { ...SAMPLE_SELLER, ...seller })
    : buildTyPreviewSample(thermal ? '' : activeTemplate, basicPreview(category, seller), category);
  const templateName = thermal
    ? (THERMAL_LAYOUT_CATALOGUE.find(([id]) => id === eff.thermalLayout)?.[1] ?? String(eff.thermalLayout ?? ''))
    : ((templatesForCategory(category).find((e) => e.id === activeTemplate)?.name) ?? activeTemplate);
  const ctx: SectionProps = { eff, block, thermal, activeTemplate, update, patch };

  const tiles = thermal ? THERMAL_LAYOUT_CATALOGUE.map(([id, name]) => (
    <TemplateThumbnailTile key={id} id={id} name={name} group="layout" tech="thermal" colours={thumbnailColours(id, eff)}
      active={eff.thermalLayout === id} onSelect={() => update('thermalLayout', id)} onEdit={() => editTemplate(() => update('thermalLayout', id))}>
      <span className="block text-gray-500">{t(`printPage.layouts.${id}`)}</span>
    </TemplateThumbnailTile>
  )) : templatesForCategory(category).map((entry) => {
    const disabled = block.enabledTemplates?.[entry.id] === false;
    const active = activeTemplate === entry.id;
    const toggleText = t(disabled ? 'printPage.enableTemplate' : 'printPage.disableTemplate');
    return (
      <TemplateThumbnailTile key={entry.id} id={entry.id} name={entry.name} group="template" tech="laser" disabled={disabled} active={active}
        colours={thumbnailColours(entry.id, active ? eff : block.byTemplate?.[entry.id])}
        onSelect={() => update('template', entry.id)} onEdit={() => editTemplate(() => { if (!active) update('template', entry.id); })}>
        <span className="block text-gray-500">{entry.description}</span>
        <label className="mt-1 flex items-center gap-1 text-[11px]">
          <input type="checkbox" checked={!disabled} aria-label={`${toggleText} ${entry.name}`}
            onChange={(e) => update('enabledTemplates', { ...(block.enabledTemplates ?? {}), [entry.id]: e.target.checked })} />
          {toggleText}
        </label>
      </TemplateThumbnailTile>
    );
  });

  const preview = (
    <section aria-label={t('printPage.livePreview')} ref={previewBox} className="overflow-hidden rounded-xl border border-gray-200 bg-gray-100 p-2">
      {thermal ? (
        <div className="mx-auto w-fit bg-white shadow"><DocumentReceipt seller={sample.seller} buyer={sample.buyer} invoiceDetails={sample.invoiceDetails} items={sample.items} totals={sample.totals} templateSettings={previewSettings} /></div>
      ) : (
        <div style={{ width: 794 * scale, height: 1123 * scale, overflow: 'hidden' }} className="mx-auto">
          <div style={{ transform: `scale(${scale})`, transformOrigin: 'top left', width: 794 }} className="bg-white shadow">
            <InvoiceTemplateRenderer seller={sample.seller} buyer={sample.buyer} invoiceDetails={sample.invoiceDetails} items={sample.items}
              totals={sample.totals} templateSettings={previewSettings} onSignatureLayout={(fields) => patch(fields)} />
          </div>
        </div>
      )}
    </section>
  );

  if (category === 'shipping') {
    return <div className="space-y-4"><CategoryTabs category={category} onCategory={onCategory} /><ShippingLabelSettings draft={draft} onChange={onChange} seller={seller} /></div>;
  }

  if (compact) {
    return (
      <div className="space-y-3">
        <CategoryTabs category={category} onCategory={onCategory} />
        <section aria-label={t('printPage.designTemplate')} className="rounded-xl border border-gray-200 bg-white p-2">
          <div className="mb-1 flex justify-between text-[11px] font-semibold text-gray-500"><span>{t('printPage.swipe')}</span><span>{t('printPage.tapToEdit')}</span></div>
          <div role="radiogroup" aria-label={t('printPage.invoiceTemplate')} className="flex snap-x snap-mandatory gap-2 overflow-x-auto pb-1 [&>*]:w-[108px] [&>*]:shrink-0 [&>*]:snap-start">
            {tiles}
          </div>
        </section>
        {preview}
        {sheetOpen && (
          <SettingsSheet name={templateName} onClose={() => setSheetOpen(false)}>
            <HardwareSection {...ctx} onTechnology={setTechnology} onPickPrinter={pickPrinter} onPatch={updateFields} onOpenManager={() => setManagerOpen(true)} />
            <BillContentSection {...ctx} />
            {!thermal && <ColourSection {...ctx} />}
            <PaperSection {...ctx} compact onMargins={setMargins} />
            {!thermal && <TextStyleSection {...ctx} />}
            <PartySection {...ctx} side="seller" />
            <PartySection {...ctx} side="buyer" />
            <SignatureSection {...ctx} />
          </SettingsSheet>
        )}
        {manager}
      </div>
    );
  }

  return (
    <div className="space-y-4">
      <CategoryTabs category={category} onCategory={onCategory} />
      <div className="grid gap-4 lg:grid-cols-[minmax(320px,420px)_1fr]">
        <div className="space-y-4" ref={settingsColumn}>
          <HardwareSection {...ctx} onTechnology={setTechnology} onPickPrinter={pickPrinter} onPatch={updateFields} onOpenManager={() => setManagerOpen(true)} />
          <section aria-label={t('printPage.designTemplate')} className="rounded-xl border border-gray-200 bg-white p-4 shadow-sm">
            <h2 className="text-base font-semibold text-gray-900">{t('printPage.designTemplate')}</h2>
            <p className="mb-3 text-xs text-gray-500">{t('printPage.customizing', { name: templateName })}</p>
            <div role="radiogroup" aria-label={t('printPage.invoiceTemplate')} className="grid max-h-96 grid-cols-[repeat(auto-fill,minmax(100px,1fr))] gap-2 overflow-y-auto">{tiles}</div>
          </section>
          <div data-template-settings aria-hidden />
          {!thermal && <ColourSection {...ctx} />}
          <PaperSection {...ctx} onMargins={setMargins} />
          {!thermal && <TextStyleSection {...ctx} />}
          <BillContentSection {...ctx} />
          <PartySection {...ctx} side="seller" />
          <PartySection {...ctx} side="buyer" />
          <SignatureSection {...ctx} />
        </div>
        {preview}
      </div>
      {manager}
    </div>
  );
}

export { buttonClass };
