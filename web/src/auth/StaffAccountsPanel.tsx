// The owner's staff logins: add one with name, phone and PIN, see them, remove one. The full
// staff editor (permissions, scope, pay) lives in the settings screens and uses the same operations.
import { useCallback, useEffect, useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { ConfirmDialog } from '../core/ui/ConfirmDialog';
import { emitToast } from '../core/toast';
import { useAuth } from './AuthContext';
import { isOwnerRole } from './permissions';
import type { StaffListEntry } from './types';
import './texts';

const inputClass = 'mt-1 w-full rounded-lg border border-gray-300 px-3 py-2 text-base';

export function StaffAccountsPanel() {
  const { t } = useTranslation();
  const { role, user, fetchAllStaff, createStaffAccountV2, deleteStaffAccount } = useAuth();
  const [staff, setStaff] = useState<StaffListEntry[]>([]);
  const [name, setName] = useState('');
  const [phone, setPhone] = useState('');
  const [pin, setPin] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [removing, setRemoving] = useState<StaffListEntry | null>(null);
  const owner = isOwnerRole(role);

  const load = useCallback(async () => setStaff(await fetchAllStaff(user?.storeId)), [fetchAllStaff, user?.storeId]);
  useEffect(() => {
    if (!owner) return;
    let alive = true;
    void fetchAllStaff(user?.storeId).then((list) => {
      if (alive) setStaff(list);
    });
    return () => {
      alive = false;
    };
  }, [owner, fetchAllStaff, user?.storeId]);
  if (!owner) return null;

  const add = async (e: FormEvent) => {
    e.preventDefault();
    setError(null);
    if (!name.trim()) return setError(t('auth.staffNameRequired'));
    if (!/^\d{4}$/.test(pin)) return setError(t('auth.staffPinRule'));
    setBusy(true);
    try {
      await createStaffAccountV2(name.trim(), phone, pin);
      setName('');
      setPhone('');
      setPin('');
      emitToast(t('auth.staffAdded'), 'success');
      await load();
    } catch (err) {
      setError(err instanceof Error ? err.message : String(err));
    } finally {
      setBusy(false);
    }
  };
  const remove = async () => {
    const who = removing;
    setRemoving(null);
    if (!who) return;
    try {
      await deleteStaffAccount(who.id);
      emitToast(t('auth.staffRemoved'), 'success');
      await load();
    } catch (err) {
      emitToast(err instanceof Error ? err.message : String(err), 'error');
    }
  };

  return (
    <section className="rounded-2xl bg-white p-6 shadow" aria-labelledby="staff-accounts-title">
      <h2 id="staff-accounts-title" className="text-lg font-semibold">
        {t('auth.staffAccounts')}
      </h2>
      <p className="text-sm text-gray-500">{t('auth.staffAccountsHint')}</p>
      <ul className="mt-3 divide-y divide-gray-100" aria-label={t('auth.staffAccounts')}>
        {staff.map((s) => (
          <li key={s.id} className="flex items-center justify-between py-2 text-sm">
            <span>
              <strong>{s.name}</strong> · {s.phone}
            </span>
            <button type="button" className="text-red-600 hover:underline" onClick={() => setRemoving(s)} aria-label={`${t('auth.staffRemove')} ${s.name}`}>
              {t('auth.staffRemove')}
            </button>
          </li>
        ))}
        {staff.length === 0 && <li className="py-2 text-sm text-gray-500">{t('auth.staffNone')}</li>}
      </ul>
      <form onSubmit={add} className="mt-4 grid gap-3 md:grid-cols-3" aria-label={t('auth.staffAdd')}>
        <div>
          <label htmlFor="new-staff-name" className="block text-sm font-medium">
            {t('auth.staffName')}
          </label>
          <input id="new-staff-name" value={name} onChange={(e) => setName(e.target.value)} className={inputClass} />
        </div>
        <div>
          <label htmlFor="new-staff-phone" className="block text-sm font-medium">
            {t('auth.phone')}
          </label>
          <input id="new-staff-phone" inputMode="numeric" value={phone} onChange={(e) => setPhone(e.target.value.replace(/\D/g, ''))} className={inputClass} />
        </div>
        <div>
          <label htmlFor="new-staff-pin" className="block text-sm font-medium">
            {t('auth.pin')}
          </label>
          <input id="new-staff-pin" type="password" inputMode="numeric" value={pin} onChange={(e) => setPin(e.target.value.replace(/\D/g, '').slice(0, 4))} className={inputClass} />
        </div>
        {error && (
          <p role="alert" className="text-sm text-red-600 md:col-span-3">
            {error}
          </p>
        )}
        <button type="submit" disabled={busy} className="rounded-lg bg-indigo-600 px-4 py-2 font-semibold text-white disabled:opacity-60 md:col-span-3">
          {t('auth.staffAdd')}
        </button>
      </form>
      <ConfirmDialog
        open={removing !== null}
        title={t('auth.staffRemoveTitle')}
        message={t('auth.staffRemoveMessage')}
        confirmLabel={t('auth.staffRemove')}
        onConfirm={() => void remove()}
        onCancel={() => setRemoving(null)}
      />
    </section>
  );
}

/** Who is signed in, and the way out. */
export function AccountBar() {
  const { t } = useTranslation();
  const { user, role, logout } = useAuth();
  if (!user) return null;
  const name = (user.user_metadata?.full_name as string | undefined) || user.name || user.email;
  return (
    <div className="flex items-center justify-end gap-3 bg-white px-6 py-2 text-sm shadow-sm" data-testid="account-bar">
      <span>
        {t('auth.signedInAs')} <strong>{name}</strong> ({role})
      </span>
      <button type="button" className="rounded-lg border border-gray-300 px-3 py-1" onClick={() => void logout({ uploadFirst: true })}>
        {t('auth.signOut')}
      </button>
    </div>
  );
}
