// The owner's two migration cards on the Security & Backups tab and their dialogs.
import { useEffect, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { supabase } from '../../backend/supabaseClient';
import type { ToastType } from '../../core/events';
import type { SessionUser } from '../../core/views/sessionUser';
import { localDb } from '../../sync/localDb';
import '../cardTexts';
import '../dialogTexts';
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
  const { t } = useTranslation();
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
      showToast(t('settingsMigrationDialog.pinCancelled'), 'success');
      return true;
    } catch (e) {
      console.warn('[Migration cancel]', e);
      showToast(e instanceof Error && (e as { code?: string }).code === 'migration_rpc_timeout' ? e.message : t('settingsMigrationDialog.cancelFailed'), 'error');
      return false;
    }
  };

  return (
    <>
      <Card title={t('settingsMigration.sendTitle')} subtitle={t('settingsMigration.sendSubtitle')}>
        {session && left > 0 && (
          <div className="rounded-lg bg-purple-50 p-3 text-sm">
            <div className="font-semibold">{t('settingsMigration.activePin')}</div>
            <div className="font-mono text-2xl tracking-widest">{session.pin}</div>
            <div>{t('settingsMigrationDialog.expiresIn', { time: formatCountdown(left) })}</div>
            <div>Recipient: {session.recipientEmail}</div>
            <div className="mt-2 flex gap-2">
              <button type="button" className={quietButton} onClick={async () => showToast(await copyText(session.pin) ? t('settingsMigrationDialog.pinCopied') : t('settingsMigrationDialog.pinCopyFailed'), 'info')}>{t('settingsMigration.copyPin')}</button>
              <button type="button" className={quietButton} onClick={() => setSendOpen(true)}>{t('settingsMigration.details')}</button>
              <button type="button" className={quietButton} onClick={() => void cancel()}>{t('settingsMigration.cancelPin')}</button>
            </div>
          </div>
        )}
        <button type="button" className={buttonClass} onClick={() => setSendOpen(true)}>{t('settingsMigration.migrateButton')}</button>
        {props.sendFallback}
      </Card>
      <Card title={t('settingsMigration.receiveTitle')} subtitle={t('settingsMigration.receiveSubtitle')}>
        <button type="button" className={buttonClass} onClick={() => setReceiveOpen(true)}>{t('settingsMigration.receiveButton')}</button>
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
  const { t } = useTranslation();
  const [email, setEmail] = useState(session?.recipientEmail ?? '');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const generate = async () => {
    const target = email.trim();
    if (!target) return setError(t('settingsMigrationDialog.needRecipient'));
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
        showToast(t('settingsMigrationDialog.pinMade'), 'success');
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
    [t('settingsMigrationDialog.yourEmailSender'), currentUser.email ?? ''], [t('settingsMigrationDialog.yourStoreId'), storeId ?? ''], [t('settingsMigrationDialog.recipientMatch'), session?.recipientEmail ?? ''],
  ];
  return (
    <Dialog title={t('settingsMigrationDialog.sendTitle')} onClose={props.onClose}>
      <p className="mb-3 text-sm">{t('settingsMigrationDialog.sendIntro')}</p>
      <TextField label={t('settingsMigrationDialog.recipientEmail')} type="email" value={email} disabled={!!session || busy} onChange={setEmail} />
      {error && <p role="alert" className="mt-2 text-sm text-red-700">{error}</p>}
      {session ? (
        <div className="mt-3 space-y-2 text-sm">
          <div className="font-semibold">{t('settingsMigrationDialog.sendThese')}</div>
          <p>{t('settingsMigrationDialog.sendTheseHint')}</p>
          {rows.map(([label, value]) => <CopyRow key={label} label={label} value={value} />)}
          <div className="rounded-lg bg-purple-50 p-3">
            <div>{t('settingsMigrationDialog.oneTimePin')}</div>
            <div className="font-mono text-3xl tracking-widest" aria-label={t('settingsMigrationDialog.oneTimePin')}>{session.pin}</div>
            <button type="button" className={quietButton} onClick={async () => showToast(await copyText(session.pin) ? t('settingsMigrationDialog.pinCopied') : t('settingsMigrationDialog.pinCopyFailed'), 'info')}>{t('settingsMigrationDialog.copyPin')}</button>
            <div>{t('settingsMigrationDialog.expiresIn', { time: formatCountdown(left) })}</div>
          </div>
          <button type="button" className={quietButton} onClick={async () => {
            const ok = await copyText(senderSummary({ senderEmail: currentUser.email, storeId, recipient: session.recipientEmail, pin: session.pin, countdown: formatCountdown(left) }));
            showToast(ok ? t('settingsMigrationDialog.summaryCopied') : t('settingsMigrationDialog.summaryCopyFailed'), ok ? 'success' : 'error');
          }}>{t('settingsMigrationDialog.copyAll')}</button>
          <p className="text-xs text-gray-500">{t('settingsMigrationDialog.shareSecurely')}</p>
          <button type="button" className={quietButton} onClick={async () => {
            if (await props.onCancel(email)) {
              setEmail('');
              props.onClose();
            }
          }}>{t('settingsMigrationDialog.cancelMigration')}</button>
        </div>
      ) : (
        <div className="mt-3 space-y-2">
          <p className="text-xs text-gray-500">{t('settingsMigrationDialog.pinLimit')}</p>
          <button type="button" className={buttonClass} disabled={busy} onClick={() => void generate()}>{t('settingsMigrationDialog.generatePin')}</button>
        </div>
      )}
    </Dialog>
  );
}

