// The Users tab: the store's staff list, and the staff form with the member's commission rule.
/* eslint-disable @typescript-eslint/no-explicit-any -- local rows in both spellings */
import { useCallback, useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAuth } from '../auth/AuthContext';
import { supabase } from '../backend/supabaseClient';
import { isOwnerRole, resolveUserPermissions } from '../auth/permissions';
import { isBrowserOnline } from '../core/env/browserEnv';
import { lanSend } from '../core/views/lanSend';
import type { FrameViewProps } from '../core/views/viewProps';
import { getDefaultCompanyId } from '../stores/companies';
import { useStoreContext } from '../stores/StoreContext';
import { localDb } from '../sync/localDb';
import { writeCommissionRule } from './commissionRules';
import {
  commissionFormFromRule, commissionLabel, defaultStaffForm, getRuleTypeInvoicePermissions, isAllCompanies, ruleCompanyId,
  validatePersonName, validateStaffPhone, type StaffForm,
} from './staffForm';
import './cardTexts';
import './dialogTexts';
import { Card, TextField, Toggle, buttonClass, inputClass, quietButton } from './ui';
import { roleOfPermissions, StaffRoleFields } from './StaffRoleFields';

const digits = (s: string) => s.replace(/\D/g, '');

export function UsersTab({ currentUser, showToast, requestConfirm, logAction }: FrameViewProps) {
  const { t } = useTranslation();
  const auth = useAuth();
  const store = useStoreContext();
  const storeId = store.activeStore?.id ?? currentUser.storeId ?? null;
  const settings: any = store.activeStore?.settings ?? {};
  const mainId = getDefaultCompanyId(settings, storeId);
  const owner = isOwnerRole(currentUser.role);
  const [staff, setStaff] = useState<any[]>([]);
  const [rules, setRules] = useState<any[]>([]);
  const [form, setForm] = useState<StaffForm | null>(null);
  const [saving, setSaving] = useState(false);

  const load = useCallback(async () => {
    if (isBrowserOnline()) await auth.fetchAllStaff(storeId).catch((e) => console.warn('Manual staff load failed:', e));
    const users = await localDb.tableOf('users').toArray();
    setStaff(users.filter((u) => !isOwnerRole(u.role) && (u.name || u.phone)));
    setRules(await localDb.tableOf('commission_rules').toArray());
  }, [auth, storeId]);
  useEffect(() => {
    void Promise.resolve().then(load);
  }, [load]);

  const companies = store.companies;
  const multi = companies.length > 1;
  const companyName = (c: any, i: number) => c.name || (i === 0 ? t('settingsStaffForm.defaultCompany') : t('settingsStaffForm.companyN', { n: i + 1 }));

  const startAdd = () => {
    if (!owner) return showToast(t('staffRole.ownersOnlyAdd'), 'error');
    setForm(defaultStaffForm(mainId));
  };

  const startEdit = (m: any) => {
    const rule = rules.find((r) => String(r.staff_id ?? r.staffId) === String(m.id));
    const assigned = m.allowedCompanies ?? m.allowed_companies ?? [];
    setForm({
      ...defaultStaffForm(mainId), id: m.id, name: m.name ?? m.full_name ?? '', username: m.username ?? '', email: m.email ?? '',
      phone: m.phone ?? m.username ?? '', active: m.active !== false, permissions: resolveUserPermissions(m),
      monthly_salary: m.monthly_salary ?? '', working_days: m.working_days ?? 26, deduct_absent: m.deduct_absent !== false,
      allowedCompanies: isAllCompanies(assigned) ? companies.map((c) => String(c.id)) : assigned.length ? assigned.map(String) : [mainId],
      commission: commissionFormFromRule(rule, m.name ?? ''),
    });
  };

  const set = (patch: Partial<StaffForm>) => setForm((f) => (f ? { ...f, ...patch } : f));
  const setCommission = (patch: Partial<StaffForm['commission']>) => setForm((f) => {
    if (!f) return f;
    const commission = { ...f.commission, ...patch };
    const permissions = commission.enabled ? { ...f.permissions, ...getRuleTypeInvoicePermissions(commission.type) } : f.permissions;
    return { ...f, commission, permissions };
  });

  // An owner without an active store saves into their first store, or a new main branch.
  const storeForSave = async (): Promise<string | null> => {
    if (storeId) return storeId;
    if (!owner) return null;
    if (store.stores[0]?.id) return String(store.stores[0].id);
    showToast(t('settingsStaffMsg.initMain'), 'info');
    const made = await store.createStore({ name: 'Main Branch', owner_id: currentUser.id } as any).catch((e) => {
      console.warn('[Settings] main branch not created', e);
      return null;
    });
    return made?.id ? String(made.id) : null;
  };

  const save = async () => {
    if (!form || saving) return;
    const problem = validatePersonName(form.name, 'Full name') ?? validateStaffPhone(form.phone);
    if (problem) return showToast(problem, 'error');
    const saveStoreId = await storeForSave();
    if (!saveStoreId) return showToast(t('settingsStaffMsg.noStore'), 'error');
    let assigned = form.allowedCompanies;
    if (multi && assigned.length === 0) return showToast(t('settingsStaffMsg.pickCompany'), 'error');
    if (assigned.length === 0) assigned = [mainId || 'default'];
    setSaving(true);
    const extras = {
      permissionScope: form.permissionScope, allowedCategories: form.allowedCategories, allowedProducts: form.allowedProducts,
      excludedCategories: form.excludedCategories, excludedProducts: form.excludedProducts, allowedCompanies: assigned,
      monthly_salary: Number(form.monthly_salary) || 0, working_days: Number(form.working_days) || 26, deduct_absent: form.deduct_absent,
    };
    try {
      let id = form.id;
      if (id) {
        let failed = false;
        await auth.updateStaffAccount(id, form.name.trim(), digits(form.phone), form.pin, form.permissions, 'staff', saveStoreId, extras).catch((e) => {
          console.warn('[Settings] staff update deferred:', e);
          failed = true;
        });
        logAction('users_update', { entity: 'user', entityId: id, entityLabel: form.name.trim(), metadata: { phone: digits(form.phone), role: 'staff' } } as any);
        showToast(failed ? t('settingsStaffMsg.updatedDeferred') : t('settingsStaffMsg.updated'), failed ? 'warning' : 'success');
      } else {
        id = await auth.createStaffAccountV2(form.name.trim(), digits(form.phone), form.pin, form.permissions, saveStoreId, extras);
        const now = new Date().toISOString();
        const member = {
          id, store_id: saveStoreId, company_id: assigned[0] ?? 'default', assigned_companies: assigned, name: form.name.trim(), phone: digits(form.phone),
          salary_type: 'monthly', daily_rate: 0, monthly_salary: extras.monthly_salary, working_days: extras.working_days,
          deduct_absent: form.deduct_absent, active: true, pos_user_id: id, created_at: now, updated_at: now,
        };
        await localDb.tableOf('staff_members').put({ ...member, synced: 0 });
        if (isBrowserOnline()) {
          const { error } = await supabase.from('staff_members').upsert(member);
          if (error) console.warn('[SettingsView] Supabase staff_members upsert deferred:', error.message);
        }
        logAction('users_create', { entity: 'user', entityId: id, entityLabel: form.name.trim() } as any);
        showToast(t('settingsStaffMsg.created'), 'success');
      }
      const row = await localDb.tableOf('users').get(id);
      if (row) await localDb.tableOf('users').put({ ...row, allowedCompanies: assigned, allowed_companies: assigned });
      try {
        const out = await writeCommissionRule({
          db: localDb, localAccount: !!row?.isLocal, lan: lanSend,
          cloud: {
            upsert: async (r) => await supabase.from('commission_rules').upsert(r, { onConflict: 'id' }),
            remove: async (ids) => await supabase.from('commission_rules').delete().in('id', ids),
          },
        }, form.commission, { staffId: id, staffName: form.name.trim(), storeId: saveStoreId, companyId: ruleCompanyId(assigned, companies.length) });
        if (out.message) showToast(out.message, out.kind);
      } catch (e) {
        console.warn('[Settings] commission rule not saved', e);
        showToast(t('settingsStaffMsg.commissionMaybe'), 'warning');
      }
      setForm(null);
    } catch (e) {
      const m = e instanceof Error ? e.message : String(e);
      showToast(m.includes('already registered') ? t('settingsStaffMsg.phoneTaken') : m || t('settingsStaffMsg.saveFailed'), 'error');
    } finally {
      setSaving(false);
      await load();
    }
  };

  const remove = (m: any) => {
    if (!owner) return showToast(t('settingsStaffMsg.ownersOnly'), 'error');
    if (isOwnerRole(m.role)) return showToast(t('settingsStaffMsg.ownerUndeletable'), 'error');
    requestConfirm(t('settingsStaffMsg.removeTitle'), t('settingsStaffMsg.removeBody', { name: m.name }), () => {
      void (async () => {
        try {
          await auth.deleteStaffAccount(m.id);
          logAction('users_delete', { entity: 'user', entityLabel: m.name, humanSummary: `Revoked POS login access for ${m.name} (Attendance & Payroll preserved)` } as any);
          showToast(t('settingsStaffMsg.revoked'), 'success');
        } catch (e) {
          showToast(t('settingsStaffMsg.deleteFailed', { error: e instanceof Error ? e.message : String(e) }), 'error');
        }
        await load();
      })();
    });
  };

  const assignedChoice = form ? (companies.length > 1 && companies.every((c) => form.allowedCompanies.includes(String(c.id))) ? 'both' : form.allowedCompanies[0] ?? mainId) : '';
  const c = form?.commission;

  return (
    <div className="space-y-4">
      <Card title={t('settingsUsers.staffMembers')}>
        <button type="button" className={buttonClass} onClick={startAdd}>{t('settingsUsers.addUser')}</button>
        <div className="overflow-x-auto"><table className="w-full text-left text-sm">
          <thead><tr><th>{t('settingsUsers.colName')}</th><th>{t('settingsUsers.colPhone')}</th><th>{t('settingsUsers.colRole')}</th>{multi && <th>{t('settingsUsers.colCompany')}</th>}<th>{t('settingsUsers.colCommission')}</th><th>{t('settingsUsers.colActions')}</th></tr></thead>
          <tbody>
            {staff.length === 0 && <tr><td colSpan={6} className="py-3 text-gray-500">{t('settingsUsers.noStaff')}</td></tr>}
            {staff.map((m) => {
              const rule = rules.find((r) => String(r.staff_id ?? r.staffId) === String(m.id));
              const assigned: unknown[] = m.allowedCompanies ?? m.allowed_companies ?? [];
              const company = assigned.length === 0 ? (companies[0]?.name || t('settingsUsers.defaultCompany'))
                : isAllCompanies(assigned) || (companies.length > 1 && companies.every((x) => assigned.map(String).includes(String(x.id)))) ? t('settingsUsers.bothCompanies')
                  : companies.filter((x) => assigned.map(String).includes(String(x.id))).map((x, i) => companyName(x, i)).join(', ') || t('settingsStaffForm.company');
              return (
                <tr key={m.id} className="border-t">
                  <td>{m.name}</td><td>{m.phone || m.username || String(m.email ?? '').split('@')[0]}</td><td>{t(`staffRole.roles.${roleOfPermissions(resolveUserPermissions(m))}`)}</td>
                  {multi && <td>{company}</td>}<td>{commissionLabel(rule)}</td>
                  <td className="space-x-2"><button type="button" className={quietButton} onClick={() => startEdit(m)}>{t('settingsUsers.edit')}</button>
                    <button type="button" className={quietButton} onClick={() => remove(m)}>{t('settingsUsers.delete')}</button></td>
                </tr>
              );
            })}
          </tbody>
        </table></div>
      </Card>
      {form && c && (
        <Card title={t(form.id ? 'settingsUsers.editStaff' : 'settingsUsers.addStaff')}>
          <div className="grid gap-3 md:grid-cols-2">
            <TextField label={t('settingsUsers.fullName')} value={form.name} hint={t('settingsUsers.fullNameHint')} onChange={(v) => set({ name: v })} />
            <TextField label={t('settingsUsers.mobileLogin')} value={form.phone} placeholder="9876543210" disabled={!!form.id}
              hint={form.id ? t('settingsStaffForm.loginIdHint') : undefined} onChange={(v) => set({ phone: v })} />
            <TextField label={t('settingsStaffForm.pin')} type="password" maxLength={4} value={form.pin} onChange={(v) => set({ pin: v })} />
            <StaffRoleFields permissions={form.permissions} onChange={(permissions) => set({ permissions: c.enabled ? { ...permissions, ...getRuleTypeInvoicePermissions(c.type) } : permissions })} />
            <TextField label={t('settingsUsers.monthlySalary')} type="number" value={form.monthly_salary} onChange={(v) => set({ monthly_salary: v })} />
            <label className="block text-sm text-gray-700"> {t('settingsStaffForm.assignedCompany')}
              <select className={inputClass} value={assignedChoice} onChange={(e) => set({ allowedCompanies: e.target.value === 'both' ? companies.map((x) => String(x.id)) : [e.target.value] })}>
                {(companies.length ? companies : [{ id: mainId, name: store.activeStore?.name }]).map((x: any, i: number) => (
                  <option key={String(x.id)} value={String(x.id)}>{companyName(x, i)}{i === 0 ? t('settingsStaffForm.defaultSuffix') : ''}{x.isGSTEnabled ? ' [GST]' : ''}</option>
                ))}
                {companies.length >= 2 && <option value="both">🏢 Both Companies (Full Access & Switcher)</option>}
              </select>
              {companies.length < 2 && <span className="text-xs text-gray-500"> Add a second company in Settings &gt; Companies to assign staff to specific companies or both companies.</span>}
            </label>
          </div>
          <Toggle label={t('settingsUsers.enableCommission')} checked={c.enabled} onChange={(v) => setCommission({ enabled: v })} />
          {c.enabled && (
            <div className="grid gap-3 md:grid-cols-2">
              <label className="block text-sm text-gray-700">{t('settingsUsers.ruleType')}
                <select className={inputClass} value={c.type} onChange={(e) => {
                  const type = e.target.value as typeof c.type;
                  setCommission({ type, ...(type === 'both' && c.targetType === 'product' ? { targetType: 'global', targetId: '' } : {}) });
                }}>
                  <option value="sales">{t('settingsStaffForm.typeSales')}</option><option value="service">{t('settingsStaffForm.typeService')}</option><option value="both">{t('settingsStaffForm.typeBoth')}</option>
                </select>
              </label>
              <label className="block text-sm text-gray-700">{t('settingsUsers.applyTo')}
                <select className={inputClass} value={c.targetType} disabled={c.commissionType === 'tiered_step'} onChange={(e) => setCommission({ targetType: e.target.value as typeof c.targetType, targetId: '' })}>
                  <option value="global">{t('settingsStaffForm.targetGlobal')}</option><option value="category">{t('settingsStaffForm.targetCategory')}</option>
                  {c.type !== 'both' && <option value="product">{t('settingsStaffForm.targetProduct')}</option>}
                </select>
              </label>
              {c.targetType !== 'global' && c.type !== 'both' && (
                <TextField label={c.targetType === 'product' ? t('settingsStaffForm.targetProduct') : t('settingsStaffForm.targetCategory')} value={c.targetId} onChange={(v) => setCommission({ targetId: v })} />
              )}
              {c.targetType === 'category' && c.type === 'both' && (
                <TextField label={t('settingsStaffForm.categoriesList')} value={c.salesCategories.join(', ')}
                  onChange={(v) => setCommission({ salesCategories: v.split(',').map((s) => s.trim()).filter(Boolean) })} />
              )}
              <label className="block text-sm text-gray-700">{t('settingsUsers.calcType')}
                <select className={inputClass} value={c.commissionType} onChange={(e) => {
                  const commissionType = e.target.value as typeof c.commissionType;
                  setCommission({ commissionType, ...(commissionType === 'tiered_step' ? { targetType: 'global', targetId: '' } : {}) });
                }}>
                  <option value="percentage">{t('settingsStaffForm.calcPercentage')}</option><option value="fixed">{t('settingsStaffForm.calcFixed')}</option><option value="tiered_step">{t('settingsStaffForm.calcTiered')}</option>
                </select>
              </label>
              {c.commissionType !== 'tiered_step' ? (
                <TextField label={t('settingsUsers.commissionValue')} type="number" value={c.value} onChange={(v) => setCommission({ value: v })} />
              ) : (
                c.tierSteps.map((s, i) => (
                  <div key={i} className="grid grid-cols-2 gap-2">
                    <TextField label={t('settingsStaffForm.milestoneMin', { n: i + 1 })} type="number" value={s.minSales} onChange={(v) => setCommission({ tierSteps: c.tierSteps.map((x, j) => (j === i ? { ...x, minSales: v } : x)) })} />
                    <TextField label={t('settingsStaffForm.milestonePayout', { n: i + 1 })} type="number" value={s.payout} onChange={(v) => setCommission({ tierSteps: c.tierSteps.map((x, j) => (j === i ? { ...x, payout: v } : x)) })} />
                  </div>
                ))
              )}
              <Toggle label={t('settingsStaffForm.singleRate')} checked disabled onChange={() => {}} />
            </div>
          )}
          <div className="flex gap-2">
            <button type="button" className={buttonClass} disabled={saving} onClick={() => void save()}>{saving ? t('settingsUsers.saving') : t('settingsUsers.saveStaff')}</button>
            <button type="button" className={quietButton} onClick={() => setForm(null)}>{t('settingsUsers.cancel')}</button>
          </div>
        </Card>
      )}
    </div>
  );
}
