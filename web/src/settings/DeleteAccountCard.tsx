// Erasing the owner's store and account. The back end checks from the caller's token that the
// caller owns the store; the phrase only guards against a slip of the hand.
import { useState } from 'react';
import { supabase } from '../auth/supabaseClient';
import type { ToastType } from '../frame/events';
import { localDb } from '../sync/localDb';
import { Card, Dialog, buttonClass, inputClass, quietButton } from './ui';

const PHRASE = 'DELETE MY ACCOUNT';
export const deletionConfirmed = (typed: string) => typed.trim().toUpperCase() === PHRASE;

export function DeleteAccountCard({ showToast }: { showToast: (m: string, t?: ToastType) => void }) {
  const [open, setOpen] = useState(false);
  const [typed, setTyped] = useState('');
  const [busy, setBusy] = useState(false);
  const close = () => {
    setOpen(false);
    setTyped('');
  };
  const run = async () => {
    if (!deletionConfirmed(typed)) return showToast('Please type DELETE MY ACCOUNT to confirm', 'error');
    setBusy(true);
    try {
      const { error } = await supabase.rpc('delete_my_account_and_store');
      if (error) throw error;
      localStorage.clear();
      await localDb.delete().catch(() => {});
      showToast('Account deleted permanently. Redirecting...', 'success');
      setTimeout(() => window.location.assign('/'), 1500);
    } catch (e) {
      console.warn('[Settings] account deletion failed:', e);
      showToast('Failed to delete account: the server refused or could not be reached. Try again.', 'error');
    } finally {
      setBusy(false);
    }
  };
  return (
    <Card title="Delete Account" subtitle="Permanently erase your store, data, and account from server & device.">
      <button type="button" className="rounded-lg bg-red-600 px-4 py-2 text-sm font-semibold text-white" onClick={() => setOpen(true)}>Delete My Account</button>
      {open && (
        <Dialog title=" Confirm Permanent Deletion" onClose={close}>
          <p className="mb-3 text-sm">This will erase everything — your store, stock, invoices, customers, staff, and all cloud data. You will need to register again as a brand new user.</p>
          <input className={inputClass} aria-label="Confirmation phrase" placeholder={PHRASE} value={typed} onChange={(e) => setTyped(e.target.value)} />
          <div className="mt-4 flex justify-end gap-2">
            <button type="button" className={quietButton} onClick={close}>Cancel</button>
            <button type="button" className={buttonClass} disabled={!deletionConfirmed(typed) || busy} onClick={() => void run()}>{busy ? 'Deleting...' : 'Permanently Delete'}</button>
          </div>
        </Dialog>
      )}
    </Card>
  );
}
