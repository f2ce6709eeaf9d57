// Settings panel: link or unlink the owner's Google identity.
import { useCallback, useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { UserIdentity } from '@supabase/supabase-js';
import { ConfirmDialog } from '../core/ui/ConfirmDialog';
import { emitToast } from '../core/toast';
import { useAuth } from './AuthContext';
import { getAuthController } from './AuthContext';
import { linkGoogleIdentity } from './google';
import { supabase } from '../backend/supabaseClient';
import './texts';

export function ConnectedAccounts() {
  const { t } = useTranslation();
  const { user } = useAuth();
  const [google, setGoogle] = useState<UserIdentity | null>(null);
  const [confirming, setConfirming] = useState(false);

  const load = useCallback(async () => {
    const { data } = await supabase.auth.getUserIdentities();
    setGoogle(data?.identities.find((i) => i.provider === 'google') ?? null);
  }, []);
  useEffect(() => {
    let alive = true;
    void supabase.auth.getUserIdentities().then(({ data }) => {
      if (alive) setGoogle(data?.identities.find((i) => i.provider === 'google') ?? null);
    });
    return () => {
      alive = false;
    };
  }, [user?.id]);

  const link = async () => {
    try {
      await linkGoogleIdentity(getAuthController());
    } catch (err) {
      emitToast((err instanceof Error && err.message) || t('auth.linkFailed'), 'error');
    }
  };
  const unlink = async () => {
    setConfirming(false);
    if (!google) return;
    const { error } = await supabase.auth.unlinkIdentity(google);
    if (!error) {
      await load();
      emitToast(t('auth.unlinked'), 'success');
    } else if (/password|credential|unlink|manual/i.test(error.message)) emitToast(t('auth.unlinkNeedsPassword'), 'error');
    else emitToast(error.message || t('auth.unlinkFailed'), 'error');
  };

  const email = (google?.identity_data as { email?: string } | undefined)?.email;
  return (
    <section className="rounded-xl border border-gray-200 bg-white p-4" aria-labelledby="connected-accounts">
      <h3 id="connected-accounts" className="font-semibold">
        {t('auth.connectedAccounts')}
      </h3>
      <p className="text-sm text-gray-500">{t('auth.connectedHint')}</p>
      {google ? (
        <div className="mt-3 flex items-center justify-between">
          <span className="text-sm">
            {t('auth.googleConnected')} {email && <strong>{email}</strong>}
          </span>
          <button type="button" className="rounded-lg border border-red-300 px-3 py-1.5 text-sm text-red-700" onClick={() => setConfirming(true)}>
            {t('auth.unlink')}
          </button>
        </div>
      ) : (
        <button type="button" className="mt-3 rounded-lg border border-gray-300 px-3 py-1.5 text-sm" onClick={() => void link()}>
          {t('auth.linkGoogle')}
        </button>
      )}
      <ConfirmDialog open={confirming} title={t('auth.unlinkTitle')} message={t('auth.unlinkMessage')} confirmLabel={t('auth.unlink')} onConfirm={() => void unlink()} onCancel={() => setConfirming(false)} />
    </section>
  );
}
