// The staff form of the Users tab: its defaults, the checks on a name and a phone, and the personal
// commission rule it writes for the member.
/* eslint-disable @typescript-eslint/no-explicit-any -- local rows in both spellings */
import { ROLE_PERMISSION_PRESETS, type PermissionMap } from '../auth/permissions';
import { generateId } from '../core/utils';

export type RuleType = 'sales' | 'service' | 'both';
export type TargetType = 'global' | 'category' | 'product';
export type CommissionType = 'percentage' | 'fixed' | 'tiered_step';
export interface TierStep { minSales: string; payout: string }

export interface CommissionForm {
  enabled: boolean; name: string; type: RuleType; targetType: TargetType; targetId: string;
  salesCategories: string[]; serviceCategories: string[]; commissionType: CommissionType; value: string;
  paymentMethod: string; tierPeriod: 'day' | 'month' | 'custom'; tierCustomStart: string; tierCustomEnd: string; tierSteps: TierStep[];
}

export interface StaffForm {
  id: string | null; name: string; username: string; email: string; phone: string; role: 'staff'; pin: string; active: boolean;
  permissions: PermissionMap; permissionScope: string; allowedCategories: string[]; allowedProducts: string[];
  excludedCategories: string[]; excludedProducts: string[]; allowedCompanies: string[];
  monthly_salary: string; working_days: number | string; deduct_absent: boolean; commission: CommissionForm;
}

export function getRuleTypeInvoicePermissions(type: unknown): PermissionMap {
  if (type === 'service') return { invoicesCreate: false, serviceInvoicesCreate: true };
  if (type === 'both') return { invoicesCreate: true, serviceInvoicesCreate: true };
  return { invoicesCreate: true, serviceInvoicesCreate: false };
}

export const emptyTierSteps = (): TierStep[] => Array.from({ length: 4 }, () => ({ minSales: '', payout: '' }));

export function defaultCommission(): CommissionForm {
  return {
    enabled: false, name: '', type: 'sales', targetType: 'global', targetId: '', salesCategories: [], serviceCategories: [],
    commissionType: 'percentage', value: '', paymentMethod: 'all', tierPeriod: 'month', tierCustomStart: '', tierCustomEnd: '',
    tierSteps: emptyTierSteps(),
  };
}

export function defaultStaffForm(mainCompanyId: string | null): StaffForm {
  return {
    id: null, name: '', username: '', email: '', phone: '', role: 'staff', pin: '', active: true,
    permissions: { ...ROLE_PERMISSION_PRESETS.cashier, ...getRuleTypeInvoicePermissions('sales'), posAccess: true, posCreateSales: true, invoicesCreate: true },
    permissionScope: 'global', allowedCategories: [], allowedProducts: [], excludedCategories: [], excludedProducts: [],
    allowedCompanies: mainCompanyId ? [mainCompanyId] : [], monthly_salary: '', working_days: 26, deduct_absent: true,
    commission: defaultCommission(),
  };
}

let letterClass: RegExp | null | undefined;
function anyLetter(): RegExp | null {
  if (letterClass === undefined) {
    try {
      letterClass = new RegExp('\\p{L}', 'u');
    } catch {
      letterClass = null;
    }
  }
  return letterClass;
}

/** Null when the name is acceptable, else the message. */
export function validatePersonName(text: unknown, label: string, required = true): string | null {
  const v = String(text ?? '').trim();
  if (!v) return required ? `${label} is required` : null;
  if (/^\d+$/.test(v)) return `${label} cannot be numbers only. Use a name with letters (e.g. test01)`;
  const letters = anyLetter();
  if (letters) return letters.test(v) ? null : `${label} must include at least one letter (e.g. test45, not only numbers or symbols).`;
  return /[A-Za-z]/.test(v) ? null : `${label} must include at least one letter (e.g. test45).`;
}

export function validateStaffPhone(phone: unknown): string | null {
  const v = String(phone ?? '').trim();
  if (!v) return 'Phone is required';
  return v.replace(/\D/g, '').length < 10 ? 'Phone number must be at least 10 digits' : null;
}

