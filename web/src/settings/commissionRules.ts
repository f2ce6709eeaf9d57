// Writing a staff member's personal commission rule: one rule per member, on this device first, then
// the cloud, or the queue when the member's account does not exist online yet.
/* eslint-disable @typescript-eslint/no-explicit-any -- local rows in both spellings */
import { t } from '../core/i18n';
import type { KestrovaDB } from '../sync/localDb';
import './commissionTexts';
import { cloudRuleRow, commissionRuleRecord, commissionRuleValues, isDeferrableError, type CommissionForm } from './staffForm';

export interface RuleCloud {
  upsert(row: Record<string, unknown>): Promise<{ error: any }>;
  remove(ids: string[]): Promise<{ error: any }>;
}

export interface RuleWriteDeps {
  db: KestrovaDB;
  cloud: RuleCloud;
  /** The account exists only on this device: its rows wait in the queue. */
  localAccount: boolean;
  ping?: (ids?: string[]) => void;
  /** The shop's other devices over the LAN hub. */
  lan?: (event: string, payload: unknown) => void;
}

export interface RuleWriteResult { message: string | null; kind: 'success' | 'warning' | 'error' | 'info' }

const byMember = (r: any, staffId: string) => String(r.staff_id ?? r.staffId ?? '') === staffId;

async function queue(db: KestrovaDB, action: 'DELETE' | 'UPSERT' | 'INSERT', payload: Record<string, unknown>) {
  await db.syncQueue.add({ table: 'commission_rules', action, payload, timestamp: Date.now() } as any);
}

export async function writeCommissionRule(
  deps: RuleWriteDeps, form: CommissionForm, ids: { staffId: string; staffName: string; storeId: string; companyId: string },
): Promise<RuleWriteResult> {
  const table = deps.db.tableOf('commission_rules');
  const mine = (await table.toArray()).filter((r) => byMember(r, ids.staffId));
  if (!form.enabled) {
    if (mine.length === 0) return { message: null, kind: 'info' };
    const gone = mine.map((r) => String(r.id));
    await table.bulkDelete(gone);
    if (deps.localAccount) {
      for (const id of gone) await queue(deps.db, 'DELETE', { id, store_id: ids.storeId });
      return { message: t('commissionRule.removedHere'), kind: 'info' };
    }
    const { error } = await deps.cloud.remove(gone);
    if (error) {
      for (const id of gone) await queue(deps.db, 'DELETE', { id, store_id: ids.storeId });
      return isDeferrableError(error)
        ? { message: t('commissionRule.removeDeferred'), kind: 'warning' }
        : { message: null, kind: 'info' };
    }
    deps.ping?.(gone);
    return { message: null, kind: 'success' };
  }
  const values = commissionRuleValues(form);
  if (!values.ok) return { message: values.error, kind: 'error' };
  const [keep, ...extra] = mine;
  if (extra.length) {
    const gone = extra.map((r) => String(r.id));
    await table.bulkDelete(gone);
    if (deps.localAccount) for (const id of gone) await queue(deps.db, 'DELETE', { id, store_id: ids.storeId });
    else {
      const { error } = await deps.cloud.remove(gone);
      if (error) for (const id of gone) await queue(deps.db, 'DELETE', { id, store_id: ids.storeId });
      else deps.ping?.(gone);
    }
  }
  const rule = commissionRuleRecord(form, values.values, ids, keep ?? null);
  await table.put(rule);
  deps.lan?.('commission_rule_saved', rule);
  const action = keep ? 'UPSERT' : 'INSERT';
  if (deps.localAccount) {
    await queue(deps.db, action, rule);
    return { message: t('commissionRule.savedHere'), kind: 'info' };
  }
  const { error } = await deps.cloud.upsert(cloudRuleRow(rule));
  if (error) {
    await queue(deps.db, action, rule);
    return isDeferrableError(error)
      ? { message: t('commissionRule.saveDeferred'), kind: 'warning' }
      : { message: null, kind: 'info' };
  }
  await table.put({ ...rule, synced: 1 });
  deps.ping?.();
  return { message: null, kind: 'success' };
}
