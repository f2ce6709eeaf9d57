// The companies card: turn a one-company store into a multi-company one, edit, activate and delete
// company profiles.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form settings documents */
import { useState } from 'react';
import { supabase } from '../auth/supabaseClient';
import { useTranslation } from 'react-i18next';
import { INDIAN_STATES } from '../customers/gstin';
import './cardTexts';
import { isBrowserOnline } from '../frame/browserEnv';
import type { FrameViewProps } from '../frame/views/viewProps';
import { getCompanies, getCompanyEffectiveSettings, isDefaultCompanyId, type CompanyProfile } from '../stores/companies';
import { useStoreContext } from '../stores/StoreContext';
import { localDb } from '../sync/localDb';
import { deleteCompany, saveCompanyProfiles, withAddedCompany } from './companyProfiles';
import { Card, Dialog, TextField, buttonClass, inputClass, quietButton } from './ui';

export function CompaniesCard({ seller, setSeller, showToast, isOwner }: FrameViewProps & { isOwner: boolean }) {
  const { t } = useTranslation();
  const store = useStoreContext();
  const settings: any = store.activeStore?.settings ?? {};
  const settingsCompaniesJson = JSON.stringify(getCompanies(settings));
  const [list, setList] = useState<CompanyProfile[]>(() => getCompanies(settings));
  const [expanded, setExpanded] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const [deleting, setDeleting] = useState<{ id: string; name: string; typed: string; busy: boolean } | null>(null);
  const [seenJson, setSeenJson] = useState(settingsCompaniesJson);
  if (seenJson !== settingsCompaniesJson) {
    // the store's list changed (a save, another device): show it
    setSeenJson(settingsCompaniesJson);
    setList(JSON.parse(settingsCompaniesJson));
  }

  const isActive = (c: CompanyProfile) => String(c.id) === String(store.activeCompanyId)
    || (isDefaultCompanyId(c.id, settings, store.activeStore?.id) && isDefaultCompanyId(store.activeCompanyId, settings, store.activeStore?.id));
  const isMain = (c: CompanyProfile) => !!c.isDefault || isDefaultCompanyId(c.id, settings, store.activeStore?.id);

  const save = async (next: CompanyProfile[]) => {
    setSaving(true);
    try {
      await saveCompanyProfiles(store.updateStore, store.activeStore, next);
      showToast('Company profiles saved', 'success');
      const active = next.find((c) => String(c.id) === String(store.activeCompanyId));
      if (active) setSeller((prev) => ({ ...prev, ...getCompanyEffectiveSettings({ ...settings, companies: next }, active.id, prev) }));
    } catch (e) {
      console.warn('[Companies] save failed:', e);
      showToast('Could not save company profiles', 'error');
    } finally {
      setSaving(false);
    }
  };

  const add = async () => {
    const next = withAddedCompany(list, seller, settings, store.activeStore?.name);
    setList(next);
    setExpanded(String(next[next.length - 1].id));
    await save(next);
  };

  const change = (id: unknown, key: string, value: string) => setList((l) => l.map((c) => (c.id === id ? { ...c, [key]: value } : c)));

  const activate = (c: CompanyProfile) => {
    store.switchCompany(String(c.id));
    const eff: any = getCompanyEffectiveSettings(settings, c.id, {});
    setSeller((prev) => ({
      ...prev, name: '', phone: '', email: '', street: '', city: '', state: '', pincode: '', address: '', altAddress: '',
      invoiceNo: 'INV-001', invoicePrefix: '', ...eff, isGSTEnabled: !!eff.isGSTEnabled, gstSlabEnabled: !!eff.gstSlabEnabled,
      showGstCustomerType: !!eff.showGstCustomerType, gstin: String(eff.gstin ?? ''), upiId: String(eff.upiId ?? ''), upiName: String(eff.upiName ?? ''),
    }));
    showToast('Company activated', 'success');
  };

  const openDelete = (c: CompanyProfile) => {
    if (isMain(c)) return showToast('The Default Company cannot be deleted.', 'error');
    setDeleting({ id: String(c.id), name: String(c.name ?? ''), typed: '', busy: false });
  };

  const confirmDelete = async () => {
    if (!deleting) return;
    setDeleting({ ...deleting, busy: true });
    try {
      const out = await deleteCompany({
        db: localDb, storeId: store.activeStore?.id ?? null, settings, companies: list, activeCompanyId: store.activeCompanyId,
        online: isBrowserOnline(), callCloud: async (args) => await supabase.rpc('delete_company_records', args),
      }, { id: deleting.id, name: deleting.name }, deleting.typed);
      if (out.kind === 'rejected') {
        showToast(out.message, 'error');
        setDeleting((d) => (d ? { ...d, busy: false } : d));
        return;
      }
      if (out.switchToDefault) store.switchCompany('default');
      setList(out.companies);
      await save(out.companies);
      showToast(out.cloudPending ? 'Company deleted locally. Cloud deletion will retry on sync.' : `Company "${deleting.name}" deleted permanently. Nothing was migrated to Default.`,
        out.cloudPending ? 'warning' : 'success');
      setDeleting(null);
    } catch (e) {
      console.warn('[Company delete] failed:', e);
      showToast('Deletion could not be completed.', 'error');
      setDeleting((d) => (d ? { ...d, busy: false } : d));
    }
  };

  return (
    <Card title={t('settingsGeneral.companiesTitle')} subtitle={t('settingsGeneral.companiesSubtitle')}>
      {list.length === 0 ? (
        <p className="text-sm text-gray-600">{t('settingsGeneral.singleCompany')}</p>
      ) : (
        <p className="text-sm text-gray-600">{list.length} company {list.length === 1 ? 'profile' : 'profiles'} · separate stock per company</p>
      )}
      <button type="button" className={buttonClass} disabled={!isOwner || saving} onClick={() => void add()}>{t('settingsGeneral.addCompany')}</button>
      {list.map((c) => (
        <div key={String(c.id)} className="rounded-lg border border-gray-200 p-3" aria-label={`Company ${c.name}`} role="group">
          <div className="flex flex-wrap items-center gap-2">
            <input className={inputClass + ' max-w-xs'} aria-label="Company name" placeholder="Company name" value={String(c.name ?? '')} onChange={(e) => change(c.id, 'name', e.target.value)} />
            {isActive(c) && <span className="rounded bg-green-100 px-2 text-xs text-green-800">{t('settingsGeneral.activeBadge')}</span>}
            {isMain(c) && <span className="rounded bg-blue-100 px-2 text-xs text-blue-800">{t('settingsGeneral.defaultBadge')}</span>}
            <span className="rounded bg-gray-100 px-2 text-xs">{c.isGSTEnabled ? 'GST' : t('settingsGeneral.nonGst')}</span>
          </div>
          <div className="mt-2 grid gap-2 md:grid-cols-2">
            <TextField label="Invoice Prefix" value={c.invoicePrefix} placeholder="e.g. INV- or C2-" onChange={(v) => change(c.id, 'invoicePrefix', v)} />
            <TextField label="Default Invoice Number" value={c.invoiceNo} placeholder="INV-001" onChange={(v) => change(c.id, 'invoiceNo', v)} />
          </div>
          {expanded === String(c.id) && (
            <div className="mt-2 grid gap-2 md:grid-cols-2">
              <TextField label="Phone" value={c.phone} onChange={(v) => change(c.id, 'phone', v)} />
              <TextField label="Email" value={c.email} onChange={(v) => change(c.id, 'email', v)} />
              <TextField label="Street Address" value={c.street} placeholder="Street / Landmark" onChange={(v) => change(c.id, 'street', v)} />
              <label className="block text-sm text-gray-700">State
                <select className={inputClass} value={String(c.state ?? '')} onChange={(e) => change(c.id, 'state', e.target.value)}>
                  <option value="">Select State</option>
                  {INDIAN_STATES.map((s) => <option key={s} value={s}>{s}</option>)}
                </select>
              </label>
              <TextField label="Pincode" value={c.pincode} placeholder="560001" onChange={(v) => change(c.id, 'pincode', v)} />
              <TextField label="Complete Address" value={c.address} placeholder="Shop address for this company" onChange={(v) => change(c.id, 'address', v)} />
            </div>
          )}
          <div className="mt-2 flex flex-wrap gap-2">
            <button type="button" className={quietButton} onClick={() => setExpanded(expanded === String(c.id) ? null : String(c.id))}>{expanded === String(c.id) ? t('settingsGeneral.doneEditing') : t('settingsGeneral.editProfile')}</button>
            {!isActive(c) && <button type="button" className={quietButton} onClick={() => activate(c)}>{t('settingsGeneral.makeActive')}</button>}
            {!isMain(c) && <button type="button" className="rounded-lg border border-red-300 px-3 py-1.5 text-sm text-red-700" disabled={!isOwner} onClick={() => openDelete(c)}>{t('settingsGeneral.deleteCompany')}</button>}
          </div>
        </div>
      ))}
      {list.length > 0 && <button type="button" className={buttonClass} disabled={!isOwner || saving} onClick={() => void save(list)}>{t('settingsGeneral.saveCompanies')}</button>}
      {deleting && (
        <Dialog title="Delete Company — IRREVERSIBLE" onClose={() => setDeleting(null)}>
          <p className="text-sm">This permanently deletes the company and all of its records: invoices, daily bills, estimates, purchases, stock, batches, serials, expenses, ledger, payouts, commissions, suppliers, loyalty points, audit logs and all of its settings. Nothing will be migrated to the Default Company. This cannot be undone. The Default Company&apos;s data, customers, products and staff accounts are not affected.</p>
          <label className="mt-3 block text-sm">Type the exact company name to confirm: {deleting.name}
            <input className={inputClass} aria-label="Company name to confirm" value={deleting.typed} onChange={(e) => setDeleting({ ...deleting, typed: e.target.value })} />
          </label>
          <label className="mt-2 flex gap-2 text-xs"><input type="checkbox" readOnly checked={deleting.typed.trim() === deleting.name.trim()} />I understand this permanently deletes all of this company&apos;s data. (Verified by exact-name match)</label>
          <div className="mt-4 flex justify-end gap-2">
            <button type="button" className={quietButton} onClick={() => setDeleting(null)}>Cancel</button>
            <button type="button" className="rounded-lg bg-red-600 px-4 py-2 text-sm font-semibold text-white disabled:opacity-50"
              disabled={deleting.typed.trim() !== deleting.name.trim() || deleting.busy} onClick={() => void confirmDelete()}>Permanently Delete Company</button>
          </div>
        </Dialog>
      )}
    </Card>
  );
}
