import { describe, expect, it } from 'vitest';
import { chosenIds, khataCsvRows, khataStatementFile } from './supplierKhata';

const row = (id: string, name = id) => ({ id, name, phone: '', billed: 100, paid: 40.5, balance: 59.5 });
const rows = [row('a'), row('b'), row('c')];

describe('Supplier Khata', () => {
  it.each([
    ['all by default', 'all' as const, ['a', 'b', 'c']],
    ['a choice keeps what is still listed', new Set(['b', 'gone']), ['b']],
    ['a choice of suppliers no longer listed falls back to all', new Set(['gone']), ['a', 'b', 'c']],
    ['cleared stays empty', new Set<string>(), []],
  ])('%s', (_, choice, ids) => expect(chosenIds(choice, rows)).toEqual(ids));

  it('writes amounts with two decimals', () => {
    expect(khataCsvRows([row('a', 'Anand')])).toEqual([{ Supplier: 'Anand', Phone: '', 'Total Bill': '100.00', 'Total Pay': '40.50', 'Total Due': '59.50' }]);
  });

  it.each([
    [true, ['x'], 'My_Shop_Supplier_Statement_2026-12-01_to_2026-12-19_All_Suppliers.pdf'],
    [false, ['Anand Traders', 'B'], 'My_Shop_Supplier_Statement_2026-12-01_to_2026-12-19_Anand_Traders_B.pdf'],
    [false, ['A', 'B', 'C', 'D', 'E', 'F'], 'My_Shop_Supplier_Statement_2026-12-01_to_2026-12-19_A_B_C_D_plus_2.pdf'],
  ])('names the statement (all %s, %j)', (all, names, file) => {
    expect(khataStatementFile('My Shop', '2026-12-01', '2026-12-19', names.map((n) => row(n, n)), all)).toBe(file);
  });
});
