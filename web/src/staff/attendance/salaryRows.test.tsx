// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';

vi.mock('../../backend/supabaseClient', () => ({ supabase: {} }));
import { cleanup, render } from '../../core/testing/render';
import { SalaryPanel } from './MoneyPanels';

afterEach(cleanup);

const settings = { storeId: 's1', companies: [{ id: 'c1', name: 'Alpha' }, { id: 'c2', name: 'Beta' }] };
const rowOf = (c: HTMLElement, name: string) => c.querySelector(`[aria-label="Salary of ${name}"]`)?.textContent ?? `no row for ${name}`;

describe('salary rows of a store with two companies', () => {
  const members = [
    { id: 'm1', name: 'Asha', salary_type: 'monthly', monthly_salary: 30000, working_days: 26, assigned_companies: ['c1', 'c2'], store_id: 's1' },
    { id: 'm2', name: 'Bala', salary_type: 'monthly', monthly_salary: 26000, working_days: 26, company_id: 'c1', store_id: 's1' },
    { id: 'm3', name: 'Chitra', salary_type: 'monthly', monthly_salary: 26000, working_days: 26, company_id: 'c1', store_id: 's1' },
  ];
  // Bala worked three days at Beta before moving to Alpha
  const attendance = [
    ...['01', '02', '03'].map((d) => ({ id: `b${d}`, staff_id: 'm2', date: `2026-12-${d}`, status: 'present', company_id: 'c2', store_id: 's1' })),
    ...['04', '05'].map((d) => ({ id: `a${d}`, staff_id: 'm2', date: `2026-12-${d}`, status: 'present', company_id: 'c1', store_id: 's1' })),
  ];
  const show = () => render(<SalaryPanel roster={members} data={{ attendance, payouts: [], advances: [] }} month="2026-12" date="2026-12-20" company="c1" settings={settings}
    onStatement={() => {}} onReport={() => {}} onPay={() => {}} onRevert={() => {}} onRemoveDuplicates={() => {}} />).container;

  it('shows the split of a shared member, the days of a transferred one, and nothing for the rest', () => {
    const c = show();
    expect(rowOf(c, 'Asha')).toMatch(/1\/2 Split\s*Shared Base \(÷ 2 Companies\):\s*₹15,000/);
    expect(rowOf(c, 'Bala')).toContain('Mid-month transfer: 2 days at this company · 3 days at other companies');
    expect(rowOf(c, 'Bala')).not.toContain('Split');
    expect(rowOf(c, 'Chitra')).not.toMatch(/Split|transfer/);
  });
});
