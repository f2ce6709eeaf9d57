import { describe, expect, it } from 'vitest';
import { TEMPLATE_THEME_PRESETS, isTrovatyTemplate, templatesForCategory, updateCategoryTemplateField } from '../templates/templates';

describe('template catalogue', () => {
  it('offers 14 templates for estimates and the whole catalogue elsewhere', () => {
    expect(templatesForCategory('estimate')).toHaveLength(14);
    expect(templatesForCategory('sales')).toHaveLength(36);
    expect(templatesForCategory('estimate').map((t) => t.id).slice(0, 3)).toEqual(['classic', 'modern', 'compact']);
    expect([isTrovatyTemplate('TrovaTY5'), isTrovatyTemplate('trovaty6')]).toEqual([true, false]);
  });

  it('choosing a template applies its colours, or the default ones, to that template only', () => {
    const s = updateCategoryTemplateField({ sales: { template: 'classic', byTemplate: { classic: { primaryColor: '#000' } } } }, 'sales', 'template', 'Trova2');
    expect(s.sales.template).toBe('trova2');
    expect(s.sales.byTemplate.trova2).toMatchObject({ ...TEMPLATE_THEME_PRESETS.default, customColors: true });
    expect(s.sales.byTemplate.classic).toEqual({ primaryColor: '#000' });
  });

  it('the eco thermal layout turns the heavy blocks off, an unknown one falls back to standard', () => {
    const eco = updateCategoryTemplateField({}, 'sales', 'thermalLayout', 'eco').sales;
    expect(eco).toMatchObject({ showBankDetails: false, showGSTBreakdown: false, logo: false, showQR: true, showBillTime: true, showItemBuySellPrice: false, thermalLayout: 'eco' });
    expect(updateCategoryTemplateField({}, 'sales', 'thermalLayout', 'odd').sales).toMatchObject({ showBankDetails: true, thermalLayout: 'odd' });
  });
});
