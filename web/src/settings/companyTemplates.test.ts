import { describe, expect, it } from 'vitest';
import { getCompanyTemplateSettings } from '../stores/companies';
import { withCompanyTemplates } from './companyTemplates';

describe('print templates per company', () => {
  const settings = {
    defaultCompanyId: 'main', templateSettings: { sales: { template: 'classic' } },
    companies: [{ id: 'main', name: 'Main', isDefault: true }, { id: 'c2', name: 'Second', settings: { loyalty: { enabled: true } } }],
  };

  it('stores the second company set in its own entry and leaves the main one alone', () => {
    const doc = withCompanyTemplates(settings, 'c2', { sales: { template: 'bold' } });
    expect(doc.templateSettings).toEqual({ sales: { template: 'classic' } });
    expect(doc.companies[1].settings).toEqual({ loyalty: { enabled: true }, templateSettings: { sales: { template: 'bold' } } });
    expect(getCompanyTemplateSettings(doc, 'c2').sales.template).toBe('bold');
    expect(getCompanyTemplateSettings(doc, 'main').sales.template).toBe('classic');
  });

  it('stores the main company set, or a single-company store set, at store level', () => {
    expect(withCompanyTemplates(settings, 'main', { sales: { template: 'tech' } }).templateSettings).toEqual({ sales: { template: 'tech' } });
    expect(withCompanyTemplates({}, 'default', { sales: { template: 'tech' } })).toEqual({ templateSettings: { sales: { template: 'tech' } } });
  });
});