function CopyRow({ label, value }: { label: string; value: string }) {
  const { t } = useTranslation();
  const [done, setDone] = useState(false);
  return (
    <div className="flex items-center justify-between gap-2 rounded border px-2 py-1">
      <span><span className="text-xs text-gray-500">{label}</span><br />{value || '—'}</span>
      <button type="button" className="text-xs" aria-label={t('settingsMigrationDialog.copyLabel', { label })} onClick={async () => {
        if (await copyText(value)) {
          setDone(true);
          setTimeout(() => setDone(false), 2000);
        }
      }}>{done ? '✓' : t('settingsMigrationDialog.copy')}</button>
    </div>
  );
}

function ReceiveDialog(props: {
  showToast: Toast; currentUser: SessionUser; storeId: string | null; onClose: () => void;
  pullChanges: (full: boolean) => Promise<unknown>; triggerSync: (storeId: string) => void;
}) {
  const { showToast, currentUser, storeId } = props;
  const { t } = useTranslation();
  const [sender, setSender] = useState('');
  const [confirmId, setConfirmId] = useState('');
  const [pin, setPin] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const start = async () => {
    const from = sender.trim();
    const code = pin.trim();
    if (!from || !code) return setError(t('settingsMigrationDialog.needSenderPin'));
    if (confirmId.trim()) {
      const own = normalizeStoreId(storeId);
      if (!own) return setError(t('settingsMigrationDialog.noOwnId'));
      if (normalizeStoreId(confirmId) !== own) return setError(t('settingsMigrationDialog.idMismatch'));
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
        showToast(t('settingsMigrationDialog.cacheResetFailed'), 'error');
      }
      const id = storeId ?? localStorage.getItem('activeStoreId');
      if (id && navigator.onLine) {
        try {
          props.triggerSync(id);
          await props.pullChanges(true);
        } catch { /* the reload pulls again */ }
      }
      showToast(t('settingsMigrationDialog.refreshing'), 'info');
      window.location.reload();
    } catch (e) {
      const err = e as { code?: string; message?: string; details?: unknown; hint?: unknown; status?: unknown };
      console.warn('[Migration receive]', err.code, err.message, err.details, err.hint, err.status);
      setError(err.code === 'migration_rpc_timeout'
        ? t('settingsMigrationDialog.timedOut')
        : describeRpcError(err, t('settingsMigrationDialog.failed')));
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
    <Dialog title={t('settingsMigrationDialog.receiveTitle')} onClose={close}>
      <div className="mb-3 space-y-2 rounded-lg bg-purple-50 p-3 text-sm">
        <div className="font-semibold">{t('settingsMigrationDialog.yourAccount')}</div>
        <p className="text-xs">{t('settingsMigrationDialog.yourAccountHint')}</p>
        <CopyRow label={t('settingsMigrationDialog.yourOwnerEmail')} value={currentUser.email ?? ''} />
        <CopyRow label={t('settingsMigrationDialog.yourStoreId')} value={storeId ?? ''} />
        <button type="button" className={quietButton} onClick={async () => {
          const ok = await copyText(receiverSummary({ email: currentUser.email, storeId }));
          showToast(ok ? t('settingsMigrationDialog.receiverCopied') : t('settingsMigrationDialog.copyFailed'), ok ? 'success' : 'error');
        }}>{t('settingsMigrationDialog.copyForSender')}</button>
      </div>
      <p className="mb-2 text-sm">{t('settingsMigrationDialog.receiveIntro')}</p>
      <div className="space-y-2">
        <TextField label={t('settingsMigrationDialog.senderEmail')} type="email" value={sender} disabled={busy} onChange={setSender} />
        <TextField label={t('settingsMigrationDialog.confirmId')} value={confirmId} disabled={busy} placeholder={t('settingsMigrationDialog.confirmIdPlaceholder')}
          hint={t('settingsMigrationDialog.confirmIdHint')} onChange={setConfirmId} />
        <TextField label={t('settingsMigrationDialog.pin')} value={pin} disabled={busy} placeholder="000000"
          hint={t('settingsMigrationDialog.pinHint')}
          onChange={(v) => setPin(normalizePin(v))} />
      </div>
      {error && <p role="alert" className="mt-2 text-sm text-red-700">{error}</p>}
      {busy ? (
        <p className="mt-3 text-sm">{t('settingsMigrationDialog.copying')}</p>
      ) : (
        <button type="button" className={buttonClass + ' mt-3'} onClick={() => void start()}>{t('settingsMigrationDialog.start')}</button>
      )}
    </Dialog>
  );
}
