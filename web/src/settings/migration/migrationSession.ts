// The sender's active PIN. Held in memory for the running program only: a PIN written to local
// storage could be read back by anyone at the machine, and the back end shows it only once.
export interface MigrationSession {
  pin: string;
  expiresAt: string | null;
  recipientEmail: string;
}

const sessions = new Map<string, MigrationSession>();

export function secondsLeft(expiresAt: string | null | undefined, now = Date.now()): number {
  const t = expiresAt ? Date.parse(expiresAt) : NaN;
  return Number.isFinite(t) ? Math.max(0, Math.floor((t - now) / 1000)) : 0;
}

export function formatCountdown(seconds: number): string {
  const s = Math.max(0, Math.floor(seconds));
  return `${Math.floor(s / 60)}:${String(s % 60).padStart(2, '0')}`;
}

export function readMigrationSession(storeId: string | null | undefined, now = Date.now()): MigrationSession | null {
  if (!storeId) return null;
  const s = sessions.get(storeId);
  if (!s) return null;
  if (!s.pin || !s.expiresAt || !s.recipientEmail || secondsLeft(s.expiresAt, now) <= 0) {
    sessions.delete(storeId);
    return null;
  }
  return s;
}

export function writeMigrationSession(storeId: string | null | undefined, session: MigrationSession | null): void {
  if (!storeId) return;
  if (!session || !session.pin) sessions.delete(storeId);
  else sessions.set(storeId, { ...session });
}

/** Digits only, at most six. */
export const normalizePin = (raw: string): string => raw.replace(/\D/g, '').slice(0, 6);

/** Trimmed, lower case, braces removed, for comparing store ids as people paste them. */
export const normalizeStoreId = (raw: unknown): string => String(raw ?? '').trim().toLowerCase().replace(/[{}]/g, '');
