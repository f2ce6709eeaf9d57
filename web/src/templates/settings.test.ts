import { describe, expect, it } from 'vitest';
import { TEMPLATE_THEME_PRESETS, templatesForCategory, isTrovatyTemplate } from './templates';
import {
  applyPrinterSelection, getCategoryTemplateSettings, getInvoiceTemplateCacheKey, isThermalTemplateSettings, normalizeCategoryTemplates,
  normalizeTemplateSettings, normalizeThermalLayout, patchTemplateFields, resolveTemplateSettings, updateCategoryTemplateField,
} from './settings';

describe('normalizing a record', () => {
  it.each([null, [], 'text', 7])('%j gives the full defaults', (v) => {
    const n = normalizeCategoryTemplates(v);
    expect(n.sales).toMatchObject({ template: 'classic', headerTitle: 'TAX INVOICE', marginTop: 10 });
    expect(n.quotation).toMatchObject({ template: 'modern', showQR: false, showBankDetails: false });
    expect(n.estimate).toMatchObject({ template: 'modern', headerTitle: 'ESTIMATE', primaryColor: '#1e40af' });
    expect(n.shipping).toEqual({});
    expect(n.printers).toEqual([]);
  });

  it('an older flat record becomes the sales and service blocks only', () => {
    const n = normalizeCategoryTemplates({ template: 'modern', showQR: false });
    expect([n.sales.template, n.service.template, n.wholesale.template, n.purchase.template]).toEqual(['modern', 'modern', 'professional', 'modern']);
    expect([n.sales.showQR, n.service.showQR, n.wholesale.showQR]).toEqual([false, false, true]);
  });

  it('folds per-template fields under the active template, the stored override winning', () => {
    expect(normalizeTemplateSettings({ template: 'bold', primaryColor: '#000000', showQR: true }))
      .toEqual({ template: 'bold', showQR: true, byTemplate: { bold: { primaryColor: '#000000' } } });
    expect(normalizeTemplateSettings({ template: 'bold', primaryColor: '#000000', byTemplate: { bold: { primaryColor: '#111111' } } }).byTemplate.bold.primaryColor)
      .toBe('#111111');
  });
});

describe('resolving a template', () => {
  it('an override never changes printer fields or show flags', () => {
    const r = resolveTemplateSettings({ template: 'bold', showQR: true, paperWidth: '58mm', byTemplate: { bold: { showQR: false, paperWidth: '80mm', primaryColor: '#000' } } });
    expect(r).toMatchObject({ showQR: true, paperWidth: '58mm', primaryColor: '#000', template: 'bold', theme: 'bold', showBillTime: true });
  });

  it.each([
    [{ showGSTBreakdown: false }, false],
    [{ showTaxBreakdown: true, showGSTBreakdown: false }, true],
    [{ showTaxBreakdown: false }, false],
  ])('tax breakdown flags %j resolve to %s', (flags, both) => {
    const r = resolveTemplateSettings({ template: 'classic', ...flags });
    expect([r.showGSTBreakdown, r.showTaxBreakdown]).toEqual([both, both]);
  });

  it('a legacy thermal layout reads as standard; the thermal barcode needs an exact true', () => {
    const r = resolveTemplateSettings({ printerType: 'thermal', thermalLayout: 'trova9', showInvoiceBarcode: 'yes' });
    expect([r.thermalLayout, r.showInvoiceBarcode]).toEqual(['standard', false]);
    expect(normalizeThermalLayout('ROLL2')).toBe('roll2');
  });

  it('a block with neither printer type nor thermal layout is laser', () => {
    expect([{}, { printerType: 'laser', thermalLayout: 'eco' }, { thermalLayout: 'eco' }, { printerType: 'thermal' }].map(isThermalTemplateSettings))
      .toEqual([false, false, true, true]);
  });
});

