// What the print dispatcher reads from the active company's templates.
import { setPrintSources } from '../../printing';
import { getCompanyTemplatesStore, readCompanyTemplates } from '../../templates/companyTemplates';
import { isLegacyTemplateId, isPlainObject, normalizeThermalLayout } from '../../templates/settings';
import { isTrovatyTemplate } from '../../templates/templates';

type Obj = Record<string, unknown>;

export function categoryPrinterConfig(templates: Obj, category: string): Obj {
  const block = (k: string): Obj => (isPlainObject(templates[k]) ? templates[k] : {});
  const config: Obj = { ...block('sales'), ...(category === 'sales' ? {} : block(category)) };
  if (config.printers === undefined && templates.printers !== undefined) config.printers = templates.printers;
  if (isLegacyTemplateId(config.thermalLayout)) config.thermalLayout = 'standard';
  if (config.printerType === 'thermal' && isLegacyTemplateId(config.template)) config.template = normalizeThermalLayout(config.thermalLayout);
  return config;
}

export function installPrintSources(): void {
  setPrintSources({
    printerConfig: (category) => categoryPrinterConfig(readCompanyTemplates(), category),
    activeCompanyId: () => getCompanyTemplatesStore()?.companyId ?? null,
    isBoxedTemplate: isTrovatyTemplate,
  });
}
