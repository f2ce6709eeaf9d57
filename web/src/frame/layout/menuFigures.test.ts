import { expect, it } from 'vitest';
import { menuFigures } from './menuFigures';

it('counts today\'s bills of this store and company, and staff who may reach the company', () => {
  const now = new Date(2026, 2, 10, 15, 0);
  const figures = menuFigures({
    invoices: [
      { date: '2026-03-10', storeId: 's1', companyId: 'default' },
      { date: new Date(2026, 2, 10, 9).toISOString(), storeId: 's1' },
      { date: '2026-03-10', storeId: 's1', category: 'quotation' },
      { date: '2026-03-10', storeId: 's2' },
      { date: '2026-03-10', storeId: 's1', companyId: 'c2' },
      { date: '2026-03-09', storeId: 's1' },
    ],
    users: [
      { role: 'staff', storeId: 's1', allowedCompanies: [] },
      { role: 'staff', storeId: 's1', active: false },
      { role: 'staff', storeId: 's1', allowedCompanies: ['c2'] },
      { role: 'owner', storeId: 's1' },
    ],
    storeId: 's1',
    companyId: 'default',
    settings: { companies: [{ id: 'main', isDefault: true }, { id: 'c2' }] },
    lastBackup: now.getTime() - 90 * 60_000,
    now,
  });
  expect(figures).toMatchObject({ invoicesToday: 2, activeStaff: 1, backupAgeMinutes: 90 });
});
