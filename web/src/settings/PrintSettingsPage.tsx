// The template editor of the Print Templates tab: per document category the printer technology, the
// template, its colours, margins and type, which blocks print and where the signature sits, with a
// live preview drawn by the real templates. Edits stay in a draft until Save.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form template settings */
import { useEffect, useRef, useState } from 'react';
import { getSignaturePresetLayout, signatureHeightSliderFields, type SignaturePosition, type SignatureSize } from '../templates/blockRules';
import { InvoiceTemplateRenderer } from '../templates/InvoiceTemplateRenderer';
import { DocumentReceipt } from '../templates/receipts/DocumentReceipt';
import { SAMPLE_BUYER, SAMPLE_ITEMS, SAMPLE_SELLER, sampleInvoice } from '../templates/sample';
import { SAMPLE_PURCHASE, basicPreview, buildPurchasePreview, buildTyPreviewSample } from '../templates/previewSamples';
import {
  PAPER_WIDTHS, ROLL_OPTIONS, TROVATY_OPTIONS, getCategoryTemplateSettings, isLegacyTemplateId, isRollTemplate, isThermalTemplateSettings,
  applyPrinterSelection, patchTemplateFields, updateCategoryTemplateField,
} from '../templates/settings';
import { TEMPLATE_CATEGORIES, isTrovatyTemplate, templatesForCategory } from '../templates/templates';
import { ShippingLabel } from '../templates/shipping/ShippingLabelModal';
import { DEFAULT_LABEL_CONTENT, SHIPPING_LABEL_STYLES, buildShippingLabel } from '../templates/shipping/shippingLabel';
import { Card, Toggle, buttonClass, inputClass, quietButton } from './ui';
import { LaserPrinterSettings, PrinterChoiceRow, PrinterManagerButton, ThermalConnection, invalidatePrintPathCaches, type PrinterPick } from '../printing';
import { thumbnailColours } from '../templates/thumbnails';
import { TemplateThumbnailTile } from './TemplateThumbnailTile';

const THERMAL_LAYOUT_CATALOGUE: [string, string, string][] = [
  ['standard', 'Standard', 'Clean & balanced — recommended for Bluetooth'], ['classic', 'Classic', 'Monospace, dashed'],
  ['modern', 'Modern', 'Solid borders'], ['bold', 'Bold', 'High visibility'], ['eco', 'Eco Saver', 'Compact font'],
  ['roll1', 'Trova Roll 1', 'Centered receipt, dashed lines, clean totals'], ['roll2', 'Trova Roll 2', 'Boxed form with bill-to box and UPI block'],
  ['roll3', 'Trova Roll 3', 'Detailed GST: HSN, tax summary, payment block'],
];
const QUICK_PRESETS: [string, string, string, string, string][] = [
  ['Blue', '#1e40af', '#64748b', '#1f2937', '#dc2626'], ['Green', '#16a34a', '#64748b', '#1f2937', '#f59e0b'],
  ['Purple', '#7c3aed', '#64748b', '#1f2937', '#f472b6'], ['Black', '#000000', '#666666', '#000000', '#ef4444'],
  ['Teal', '#0d9488', '#374151', '#111827', '#14b8a6'],
];
const CONTENT: [string, string, 'all' | 'thermal', boolean?][] = [
  ['logo', 'Print Store Name', 'all'], ['showTaxBreakdown', 'Show Tax Breakdown (CGST/SGST)', 'all'], ['showHSN', 'Show HSN Codes', 'all'],
  ['showWarranty', 'Show Warranty Column', 'all'], ['showBankDetails', 'Show Bank Details', 'all'], ['showQR', 'Show UPI/Payment QR', 'all'],
  ['showInvoiceBarcode', 'Show Invoice Barcode', 'thermal', true], ['showBillTime', 'Show Bill Time', 'all'], ['showBillMadeBy', 'Show Bill Made By', 'all'],
  ['showItemBuySellPrice', 'Show Buy & Sell Price (per item)', 'all', true], ['showTerms', 'Show Terms & Conditions', 'all'],
  ['showFooter', 'Show Footer (Thank You)', 'all'], ['showSignature', 'Show Authorized Signature', 'all'],
];
const ROLL_LABELS = ['Show Payment Details', 'Show Amount in Words', 'Show GST Lines Even When 0', 'Print Like Preview (as image, slower)'];
const TY_LABELS = ['Show Ship-To (Consignee)', 'Show Order & Dispatch Details', 'Show e-Invoice Details', 'Show IMEI / Serial Column', 'Show HSN Summary',
  'Show Exchange, Return & Serial Details', 'Show Payment Details', 'Print Logo, Signature & QR in Black & White'];
