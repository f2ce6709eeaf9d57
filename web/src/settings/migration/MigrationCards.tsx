// The owner's two migration cards on the Security & Backups tab and their dialogs.
import { useEffect, useState, type ReactNode } from 'react';
import { supabase } from '../../auth/supabaseClient';
import type { ToastType } from '../../frame/events';
import type { SessionUser } from '../../frame/app/sessionUser';
import { localDb } from '../../sync/localDb';
import { Card, Dialog, TextField, buttonClass, quietButton } from '../ui';
import { callMigration, copyText, importedSummary, receiverSummary, senderSummary, type RpcClient } from './migrationClient';
import { describeRpcError, migrationErrorText, migrationReceiveErrorText, type ReceiveResult } from './migrationErrors';
import {
  formatCountdown, normalizePin, normalizeStoreId, readMigrationSession, secondsLeft, writeMigrationSession, type MigrationSession,
} from './migrationSession';

type Toast = (m: string, t?: ToastType) => void;
const client = supabase as unknown as RpcClient;

function useCountdown(session: MigrationSession | null, onExpired: () => void): number {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    if (!session) return;
    const id = setInterval(() => setNow(Date.now()), 1000);
    return () => clearInterval(id);
  }, [session]);
  const left = session ? secondsLeft(session.expiresAt, now) : 0;
  useEffect(() => {
    if (session && left <= 0) onExpired();
  }, [session, left, onExpired]);
  return left;
}

export function MigrationCards(props: {
  showToast: Toast; currentUser: SessionUser; storeId: string | null;
  pullChanges: (full: boolean) => Promise<unknown>; triggerSync: (storeId: string) => void;
  /** The local-file fallbacks shown under each card. */
  sendFallback?: ReactNode; receiveFallback?: ReactNode;
}) {
  const { showToast, storeId } = props;
  const [session, setSession] = useState<MigrationSession | null>(() => readMigrationSession(storeId));
  const [sendOpen, setSendOpen] = useState(false);
  const [receiveOpen, setReceiveOpen] = useState(false);
  const changeSession = (s: MigrationSession | null) => {
    writeMigrationSession(storeId, s);
    setSession(s);
  };
  const left = useCountdown(session, () => changeSession(null));

  const cancel = async (email?: string) => {
    try {
      await callMigration(client, 'migration_cancel_token', { p_target_email: (session?.recipientEmail ?? email ?? '').trim() || null });
      changeSession(null);
      showToast('Migration PIN cancelled.', 'success');
      return true;
    } catch (e) {
      console.warn('[Migration cancel]', e);
      showToast(e instanceof Error && (e as { code?: string }).code === 'migration_rpc_timeout' ? e.message : 'Could not cancel.', 'error');
      return false;
    }
  };

  return (
    <>
      <Card title=" Send store migration" subtitle="Generate a one-time PIN so another owner account can copy this store's cloud data into their store. Use when moving the business to a new Kestrova owner login.">
        {session && left > 0 && (
          <div className="rounded-lg bg-purple-50 p-3 text-sm">
            <div className="font-semibold">Active migration PIN</div>
            <div className="font-mono text-2xl tracking-widest">{session.pin}</div>
            <div>Expires in {formatCountdown(left)}</div>
            <div>Recipient: {session.recipientEmail}</div>
            <div className="mt-2 flex gap-2">
              <button type="button" className={quietButton} onClick={async () => showToast(await copyText(session.pin) ? 'PIN copied.' : 'Could not copy PIN.', 'info')}>Copy PIN</button>
              <button type="button" className={quietButton} onClick={() => setSendOpen(true)}>Details</button>
              <button type="button" className={quietButton} onClick={() => void cancel()}>Cancel PIN</button>
            </div>
          </div>
        )}
        <button type="button" className={buttonClass} onClick={() => setSendOpen(true)}>Migrate to new store</button>
        {props.sendFallback}
      </Card>
      <Card title=" Receive store migration" subtitle="Enter the sender's email and PIN to replace your store's cloud data with theirs, then refresh this app. Your current cloud rows for this store are removed first.">
        <button type="button" className={buttonClass} onClick={() => setReceiveOpen(true)}>Receive migration</button>
        {props.receiveFallback}
      </Card>
      {sendOpen && <SendDialog {...props} session={session} left={left} onSession={changeSession} onCancel={cancel} onClose={() => setSendOpen(false)} />}
      {receiveOpen && <ReceiveDialog {...props} onClose={() => setReceiveOpen(false)} />}
    </>
  );
}