describe('settings of a document', () => {
  const record = normalizeCategoryTemplates({ quotation: {}, estimate: {} });
  record.quotation = {};
  record.estimate = {};
  it.each([
    [{ type: 'quotation' }, 'quotation', undefined],
    [{ type: 'estimate', category: 'service' }, 'service', 'SERVICE INVOICE'],
    [{ docType: 'sales_estimate' }, 'sales', 'TAX INVOICE'],
    [{ type: 'purchase_invoice' }, 'purchase', 'PURCHASE INVOICE'],
    [{ priceListId: 'bulk_wholesale' }, 'wholesale', 'WHOLESALE INVOICE'],
    [{ category: 'service' }, 'service', 'SERVICE INVOICE'],
  ])('%j uses the %s block', (doc, _block, title) => {
    expect(getCategoryTemplateSettings(doc, record).headerTitle).toBe(title);
  });

  it('global fields underlie the block; printer fields fall back on the sales block', () => {
    const s = getCategoryTemplateSettings({ category: 'service' }, { legacyKey: 1, sales: { paperWidth: '58mm' }, service: { template: 'bold' } });
    expect(s).toMatchObject({ legacyKey: 1, paperWidth: '58mm', template: 'bold' });
    expect(getCategoryTemplateSettings({}, {})).toEqual({});
  });

  it('the cache key is stable across key order and moves with any setting', () => {
    const a = getInvoiceTemplateCacheKey({ companyId: 'c1' }, { sales: { template: 'Bold', showQR: true }, service: { x: 1 } });
    const b = getInvoiceTemplateCacheKey({ companyId: 'c1' }, { service: { x: 1 }, sales: { showQR: true, template: 'Bold' } });
    const c = getInvoiceTemplateCacheKey({ companyId: 'c1' }, { service: { x: 2 }, sales: { showQR: true, template: 'Bold' } });
    expect(a).toBe(b);
    expect(a).not.toBe(c);
    expect(a).toMatch(/^a4:bold:[0-9a-f]{1,8}$/);
    expect(getInvoiceTemplateCacheKey({}, { sales: { printerType: 'thermal', laserInvoiceTemplate: 'Trova1' } })).toMatch(/^a4:trova1:/);
  });
});

