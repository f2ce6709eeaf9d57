// What the print dispatcher reads from the active company's templates.
import { createElement } from 'react';
import { setPrintSources, setRollImageBlocks } from '../../printing';
import { InvoiceBarcode, QrSvg } from '../../templates/blocks';
import { getCompanyTemplatesStore, readCompanyTemplates } from '../../templates/companyTemplates';
import { generateInvoiceImageFromTemplate } from '../../templates/pdf/invoicePdf';
import { isLegacyTemplateId, isPlainObject, normalizeThermalLayout, PER_TEMPLATE_FIELDS, resolveTemplateSettings } from '../../templates/settings';
import { isTrovatyTemplate } from '../../templates/templates';

type Obj = Record<string, unknown>;

export function categoryPrinterConfig(templates: Obj, category: string): Obj {
  const block = (k: string): Obj => (isPlainObject(templates[k]) ? templates[k] : {});
  const config: Obj = { ...block('sales'), ...(category === 'sales' ? {} : block(category)) };
  if (config.printers === undefined && templates.printers !== undefined) config.printers = templates.printers;
  if (isLegacyTemplateId(config.thermalLayout)) config.thermalLayout = 'standard';
  if (config.printerType === 'thermal' && isLegacyTemplateId(config.template)) config.template = normalizeThermalLayout(config.thermalLayout);
  // the active template's own options (a roll printed as a picture, its blocks) are kept under it
  const look = resolveTemplateSettings(config);
  for (const k of PER_TEMPLATE_FIELDS) if (look[k] !== undefined) config[k] = look[k];
  return config;
}

export function installPrintSources(): void {
  setPrintSources({
    printerConfig: (category) => categoryPrinterConfig(readCompanyTemplates(), category),
    activeCompanyId: () => getCompanyTemplatesStore()?.companyId ?? null,
    isBoxedTemplate: isTrovatyTemplate,
    renderInvoiceImage: async (invoice, seller, settings) => (await generateInvoiceImageFromTemplate({ invoice, seller: seller ?? {}, templates: settings })).dataUrl,
  });
  // A roll printed as a picture draws the preview's own QR and invoice barcode.
  setRollImageBlocks((data, settings) => {
    const doc = (data.invoiceDetails ?? {}) as Obj;
    const paper = String(settings.paperWidth ?? '80mm');
    return {
      qr: (text, size) => createElement('span', { 'data-roll-qr': text, style: { display: 'inline-block', width: size, height: size, lineHeight: 0 } },
        createElement(QrSvg, { text, size, label: 'Scan & Pay' })),
      barcode: createElement(InvoiceBarcode, { value: doc.invoiceNo ?? doc.number, settings, paperWidth: paper }),
    };
  });
}
