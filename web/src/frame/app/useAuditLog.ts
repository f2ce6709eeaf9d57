// The session's audit trail: each action is scored, kept in the list the audit screen shows,
// raised as an alert when it looks wrong, and handed to the sign-in layer to store.
import { useCallback, useState } from 'react';
import type { FrameAuth } from '../../auth/frameAuth';
import type { SessionUser } from '../../core/views/sessionUser';
import { emitToast } from '../../core/toast';
import { appendAuditEntry, auditReactions, buildAuditEntry, type AuditDetails, type AuditEntry } from './audit';

export function useAuditLog(currentUser: SessionUser, auth: FrameAuth) {
  const [auditLogs, setAuditLogs] = useState<AuditEntry[]>([]);
  const logAction = useCallback(
    (action: string, details: AuditDetails = {}) => {
      if (!currentUser?.id) return;
      setAuditLogs((list) => {
        const entry = buildAuditEntry(action, details, {
          id: currentUser.id,
          name: currentUser.name,
          role: currentUser.role,
          sessionId: currentUser.session.token,
          lastLoginInfo: currentUser.lastLoginInfo as never,
          lastLoginAt: currentUser.lastLoginAt as never,
        }, list);
        queueMicrotask(() => {
          const r = auditReactions(entry);
          if (r.alert) console.warn('SECURITY ALERT:', { type: 'CRITICAL_SECURITY_EVENT', entry, timestamp: entry.timestamp });
          if (r.criticalToast) emitToast(r.criticalToast, 'error');
          for (const n of r.notes) (n.level === 'info' ? console.info : console.warn)('ANOMALY NOTE:', n.message);
          if (r.anomalyToast) emitToast(r.anomalyToast, 'error');
          Promise.resolve(
            auth.logAuditAction(action, {
              id: entry.id,
              entity: entry.entity,
              entityId: entry.entityId,
              entityLabel: entry.entityLabel,
              metadata: entry.metadata,
              securityAnalysis: { level: entry.securityLevel, score: entry.riskScore, anomalies: entry.anomalyFlags },
            }),
          ).catch((error) => console.warn('Failed to persist audit log:', error));
        });
        return appendAuditEntry(list, entry);
      });
    },
    [currentUser, auth],
  );
  return { auditLogs, setAuditLogs, logAction };
}