const SELLER: [string, string][] = [['showSellerStreet', 'Street Address'], ['showSellerState', 'State & Pincode'], ['showSellerEmail', 'Email Address']];
const BUYER: [string, string][] = [['showBuyerName', 'Buyer Name'], ['showBuyerAddress', 'Full Address Block'], ['showBuyerStreet', 'Buyer Street'],
  ['showBuyerPhone', 'Buyer Phone'], ['showBuyerEmail', 'Buyer Email'], ['showBuyerGSTIN', 'Buyer GSTIN']];

/** A typed margin as stored: whole millimetres, never below 0, 4 when unreadable. */
export const marginValue = (text: string): number => {
  const n = Number.parseInt(text, 10);
  return Number.isFinite(n) ? Math.max(0, n) : 4;
};

const docFor = (category: string) => sampleInvoice(category === 'estimate' ? { type: 'estimate', docType: 'sales_estimate', customField1: '15 Jun 2025, 05:00 pm' }
  : category === 'purchase' ? { type: 'purchase_invoice', category: 'purchase' } : category === 'quotation' ? { type: 'quotation' } : { category });

const TEXT_ELEMENTS: [string, string, number][] = [['companyName', 'Company Name', 16], ['documentTitle', 'Document Title', 24], ['invoiceNumber', 'Invoice Number', 14],
  ['invoiceDate', 'Invoice Date', 14], ['tableHeaders', 'Table Headers', 14], ['grandTotal', 'Grand Total', 18]];
const FONT_FAMILIES = ['Default', 'Arial', 'Times New Roman', 'Roboto', 'Montserrat', 'Poppins', 'Georgia', 'Courier New', 'Playfair Display'];

function TextStyleEditor({ styles, onChange }: { styles: any; onChange: (next: any) => void }) {
  const [element, setElement] = useState('companyName');
  const def = TEXT_ELEMENTS.find(([k]) => k === element)!;
  const cur = { fontSize: def[2], fontFamily: 'Default', color: '#000000', bold: false, ...(styles?.[element] ?? {}) };
  const set = (patch: Record<string, unknown>) => onChange({ ...(styles ?? {}), [element]: { ...cur, ...patch } });
  return (
    <div className="space-y-2 text-sm">
      <select aria-label="Text element" className={inputClass} value={element} onChange={(e) => setElement(e.target.value)}>
        {TEXT_ELEMENTS.map(([k, label]) => <option key={k} value={k}>{label}</option>)}
      </select>
      <label className="block">Font Size (px)<input type="number" min={8} max={32} className={inputClass} value={cur.fontSize}
        onChange={(e) => set({ fontSize: Math.min(32, Math.max(8, Number(e.target.value) || def[2])) })} /></label>
      <label className="block">Font Family<select className={inputClass} value={cur.fontFamily} onChange={(e) => set({ fontFamily: e.target.value })}>
        {FONT_FAMILIES.map((f) => <option key={f} value={f}>{f}</option>)}</select></label>
      <label className="flex items-center justify-between">Color<input type="color" aria-label="Text color" value={cur.color} onChange={(e) => set({ color: e.target.value })} /></label>
      <Toggle label="Bold" checked={cur.bold === true} onChange={(v) => set({ bold: v })} />
    </div>
  );
}

const LABEL_TOGGLES: [string, string][] = [['showLogo', 'Logo'], ['showShipFromPhone', 'From phone'], ['showShipFromGstin', 'From GSTIN'], ['showBarcode', 'Barcode'],
  ['showTrackingQr', 'QR code'], ['showPackageDetails', 'Package meta'], ['showServiceType', 'Service type'], ['showFragile', 'Fragile'], ['showCodBanner', 'COD banner'],
  ['showPrepaidBadge', 'Prepaid badge'], ['showDeclaration', 'Declaration']];

