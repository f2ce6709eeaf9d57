// The General tab: the cards that edit the active company's seller block, saved together by Save.
/* eslint-disable @typescript-eslint/no-explicit-any -- the seller block is a free-form document */
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { INDIAN_STATES } from '../customers/gstin';
import { stateLabelKey } from '../customers/stateTexts';
import type { FrameViewProps } from '../core/views/viewProps';
import { SUPPORTED_LANGUAGES, changeLanguage, i18n, normalizeLanguage } from '../core/i18n';
import { useStoreContext } from '../stores/StoreContext';
import { validateGstSlabs } from '../stores/taxSettings';
import { BrandingCard, QrCodesCard } from './BrandingCards';
import { CategoryValidityTable } from './CategoryValidityTable';
import { CompaniesCard } from './CompaniesCard';
import './cardTexts';
import { documentForSellerSave } from './companyProfiles';
import { createDeferredSave } from './deferredSave';
import { DeleteAccountCard } from './DeleteAccountCard';
import { TaxCard } from './TaxCard';
import { StatusTrackingFields } from './StatusTrackingFields';
import { Card, TextField, Toggle, buttonClass, inputClass } from './ui';

type Obj = Record<string, any>;
const LOCAL_SAVE_LIMIT_MS = 10_000;
const DEFERRED_WRITE_MS = 800;
const WRITE_PERMS = ['businessInfoView', 'posConfigView', 'printSettingsView', 'upiView', 'taxView', 'bankView', 'brandingView', 'termsView', 'qrView'];

export const clampPoints = (v: unknown): number => Math.max(0, Number(v) || 0);

interface SaveInputs { seller: Obj; settings: Obj; companyId: string; storeId: string | null; updateStore: ReturnType<typeof useStoreContext>['updateStore'] }

/** The newest values the deferred write should carry: it runs later than the render that set them. */
class Latest<T> {
  constructor(private value: T) {}
  get(): T { return this.value; }
  set(patch: Partial<T>) { this.value = { ...this.value, ...patch }; }
}

function settingsSaver(latest: Latest<SaveInputs>, showToast: FrameViewProps['showToast']) {
  return createDeferredSave({
    delayMs: DEFERRED_WRITE_MS,
    write: async (onLocalSaved) => {
      const { seller, settings, companyId, storeId, updateStore } = latest.get();
      if (!storeId) throw new Error('Could not save settings');
      const doc = documentForSellerSave(settings, seller, companyId, storeId);
      delete doc.__settingsRev;
      delete doc.__settingsWriteId;
      const answer = await updateStore(storeId, { settings: doc }, { background: true, onLocalSaved });
      if (answer && 'skipped' in answer && answer.skipped && !answer.savedLocally) throw new Error('Settings were not saved. Try Save again.');
    },
    onError: (e) => {
      console.warn('[Settings] deferred write failed:', e);
      showToast(i18n.t('settingsGeneral.couldNotSaveDevice'), 'error');
    },
  });
}

