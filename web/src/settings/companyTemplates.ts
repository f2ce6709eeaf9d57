// Print templates belong to a company: the main company keeps the store's own set, every other
// company keeps its set inside its entry, so choosing a template for one leaves the others alone.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form settings documents */
import { getCompanies, isDefaultCompanyId } from '../stores/companies';

type Obj = Record<string, any>;

/** The store document with the active company's template set replaced. */
export function withCompanyTemplates(settings: Obj | null | undefined, companyId: string, templates: Obj, storeId?: string | null): Obj {
  const doc: Obj = { ...(settings ?? {}) };
  const companies = getCompanies(doc);
  if (companies.length === 0 || isDefaultCompanyId(companyId, doc, storeId)) {
    doc.templateSettings = templates;
    return doc;
  }
  doc.companies = companies.map((c) => (String(c.id) === String(companyId)
    ? { ...c, templateSettings: undefined, settings: { ...((c as Obj).settings ?? {}), templateSettings: templates } }
    : c));
  for (const c of doc.companies) if (c.templateSettings === undefined) delete c.templateSettings;
  return doc;
}
