import { describe, expect, it } from 'vitest';
import { auditCategory, auditSeverity, auditSummary, buildAuditRecord, displayEntityLabel, quoteFilterValue } from './auditRecord';

const ctx = {
  userId: 'u1', userName: 'Asha', userRole: 'owner', storeId: 's1', activeCompanyId: 'c9', device: 'Desktop Web',
  now: new Date('2026-03-01T10:00:00Z'), newId: () => 'new-id',
};

describe('audit records', () => {
  it.each([
    ['pos_checkout', { entityLabel: 'INV-7' }, 'POS checkout completed for INV-7'],
    ['pos_checkout', {}, 'POS checkout completed'],
    ['invoice_delete', { metadata: { invoiceNo: 'INV-9' } }, 'Deleted invoice INV-9'],
    ['invoice_create', {}, 'Created invoice'],
    ['quotation_convert', { entityLabel: 'Q-1' }, 'Converted quotation Q-1 to invoice'],
    ['product_update', {}, 'Updated product "Product"'],
    ['supplier_payout_daily', { entityLabel: 'Ravi' }, 'Recorded Daily Supplier payout to "Ravi"'],
    ['create_staff', { entityLabel: 'Meena' }, 'Created staff account "Meena"'],
    ['signature_skipped', { entityLabel: 'INV-3', metadata: { reason: 'in a hurry' } }, 'Skipped customer signature on INV-3. Reason: in a hurry'],
    ['attendance_staff_submit', { entityLabel: 'Ravi', metadata: { time: '09:30' } }, 'Staff submitted attendance — Ravi — 09:30'],
    ['custom_thing_done', {}, 'Custom Thing Done'],
  ])('%s %j → %s', (action, o, want) => expect(auditSummary(action, o)).toBe(want));

  it.each([
    ['purchase_stock_applied', 'inventory', 'warning'],
    ['supplier_payout_delete', 'cash', 'critical'],
    ['pos_hold_order', 'billing', 'warning'],
    ['users_update', 'staff', 'warning'],
    ['logout', 'staff', 'info'],
    ['backup_export', 'system', 'info'],
  ])('%s is %s and %s', (action, cat, sev) => {
    expect(auditCategory(action)).toBe(cat);
    expect(auditSeverity(action)).toBe(sev);
  });

  it('keeps non-UUID ids as references, store-wide actions without a company, and options over computed values', () => {
    const r = buildAuditRecord('invoice_create', { entityId: 'INV-42', entity: 'invoice' }, ctx);
    expect(r).toMatchObject({ entityId: null, companyId: 'c9', company_id: 'c9', storeId: 's1', synced: 0, id: 'new-id' });
    expect(r.details).toMatchObject({ entity_reference: 'INV-42', user_name: 'Asha', category: 'billing', severity: 'info' });
    const logout = buildAuditRecord('logout', {}, ctx);
    expect(logout.companyId).toBeNull();
    expect(buildAuditRecord('product_delete', { severity: 'info' }, ctx).details.severity).toBe('info');
    const uuid = '7b0c3a52-1c1e-4e8e-9c68-3d0f2c1b5a11';
    expect(buildAuditRecord('x', { entityId: uuid, eventAt: '2026-01-02T03:04:05Z' }, ctx)).toMatchObject({ entityId: uuid, created_at: '2026-01-02T03:04:05.000Z' });
    expect(buildAuditRecord('x', { eventAt: 'not a date' }, ctx).created_at).toBe('2026-03-01T10:00:00.000Z');
    expect(buildAuditRecord('x', {}, { ...ctx, activeCompanyId: null }).companyId).toBe('default');
  });

  it('reads an empty label as the entity kind and quotes search text', () => {
    expect(displayEntityLabel({ entity_label: '' }, 'invoice')).toBe('invoice');
    expect(displayEntityLabel({ entity_label: 'INV-1' }, 'invoice')).toBe('INV-1');
    expect(displayEntityLabel({}, null)).toBeNull();
    expect(quoteFilterValue('a,b),action.eq."x')).toBe('"a,b),action.eq.\\"x"');
  });
});
