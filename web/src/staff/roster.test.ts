import { describe, expect, it } from 'vitest';
import { buildMapLink, filterRoster } from './attendance';

const settings = { companies: [{ id: 'c1', isDefault: true, name: 'Main' }, { id: 'c2', name: 'Second' }] };
const roster = [
  { id: 'a', name: 'Both', company_id: 'both' },
  { id: 'b', name: 'Second only', company_id: 'c2' },
  { id: 'c', name: 'Moved', company_id: 'c2', pos_user_id: 'u-c' },
  { id: 'd', name: 'Daily', company_id: 'c1', salary_type: 'daily' },
  { id: 'e', name: 'Assigned', company_id: 'c2', assigned_companies: ['c2', 'c1'] },
  { id: 'f', name: 'Lent', company_id: 'c2' },
];
const attendance = [
  { staff_id: 'u-c', company_id: 'c1', date: '2026-12-03', status: 'present' },
  { staff_id: 'b', company_id: 'c1', date: '2026-11-28', status: 'present' },
];
const advances = [{ staff_id: 'f', company_id: 'c1', amount: 500 }];

describe('the listed staff', () => {
  it.each([
    ['every company, every pay model', 'all', 'all', ['a', 'b', 'c', 'd', 'e', 'f']],
    // a day last month at c1 does not bring "Second only" in
    ['one company: its own, shared, assigned, or with a day or an advance there', 'c1', 'all', ['a', 'c', 'd', 'e', 'f']],
    ['daily workers only', 'all', 'daily', ['d']],
    ['monthly members of the second company', 'c2', 'monthly', ['a', 'b', 'c', 'e', 'f']],
  ])('%s', (_name, company, payModel, ids) => {
    const list = filterRoster(roster, { company, payModel: payModel as 'all', month: '2026-12', attendance, advances, settings });
    expect(list.map((m) => m.id)).toEqual(ids);
  });
});

describe('the map of a submission', () => {
  it.each([
    [12.9716, 77.5946, 'https://maps.example/?q=12.9716%2C77.5946&z=18'],
    [91, 10, null], [10, -181, null], ['', 10, null], [null, null, null], ['abc', 1, null],
  ])('%s, %s', (lat, lng, want) => {
    expect(buildMapLink('https://maps.example/', lat, lng)).toBe(want);
  });
});
