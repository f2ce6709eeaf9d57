// The companies card: turn a one-company store into a multi-company one, edit, activate and delete
// company profiles.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form settings documents */
import { useState } from 'react';
import { supabase } from '../backend/supabaseClient';
import { useTranslation } from 'react-i18next';
import { INDIAN_STATES } from '../customers/gstin';
import './cardTexts';
import './dialogTexts';
import { isBrowserOnline } from '../core/env/browserEnv';
import type { FrameViewProps } from '../core/views/viewProps';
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
      showToast(t('settingsCompanyDelete.profilesSaved'), 'success');
      const active = next.find((c) => String(c.id) === String(store.activeCompanyId));
      if (active) setSeller((prev) => ({ ...prev, ...getCompanyEffectiveSettings({ ...settings, companies: next }, active.id, prev) }));
    } catch (e) {
      console.warn('[Companies] save failed:', e);
      showToast(t('settingsCompanyDelete.profilesFailed'), 'error');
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
    showToast(t('settingsCompanyDelete.activated'), 'success');
  };

  const openDelete = (c: CompanyProfile) => {
    if (isMain(c)) return showToast(t('settingsCompanyDelete.mainUndeletable'), 'error');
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
      showToast(out.cloudPending ? t('settingsCompanyDelete.cloudPending') : t('settingsCompanyDelete.deleted', { name: deleting.name }),
        out.cloudPending ? 'warning' : 'success');
      setDeleting(null);
    } catch (e) {
      console.warn('[Company delete] failed:', e);
      showToast(t('settingsCompanyDelete.failed'), 'error');
      setDeleting((d) => (d ? { ...d, busy: false } : d));
    }
  };

  return (
    <Card title={t('settingsGeneral.companiesTitle')} subtitle={t('settingsGeneral.companiesSubtitle')}>
      {list.length === 0 ? (
        <p className="text-sm text-gray-600">{t('settingsGeneral.singleCompany')}</p>
      ) : (
        <p className="text-sm text-gray-600">{t('settingsCompanyFields.count', { count: list.length })}</p>
      )}
      <button type="button" className={buttonClass} disabled={!isOwner || saving} onClick={() => void add()}>{t('settingsGeneral.addCompany')}</button>
      {list.map((c) => (
        <div key={String(c.id)} className="rounded-lg border border-gray-200 p-3" aria-label={`Company ${c.name}`} role="group">
          <div className="flex flex-wrap items-center gap-2">
            <input className={inputClass + ' max-w-xs'} aria-label={t('settingsCompanyFields.companyName')} placeholder={t('settingsCompanyFields.companyName')} value={String(c.name ?? '')} onChange={(e) => change(c.id, 'name', e.target.value)} />
            {isActive(c) && <span className="rounded bg-green-100 px-2 text-xs text-green-800">{t('settingsGeneral.activeBadge')}</span>}
            {isMain(c) && <span className="rounded bg-blue-100 px-2 text-xs text-blue-800">{t('settingsGeneral.defaultBadge')}</span>}
            <span className="rounded bg-gray-100 px-2 text-xs">{c.isGSTEnabled ? 'GST' : t('settingsGeneral.nonGst')}</span>
          </div>
          <div className="mt-2 grid gap-2 md:grid-cols-2">
            <TextField label={t('settingsCompanyFields.invoicePrefix')} value={c.invoicePrefix} placeholder={t('settingsCompanyFields.invoicePrefixPh')} onChange={(v) => change(c.id, 'invoicePrefix', v)} />
            <TextField label={t('settingsCompanyFields.invoiceNo')} value={c.invoiceNo} placeholder="INV-001" onChange={(v) => change(c.id, 'invoiceNo', v)} />
          </div>
          {expanded === String(c.id) && (
            <div className="mt-2 grid gap-2 md:grid-cols-2">
              <TextField label={t('settingsCompanyFields.shopName')} value={c.name} onChange={(v) => change(c.id, 'name', v)} />
              <TextField label={t('settingsCompanyFields.phone')} value={c.phone} onChange={(v) => change(c.id, 'phone', v)} />
              <TextField label={t('settingsCompanyFields.email')} value={c.email} onChange={(v) => change(c.id, 'email', v)} />
              <TextField label={t('settingsCompanyFields.street')} value={c.street} placeholder={t('settingsCompanyFields.streetPh')} onChange={(v) => change(c.id, 'street', v)} />
              <label className="block text-sm text-gray-700">{t('settingsCompanyFields.state')}
                <select className={inputClass} value={String(c.state ?? '')} onChange={(e) => change(c.id, 'state', e.target.value)}>
                  <option value="">{t('settingsCompanyFields.selectState')}</option>
                  {INDIAN_STATES.map((s) => <option key={s} value={s}>{s}</option>)}
                </select>
              </label>
              <TextField label={t('settingsCompanyFields.pincode')} value={c.pincode} placeholder="560001" onChange={(v) => change(c.id, 'pincode', v)} />
              <TextField label={t('settingsCompanyFields.address')} value={c.address} placeholder={t('settingsCompanyFields.addressPh')} onChange={(v) => change(c.id, 'address', v)} />
              <TextField label={t('settingsCompanyFields.altAddress')} value={c.altAddress} placeholder={t('settingsCompanyFields.altAddressPh')} onChange={(v) => change(c.id, 'altAddress', v)} />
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
        <Dialog title={t('settingsCompanyDelete.title')} onClose={() => setDeleting(null)}>
          <p className="text-sm">{t('settingsCompanyDelete.body')}</p>
          <label className="mt-3 block text-sm">{t('settingsCompanyDelete.typeName', { name: deleting.name })}
            <input className={inputClass} aria-label={t('settingsCompanyDelete.nameField')} value={deleting.typed} onChange={(e) => setDeleting({ ...deleting, typed: e.target.value })} />
          </label>
          <label className="mt-2 flex gap-2 text-xs"><input type="checkbox" readOnly checked={deleting.typed.trim() === deleting.name.trim()} />{t('settingsCompanyDelete.understand')}</label>
          <div className="mt-4 flex justify-end gap-2">
            <button type="button" className={quietButton} onClick={() => setDeleting(null)}>{t('settingsCompanyDelete.cancel')}</button>
            <button type="button" className="rounded-lg bg-red-600 px-4 py-2 text-sm font-semibold text-white disabled:opacity-50"
              disabled={deleting.typed.trim() !== deleting.name.trim() || deleting.busy} onClick={() => void confirmDelete()}>{t('settingsCompanyDelete.confirm')}</button>
          </div>
        </Dialog>
      )}
    </Card>
  );
}
