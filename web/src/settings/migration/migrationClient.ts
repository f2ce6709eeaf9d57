// The three migration calls with their client-side time limits. A time limit only stops waiting:
// the back end may still finish the work.
import type { RpcErrorLike } from './migrationErrors';

export interface RpcClient {
  rpc(name: string, args: Record<string, unknown>): PromiseLike<{ data: unknown; error: RpcErrorLike | null }>;
}

export const MIGRATION_LIMITS = {
  migration_send_pin: { ms: 45_000, message: 'PIN request timed out. Check your connection and try again.' },
  migration_cancel_token: { ms: 30_000, message: 'Cancel request timed out. Check your connection and try again.' },
  migration_receive_store_data: {
    ms: 15 * 60_000,
    message: 'Migration timed out. If the server is still working, wait a minute and sign in again — your data may already be updated.',
  },
} as const;

export class MigrationError extends Error {
  code: string;
  details?: unknown;
  hint?: unknown;
  status?: unknown;
  constructor(e: RpcErrorLike) {
    super(String(e.message ?? 'Request failed.'));
    this.code = String(e.code ?? '');
    this.details = e.details;
    this.hint = e.hint;
    this.status = e.status;
  }
}

export async function callMigration<T = Record<string, unknown>>(
  client: RpcClient,
  name: keyof typeof MIGRATION_LIMITS,
  args: Record<string, unknown>,
  limitMs: number = MIGRATION_LIMITS[name].ms,
): Promise<T> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const timeout = new Promise<never>((_, reject) => {
    timer = setTimeout(() => reject(new MigrationError({ code: 'migration_rpc_timeout', message: MIGRATION_LIMITS[name].message })), limitMs);
  });
  try {
    const { data, error } = await Promise.race([Promise.resolve(client.rpc(name, args)), timeout]);
    if (error) throw new MigrationError(error);
    return (data ?? {}) as T;
  } finally {
    clearTimeout(timer);
  }
}

export function importedSummary(counts: unknown): string {
  const parts = Object.entries(counts && typeof counts === 'object' ? (counts as Record<string, unknown>) : {})
    .filter(([, n]) => Number(n) > 0)
    .map(([table, n]) => `${table.replace(/_/g, ' ')}: ${Number(n)}`);
  return parts.length ? `Imported: ${parts.join(' · ')}` : 'Store data imported.';
}

export function senderSummary(o: { senderEmail?: string | null; storeId?: string | null; recipient: string; pin: string; countdown: string }): string {
  return [
    'Kestrova — store migration (share with receiver)',
    '',
    `Sender email (they enter this when receiving): ${o.senderEmail || '(unknown)'}`,
    `Sender store ID: ${o.storeId || '(unknown)'}`,
    `Recipient email (must match their logged-in owner account): ${o.recipient}`,
    `6-digit PIN (expires in ${o.countdown}): ${o.pin}`,
    '',
    'Receiver: open Settings → Security & Backups → Receive migration, paste the sender email and PIN.',
  ].join('\n');
}

export function receiverSummary(o: { email?: string | null; storeId?: string | null }): string {
  return [
    'Kestrova — give this to the SENDER before they generate the PIN',
    '',
    `Recipient (my) owner email — they must enter this exactly in “Recipient email”: ${o.email || '(unknown)'}`,
    `Recipient store ID (for reference): ${o.storeId || '(unknown)'}`,
    '',
    'After they create the PIN, enter their owner email below as “Sender email” and the 6-digit PIN.',
  ].join('\n');
}

/** Copies to the clipboard, through a hidden text area when the clipboard interface refuses. */
export async function copyText(value: string): Promise<boolean> {
  try {
    await navigator.clipboard.writeText(value);
    return true;
  } catch {
    try {
      const area = document.createElement('textarea');
      area.value = value;
      area.style.position = 'fixed';
      area.style.left = '-9999px';
      document.body.appendChild(area);
      area.select();
      const ok = document.execCommand('copy');
      area.remove();
      return ok;
    } catch {
      return false;
    }
  }
}