function ShippingSettings({ draft, onChange, seller }: { draft: any; onChange: (next: any) => void; seller: any }) {
  const content = { ...DEFAULT_LABEL_CONTENT, ...(draft.shippingLabelContent ?? {}) };
  const colours = { primaryColor: '#003366', secondaryColor: '#ffcc00', accentColor: '#ffffff', ...(draft.shippingLabelColors ?? {}) };
  const setContent = (patch: Record<string, unknown>) => onChange({ ...draft, shippingLabelContent: { ...(draft.shippingLabelContent ?? {}), ...patch } });
  const sample = { ...sampleInvoice(), invoiceNo: 'INV-PREVIEW', grandTotal: 920, items: SAMPLE_ITEMS, paymentMethod: content.showCodBanner !== false ? 'cod' : 'upi', id: 'PREVIEW-TRK-001',
    customerName: SAMPLE_BUYER.name, customerAddress: SAMPLE_BUYER.address, customerPincode: SAMPLE_BUYER.pincode, customerPhone: SAMPLE_BUYER.phone };
  return (
    <div className="grid gap-4 lg:grid-cols-[minmax(320px,420px)_1fr]">
      <Card title="Shipping Configuration" subtitle="Customize your shipping labels for packages.">
        <label className="block text-sm">Label Style<select className={inputClass} value={draft.shippingLabel ?? 'classic'} onChange={(e) => onChange({ ...draft, shippingLabel: e.target.value })}>
          {SHIPPING_LABEL_STYLES.map((st) => <option key={st.id} value={st.id}>{st.name} — {st.description}</option>)}</select></label>
        <fieldset className="space-y-1 text-sm"><legend className="font-semibold">Label Colors</legend>
          {([['primaryColor', 'Primary'], ['secondaryColor', 'Secondary'], ['accentColor', 'Accent']] as const).map(([k, label]) => (
            <label key={k} className="flex items-center justify-between">{label}<input type="color" aria-label={`Label ${label}`} value={colours[k]}
              onChange={(e) => onChange({ ...draft, shippingLabelColors: { ...colours, [k]: e.target.value } })} /></label>
          ))}
        </fieldset>
        <fieldset className="space-y-1"><legend className="text-sm font-semibold">Label content</legend>
          {LABEL_TOGGLES.map(([k, label]) => <Toggle key={k} label={label} checked={k === 'showFragile' ? content[k as 'showFragile'] === true : (content as any)[k] !== false} onChange={(v) => setContent({ [k]: v })} />)}
        </fieldset>
        <label className="block text-sm">Service type<input className={inputClass} placeholder="Surface, Express…" value={content.serviceType} onChange={(e) => setContent({ serviceType: e.target.value })} /></label>
        <label className="block text-sm">Weight (kg)<input className={inputClass} inputMode="decimal" value={String(content.packageWeightKg)} onChange={(e) => setContent({ packageWeightKg: Number(e.target.value) || 0 })} /></label>
        <label className="block text-sm">Contents description<input className={inputClass} value={content.contentsDescription} onChange={(e) => setContent({ contentsDescription: e.target.value })} /></label>
        <label className="block text-sm">Declaration text<textarea className={inputClass} value={content.declarationText} onChange={(e) => setContent({ declarationText: e.target.value })} /></label>
      </Card>
      <section aria-label="Live preview" className="rounded-xl border border-gray-200 bg-gray-100 p-2">
        <div style={{ width: '100mm', height: '148mm' }} className="mx-auto"><ShippingLabel label={buildShippingLabel(sample, { ...SAMPLE_SELLER, ...seller }, draft)} seller={{ ...SAMPLE_SELLER, ...seller }} /></div>
      </section>
    </div>
  );
}

export interface PrintSettingsPageProps {
  draft: any; onChange: (next: any) => void; seller: any; category: string; onCategory: (c: string) => void;
}

