// Which database errors are worth one close-and-reopen. Pure.

const TRANSIENT_MESSAGE = /backend aborted|transaction was aborted|connection\s+(is\s+)?closed/i;

export function isTransientDbError(error: unknown): boolean {
  if (!error || typeof error !== 'object') return false;
  const { name, message } = error as { name?: unknown; message?: unknown };
  if (name === 'InvalidStateError' || name === 'AbortError') return true;
  return typeof message === 'string' && TRANSIENT_MESSAGE.test(message);
}

export interface DbRetryOptions<T> {
  fallback?: T;
  maxAttempts?: number;
  throwOnFailure?: boolean;
}

/**
 * Runs `action` after `open`; a transient error costs one `reopen` and one more try per
 * remaining attempt. Kept free of Dexie so the policy is tested on its own.
 */
export async function retryDbAction<T>(
  action: () => Promise<T> | T,
  hooks: { open: () => Promise<void>; reopen: () => Promise<void> },
  { fallback, maxAttempts = 2, throwOnFailure = false }: DbRetryOptions<T> = {},
): Promise<T> {
  let lastError: unknown;
  for (let attempt = 1; attempt <= Math.max(1, maxAttempts); attempt++) {
    try {
      await hooks.open();
      return await action();
    } catch (error) {
      lastError = error;
      if (!isTransientDbError(error) || attempt >= maxAttempts) break;
      try {
        await hooks.reopen();
      } catch {
        // the next attempt reports its own error
      }
    }
  }
  if (throwOnFailure) throw lastError;
  return fallback as T;
}