export const isAllCompanies = (assigned: readonly unknown[]): boolean => assigned.some((c) => ['all', 'both', '*'].includes(String(c)));

/** "all" for a member who works in every company, else the first assigned company. */
export function ruleCompanyId(assigned: readonly unknown[] | null | undefined, companyCount: number): string {
  const list = assigned ?? [];
  if (list.length === 0 || isAllCompanies(list) || list.length >= (companyCount || 2)) return 'all';
  return String(list[0]);
}

export function isDeferrableError(e: { code?: unknown; message?: unknown } | null | undefined): boolean {
  if (!e) return false;
  if (e.code === '23503' || e.code === '23505') return true;
  const m = String(e.message ?? '').toLowerCase();
  return ['foreign key', 'violates foreign key', 'duplicate key', 'unique constraint', '409'].some((s) => m.includes(s));
}

export interface TierConfig { period: 'day' | 'month' | 'custom'; custom_start: string | null; custom_end: string | null; steps: { min_sales: number; payout: number }[] }

export function parseTierConfig(raw: unknown): TierConfig {
  let cfg: any = raw;
  if (typeof raw === 'string') {
    try {
      cfg = JSON.parse(raw);
    } catch {
      cfg = {};
    }
  }
  cfg = cfg && typeof cfg === 'object' ? cfg : {};
  const num = (v: unknown) => Math.max(0, Number(v) || 0);
  const steps = (Array.isArray(cfg.steps) ? cfg.steps : []).slice(0, 4)
    .map((s: any) => ({ min_sales: num(s?.min_sales ?? s?.minSales), payout: num(s?.payout) }))
    .filter((s: { payout: number }) => s.payout > 0);
  const period = cfg.period ?? cfg.period_type;
  const trimmed = (v: unknown) => (typeof v === 'string' && v.trim() ? v.trim() : null);
  return {
    period: ['day', 'month', 'custom'].includes(period) ? period : 'month',
    custom_start: trimmed(cfg.custom_start ?? cfg.customStart), custom_end: trimmed(cfg.custom_end ?? cfg.customEnd), steps,
  };
}

export type RuleValues = { target_type: TargetType; target_id: string | null; value: number; tier_config: TierConfig | null };

/** The rule's target and amounts from the form, or the message that stops the save. */
export function commissionRuleValues(c: CommissionForm): { ok: true; values: RuleValues } | { ok: false; error: string } {
  let targetType: TargetType = c.targetType;
  let targetId: string | null = null;
  if (c.commissionType === 'tiered_step') {
    if (targetType !== 'global') return { ok: false, error: 'Tiered commission requires All Products (global) scope.' };
    if (c.paymentMethod === 'mixed') return { ok: false, error: 'Tiered commission cannot use mixed payment rates.' };
    const steps = c.tierSteps.slice(0, 4)
      .filter((s) => String(s.minSales).trim() !== '' && Number(s.payout) > 0)
      .map((s) => ({ min_sales: Math.max(0, Number(s.minSales) || 0), payout: Math.max(0, Number(s.payout) || 0) }));
    if (steps.length === 0) return { ok: false, error: 'Add at least one milestone with minimum sales and payout.' };
    if (c.tierPeriod === 'custom' && (!c.tierCustomStart || !c.tierCustomEnd)) return { ok: false, error: 'Select start and end dates for the custom period.' };
    return {
      ok: true,
      values: {
        target_type: 'global', target_id: null, value: 0,
        tier_config: { period: c.tierPeriod, custom_start: c.tierPeriod === 'custom' ? c.tierCustomStart : null, custom_end: c.tierPeriod === 'custom' ? c.tierCustomEnd : null, steps },
      },
    };
  }
  if (c.type === 'both' && targetType === 'product') targetType = 'global';
  if (targetType === 'product') {
    if (!c.targetId) return { ok: false, error: 'Select a product for the commission rule.' };
    targetId = c.targetId;
  } else if (targetType === 'category') {
    if (c.type === 'both') {
      if (c.salesCategories.length + c.serviceCategories.length === 0) return { ok: false, error: 'Select at least one sales or service category for commission.' };
      targetId = JSON.stringify({ sales: c.salesCategories, service: c.serviceCategories });
    } else {
      if (!c.targetId) return { ok: false, error: 'Select a category for the commission rule.' };
      targetId = c.targetId;
    }
  }
  return { ok: true, values: { target_type: targetType, target_id: targetId, value: Number(c.value) || 0, tier_config: null } };
}

