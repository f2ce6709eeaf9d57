import { describe, expect, it } from 'vitest';
import { buildAuditPdf } from './auditFiles';
import { auditCategory, auditCsvText, detailLevel, eventDetails, isHighRiskCount, isPriceStock, matchesFilters, NO_FILTERS, reasonOf, relativeTime, scrubIdentifiers } from './auditRules';
import { i18n } from '../../core/i18n';
import { addAuditTexts } from './texts';

const UUID = '3f2a9c4e-1b7d-4e8a-9c0f-2d5b6a7e8f90';
const rec = (action: string, d: Record<string, unknown> = {}, over: Record<string, unknown> = {}) => ({ id: Math.random().toString(36), action, details: d, created_at: '2026-06-10T06:30:00.000Z', synced: 1, ...over });

describe('audit categories and risk', () => {
  it.each([
    ['pos_sale', 'billing'], ['report_export', 'billing'], ['product_price_change', 'inventory'], ['purchase_stock_applied', 'inventory'], ['bulk_stock_move', 'inventory'],
    ['expense_create', 'cash'], ['khata_receive', 'cash'], ['users_update', 'staff'], ['login_success', 'staff'], ['attendance_approve', 'staff'], ['settings_update', 'system'],
  ])('%s is %s', (action, category) => expect(auditCategory(rec(action))).toBe(category));

  it('the details\' own category wins over the action', () => {
    expect(auditCategory(rec('invoice_create', { category: 'cash' }))).toBe('cash');
  });

  it('a price change logged as a warning counts as high risk and as price and stock', () => {
    const r = rec('product_price_change', { severity: 'warning' });
    expect([isHighRiskCount(r), isPriceStock(r), detailLevel(r)]).toEqual([true, true, 'warning']);
    expect(detailLevel(rec('invoice_delete'))).toBe('critical');
    expect(detailLevel(rec('invoice_create'))).toBe('standard');
  });

  it('the reason comes from the first field that has one, else a change of the reason field', () => {
    expect(reasonOf(rec('x', { metadata: { override_reason: 'Manager said' }, remarks: 'later' }))).toBe('Manager said');
    expect(reasonOf(rec('x', { diff: [{ field: 'reason', before: '', after: 'Damaged' }] }))).toBe('Damaged');
  });
});

describe('identifiers are hidden', () => {
  it('keys named id, *_id or *uuid* and UUID values go, nested too; empty results are dropped', () => {
    expect(scrubIdentifiers({ invoice_id: 'x', 'Product Id': 'y', customerUuid: 'z', ref: UUID, total: 10, nested: { id: 1 }, list: [UUID, 'keep'] }))
      .toEqual({ total: 10, list: ['keep'] });
  });

  it('neither the detail panel nor the CSV shows an invoice_id or a UUID value', () => {
    const r = rec('invoice_create', { human_summary: 'Created invoice #INV-7 "A"', metadata: { invoice_id: 'abc', by: UUID, invoiceNo: 'INV-7', reason: 'x' } });
    expect(eventDetails(r)).toEqual({ invoiceNo: 'INV-7' });
    const csv = auditCsvText([r]);
    expect(csv).not.toContain('abc');
    expect(csv).not.toContain(UUID);
    expect(csv).toContain('"Created invoice #INV-7 ""A"""');
  });

  it('a formula-like summary is written as text in the CSV', () => {
    expect(auditCsvText([rec('x', { human_summary: '=HYPERLINK("http://x")' })]).split('\n')[1]).toContain('"\'=HYPERLINK(""http://x"")"');
  });
});

describe('filters', () => {
  const now = new Date('2026-06-10T12:00:00').getTime();
  const at = (ymd: string, hm = '10:00') => new Date(`${ymd}T${hm}:00`).toISOString();
  const list = [rec('invoice_create', {}, { created_at: at('2026-06-10') }), rec('invoice_delete', {}, { created_at: at('2026-06-09') }),
    rec('product_update', { user_name: 'Ravi' }, { created_at: at('2026-06-01') }), rec('login_success', {}, { created_at: at('2026-05-01') })];
  it.each([
    [{ time: 'today' }, ['invoice_create']], [{ time: 'yesterday' }, ['invoice_delete']], [{ time: '7d' }, ['invoice_create', 'invoice_delete']],
    [{ time: '30d' }, ['invoice_create', 'invoice_delete', 'product_update']], [{ category: 'highRisk' }, ['invoice_delete']], [{ category: 'staff' }, ['login_success']],
    [{ actor: 'Ravi' }, ['product_update']], [{ search: 'DELETE' }, ['invoice_delete']], [{ time: 'custom', customDate: '2026-06-01' }, ['product_update']],
  ] as const)('%o keeps %o', (f, actions) => expect(list.filter((r) => matchesFilters(r, { ...NO_FILTERS, ...f }, now)).map((r) => r.action)).toEqual(actions));
});

it('the PDF holds every record under its day', async () => {
  const bytes = await buildAuditPdf([rec('invoice_create', { human_summary: 'Day two' }, { created_at: '2026-06-11T06:00:00Z' }), rec('invoice_delete', { human_summary: 'Day one', reason: 'Wrong bill' })]);
  const text = new TextDecoder('latin1').decode(bytes);
  expect(text.startsWith('%PDF')).toBe(true);
  expect(text.indexOf('Day one')).toBeGreaterThan(0);
  expect(text.indexOf('Day one')).toBeLessThan(text.indexOf('Day two'));
  expect(text).toContain('REASON');
});

describe('relative times in the three languages', () => {
  const now = Date.parse('2026-12-19T12:00:00Z');
  it.each([
    ['en', 30_000, 'Just now'], ['en', 5 * 60_000, '5m ago'], ['hi', 5 * 60_000, '5 मिनट पहले'], ['kn', 3 * 3_600_000, '3 ಗಂಟೆ ಹಿಂದೆ'],
    ['hi', 30 * 3_600_000, 'कल'], ['kn', 3 * 86_400_000, '3 ದಿನ ಹಿಂದೆ'],
  ])('%s, %i ms ago', async (lang, ago, said) => {
    addAuditTexts();
    const tr = i18n.getFixedT(lang);
    expect(relativeTime(now - ago, now, (k, o) => tr(`auditView.rel.${k}`, o))).toBe(said);
  });
});