export function GeneralTab(props: FrameViewProps & { isOwner: boolean; can: (p: string) => boolean }) {
  const { t } = useTranslation();
  const store = useStoreContext();
  const { seller, setSeller, showToast, isOwner, can } = props;
  const [draft, setDraft] = useState<Obj | null>(null);
  const [dirty, setDirty] = useState(false);
  const [saving, setSaving] = useState(false);
  const dirtyRef = useRef(false);
  const form: Obj = draft ?? seller;
  const storeId = store.activeStore?.id ?? null;

  // what the deferred write carries: read when it runs, so it always takes the newest values
  const mayWrite = isOwner || WRITE_PERMS.some((p) => can(p));
  const [latest] = useState(() => new Latest<SaveInputs>({ seller, settings: store.activeStore?.settings ?? {}, companyId: store.activeCompanyId, storeId, updateStore: store.updateStore }));
  const [saver] = useState(() => settingsSaver(latest, showToast));
  useLayoutEffect(() => {
    latest.set({ settings: store.activeStore?.settings ?? {}, companyId: store.activeCompanyId, storeId, updateStore: store.updateStore });
    // while a Save waits for its write, the block it handed over is what gets written
    if (!saver.pending) latest.set({ seller });
    dirtyRef.current = dirty;
  });
  useEffect(() => { saver.touch(); }, [saver, seller, store.activeStore, store.activeCompanyId]);
  // leaving the tab or the screen writes what Save asked for at once, so nothing waits on a timer that no longer exists
  useEffect(() => () => { void saver.flush(); }, [saver]);
  useEffect(() => {
    const onLeave = (e: BeforeUnloadEvent) => {
      if (!saver.pending && !dirtyRef.current) return;
      e.preventDefault();
      e.returnValue = '';
    };
    window.addEventListener('beforeunload', onLeave);
    return () => window.removeEventListener('beforeunload', onLeave);
  }, [saver]);

  const edit = (key: string, value: unknown) => {
    setDraft((d) => ({ ...(d ?? seller), [key]: value }));
    setDirty(true);
  };

  const save = async () => {
    if (saving) return;
    if (!dirty || !draft) return showToast(t('settingsGeneral.nothingNew'), 'info');
    if (!storeId || !mayWrite) return showToast(t('settingsGeneral.couldNotSave'), 'error');
    let next = draft;
    if (next.isGSTEnabled === true && next.gstSlabEnabled === true) {
      const check = validateGstSlabs(next.gstSlabs);
      if (check.error !== null) return showToast(check.error, 'error');
      next = { ...next, gstSlabs: check.slabs };
    }
    setSaving(true);
    setDirty(false);
    setDraft(null);
    setSeller(next);
    latest.set({ seller: next });
    let timer: ReturnType<typeof setTimeout> | undefined;
    try {
      const localSaved = Promise.race([
        saver.request(),
        new Promise<never>((_, reject) => { timer = setTimeout(() => reject(new Error('Settings were not saved on this device. Try Save again.')), LOCAL_SAVE_LIMIT_MS); }),
      ]);
      await localSaved;
      if (next.counterId !== undefined) localStorage.setItem('counterId', String(next.counterId));
      if (next.counterName !== undefined) localStorage.setItem('counterName', String(next.counterName));
      showToast(t('settingsGeneral.savedQueued'), 'success');
    } catch (e) {
      console.warn('[Settings] save failed:', e);
      setDraft(next);
      setDirty(true);
      showToast(t('settingsGeneral.couldNotSave'), 'error');
    } finally {
      clearTimeout(timer);
      setSaving(false);
    }
  };

  const loyalty = { enabled: false, pointsPer100: 1, rupeesPerPoint: 1, minRedeemPoints: 0, ...(form.loyalty ?? {}) };
  const setLoyalty = (key: string, value: unknown) => edit('loyalty', { ...loyalty, [key]: key === 'enabled' ? value === true : clampPoints(value) });
  const policy = form.exchangePolicy ?? {};
  const multi = store.companies.length > 1;
  const status = t(draft ? 'settingsGeneral.notSavedYet' : store.activeStore && (store.activeStore as Obj).synced === 0 ? 'settingsGeneral.savedPending' : 'settingsGeneral.tapSave');

  return (
    <div className="space-y-4 pb-20">
      {can('businessInfoView') && (
        <Card title={t('settingsPage.businessInfoTitle')} subtitle={t('settingsGeneral.cardBusinessSubtitle')}>
          <div className="grid gap-3 md:grid-cols-2">
            <TextField label={t('settingsGeneral.businessName')} value={form.name} placeholder={t('settingsPage.phBusinessName')} onChange={(v) => edit('name', v)} />
            <TextField label={t('settingsGeneral.phoneNumber')} value={form.phone} placeholder="+91 98765 43210" onChange={(v) => edit('phone', v)} />
            <TextField label={t('settingsGeneral.emailAddress')} value={form.email} type="email" onChange={(v) => edit('email', v)} />
            <TextField label={t('settingsGeneral.streetAddress')} value={form.street} placeholder={t('settingsGeneral.streetPh')} onChange={(v) => edit('street', v)} />
            <label className="block text-sm text-gray-700">{t('settingsGeneral.state')}
              <select className={inputClass} value={form.state ?? ''} onChange={(e) => edit('state', e.target.value)}>
                <option value="">{t('settingsGeneral.selectState')}</option>
                {INDIAN_STATES.map((s) => <option key={s} value={s}>{t(stateLabelKey(s), { defaultValue: s })}</option>)}
              </select>
            </label>
            <TextField label={t('settingsGeneral.pincode')} value={form.pincode} placeholder="560001" onChange={(v) => edit('pincode', v)} />
          </div>
          <TextField label={t('settingsGeneral.completeAddress')} value={form.address} multiline hint={t('settingsGeneral.completeAddressHint')} onChange={(v) => edit('address', v)} />
          <TextField label={t('settingsGeneral.altAddress')} value={form.altAddress} hint={t('settingsGeneral.altAddressHint')} onChange={(v) => edit('altAddress', v)} />
          <div className="grid gap-3 md:grid-cols-3">
            <TextField label={t('settingsGeneral.invoicePrefix')} value={form.invoicePrefix} placeholder={t('settingsGeneral.invoicePrefixPh')} onChange={(v) => edit('invoicePrefix', v)} />
            <TextField label={t('settingsGeneral.invoiceNo')} value={form.invoiceNo} placeholder="INV-001" onChange={(v) => edit('invoiceNo', v)} />
            <TextField label={t('settingsGeneral.invoiceDate')} value={form.invoiceDate} type="date" onChange={(v) => edit('invoiceDate', v)} />
          </div>
          {isOwner && <StatusTrackingFields value={form.invoiceStatusTracking} onChange={(v) => edit('invoiceStatusTracking', v)} showToast={showToast} />}
        </Card>
      )}
      <Card title={t('settingsGeneral.appLanguage')} subtitle={t('settingsGeneral.appLanguageHint')}>
        <select aria-label={t('settingsGeneral.appLanguage')} className={inputClass} value={normalizeLanguage(i18n.language)}
          onChange={(e) => void changeLanguage(e.target.value).then(() => showToast(i18n.t('settingsGeneral.languageChanged'), 'success'))}>
          {SUPPORTED_LANGUAGES.map((l) => <option key={l.code} value={l.code}>{l.nativeName}</option>)}
        </select>
      </Card>
      {can('upiView') && (
        <Card title={t('settingsGeneral.upiTitle')} subtitle={`${t('settingsGeneral.upiSubtitle')}${multi ? ` · ${t('settingsCards.active')}: ${store.activeCompany.name ?? ''}` : ''}`}>
          <TextField label={t('settingsGeneral.upiId')} value={form.upiId} placeholder="shopname@okbank" hint={t('settingsGeneral.upiIdHint')} onChange={(v) => edit('upiId', v)} />
          <TextField label={t('settingsGeneral.payeeName')} value={form.upiName} placeholder={t('settingsGeneral.payeeNamePh')} hint={t('settingsGeneral.payeeNameHint')} onChange={(v) => edit('upiName', v)} />
        </Card>
      )}
      {can('taxView') && <TaxCard form={form} edit={edit} companyName={multi ? String(store.activeCompany.name || (store.activeStore as Obj | null)?.name || 'Company') : null} />}
      {can('taxView') && <CompaniesCard {...props} isOwner={isOwner} />}
      {isOwner && (
        <Card title={t('settingsGeneral.autoPrintTitle')} subtitle={t('settingsGeneral.autoPrintSubtitle')}>
          <Toggle label={t('settingsGeneral.autoPrintMobile')} hint={t('settingsGeneral.mobileAutoPrintHint')} checked={!!form.autoPrintMobile} onChange={(v) => edit('autoPrintMobile', v)} />
          <Toggle label={t('settingsGeneral.autoPrintPc')} hint={t('settingsGeneral.pcAutoPrintHint')} checked={!!form.autoPrintPC} onChange={(v) => edit('autoPrintPC', v)} />
        </Card>
      )}
      {can('bankView') && (
        <Card title={t('settingsGeneral.bankTitle')} subtitle={t('settingsGeneral.bankSubtitle')}>
          <div className="grid gap-3 md:grid-cols-2">
            <TextField label={t('settingsGeneral.bankName')} value={form.bankName} placeholder={t('settingsGeneral.bankNamePh')} onChange={(v) => edit('bankName', v)} />
            <TextField label={t('settingsGeneral.accountNo')} value={form.accountNo} placeholder={t('settingsGeneral.accountNoPh')} onChange={(v) => edit('accountNo', v)} />
            <TextField label={t('settingsGeneral.ifsc')} value={form.ifsc} placeholder={t('settingsGeneral.ifscPh')} onChange={(v) => edit('ifsc', v)} />
            <TextField label={t('settingsGeneral.branch')} value={form.branch} placeholder={t('settingsGeneral.branchPh')} onChange={(v) => edit('branch', v)} />
          </div>
        </Card>
      )}
      {can('brandingView') && <BrandingCard form={form} edit={edit} storeId={storeId} showToast={showToast} />}
      {can('termsView') && (
        <Card title={t('settingsGeneral.termsTitle')} subtitle={t('settingsGeneral.termsSubtitle')}>
          <TextField label={t('settingsGeneral.salesTerms')} value={form.salesTerms} placeholder={t('settingsGeneral.salesTermsPh')} multiline onChange={(v) => edit('salesTerms', v)} />
          <TextField label={t('settingsGeneral.serviceTerms')} value={form.serviceTerms} placeholder={t('settingsGeneral.serviceTermsPh')} multiline onChange={(v) => edit('serviceTerms', v)} />
        </Card>
      )}
      {can('qrView') && <QrCodesCard form={form} edit={edit} storeId={storeId} showToast={showToast} />}
      {isOwner && (
        <Card title={t('settingsGeneral.exchangeTitle')} subtitle={t('settingsGeneral.exchangeSubtitle')}>
          <span className="inline-block rounded bg-amber-100 px-2 text-xs font-semibold text-amber-800">{t('settingsGeneral.ownerControl')}</span>
          <Toggle label={t('settingsGeneral.salesAllowed')} checked={policy.salesAllowed !== false} onChange={(v) => edit('exchangePolicy', { ...policy, salesAllowed: v })} />
          <TextField label={t('settingsGeneral.salesDays')} type="number" value={policy.salesValidity ?? 7} disabled={policy.salesAllowed === false}
            hint={t('settingsGeneral.salesDaysHint')} onChange={(v) => edit('exchangePolicy', { ...policy, salesValidity: Number(v) || 0 })} />
          <Toggle label={t('settingsGeneral.serviceAllowed')} checked={policy.serviceAllowed === true} onChange={(v) => edit('exchangePolicy', { ...policy, serviceAllowed: v })} />
          <TextField label={t('settingsGeneral.serviceDays')} type="number" value={policy.serviceValidity ?? 0} disabled={policy.serviceAllowed !== true}
            hint={t('settingsGeneral.serviceDaysHint')} onChange={(v) => edit('exchangePolicy', { ...policy, serviceValidity: Number(v) || 0 })} />
          <CategoryValidityTable form={form} edit={edit} store={store.activeStore} activeCompanyId={store.activeCompanyId} showToast={showToast} />
          <button type="button" className={buttonClass} disabled={saving} onClick={() => void save()}>{t('settingsGeneral.save')}</button>
        </Card>
      )}
      {isOwner && (
        <Card title={t('settingsGeneral.loyaltyTitle')} subtitle={t('settingsGeneral.loyaltySubtitle')}>
          <span className="inline-block rounded bg-amber-100 px-2 text-xs font-semibold text-amber-800">{t('settingsGeneral.ownerControl')}</span>
          <Toggle label={t('settingsGeneral.loyaltyEnable')} hint={t('settingsGeneral.loyaltyEnableHint')} checked={loyalty.enabled === true} onChange={(v) => setLoyalty('enabled', v)} />
          {loyalty.enabled === true && (
            <div className="grid gap-3 md:grid-cols-3">
              <TextField label={t('settingsGeneral.pointsPer100')} type="number" value={loyalty.pointsPer100} hint={t('settingsGeneral.pointsPer100Hint')} onChange={(v) => setLoyalty('pointsPer100', v)} />
              <TextField label={t('settingsGeneral.rupeesPerPoint')} type="number" value={loyalty.rupeesPerPoint} placeholder="0.5" hint={t('settingsGeneral.rupeesPerPointHint')} onChange={(v) => setLoyalty('rupeesPerPoint', v)} />
              <TextField label={t('settingsGeneral.minRedeem')} type="number" value={loyalty.minRedeemPoints} hint={t('settingsGeneral.minRedeemHint')} onChange={(v) => setLoyalty('minRedeemPoints', v)} />
            </div>
          )}
        </Card>
      )}
      {isOwner && <DeleteAccountCard showToast={showToast} />}
      <div className="sticky bottom-0 flex items-center justify-between gap-3 rounded-xl border border-gray-200 bg-white/95 p-3 shadow">
        <span className="text-sm text-gray-600" role="status">{status}</span>
        <button type="button" className={buttonClass} disabled={saving} onClick={() => void save()}>{saving ? t('settingsGeneral.saving') : t('settingsGeneral.save')}</button>
      </div>
    </div>
  );
}