function SendDialog(props: {
  showToast: Toast; currentUser: SessionUser; storeId: string | null; session: MigrationSession | null; left: number;
  onSession: (s: MigrationSession | null) => void; onCancel: (email?: string) => Promise<boolean>; onClose: () => void;
}) {
  const { session, showToast, currentUser, storeId, left } = props;
  const [email, setEmail] = useState(session?.recipientEmail ?? '');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const generate = async () => {
    const target = email.trim();
    if (!target) return setError('Enter the recipient’s email');
    setError(null);
    setBusy(true);
    try {
      const res = await callMigration<{ pin?: unknown; expires_at?: string | null; error?: string }>(client, 'migration_send_pin', { p_target_email: target });
      if (res.error) {
        setError(migrationErrorText({ message: String(res.error) }));
        props.onSession(null);
      } else if (!res.pin) {
        setError(migrationErrorText({ message: 'empty_response' }));
        props.onSession(null);
      } else {
        props.onSession({ pin: String(res.pin), expiresAt: res.expires_at ?? null, recipientEmail: target });
        showToast('PIN generated. Share it securely with the recipient.', 'success');
      }
    } catch (e) {
      console.warn('[Migration send]', e);
      setError(migrationErrorText(e as Error));
      props.onSession(null);
    } finally {
      setBusy(false);
    }
  };
  const rows: [string, string][] = [
    ['Your email (sender)', currentUser.email ?? ''], ['Your store ID', storeId ?? ''], ['Recipient email (must match their login)', session?.recipientEmail ?? ''],
  ];
  return (
    <Dialog title="Migrate to new store" onClose={props.onClose}>
      <p className="mb-3 text-sm">Enter the owner email of the account that will receive your store. They must use that same account to enter the PIN.</p>
      <TextField label="Recipient email" type="email" value={email} disabled={!!session || busy} onChange={setEmail} />
      {error && <p role="alert" className="mt-2 text-sm text-red-700">{error}</p>}
      {session ? (
        <div className="mt-3 space-y-2 text-sm">
          <div className="font-semibold">Send these to the receiver</div>
          <p>They need your email and PIN. Your store ID helps them confirm the right account.</p>
          {rows.map(([label, value]) => <CopyRow key={label} label={label} value={value} />)}
          <div className="rounded-lg bg-purple-50 p-3">
            <div>One-time PIN</div>
            <div className="font-mono text-3xl tracking-widest" aria-label="One-time PIN">{session.pin}</div>
            <button type="button" className={quietButton} onClick={async () => showToast(await copyText(session.pin) ? 'PIN copied.' : 'Could not copy PIN.', 'info')}>Copy PIN</button>
            <div>Expires in {formatCountdown(left)}</div>
          </div>
          <button type="button" className={quietButton} onClick={async () => {
            const ok = await copyText(senderSummary({ senderEmail: currentUser.email, storeId, recipient: session.recipientEmail, pin: session.pin, countdown: formatCountdown(left) }));
            showToast(ok ? 'Copied summary — paste to WhatsApp, email, or notes.' : 'Could not copy. Copy each field manually.', ok ? 'success' : 'error');
          }}>Copy everything (summary)</button>
          <p className="text-xs text-gray-500">Share securely. The PIN expires soon and is not stored for viewing again on the server.</p>
          <button type="button" className={quietButton} onClick={async () => {
            if (await props.onCancel(email)) {
              setEmail('');
              props.onClose();
            }
          }}>Cancel migration</button>
        </div>
      ) : (
        <div className="mt-3 space-y-2">
          <p className="text-xs text-gray-500">Please wait if you hit the limit: this store can create at most three new migration PINs per rolling hour. If Generate PIN is rejected, wait up to an hour and try again — cancelling a PIN does not reset that counter.</p>
          <button type="button" className={buttonClass} disabled={busy} onClick={() => void generate()}>Generate PIN</button>
        </div>
      )}
    </Dialog>
  );
}

function CopyRow({ label, value }: { label: string; value: string }) {
  const [done, setDone] = useState(false);
  return (
    <div className="flex items-center justify-between gap-2 rounded border px-2 py-1">
      <span><span className="text-xs text-gray-500">{label}</span><br />{value || '—'}</span>
      <button type="button" className="text-xs" aria-label={`Copy ${label}`} onClick={async () => {
        if (await copyText(value)) {
          setDone(true);
          setTimeout(() => setDone(false), 2000);
        }
      }}>{done ? '✓' : 'Copy'}</button>
    </div>
  );
}

