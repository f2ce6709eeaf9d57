import { describe, expect, it } from 'vitest';
import { appendAuditEntry, auditReactions, buildAuditEntry, type AuditEntry, type AuditUser } from './audit';

const owner: AuditUser = { id: 'u-owner', name: 'Asha', role: 'owner', sessionId: '3f2a9c1e-1111-4222-8333-444455556666' };
const staff: AuditUser = { id: 'u-staff', name: 'Ravi', role: 'staff', sessionId: null };
const noon = new Date(2026, 2, 10, 12, 0, 0);

function entry(action: string, user: AuditUser = owner, entity: string | null = null, previous: AuditEntry[] = [], metadata: Record<string, unknown> | null = null, now = noon) {
  return buildAuditEntry(action, { entity, metadata }, user, previous, { now, userAgent: 'test', id: 'e' });
}

describe('audit classification', () => {
  it.each([
    // action, role, entity, level, score, category, sensitivity, class, tags
    ['system_reset', owner, 'system', 'critical', 9, 'data_management', 'high', 'restricted', []],
    ['backup_export', owner, 'backup', 'high', 6, 'data_management', 'high', 'confidential', ['gdpr']],
    ['invoices_delete', staff, 'invoice', 'medium', 6, 'financial', 'low', 'internal', ['pci']],
    ['estimate', staff, null, 'low', 1, 'financial', 'medium', 'public', []],
    ['estimate_convert', staff, 'product', 'low', 1, 'financial', 'low', 'internal', []],
    ['login_failed_pin', staff, 'user', 'low', 1, 'authentication', 'medium', 'confidential', []],
    ['reauth_failed', owner, 'user', 'low', 4, 'authentication', 'medium', 'confidential', []],
    ['system_backup', owner, 'system', 'high', 1, 'system', 'medium', 'restricted', ['sox']],
    ['users_delete', staff, 'user', 'critical', 8, 'user_management', 'high', 'confidential', ['gdpr']],
    ['quotation_delete', owner, 'quotation', 'low', 1, 'general', 'low', 'public', []],
  ] as const)('%s', (action, user, entity, level, score, category, sensitivity, klass, tags) => {
    const e = entry(action, user, entity);
    expect([e.securityLevel, e.riskScore, e.category, e.sensitivity, e.dataClassification, e.complianceTags]).toEqual([
      level,
      score,
      category,
      sensitivity,
      klass,
      tags,
    ]);
  });

  it('adds risk for lockouts and many attempts, and clamps to 1..10', () => {
    expect(entry('login_failed', staff, null, [], { locked: true, attempts: 5, reason: 'account_locked' }).riskScore).toBe(9);
    expect(entry('system_reset', { ...staff, role: 'viewer' }, null, [], { locked: true }).riskScore).toBe(10);
  });

  it('carries the real session id, shortened, and null without one', () => {
    expect(entry('x').sessionId).toBe('3f2a9c1e...');
    expect(entry('x', staff).sessionId).toBeNull();
  });
});

describe('anomaly flags', () => {
  const at = (seconds: number) => new Date(noon.getTime() - seconds * 1000);
  const history = (action: string, count: number, user = staff, secondsAgo = 10) =>
    Array.from({ length: count }, () => entry(action, user, null, [], null, at(secondsAgo)));

  it('flags a staff re-authentication and raises the anomaly toast', () => {
    const e = entry('reauth_failed', staff);
    expect(e.anomalyFlags).toEqual(['privilege_escalation_attempt']);
    expect(auditReactions(e).anomalyToast).toBe('Security anomaly detected - review required');
  });

  it('counts only the same user within the window', () => {
    expect(entry('login_failed', staff, null, history('login_failed', 5)).anomalyFlags).toContain('multiple_failures');
    expect(entry('login_failed', staff, null, history('login_failed', 4)).anomalyFlags).not.toContain('multiple_failures');
    expect(entry('login_failed', staff, null, history('login_failed', 5, owner)).anomalyFlags).not.toContain('multiple_failures');
    expect(entry('login_failed', staff, null, history('login_failed', 5, staff, 301)).anomalyFlags).not.toContain('multiple_failures');
    expect(entry('x', staff, null, history('x', 31)).anomalyFlags).toContain('rapid_actions');
    expect(entry('x', staff, null, history('x', 30)).anomalyFlags).not.toContain('rapid_actions');
    expect(entry('backup_export', staff, null, history('system_backup', 6, staff, 3000)).anomalyFlags).toContain('excessive_exports');
  });

  it('looks at the last 50 entries only, and flags the small hours', () => {
    const old = [...history('login_failed', 5), ...history('y', 50)];
    expect(entry('login_failed', staff, null, old).anomalyFlags).not.toContain('multiple_failures');
    expect(entry('x', staff, null, [], null, new Date(2026, 2, 10, 3, 59)).anomalyFlags).toEqual(['unusual_hours']);
  });

  it('alerts on critical or high-risk entries; only critical ones toast', () => {
    expect(auditReactions(entry('system_reset'))).toMatchObject({ alert: true, criticalToast: 'Security Alert: system_reset detected' });
    expect(auditReactions(entry('backup_export', staff))).toMatchObject({ alert: false, criticalToast: null });
    expect(auditReactions(entry('users_delete', { ...staff, role: 'manager' }))).toMatchObject({ alert: true });
  });
});

it('keeps at most 200 entries, dropping the oldest', () => {
  let list: AuditEntry[] = [];
  for (let i = 0; i < 201; i++) list = appendAuditEntry(list, { ...entry('x'), id: String(i) });
  expect(list).toHaveLength(200);
  expect(list[0].id).toBe('1');
  expect(list[199].id).toBe('200');
});
