// What the migration dialogs say about a failure. Back-end details go to the console only: a shop's
// user sees a plain sentence, never SQL, a hint or a file name.
export interface RpcErrorLike {
  code?: unknown;
  message?: unknown;
  details?: unknown;
  hint?: unknown;
  status?: unknown;
}

const text = (v: unknown) => (typeof v === 'string' ? v : v == null ? '' : String(v));

export function describeRpcError(error: RpcErrorLike | null | undefined, fallback?: string): string {
  const plain = fallback || 'Request failed.';
  if (!error) return plain;
  const code = text(error.code);
  const message = text(error.message);
  const both = `${message} ${text(error.details)}`.toLowerCase();
  if (code === 'PGRST202' || both.includes('schema cache')) return 'The server is being updated. Wait a minute, then retry.';
  if (code === '57014' || both.includes('statement timeout')) {
    return 'Migration ran too long and the server stopped it. Retry once; if it keeps failing, try again when the store has less data.';
  }
  if (code === 'not_authenticated' || message === 'not_authenticated' || message.toLowerCase().includes('jwt')) {
    return 'Sign in again, then retry the migration.';
  }
  return plain;
}

export function migrationErrorText(error: RpcErrorLike | string | null | undefined): string {
  const e: RpcErrorLike = typeof error === 'string' ? { message: error } : (error ?? {});
  const m = text(e.message).toLowerCase();
  const code = text(e.code);
  if (m.includes('timed out') || code === 'migration_rpc_timeout') return 'Request timed out. Check your internet connection and try again.';
  if (m.includes('rate_limited')) {
    return 'PIN generation limit reached: at most 3 new PINs per hour on this store (rolling window). Please wait until an hour passes since your oldest request in that window, then tap Generate PIN again. Cancelling a PIN does not reset this counter.';
  }
  if (m.includes('pin_already_active')) return 'A migration PIN is already active. Cancel it or wait until it expires.';
  if (m.includes('invalid_target_email')) return 'Enter a valid recipient email address.';
  if (m.includes('cannot_migrate_to_self')) return 'You cannot migrate to your own email.';
  if (m.includes('owner_only') || m.includes('not_store_owner')) return 'Only the store owner can send a migration.';
  if (m.includes('not_authenticated')) return 'Sign in again, then retry.';
  if (m.includes('empty_response')) return 'Server returned an empty PIN. Try again or contact support.';
  if (code === '42883' || m.includes('gen_salt') || (m.includes('function') && m.includes('does not exist'))) {
    return 'Store migration is not available on the server yet. Contact support.';
  }
  return describeRpcError(e, 'Could not generate PIN.');
}

export interface ReceiveResult {
  success?: unknown;
  error?: unknown;
  failed_attempts?: unknown;
}

export function migrationReceiveErrorText(result: ReceiveResult | null | undefined): string {
  const key = text(result?.error);
  switch (key) {
    case 'wrong_pin': {
      const tries = result?.failed_attempts;
      const left = typeof tries === 'number' ? 5 - tries : 0;
      return left > 0
        ? `Incorrect PIN. ${left} ${left === 1 ? 'attempt' : 'attempts'} left before this PIN is locked — please wait, confirm the digits with the sender, then try again.`
        : 'Incorrect PIN. Check with the sender and try again.';
    }
    case 'locked':
      return 'This PIN is locked after too many wrong tries. Ask the sender to cancel the migration or wait until it expires, then generate a new PIN (note: senders can only create a few new PINs per hour).';
    case 'no_active_token': return 'No active migration for this account. Ask the sender to generate a PIN.';
    case 'invalid_sender_email': return 'Enter the sender’s valid email address.';
    case 'owner_only':
    case 'not_store_owner': return 'Only the store owner can receive a migration.';
    case 'sender_not_found': return 'No owner account found with that email.';
    case 'same_store': return 'Source and destination store cannot be the same.';
    case 'invalid_target_store_id': return 'Store ID format is invalid. Copy “Your store ID” from the purple box.';
    case 'target_store_mismatch': return 'Store ID does not match this account. Sign in as the recipient owner or fix Store ID.';
    case 'token_already_used': return 'This migration was already completed.';
    case '': return 'Migration failed.';
    default: return /^[a-z_]{1,40}$/.test(key) ? `Migration failed: ${key}` : 'Migration failed.';
  }
}
