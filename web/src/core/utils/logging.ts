// Back-end errors in the console with their code, message, details and hint.

interface ErrorLike {
  code?: unknown;
  message?: unknown;
  details?: unknown;
  hint?: unknown;
}

export function logSupabaseError(context: string, error: unknown): void {
  if (error === null || error === undefined) return;
  const e = (typeof error === 'object' ? error : {}) as ErrorLike;
  console.warn(`[Supabase] ${context}`, {
    code: e.code || 'unknown',
    message: e.message || String(error),
    details: e.details ?? null,
    hint: e.hint ?? null,
  });
}
