// A new owner's first screen after the sign-up code: the business details the bills print, with
// the name, phone and e-mail given at sign-up already filled in. Saved into the same settings as
// Settings → Business Information; "Later" leaves them for that card.
import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { clearBusinessSetupDue, isBusinessSetupDue } from '../auth/businessSetupDue';
import { isOwnerRole } from '../auth/permissions';
import { INDIAN_STATES, cleanGstinText, isValidGstin } from '../customers/gstin';
import { stateLabelKey } from '../customers/stateTexts';
import type { SessionUser } from '../core/views/sessionUser';
import type { FrameViewProps } from '../core/views/viewProps';
import { useStoreContext } from '../stores/StoreContext';
import { documentForSellerSave } from './companyProfiles';
import { buttonClass, inputClass, quietButton } from './ui';
import './businessSetupTexts';

type Props = Pick<FrameViewProps, 'seller' | 'setSeller' | 'showToast'> & { currentUser: SessionUser };

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

export function BusinessSetupDialog({ currentUser, seller, setSeller, showToast }: Props) {
  const { t } = useTranslation();
  const store = useStoreContext();
  const [due, setDue] = useState(() => isOwnerRole(currentUser.role) && isBusinessSetupDue(currentUser.email));
  const meta = (currentUser as { user_metadata?: Record<string, unknown> }).user_metadata ?? {};
  const [form, setForm] = useState(() => ({
    name: text(seller.name) || text(meta.full_name) || text(currentUser.name),
    phone: text(seller.phone) || text(meta.phone) || text((currentUser as { phone?: unknown }).phone),
    email: text(seller.email) || text(currentUser.email),
    address: text(seller.address), state: text(seller.state), pincode: text(seller.pincode), gstin: text(seller.gstin),
  }));
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const storeId = store.activeStore?.id ?? currentUser.storeId ?? null;
  if (!due || !storeId) return null;

  const set = (key: keyof typeof form) => (v: string) => setForm((f) => ({ ...f, [key]: v }));
  const later = () => {
    clearBusinessSetupDue();
    setDue(false);
  };
  const save = async (e: FormEvent) => {
    e.preventDefault();
    setError(null);
    if (!form.name.trim()) return setError(t('businessSetup.nameRequired'));
    if (!form.address.trim() || !form.state) return setError(t('businessSetup.addressRequired'));
    const gstin = cleanGstinText(form.gstin);
    if (gstin && !isValidGstin(gstin)) return setError(t('businessSetup.gstinInvalid'));
    setBusy(true);
    const next = { ...seller, name: form.name.trim(), phone: form.phone.trim(), email: form.email.trim(), address: form.address.trim(), state: form.state, pincode: form.pincode.trim(), gstin };
    try {
      const doc = documentForSellerSave((store.activeStore?.settings ?? {}) as Record<string, unknown>, next, store.activeCompanyId, storeId);
      delete doc.__settingsRev;
      delete doc.__settingsWriteId;
      setSeller(next);
      await store.updateStore(storeId, { settings: doc } as never, { background: true } as never);
      showToast(t('businessSetup.saved'), 'success');
      later();
    } catch (err) {
      console.warn('[BusinessSetup] save failed:', err);
      setError(t('businessSetup.saveFailed'));
    } finally {
      setBusy(false);
    }
  };

  const field = (key: keyof typeof form, label: string, extra: Record<string, unknown> = {}) => (
    <label className="block text-sm text-gray-700">{label}
      <input className={inputClass} value={form[key]} onChange={(e) => set(key)(e.target.value)} {...extra} />
    </label>
  );
  return (
    <div className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-4">
      <form role="dialog" aria-modal="true" aria-labelledby="business-setup-title" onSubmit={(e) => void save(e)}
        className="max-h-[90vh] w-full max-w-lg space-y-3 overflow-y-auto rounded-xl bg-white p-5 shadow-xl">
        <h2 id="business-setup-title" className="text-lg font-semibold">{t('businessSetup.title')}</h2>
        <p className="text-sm text-gray-600">{t('businessSetup.intro')}</p>
        {field('name', t('businessSetup.name'))}
        <div className="grid gap-3 sm:grid-cols-2">
          {field('phone', t('businessSetup.phone'), { inputMode: 'tel' })}
          {field('email', t('businessSetup.email'), { type: 'email' })}
        </div>
        <label className="block text-sm text-gray-700">{t('businessSetup.address')}
          <textarea className={inputClass} rows={2} value={form.address} onChange={(e) => set('address')(e.target.value)} />
        </label>
        <div className="grid gap-3 sm:grid-cols-2">
          <label className="block text-sm text-gray-700">{t('businessSetup.state')}
            <select className={inputClass} value={form.state} onChange={(e) => set('state')(e.target.value)}>
              <option value="">{t('businessSetup.selectState')}</option>
              {INDIAN_STATES.map((s) => <option key={s} value={s}>{t(stateLabelKey(s), { defaultValue: s })}</option>)}
            </select>
          </label>
          {field('pincode', t('businessSetup.pincode'), { inputMode: 'numeric', maxLength: 6 })}
        </div>
        {field('gstin', t('businessSetup.gstin'), { maxLength: 15, placeholder: '29ABCDE1234F1Z5' })}
        <p className="text-xs text-gray-500">{t('businessSetup.gstinHint')}</p>
        {error ? <p role="alert" className="text-sm text-red-600">{error}</p> : null}
        <div className="flex justify-end gap-2">
          <button type="button" className={quietButton} onClick={later}>{t('businessSetup.later')}</button>
          <button type="submit" className={buttonClass} disabled={busy}>{t('businessSetup.save')}</button>
        </div>
      </form>
    </div>
  );
}
