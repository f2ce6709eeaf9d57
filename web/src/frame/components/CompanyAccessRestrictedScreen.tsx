import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { PRODUCT_NAME } from '../../core/env/buildSettings';
import { Icon } from '../../core/ui/Icon';
import '../app/texts';

interface StaffUser {
  full_name?: string | null;
  name?: string | null;
  email?: string | null;
  phone?: string | null;
  user_metadata?: { full_name?: string | null; name?: string | null } | null;
}

export interface CompanyAccessRestrictedScreenProps {
  user: StaffUser | null | undefined;
  storeName?: string | null;
  onLogout: () => void;
  onRefresh?: () => unknown;
}

export function staffDisplayName(user: StaffUser | null | undefined): string {
  return (
    user?.full_name || user?.user_metadata?.full_name || user?.name || user?.user_metadata?.name || user?.email || user?.phone || 'Staff User'
  );
}

/** A staff member whose store has several companies but who may reach none of them. */
export function CompanyAccessRestrictedScreen({ user, storeName, onLogout, onRefresh }: CompanyAccessRestrictedScreenProps) {
  const { t } = useTranslation();
  const [checking, setChecking] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => () => {
    if (timer.current) clearTimeout(timer.current);
  }, []);

  const checkAgain = async () => {
    setChecking(true);
    try {
      if (onRefresh) await onRefresh();
      else window.location.reload();
    } catch (err) {
      console.warn('[StoreContext] Company access refresh failed:', err);
    } finally {
      timer.current = setTimeout(() => setChecking(false), 800);
    }
  };

  const contact = user?.email || user?.phone || '';
  return (
    <div className="flex min-h-screen flex-col bg-gray-100">
      <header className="flex items-center gap-2 border-b border-gray-200 bg-white px-4 py-3">
        <span className="font-semibold text-gray-900">{PRODUCT_NAME}</span>
        {storeName ? <span className="text-sm text-gray-500">· {storeName}</span> : null}
      </header>
      <main className="flex flex-1 items-center justify-center p-4">
        <div className="w-full max-w-md rounded-2xl bg-white p-6 text-center shadow-xl">
          <div className="mx-auto mb-4 flex h-12 w-12 items-center justify-center rounded-full bg-red-100 text-red-600">
            <Icon name="lock" className="text-2xl" />
          </div>
          <h1 className="text-xl font-semibold text-gray-900">{t('frame.accessRestrictedTitle')}</h1>
          <p className="mt-2 text-sm text-gray-600">
            {t('frame.accessRestrictedBody')}
          </p>
          <div className="mt-5 rounded-xl border border-gray-200 p-4 text-left">
            <div className="flex items-center gap-2">
              <span className="font-medium text-gray-900">{staffDisplayName(user)}</span>
              <span className="rounded-full bg-blue-100 px-2 py-0.5 text-xs font-semibold text-blue-700">{t('roles.staff')}</span>
            </div>
            {contact ? <div className="mt-1 text-sm text-gray-500">{contact}</div> : null}
          </div>
          <div className="mt-5 flex flex-col gap-3">
            <button type="button" disabled={checking} className="rounded-lg bg-blue-600 px-4 py-2.5 text-sm font-semibold text-white disabled:opacity-60" onClick={() => void checkAgain()}>
              {checking ? t('frame.accessChecking') : t('frame.accessCheckAgain')}
            </button>
            <button type="button" className="rounded-lg border border-gray-300 px-4 py-2.5 text-sm font-semibold text-gray-700" onClick={onLogout}>
              {t('frame.accessSignOut')}
            </button>
          </div>
        </div>
      </main>
      <footer className="p-4 text-center text-xs text-gray-500">{t('frame.accessRestrictedHint')}</footer>
    </div>
  );
}
