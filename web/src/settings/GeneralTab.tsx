// The General tab: the cards that edit the active company's seller block, saved together by Save.
/* eslint-disable @typescript-eslint/no-explicit-any -- the seller block is a free-form document */
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { INDIAN_STATES } from '../customers/gstin';
import type { FrameViewProps } from '../frame/views/viewProps';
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
      showToast('Could not save settings on this device. Please try again.', 'error');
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
    if (!dirty || !draft) return showToast('Nothing new to save', 'info');
    if (!storeId || !mayWrite) return showToast('Could not save settings', 'error');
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
      showToast('General settings saved on this device; queued for sync', 'success');
    } catch (e) {
      console.warn('[Settings] save failed:', e);
      setDraft(next);
      setDirty(true);
      showToast('Could not save settings', 'error');
    } finally {
      clearTimeout(timer);
      setSaving(false);
    }
  };

  const loyalty = { enabled: false, pointsPer100: 1, rupeesPerPoint: 1, minRedeemPoints: 0, ...(form.loyalty ?? {}) };
  const setLoyalty = (key: string, value: unknown) => edit('loyalty', { ...loyalty, [key]: key === 'enabled' ? value === true : clampPoints(value) });
  const policy = form.exchangePolicy ?? {};
  const multi = store.companies.length > 1;
  const status = draft ? 'Not saved yet' : store.activeStore && (store.activeStore as Obj).synced === 0 ? 'Saved on this device; cloud sync pending' : 'Tap Save to keep these settings';

  return (
    <div className="space-y-4 pb-20">
      {can('businessInfoView') && (
        <Card title={t('settingsPage.businessInfoTitle')} subtitle="Your company details for invoices and documents">
          <div className="grid gap-3 md:grid-cols-2">
            <TextField label="Business Name" value={form.name} placeholder={t('settingsPage.phBusinessName')} onChange={(v) => edit('name', v)} />
            <TextField label="Phone Number" value={form.phone} placeholder="+91 98765 43210" onChange={(v) => edit('phone', v)} />
            <TextField label="Email Address" value={form.email} type="email" onChange={(v) => edit('email', v)} />
            <TextField label="Street Address" value={form.street} placeholder="123 Main Street" onChange={(v) => edit('street', v)} />
            <label className="block text-sm text-gray-700">State
              <select className={inputClass} value={form.state ?? ''} onChange={(e) => edit('state', e.target.value)}>
                <option value="">Select State</option>
                {INDIAN_STATES.map((s) => <option key={s} value={s}>{s}</option>)}
              </select>
            </label>
            <TextField label="Pincode" value={form.pincode} placeholder="560001" onChange={(v) => edit('pincode', v)} />
          </div>
          <TextField label="Complete Address" value={form.address} multiline hint="Full address as it should appear on invoices" onChange={(v) => edit('address', v)} />
          <TextField label="Alternate Address / Notes" value={form.altAddress} hint="Branch address or additional notes" onChange={(v) => edit('altAddress', v)} />
          <div className="grid gap-3 md:grid-cols-3">
            <TextField label="Invoice Prefix" value={form.invoicePrefix} placeholder="e.g. INV- or C2-" onChange={(v) => edit('invoicePrefix', v)} />
            <TextField label="Default Invoice Number" value={form.invoiceNo} placeholder="INV-001" onChange={(v) => edit('invoiceNo', v)} />
            <TextField label="Default Invoice Date" value={form.invoiceDate} type="date" onChange={(v) => edit('invoiceDate', v)} />
          </div>
          {isOwner && <StatusTrackingFields value={form.invoiceStatusTracking} onChange={(v) => edit('invoiceStatusTracking', v)} showToast={showToast} />}
        </Card>
      )}
      {can('upiView') && (
        <Card title="Offline UPI Payments" subtitle={`VPA is used for dynamic UPI QR at checkout (normal billing and POS) whenever UPI is selected — no extra switch required${multi ? ` · Active: ${store.activeCompany.name ?? ''}` : ''}`}>
          <TextField label="Merchant UPI ID (VPA)" value={form.upiId} placeholder="shopname@okbank" hint="Required for dynamic UPI checkout QR (Billing and POS)" onChange={(v) => edit('upiId', v)} />
          <TextField label="Payee Name" value={form.upiName} placeholder="Shop name" hint="Name displayed in banking apps" onChange={(v) => edit('upiName', v)} />
        </Card>
      )}
      {can('taxView') && <TaxCard form={form} edit={edit} companyName={multi ? String(store.activeCompany.name || (store.activeStore as Obj | null)?.name || 'Company') : null} />}
      {can('taxView') && <CompaniesCard {...props} isOwner={isOwner} />}
      {isOwner && (
        <Card title="Auto Print Settings" subtitle="After save/checkout in the Kestrova app only (not in a web browser)">
          <Toggle label="Mobile Auto-Print" checked={!!form.autoPrintMobile} onChange={(v) => edit('autoPrintMobile', v)} />
          <Toggle label="PC Auto-Print" checked={!!form.autoPrintPC} onChange={(v) => edit('autoPrintPC', v)} />
        </Card>
      )}
      {can('bankView') && (
        <Card title="Bank Account Details" subtitle="For invoice payment instructions">
          <div className="grid gap-3 md:grid-cols-2">
            <TextField label="Bank Name" value={form.bankName} placeholder="e.g. HDFC Bank" onChange={(v) => edit('bankName', v)} />
            <TextField label="Account Number" value={form.accountNo} placeholder="e.g. 1234567890" onChange={(v) => edit('accountNo', v)} />
            <TextField label="IFSC Code" value={form.ifsc} placeholder="e.g. HDFC0001234" onChange={(v) => edit('ifsc', v)} />
            <TextField label="Branch" value={form.branch} placeholder="e.g. MG Road" onChange={(v) => edit('branch', v)} />
          </div>
        </Card>
      )}
      {can('brandingView') && <BrandingCard form={form} edit={edit} storeId={storeId} showToast={showToast} />}
      {can('termsView') && (
        <Card title="Terms & Conditions" subtitle="Default terms shown on invoices">
          <TextField label="Sales Invoice Terms" value={form.salesTerms} placeholder="Sales terms..." multiline onChange={(v) => edit('salesTerms', v)} />
          <TextField label="Service Invoice Terms" value={form.serviceTerms} placeholder="Service terms..." multiline onChange={(v) => edit('serviceTerms', v)} />
        </Card>
      )}
      {can('qrView') && <QrCodesCard form={form} edit={edit} storeId={storeId} showToast={showToast} />}
      {isOwner && (
        <Card title="Exchange & Return Rules" subtitle="Configure validity periods and category restrictions for returns.">
          <Toggle label="Global Sales Validity: ALLOW RETURNS?" checked={policy.salesAllowed !== false} onChange={(v) => edit('exchangePolicy', { ...policy, salesAllowed: v })} />
          <TextField label="Sales days" type="number" value={policy.salesValidity ?? 7} disabled={policy.salesAllowed === false}
            hint="Default for all products unless overridden below." onChange={(v) => edit('exchangePolicy', { ...policy, salesValidity: Number(v) || 0 })} />
          <Toggle label="Global Service Validity: ALLOW RETURNS?" checked={policy.serviceAllowed === true} onChange={(v) => edit('exchangePolicy', { ...policy, serviceAllowed: v })} />
          <TextField label="Service days" type="number" value={policy.serviceValidity ?? 0} disabled={policy.serviceAllowed !== true}
            hint="Default for all services (e.g. Repairs)." onChange={(v) => edit('exchangePolicy', { ...policy, serviceValidity: Number(v) || 0 })} />
          <CategoryValidityTable form={form} edit={edit} store={store.activeStore} activeCompanyId={store.activeCompanyId} showToast={showToast} />
          <button type="button" className={buttonClass} disabled={saving} onClick={() => void save()}>Save</button>
        </Card>
      )}
      {isOwner && (
        <Card title="Customer Loyalty Points" subtitle="Earn & redeem points on POS and New Invoice. Applies to all staff devices.">
          <Toggle label="Enable Loyalty Points" hint="When OFF, points are hidden everywhere — billing, receipts and Customer Hub." checked={loyalty.enabled === true} onChange={(v) => setLoyalty('enabled', v)} />
          {loyalty.enabled === true && (
            <div className="grid gap-3 md:grid-cols-3">
              <TextField label="Points per ₹100 spent" type="number" value={loyalty.pointsPer100} hint="Earned on the paid bill amount." onChange={(v) => setLoyalty('pointsPer100', v)} />
              <TextField label="₹ value of 1 point" type="number" value={loyalty.rupeesPerPoint} placeholder="0.5" hint="Discount given when redeeming." onChange={(v) => setLoyalty('rupeesPerPoint', v)} />
              <TextField label="Min points to redeem" type="number" value={loyalty.minRedeemPoints} hint="0 = redeem any time." onChange={(v) => setLoyalty('minRedeemPoints', v)} />
            </div>
          )}
        </Card>
      )}
      {isOwner && <DeleteAccountCard showToast={showToast} />}
      <div className="sticky bottom-0 flex items-center justify-between gap-3 rounded-xl border border-gray-200 bg-white/95 p-3 shadow">
        <span className="text-sm text-gray-600" role="status">{status}</span>
        <button type="button" className={buttonClass} disabled={saving} onClick={() => void save()}>{saving ? 'Saving...' : 'Save'}</button>
      </div>
    </div>
  );
}