describe('updating a field', () => {
  it('choosing a template resets its colours to the preset and remembers it as the laser template', () => {
    let s = updateCategoryTemplateField({ sales: { template: 'classic', byTemplate: { modern: { primaryColor: '#123456' } } } }, { field: 'template', value: 'Modern' });
    s = updateCategoryTemplateField(s, { field: 'template', value: 'modern' });
    expect(s.sales.byTemplate.modern).toMatchObject({ ...TEMPLATE_THEME_PRESETS.modern, customColors: true });
    expect([s.sales.template, s.sales.laserInvoiceTemplate, s.service.template]).toEqual(['modern', 'modern', 'modern']);
    expect(updateCategoryTemplateField({}, { field: 'template', value: 'trova2' }).sales.byTemplate.trova2).toMatchObject(TEMPLATE_THEME_PRESETS.default);
  });

  it('a printer field spreads to every print category, not to shipping, and keeps the laser template', () => {
    const s = updateCategoryTemplateField({ service: { template: 'bold' } }, { field: 'printerType', value: 'thermal' });
    expect(['sales', 'service', 'wholesale', 'quotation', 'estimate', 'purchase'].map((c) => s[c].printerType)).toEqual(Array(6).fill('thermal'));
    expect(s.shipping.printerType).toBeUndefined();
    expect([s.sales.laserInvoiceTemplate, s.service.laserInvoiceTemplate]).toEqual(['classic', 'bold']);
    const w = updateCategoryTemplateField({}, { field: 'paperWidth', value: '58mm' });
    expect([w.service.paperWidth, w.purchase.paperWidth, w.shipping.paperWidth]).toEqual(['58mm', '58mm', undefined]);
  });

  it('a thermal layout takes its preset flags here and only the layout elsewhere', () => {
    const s = updateCategoryTemplateField({ service: { showBankDetails: true } }, { field: 'thermalLayout', value: 'eco' });
    expect(s.sales).toMatchObject({ showBankDetails: false, showGSTBreakdown: false, showTaxBreakdown: false, logo: false, showQR: true, showBillTime: true, thermalLayout: 'eco' });
    expect(s.service).toMatchObject({ showBankDetails: true, thermalLayout: 'eco' });
    expect(updateCategoryTemplateField({}, { field: 'thermalLayout', value: 'odd' }).sales.thermalLayout).toBe('standard');
  });

  it('a look field goes to the active template only; turning custom colours off restores the preset', () => {
    let s = updateCategoryTemplateField({ sales: { template: 'bold' } }, { field: 'primaryColor', value: '#ff0000' });
    expect(s.sales.byTemplate.bold.primaryColor).toBe('#ff0000');
    expect(s.sales.primaryColor).toBeUndefined();
    s = updateCategoryTemplateField(s, { field: 'customColors', value: false });
    expect(s.sales.byTemplate.bold).toMatchObject({ ...TEMPLATE_THEME_PRESETS.bold, customColors: false });
  });

  it('a signature move follows the template on every kind of document', () => {
    const s = patchTemplateFields({ sales: { template: 'trovaty1' }, service: { template: 'classic' } },
      { category: 'sales', fields: { signatureLayoutCustom: true, signatureBoxX: 30.5 } });
    expect(s.sales.byTemplate.trovaty1).toMatchObject({ signatureBoxX: 30.5 });
    expect(s.service.byTemplate.trovaty1).toMatchObject({ signatureLayoutCustom: true, signatureBoxX: 30.5 });
    expect(s.service.byTemplate.classic?.signatureBoxX).toBeUndefined();
    expect(s.shipping.byTemplate).toBeUndefined();
  });

  it('printer fields and show flags given in one patch land where they are read, the look in the template', () => {
    const s = patchTemplateFields({ sales: { template: 'classic' } },
      { category: 'sales', fields: { defaultPrinterName: 'Counter POS-80', paperWidth: '58mm', showQR: false, primaryColor: '#112233' } });
    const eff = resolveTemplateSettings(s.sales);
    expect([eff.defaultPrinterName, eff.paperWidth, eff.showQR, eff.primaryColor]).toEqual(['Counter POS-80', '58mm', false, '#112233']);
    expect(s.sales.byTemplate.classic).toMatchObject({ primaryColor: '#112233' });
    // a printer field reaches every kind of document, as a single change does
    expect(resolveTemplateSettings(s.service).defaultPrinterName).toBe('Counter POS-80');
  });

  it('a show flag stays in its own category', () => {
    const s = updateCategoryTemplateField({}, { category: 'wholesale', field: 'showBankDetails', value: false });
    expect([s.wholesale.showBankDetails, s.sales.showBankDetails]).toEqual([false, true]);
  });

  it('choosing a thermal printer remembers the A4 template once', () => {
    const a = applyPrinterSelection({ sales: { template: 'Bold' } }, 'sales', { printerType: 'thermal', printerName: 'TVS', paperWidth: '58mm' });
    expect(a.sales).toMatchObject({ printerType: 'thermal', defaultPrinterName: 'TVS', laserInvoiceTemplate: 'bold' });
    const b = applyPrinterSelection({ sales: { thermalLayout: 'eco', template: 'eco' } }, 'sales', { printerType: 'thermal' });
    expect(b.sales.laserInvoiceTemplate).toBe('modern');
    expect(a.service.printerType).toBeUndefined();
  });
});

describe('template catalogue', () => {
  it('offers 14 templates for estimates and the whole catalogue elsewhere', () => {
    expect(templatesForCategory('estimate')).toHaveLength(14);
    expect(templatesForCategory('sales')).toHaveLength(36);
    expect([isTrovatyTemplate('TrovaTY5'), isTrovatyTemplate('trovaty6')]).toEqual([true, false]);
  });
});