function ReceiveDialog(props: {
  showToast: Toast; currentUser: SessionUser; storeId: string | null; onClose: () => void;
  pullChanges: (full: boolean) => Promise<unknown>; triggerSync: (storeId: string) => void;
}) {
  const { showToast, currentUser, storeId } = props;
  const [sender, setSender] = useState('');
  const [confirmId, setConfirmId] = useState('');
  const [pin, setPin] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const start = async () => {
    const from = sender.trim();
    const code = pin.trim();
    if (!from || !code) return setError('Enter sender email and PIN.');
    if (confirmId.trim()) {
      const own = normalizeStoreId(storeId);
      if (!own) return setError('Could not read your store ID. Open Settings again, then retry — or leave “Confirm store ID” empty.');
      if (normalizeStoreId(confirmId) !== own) return setError('Store ID does not match this account. Copy “Your store ID” from the purple box above.');
    }
    setError(null);
    setBusy(true);
    try {
      const args: Record<string, unknown> = { p_sender_email: from, p_pin: code };
      if (storeId) args.p_target_store_id = storeId;
      const res = await callMigration<ReceiveResult & { counts?: unknown }>(client, 'migration_receive_store_data', args);
      if (res.success !== true) {
        setError(migrationReceiveErrorText(res));
        return;
      }
      showToast(importedSummary(res.counts), 'success');
      try {
        await localDb.delete();
        await localDb.open();
      } catch (e) {
        console.warn('[Migration receive] local reset failed', e);
        showToast('Cloud data updated but local cache reset failed. Try Clear Cache in settings.', 'error');
      }
      const id = storeId ?? localStorage.getItem('activeStoreId');
      if (id && navigator.onLine) {
        try {
          props.triggerSync(id);
          await props.pullChanges(true);
        } catch { /* the reload pulls again */ }
      }
      showToast('Refreshing app…', 'info');
      window.location.reload();
    } catch (e) {
      const err = e as { code?: string; message?: string; details?: unknown; hint?: unknown; status?: unknown };
      console.warn('[Migration receive]', err.code, err.message, err.details, err.hint, err.status);
      setError(err.code === 'migration_rpc_timeout'
        ? 'Migration request timed out. Check your connection. If it was almost done, reload the app and verify your data before retrying.'
        : describeRpcError(err, 'Migration failed.'));
    } finally {
      setBusy(false);
    }
  };
  const close = () => {
    setSender('');
    setConfirmId('');
    setPin('');
    props.onClose();
  };
  return (
    <Dialog title="Receive store migration" onClose={close}>
      <div className="mb-3 space-y-2 rounded-lg bg-purple-50 p-3 text-sm">
        <div className="font-semibold">Your account — copy for the sender</div>
        <p className="text-xs">The sender must type this exact email as “Recipient email” when they generate the PIN.</p>
        <CopyRow label="Your owner email" value={currentUser.email ?? ''} />
        <CopyRow label="Your store ID" value={storeId ?? ''} />
        <button type="button" className={quietButton} onClick={async () => {
          const ok = await copyText(receiverSummary({ email: currentUser.email, storeId }));
          showToast(ok ? 'Copied — send this to the sender.' : 'Could not copy.', ok ? 'success' : 'error');
        }}>Copy for sender (summary)</button>
      </div>
      <p className="mb-2 text-sm">Enter the sending owner’s email and the 6-digit PIN they shared. This replaces cloud data for your store, then refreshes this app.</p>
      <div className="space-y-2">
        <TextField label="Sender email" type="email" value={sender} disabled={busy} onChange={setSender} />
        <TextField label="Confirm your store ID (optional)" value={confirmId} disabled={busy} placeholder="Paste same ID as “Your store ID” above"
          hint="Filled out, this must match the purple box — a quick handshake so you know data lands in this store. Leave empty to skip." onChange={setConfirmId} />
        <TextField label="6-digit PIN" value={pin} disabled={busy} placeholder="000000"
          hint="Wrong PIN: up to five tries per PIN; if it locks, the sender must create a new one (they may need to wait up to an hour if they already generated several PINs)."
          onChange={(v) => setPin(normalizePin(v))} />
      </div>
      {error && <p role="alert" className="mt-2 text-sm text-red-700">{error}</p>}
      {busy ? (
        <p className="mt-3 text-sm">Copying store on server… Large databases can take several minutes. Keep this tab open. After the server finishes, the page reloads and syncs fresh data.</p>
      ) : (
        <button type="button" className={buttonClass + ' mt-3'} onClick={() => void start()}>Start migration</button>
      )}
    </Dialog>
  );
}
