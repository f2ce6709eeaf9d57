// The first-time business setup of an owner who signed in with Google.
import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { emitToast } from '../core/toast';
import { safeLocalStorage } from '../core/env/browserEnv';
import { useAuth } from './AuthContext';
import { reportRegistration } from './registrationEvents';
import { Field } from './fields';
import { supabase } from '../backend/supabaseClient';
import './texts';

export const SOURCE_CHANNELS = [
  ['google', 'Google'],
  ['instagram', 'Instagram'],
  ['youtube', 'YouTube'],
  ['direct', 'Direct'],
] as const;

const inputClass = 'mt-1 w-full rounded-lg border border-gray-300 px-3 py-2 text-base';

export function GoogleSetupForm() {
  const { t } = useTranslation();
  const { googleSetupPreview, completeGoogleSetup, logout } = useAuth();
  const [mobile, setMobile] = useState('');
  const [shop, setShop] = useState('');
  const [channel, setChannel] = useState('');
  const [owner, setOwner] = useState(googleSetupPreview?.fullName ?? '');
  const [address, setAddress] = useState('');
  const [errors, setErrors] = useState<string[]>([]);
  const [busy, setBusy] = useState(false);

  const submit = async (e: FormEvent) => {
    e.preventDefault();
    const found: string[] = [];
    if (!owner.trim()) found.push(t('auth.ownerNameRequired'));
    if (!shop.trim()) found.push(t('auth.shopNameRequired'));
    if (mobile.replace(/\D/g, '').length < 8) found.push(t('auth.setupMobileInvalid'));
    if (!channel) found.push(t('auth.channelRequired'));
    setErrors(found);
    if (found.length) return;
    setBusy(true);
    try {
      const { error } = await supabase.rpc('complete_google_owner_registration', {
        p_owner_name: owner.trim(),
        p_shop_name: shop.trim(),
        p_shop_address: address.trim(),
        p_phone: mobile.replace(/\D/g, ''),
        p_source_channel: channel,
      });
      if (error) {
        const text = [error.message, error.details, error.hint].join(' ');
        if (text.includes('STAFF_PHONE_CONFLICT')) {
          await logout();
          window.alert(t('auth.staffPhoneConflict'));
        } else if (error.code === '23505' || /unique/i.test(text)) emitToast(t('auth.ownerPhoneTaken'), 'error');
        else emitToast(error.message || t('auth.setupFailed'), 'error');
        return;
      }
      reportRegistration({ email: googleSetupPreview?.email ?? null, phone: mobile.replace(/\D/g, ''), method: 'google' });
      const storage = safeLocalStorage();
      let seller: Record<string, unknown> = {};
      try {
        seller = JSON.parse(storage?.getItem('seller') ?? '{}') ?? {};
      } catch {
        seller = {};
      }
      storage?.setItem('seller', JSON.stringify({ ...seller, name: shop.trim(), address: address.trim() || seller.address }));
      await completeGoogleSetup();
    } catch (err) {
      emitToast(err instanceof Error ? err.message : t('auth.setupFailed'), 'error');
    } finally {
      setBusy(false);
    }
  };

  return (
    <form onSubmit={submit} className="space-y-4" aria-label={t('auth.setupTitle')}>
      <h2 className="text-xl font-semibold">{t('auth.setupTitle')}</h2>
      <p className="text-sm text-gray-500">
        {t('auth.signedInAs')} {googleSetupPreview?.email || 'Google'}
      </p>
      <Field id="gs-mobile" label={t('auth.mobile')}>
        <input id="gs-mobile" inputMode="numeric" value={mobile} onChange={(e) => setMobile(e.target.value)} className={inputClass} />
      </Field>
      <Field id="gs-shop" label={t('auth.shopName')}>
        <input id="gs-shop" value={shop} onChange={(e) => setShop(e.target.value)} className={inputClass} />
      </Field>
      <Field id="gs-channel" label={t('auth.heardFrom')}>
        <select id="gs-channel" value={channel} onChange={(e) => setChannel(e.target.value)} className={inputClass}>
          <option value="">{t('auth.select')}</option>
          {SOURCE_CHANNELS.map(([v, label]) => (
            <option key={v} value={v}>
              {label}
            </option>
          ))}
        </select>
      </Field>
      <Field id="gs-owner" label={t('auth.ownerName')}>
        <input id="gs-owner" value={owner} onChange={(e) => setOwner(e.target.value)} className={inputClass} />
      </Field>
      <Field id="gs-address" label={t('auth.shopAddress')}>
        <input id="gs-address" value={address} onChange={(e) => setAddress(e.target.value)} className={inputClass} />
      </Field>
      {errors.length > 0 && (
        <ul role="alert" className="list-disc rounded-lg bg-red-50 px-6 py-2 text-sm text-red-700">
          {errors.map((m) => (
            <li key={m}>{m}</li>
          ))}
        </ul>
      )}
      <button type="submit" disabled={busy} className="w-full rounded-lg bg-indigo-600 px-4 py-2.5 font-semibold text-white disabled:opacity-60">
        {busy ? t('auth.pleaseWait') : t('auth.startUsing')}
      </button>
    </form>
  );
}
