// Erasing the owner's store and account. The back end checks from the caller's token that the
// caller owns the store; the phrase only guards against a slip of the hand.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { supabase } from '../backend/supabaseClient';
import type { ToastType } from '../core/events';
import { localDb } from '../sync/localDb';
import './cardTexts';
import { Card, Dialog, buttonClass, inputClass, quietButton } from './ui';
import './deleteAccountTexts';

const PHRASE = 'DELETE MY ACCOUNT';
export const deletionConfirmed = (typed: string) => typed.trim().toUpperCase() === PHRASE;

export function DeleteAccountCard({ showToast }: { showToast: (m: string, t?: ToastType) => void }) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const [typed, setTyped] = useState('');
  const [busy, setBusy] = useState(false);
  const close = () => {
    setOpen(false);
    setTyped('');
  };
  const run = async () => {
    if (!deletionConfirmed(typed)) return showToast(t('deleteAccount.typePhrase', { phrase: PHRASE }), 'error');
    setBusy(true);
    try {
      const { error } = await supabase.rpc('delete_my_account_and_store');
      if (error) throw error;
      localStorage.clear();
      await localDb.delete().catch(() => {});
      showToast(t('deleteAccount.deleted'), 'success');
      setTimeout(() => window.location.assign('/'), 1500);
    } catch (e) {
      console.warn('[Settings] account deletion failed:', e);
      showToast(t('deleteAccount.failed'), 'error');
    } finally {
      setBusy(false);
    }
  };
  return (
    <Card title={t('settingsGeneral.deleteTitle')} subtitle={t('settingsGeneral.deleteSubtitle')}>
      <button type="button" className="rounded-lg bg-red-600 px-4 py-2 text-sm font-semibold text-white" onClick={() => setOpen(true)}>{t('settingsGeneral.deleteButton')}</button>
      {open && (
        <Dialog title={t('settingsGeneral.deleteConfirmTitle')} onClose={close}>
          <p className="mb-3 text-sm">{t('settingsGeneral.deleteConfirmText')}</p>
          <input className={inputClass} aria-label={t('deleteAccount.phraseLabel')} placeholder={PHRASE} value={typed} onChange={(e) => setTyped(e.target.value)} />
          <div className="mt-4 flex justify-end gap-2">
            <button type="button" className={quietButton} onClick={close}>{t('settingsGeneral.cancel')}</button>
            <button type="button" className={buttonClass} disabled={!deletionConfirmed(typed) || busy} onClick={() => void run()}>{busy ? t('settingsGeneral.deleting') : t('settingsGeneral.permanentlyDelete')}</button>
          </div>
        </Dialog>
      )}
    </Card>
  );
}
