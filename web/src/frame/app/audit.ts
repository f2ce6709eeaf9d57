// The classification of an audit entry: security level, category, sensitivity, risk score,
// anomaly flags, compliance tags and data class. These tables are part of what an audit record
// means, so they are plain data and substring tests. Pure.
import { generateId } from '../../core/utils';
import type { AuditDetails } from '../../core/views/viewProps';

export type SecurityLevel = 'critical' | 'high' | 'medium' | 'low';
export type Sensitivity = 'high' | 'medium' | 'low';
export type DataClassification = 'confidential' | 'restricted' | 'internal' | 'public';
export type AnomalyFlag = 'unusual_hours' | 'rapid_actions' | 'multiple_failures' | 'privilege_escalation_attempt' | 'excessive_exports';

export type { AuditDetails };

export interface AuditUser {
  id: string;
  name?: string | null;
  role?: string | null;
  /** The session this entry was made in. */
  sessionId?: string | null;
  lastLoginInfo?: { location?: string | null } & Record<string, unknown>;
  lastLoginAt?: string | number | null;
}

export interface AuditEntry {
  id: string;
  userId: string;
  userName: string | null;
  role: string | null;
  action: string;
  entity: string | null;
  entityId: string | null;
  entityLabel: string | null;
  metadata: Record<string, unknown> | null;
  timestamp: string;
  sessionId: string | null;
  clientInfo: Record<string, unknown> | null;
  ipAddress: null;
  userAgent: string;
  securityLevel: SecurityLevel;
  category: string;
  sensitivity: Sensitivity;
  riskScore: number;
  anomalyFlags: AnomalyFlag[];
  complianceTags: string[];
  dataClassification: DataClassification;
  sessionDuration: number | null;
  location: string | null;
}

const LEVELS: ReadonlyArray<[SecurityLevel, readonly string[]]> = [
  ['critical', ['system_reset', 'owner_account_created', 'system_restore', 'users_delete', 'security_manage_sessions', 'audit_logs_delete']],
  ['high', ['system_backup', 'users_create', 'users_manage_roles', 'backup_export', 'backup_restore', 'requireOwnerReauth']],
  ['medium', ['invoices_delete', 'products_delete', 'customers_delete', 'vendor_payouts_delete', 'users_edit', 'estimate_delete']],
];

const CATEGORIES: ReadonlyArray<[string, readonly string[]]> = [
  ['authentication', ['login_success', 'login_failed', 'login_blocked', 'reauth_success', 'reauth_failed', 'password_migrated']],
  ['user_management', ['users_create', 'users_edit', 'users_delete', 'users_manage_roles', 'users_activate_deactivate']],
  ['data_management', ['backup_export', 'backup_restore', 'system_reset', 'system_import', 'system_export']],
  ['financial', ['invoice_create', 'invoices_delete', 'vendor_payouts_create', 'vendor_payouts_delete', 'estimate']],
  ['security', ['reauth_success', 'reauth_failed', 'security_view_events', 'audit_logs_view']],
  ['system', ['system_backup', 'system_restore', 'system_settings_edit']],
];

const COMPLIANCE: ReadonlyArray<[string, readonly string[]]> = [
  ['sox', ['system_backup', 'system_restore', 'audit_logs_view', 'audit_logs_export']],
  ['gdpr', ['users_delete', 'users_export', 'backup_export']],
  ['pci', ['invoices_create', 'invoices_delete', 'payment_processed']],
  ['hipaa', []],
];

const BASE_RISK: Readonly<Record<string, number>> = {
  system_reset: 10,
  system_restore: 9,
  users_delete: 8,
  backup_export: 7,
  invoices_delete: 6,
  reauth_failed: 5,
  login_failed: 3,
};

const CLASSIFICATION: Readonly<Record<string, DataClassification>> = {
  user: 'confidential',
  system: 'restricted',
  backup: 'confidential',
  audit: 'restricted',
  invoice: 'internal',
  customer: 'confidential',
  product: 'internal',
};

export const ANOMALY_MESSAGES: Readonly<Record<AnomalyFlag, string>> = {
  unusual_hours: 'Info: Activity detected outside standard hours',
  rapid_actions: 'Info: High volume of actions detected',
  multiple_failures: 'Warning: Multiple authentication failures',
  privilege_escalation_attempt: 'Security: Potential privilege escalation',
  excessive_exports: 'Info: Multiple data exports detected',
};

export const AUDIT_MEMORY_LIMIT = 200;
const ANOMALY_WINDOW = 50;

export function securityLevelOf(action: string): SecurityLevel {
  for (const [level, actions] of LEVELS) if (actions.includes(action)) return level;
  return 'low';
}

export function categoryOf(action: string): string {
  for (const [category, words] of CATEGORIES) if (words.some((w) => action.includes(w))) return category;
  return 'general';
}

export function sensitivityOf(action: string, entity: string | null | undefined): Sensitivity {
  if (!entity) return 'medium';
  if (['user', 'system', 'backup', 'audit'].some((w) => entity.includes(w))) {
    return ['delete', 'reset', 'restore', 'export'].some((w) => action.includes(w)) ? 'high' : 'medium';
  }
  return 'low';
}

