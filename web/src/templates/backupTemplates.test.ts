// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../backend/supabaseClient', () => ({ supabase: {}, cloudRecovery: { reportSyncResult: () => {} } }));

const { backupTemplatePort } = await import('./companyTemplates');

describe('templates in backups', () => {
  beforeEach(() => localStorage.clear());

  it('stages each company of the active store, puts an entry without company on the open one, and lists them back as drafts', () => {
    const port = backupTemplatePort(() => 'S1');
    port.stageCompanyTemplates([
      { storeId: 'S1', companyId: 'c2', templates: { sales: { template: 'bold' } } },
      { templates: { sales: { template: 'trova7' } } },
      { storeId: 'OTHER', companyId: 'x', templates: { sales: { template: 'clean' } } },
      { storeId: 'S1', companyId: 'c3', templates: 'not an object' },
    ]);
    const listed = Object.fromEntries(port.companyTemplates().map((e) => [e.companyId, e.templates.sales?.template]));
    expect(listed).toEqual({ c2: 'bold', default: 'trova7' });
    expect(backupTemplatePort(() => 'OTHER').companyTemplates()).toEqual([]);
    expect(backupTemplatePort(() => null).companyTemplates()).toEqual([]);
  });
});