export function PrintSettingsPage({ draft, onChange, seller, category, onCategory }: PrintSettingsPageProps) {
  const block = draft?.[category] ?? {};
  const eff = getCategoryTemplateSettings(docFor(category), draft, {});
  const thermal = isThermalTemplateSettings(block);
  const update = (field: string, value: unknown) => onChange(updateCategoryTemplateField(draft, { category, field, value }));
  const patch = (fields: Record<string, unknown>) => onChange(patchTemplateFields(draft, { category, fields }));
  // several printer fields in one change: each one's own rule, from the same draft
  const updateFields = (fields: Record<string, unknown>) =>
    onChange(Object.entries(fields).reduce((d, [field, value]) => updateCategoryTemplateField(d, { category, field, value }), draft));
  const activeTemplate = String(block.template || 'classic').toLowerCase();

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

  const [scale, setScale] = useState(0.6);
  const previewBox = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const el = previewBox.current;
    if (!el || typeof ResizeObserver === 'undefined') return;
    const ro = new ResizeObserver(() => setScale(Math.min(1, Math.max(0.28, el.clientWidth / 794))));
    ro.observe(el);
    return () => ro.disconnect();
  }, []);

  // a double tap on a tile picks it and brings its settings into view
  const settingsColumn = useRef<HTMLDivElement>(null);
  const editTemplate = (pick: () => void) => {
    pick();
    settingsColumn.current?.querySelector<HTMLElement>('[data-template-settings]')?.scrollIntoView({ block: 'start', behavior: 'smooth' });
  };

  const previewSettings = { ...eff, __interactivePreview: true };
  const sample = category === 'purchase'
    ? buildPurchasePreview(SAMPLE_PURCHASE, { ...SAMPLE_SELLER, ...seller })
    : buildTyPreviewSample(thermal ? '' : activeTemplate, basicPreview(category, seller), category);
  const sig = block.byTemplate?.[activeTemplate] ?? {};
  return (
    <div className="space-y-4">
      <div role="tablist" aria-label="Document kind" className="flex flex-wrap gap-2">
        {TEMPLATE_CATEGORIES.map(([id, label]) => (
          <button key={id} type="button" role="tab" aria-selected={category === id} onClick={() => onCategory(id)}
            className={`rounded-lg px-3 py-1.5 text-sm ${category === id ? 'bg-indigo-600 text-white' : 'border border-gray-300'}`}>{label}</button>
        ))}
      </div>
      {category === 'shipping' ? <ShippingSettings draft={draft} onChange={onChange} seller={seller} /> : (
      <div className="grid gap-4 lg:grid-cols-[minmax(320px,420px)_1fr]">
        <div className="space-y-4" ref={settingsColumn}>
          <Card title="Hardware">
            <div role="radiogroup" aria-label="Printer technology" className="flex gap-2">
              {(['laser', 'thermal'] as const).map((t) => (
                <label key={t} className={`${quietButton} cursor-pointer ${(t === 'thermal') === thermal ? 'border-indigo-600 bg-indigo-50' : ''}`}>
                  <input type="radio" className="mr-1" name="tech" checked={(t === 'thermal') === thermal} onChange={() => setTechnology(t)} />
                  {t === 'laser' ? 'Laser / Inkjet (A4)' : 'Thermal (Roll)'}
                </label>
              ))}
            </div>
            <PrinterChoiceRow settings={eff} onPick={pickPrinter} />
            <PrinterManagerButton />
            {thermal ? (<>
              <ThermalConnection settings={eff} onUpdate={update} onPatch={updateFields} />
              <label className="block text-sm">Paper Width
                <select className={inputClass} value={eff.paperWidth ?? '80mm'} onChange={(e) => update('paperWidth', e.target.value)}>
                  {PAPER_WIDTHS.map((w) => <option key={w} value={w}>{w}</option>)}
                </select>
              </label>
            </>) : <LaserPrinterSettings settings={eff} onUpdate={update} onPatch={updateFields} />}
          </Card>
          <Card title="Design Template" subtitle={`Customizing this design only: ${(templatesForCategory(category).find((t) => t.id === activeTemplate)?.name) ?? activeTemplate}`}>
            <div role="radiogroup" aria-label="Invoice template" className="grid max-h-96 grid-cols-[repeat(auto-fill,minmax(100px,1fr))] gap-2 overflow-y-auto">
              {thermal ? THERMAL_LAYOUT_CATALOGUE.map(([id, name, description]) => (
                <TemplateThumbnailTile key={id} id={id} name={name} group="layout" tech="thermal" colours={thumbnailColours(id, eff)}
                  active={eff.thermalLayout === id} onSelect={() => update('thermalLayout', id)} onEdit={() => editTemplate(() => update('thermalLayout', id))}>
                  <span className="block text-gray-500">{description}</span>
                </TemplateThumbnailTile>
              )) : templatesForCategory(category).map((entry) => {
                const disabled = block.enabledTemplates?.[entry.id] === false;
                const active = activeTemplate === entry.id;
                return (
                  <TemplateThumbnailTile key={entry.id} id={entry.id} name={entry.name} group="template" tech="laser" disabled={disabled} active={active}
                    colours={thumbnailColours(entry.id, active ? eff : block.byTemplate?.[entry.id])}
                    onSelect={() => update('template', entry.id)} onEdit={() => editTemplate(() => { if (!active) update('template', entry.id); })}>
                    <span className="block text-gray-500">{entry.description}</span>
                    <label className="mt-1 flex items-center gap-1 text-[11px]">
                      <input type="checkbox" checked={!disabled} aria-label={`${disabled ? 'Enable template' : 'Disable template'} ${entry.name}`}
                        onChange={(e) => update('enabledTemplates', { ...(block.enabledTemplates ?? {}), [entry.id]: e.target.checked })} />
                      {disabled ? 'Enable template' : 'Disable template'}
                    </label>
                  </TemplateThumbnailTile>
                );
              })}
            </div>
          </Card>
          <div data-template-settings aria-hidden />
          {!thermal && (
            <Card title="Color Customization">
              {([['primaryColor', 'Primary Color', 'Headers & Borders'], ['secondaryColor', 'Secondary Color', 'Subtitles & Labels'],
                ['textColor', 'Text Color', 'Main Body Text'], ['accentColor', 'Accent Color', 'Discount & Highlights']] as const).map(([k, label, hint]) => (
                <label key={k} className="flex items-center justify-between text-sm">
                  <span>{label}<span className="block text-xs text-gray-500">{hint}</span></span>
                  <input type="color" aria-label={label} value={eff[k] ?? '#000000'} onChange={(e) => patch({ [k]: e.target.value, customColors: true })} />
                </label>
              ))}
              <div className="flex flex-wrap gap-2" aria-label="Quick Presets">
                {QUICK_PRESETS.map(([name, p, s, t, a]) => (
                  <button key={name} type="button" className={quietButton} onClick={() => patch({ primaryColor: p, secondaryColor: s, textColor: t, accentColor: a, customColors: true })}>{name}</button>
                ))}
              </div>
            </Card>
          )}
          <Card title="Paper & Layout">
            <label className="block text-sm">Font Size
              <select className={inputClass} value={eff.fontSize ?? 'base'} onChange={(e) => update('fontSize', e.target.value)}>
                <option value="sm">Small</option><option value="base">Medium</option><option value="lg">Large</option>
              </select>
            </label>
            <fieldset className="grid grid-cols-4 gap-2 text-sm"><legend>Margins (mm)</legend>
              {([['marginTop', 'Top'], ['marginBottom', 'Bottom'], ['marginLeft', 'Left'], ['marginRight', 'Right']] as const).map(([k, label]) => (
                <label key={k}>{label}<input key={String(eff[k] ?? 4)} className={inputClass} inputMode="numeric" aria-label={`Margin ${label}`} defaultValue={String(eff[k] ?? 4)}
                  onBlur={(e) => update(k, marginValue(e.target.value))} /></label>
              ))}
            </fieldset>
          </Card>
          {!thermal && <Card title="Text Style"><TextStyleEditor styles={eff.textStyles} onChange={(next) => patch({ textStyles: next })} /></Card>}
          <Card title="Bill Content">
            {CONTENT.filter(([, , shown]) => shown === 'all' || thermal).map(([k, label, , optIn]) => (
              <Toggle key={k} label={label} checked={optIn ? eff[k] === true : eff[k] !== false} onChange={(v) => update(k, v)} />
            ))}
            {thermal && isRollTemplate(eff.thermalLayout) && ROLL_OPTIONS.map((k, i) => (
              <Toggle key={k} label={ROLL_LABELS[i]} checked={i < 2 ? eff[k] !== false : eff[k] === true} onChange={(v) => patch({ [k]: v })} />
            ))}
            {!thermal && isTrovatyTemplate(activeTemplate) && TROVATY_OPTIONS.map((k, i) => (
              <Toggle key={k} label={TY_LABELS[i]} checked={eff[k] !== false} onChange={(v) => patch({ [k]: v })} />
            ))}
          </Card>
          <Card title="Seller Details">{SELLER.map(([k, label]) => <Toggle key={k} label={label} checked={eff[k] !== false} onChange={(v) => update(k, v)} />)}</Card>
          <Card title="Buyer Details">{BUYER.map(([k, label]) => <Toggle key={k} label={label} checked={eff[k] !== false} onChange={(v) => update(k, v)} />)}</Card>
          <Card title="Signature size & position" subtitle="For the selected design template only. Draw or upload the signature under Settings → General → Branding Assets.">
            <div className={eff.showSignature === false ? 'pointer-events-none opacity-50' : ''}>
              <div className="flex gap-2" role="group" aria-label="Size on bill">
                {([['sm', 'Small', 56], ['md', 'Medium', 88], ['lg', 'Large', 128]] as const).map(([k, label, px]) => (
                  <button key={k} type="button" className={quietButton} onClick={() => patch(getSignaturePresetLayout(k as SignatureSize, (sig.signaturePosition ?? 'center') as SignaturePosition))}>{label} ({px}px)</button>
                ))}
              </div>
              <div className="mt-2 flex gap-2" role="group" aria-label="Position on bill">
                {(['left', 'center', 'right'] as const).map((k) => (
                  <button key={k} type="button" className={quietButton} onClick={() => patch(getSignaturePresetLayout((sig.signatureSize ?? 'md') as SignatureSize, k))}>{k[0].toUpperCase() + k.slice(1)}</button>
                ))}
              </div>
              <label className="mt-2 block text-sm">Height on bill (pixels): {eff.signatureDisplayHeightPx ?? 88}
                <input type="range" min={40} max={200} step={4} className="w-full" value={eff.signatureDisplayHeightPx ?? 88} onChange={(e) => patch(signatureHeightSliderFields(Number(e.target.value)))} />
              </label>
              {eff.signatureLayoutCustom && <button type="button" className={quietButton} onClick={() => patch(getSignaturePresetLayout((sig.signatureSize ?? 'md') as SignatureSize, (sig.signaturePosition ?? 'center') as SignaturePosition))}>Reset to preset alignment (Small/Medium/Large buttons)</button>}
            </div>
            {eff.showSignature === false && <p className="text-xs text-gray-500">Turn on Show Authorized Signature above to print it on invoices.</p>}
          </Card>
        </div>
        <section aria-label="Live preview" ref={previewBox} className="overflow-hidden rounded-xl border border-gray-200 bg-gray-100 p-2">
          {thermal ? (
            <div className="mx-auto w-fit bg-white shadow"><DocumentReceipt seller={sample.seller} buyer={sample.buyer} invoiceDetails={sample.invoiceDetails} items={sample.items} totals={sample.totals} templateSettings={previewSettings} /></div>
          ) : (
            <div style={{ width: 794 * scale, height: 1123 * scale, overflow: 'hidden' }}>
              <div style={{ transform: `scale(${scale})`, transformOrigin: 'top left', width: 794 }} className="bg-white shadow">
                <InvoiceTemplateRenderer seller={sample.seller} buyer={sample.buyer} invoiceDetails={sample.invoiceDetails} items={sample.items}
                  totals={sample.totals} templateSettings={previewSettings} onSignatureLayout={(fields) => patch(fields)} />
              </div>
            </div>
          )}
        </section>
      </div>
      )}
    </div>
  );
}

export { buttonClass };