export function riskScoreOf(action: string, role: string | null | undefined, metadata: Record<string, unknown> | null | undefined): number {
  let score = BASE_RISK[action] ?? 1;
  if (role === 'owner') score -= 1;
  else if (role === 'viewer') score += 2;
  if (metadata?.locked === true) score += 3;
  if (Number(metadata?.attempts) > 3) score += 2;
  if (metadata?.reason === 'account_locked') score += 1;
  return Math.min(10, Math.max(1, score));
}

export function complianceTagsOf(action: string): string[] {
  return COMPLIANCE.filter(([, words]) => words.some((w) => action.includes(w))).map(([tag]) => tag);
}

export function dataClassificationOf(entity: string | null | undefined): DataClassification {
  return (entity && CLASSIFICATION[entity]) || 'public';
}

const has = (action: string, ...words: string[]) => words.some((w) => action.includes(w));

/** Flags against the last 50 entries before this one, for the same user. */
export function anomalyFlagsOf(action: string, user: Pick<AuditUser, 'id' | 'role'>, previous: readonly AuditEntry[], now: Date): AnomalyFlag[] {
  const flags: AnomalyFlag[] = [];
  const mine = previous.slice(-ANOMALY_WINDOW).filter((e) => e.userId === user.id);
  const within = (seconds: number, test: (e: AuditEntry) => boolean) =>
    mine.filter((e) => now.getTime() - Date.parse(e.timestamp) <= seconds * 1000 && test(e)).length;
  if (now.getHours() < 4) flags.push('unusual_hours');
  if (within(60, () => true) > 30) flags.push('rapid_actions');
  if (has(action, 'failed', 'blocked') && within(300, (e) => has(e.action, 'failed', 'blocked')) >= 5) flags.push('multiple_failures');
  if (action.includes('reauth') && user.role !== 'owner') flags.push('privilege_escalation_attempt');
  if (has(action, 'export', 'backup') && within(3600, (e) => has(e.action, 'export', 'backup')) > 5) flags.push('excessive_exports');
  return flags;
}

/** The in-memory form of the session id: its first 8 characters and "...". */
export function shortSessionId(sessionId: string | null | undefined): string | null {
  return sessionId ? `${sessionId.slice(0, 8)}...` : null;
}

export function buildAuditEntry(
  action: string,
  details: AuditDetails,
  user: AuditUser,
  previous: readonly AuditEntry[],
  env: { now?: Date; userAgent?: string; id?: string } = {},
): AuditEntry {
  const now = env.now ?? new Date();
  const entity = details.entity ?? null;
  const loginAt = user.lastLoginAt == null ? NaN : new Date(user.lastLoginAt).getTime();
  return {
    id: env.id ?? generateId(),
    userId: user.id,
    userName: user.name ?? null,
    role: user.role ?? null,
    action,
    entity,
    entityId: details.entityId ?? null,
    entityLabel: details.entityLabel ?? null,
    metadata: details.metadata ?? null,
    timestamp: now.toISOString(),
    sessionId: shortSessionId(user.sessionId),
    clientInfo: user.lastLoginInfo ?? null,
    ipAddress: null,
    userAgent: env.userAgent ?? (typeof navigator === 'undefined' ? '' : navigator.userAgent),
    securityLevel: securityLevelOf(action),
    category: categoryOf(action),
    sensitivity: sensitivityOf(action, entity),
    riskScore: riskScoreOf(action, user.role, details.metadata),
    anomalyFlags: anomalyFlagsOf(action, user, previous, now),
    complianceTags: complianceTagsOf(action),
    dataClassification: dataClassificationOf(entity),
    sessionDuration: Number.isFinite(loginAt) ? Math.floor((now.getTime() - loginAt) / 60_000) : null,
    location: (user.lastLoginInfo?.location as string | undefined) ?? null,
  };
}

/** Appends, dropping the oldest once the list holds 200. */
export function appendAuditEntry(list: readonly AuditEntry[], entry: AuditEntry): AuditEntry[] {
  const kept = list.length >= AUDIT_MEMORY_LIMIT ? list.slice(list.length - AUDIT_MEMORY_LIMIT + 1) : list.slice();
  kept.push(entry);
  return kept;
}

export interface AuditReactions {
  alert: boolean;
  criticalToast: string | null;
  notes: Array<{ flag: AnomalyFlag; message: string; level: 'info' | 'warn' }>;
  anomalyToast: string | null;
}

/** What the frame says about an entry: console alerts and toasts. */
export function auditReactions(entry: AuditEntry): AuditReactions {
  const notes = entry.anomalyFlags.map((flag) => ({
    flag,
    message: ANOMALY_MESSAGES[flag],
    level: (flag === 'unusual_hours' || flag === 'rapid_actions' ? 'info' : 'warn') as 'info' | 'warn',
  }));
  return {
    alert: entry.securityLevel === 'critical' || entry.riskScore >= 8,
    criticalToast: entry.securityLevel === 'critical' ? `Security Alert: ${entry.action} detected` : null,
    notes,
    anomalyToast: entry.anomalyFlags.some((f) => f === 'privilege_escalation_attempt' || f === 'multiple_failures')
      ? 'Security anomaly detected - review required'
      : null,
  };
}
