import { expect, it } from 'vitest';
import { importLegacyAuditList, seedAuditRecords } from './auditSeed';

let n = 0;
const newId = () => `id-${++n}`;

it('the legacy list gets ids, a default action and details; all as already in the cloud', () => {
  const [r] = importLegacyAuditList([{ action: 'price_change', user_name: 'Ravi', timestamp: '2026-06-01T00:00:00Z' }, 'junk'], newId);
  expect(r).toMatchObject({ id: 'id-1', action: 'price_change', synced: 1, details: { user_name: 'Ravi', user_role: 'owner', human_summary: 'price change' } });
  expect(importLegacyAuditList([{}], newId)[0]).toMatchObject({ action: 'system_event', details: { user_name: 'Staff' } });
  expect(importLegacyAuditList(null, newId)).toEqual([]);
});

it('a starting trail is made from up to 60 bills, 30 expenses and 15 products', () => {
  const rows = seedAuditRecords({
    invoices: Array.from({ length: 70 }, (_, k) => ({ id: `abcdef12-${k}`, grandTotal: 118, date: '2026-06-01' })).map((b, k) => (k === 0 ? { ...b, invoiceNo: 'INV-1', customerName: 'Meena' } : b)),
    expenses: [{ title: 'Rent', amount: 500 }, { vendor: 'Metro', category: 'supplier', supplierType: 'daily', amount: 90 }],
    products: [{ name: 'Rice', qty: 4 }], storeId: 's', newId,
  });
  expect(rows.filter((r) => r.action === 'invoice_create')).toHaveLength(60);
  expect(rows[0].details.human_summary).toBe('Created invoice #INV-1 for Meena (₹118)');
  expect(rows[1].details.entity_label).toBe('INV-abcdef12');
  expect(rows.filter((r) => r.entity !== 'invoice').map((r) => [r.action, r.details.human_summary])).toEqual([
    ['expense_create', 'Recorded expense "Rent" (₹500)'], ['supplier_payout_daily', 'Recorded supplier payout "Metro" (₹90)'],
    ['product_create', 'Product available in catalog: "Rice" (Stock: 4)']]);
  expect(rows.every((r) => r.synced === 1)).toBe(true);
});
