import { describe, expect, it, vi } from 'vitest';
import { patchTemplateFields } from '../../templates/settings';
import { categoryPrinterConfig } from './printSources';
vi.mock('../../backend/supabaseClient', () => ({ supabase: {} }));

describe('the printer config the dispatcher reads', () => {
  it('carries the roll options the settings page keeps under the active roll template', () => {
    const templates = patchTemplateFields({ sales: { printerType: 'thermal', thermalLayout: 'roll2', paperWidth: '80mm', defaultPrinterName: 'POS-80' } },
      { category: 'sales', fields: { rollPrintAsImage: true, rollShowZeroGst: true } });
    const config = categoryPrinterConfig(templates, 'sales');
    expect(config).toMatchObject({ rollPrintAsImage: true, rollShowZeroGst: true, defaultPrinterName: 'POS-80', thermalLayout: 'roll2' });
    // another roll template's own choice does not leak in
    const other = categoryPrinterConfig({ sales: { ...templates.sales, thermalLayout: 'roll1' } }, 'sales');
    expect(other.rollPrintAsImage).not.toBe(true);
  });
});