/** The local row, in both spellings, for a member's rule; an existing rule keeps its id and creation time. */
export function commissionRuleRecord(
  c: CommissionForm, values: RuleValues, ids: { staffId: string; staffName: string; storeId: string; companyId: string },
  existing?: { id?: string; created_at?: string } | null, now = new Date().toISOString(),
): Record<string, any> {
  const paymentMethod = c.paymentMethod === 'all' ? null : c.paymentMethod;
  return {
    id: existing?.id ?? generateId(),
    staff_id: ids.staffId, staffId: ids.staffId,
    name: c.name.trim() || `Personal Rule - ${ids.staffName}`,
    type: c.type, rule_type: c.type, ruleType: c.type,
    target_type: values.target_type, targetType: values.target_type,
    target_id: values.target_id, targetId: values.target_id,
    commission_type: c.commissionType, commissionType: c.commissionType,
    value: values.value,
    payment_method: paymentMethod, paymentMethod,
    store_id: ids.storeId, storeId: ids.storeId,
    company_id: ids.companyId, companyId: ids.companyId,
    tier_config: values.tier_config, tierConfig: values.tier_config,
    created_at: existing?.created_at ?? now, updated_at: now, synced: 0,
  };
}

export const RULE_CLOUD_COLUMNS = ['id', 'staff_id', 'store_id', 'company_id', 'name', 'type', 'target_type', 'target_id', 'commission_type', 'value', 'payment_method', 'tier_config', 'updated_at'] as const;

export const cloudRuleRow = (rule: Record<string, any>) => Object.fromEntries(RULE_CLOUD_COLUMNS.map((k) => [k, rule[k] ?? null]));

/** The form's commission part from a stored rule. */
export function commissionFormFromRule(rule: Record<string, any> | null | undefined, memberName: string): CommissionForm {
  if (!rule) return defaultCommission();
  const type = (rule.type ?? rule.rule_type ?? rule.ruleType ?? 'sales') as RuleType;
  const targetType = (rule.target_type ?? rule.targetType ?? 'global') as TargetType;
  const rawTarget = rule.target_id ?? rule.targetId ?? '';
  const form: CommissionForm = {
    ...defaultCommission(), enabled: true, name: rule.name || `Personal Rule - ${memberName}`, type, targetType,
    targetId: String(rawTarget ?? ''), commissionType: (rule.commission_type ?? rule.commissionType ?? 'percentage') as CommissionType,
    value: String(rule.value ?? ''), paymentMethod: rule.payment_method ?? rule.paymentMethod ?? 'all',
  };
  if (type === 'both' && targetType === 'category') {
    try {
      const parsed = JSON.parse(String(rawTarget));
      form.salesCategories = Array.isArray(parsed.sales) ? parsed.sales : [];
      form.serviceCategories = Array.isArray(parsed.service) ? parsed.service : [];
    } catch { /* a plain name from an older rule */ }
    form.targetId = '';
  }
  if (form.commissionType === 'tiered_step') {
    const cfg = parseTierConfig(rule.tier_config ?? rule.tierConfig);
    form.tierPeriod = cfg.period;
    form.tierCustomStart = cfg.custom_start ?? '';
    form.tierCustomEnd = cfg.custom_end ?? '';
    form.tierSteps = emptyTierSteps().map((s, i) => (cfg.steps[i] ? { minSales: String(cfg.steps[i].min_sales), payout: String(cfg.steps[i].payout) } : s));
  }
  return form;
}

/** The commission column of the users list. */
export function commissionLabel(rule: Record<string, any> | null | undefined): string {
  if (!rule) return 'No commission';
  const kind = rule.commission_type ?? rule.commissionType;
  if (kind === 'tiered_step') return 'Tiered Milestones';
  return kind === 'percentage' ? `${rule.value}%` : `${rule.value} ₹ ${kind ?? ''}`.trim();
}
