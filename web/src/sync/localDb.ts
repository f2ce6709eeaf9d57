// The one handle of the local database, its version history and its open-and-retry wrapper.
import Dexie, { type Table } from 'dexie';
import {
  type LocalTableName,
  DECLARED_VERSIONS, LOCAL_DB_NAME, LOCAL_TABLE_NAMES, VERSIONS_WITH_UPGRADE_STEP, storesChangedAt } from './schema';
import { retryDbAction, type DbRetryOptions } from './dbErrors';
import { billSuppliersMiddleware } from './billSuppliers';
import { invoiceNumberHighsMiddleware } from './invoiceNumberHighsStore';

// Rows are free-form records of many layouts; callers read their fields directly.
// eslint-disable-next-line @typescript-eslint/no-explicit-any
export type LocalRow = Record<string, any>;

/** The database handle's own events; nothing in the application listens to them. */
function emitDbEvent(name: string, detail?: unknown) {
  if (typeof window === 'undefined' || typeof window.dispatchEvent !== 'function') return;
  window.dispatchEvent(detail === undefined ? new Event(name) : new CustomEvent(name, { detail }));
}

/** Dexie keeps the schema version times ten as the IndexedDB version. */
const toSchemaVersion = (v: number | null | undefined) => (v == null ? null : Math.round(v / 10));


/** Declares every version up to `upTo`, so an old installation upgrades through each of them. */
export function declareVersions(db: Dexie, upTo = DECLARED_VERSIONS[DECLARED_VERSIONS.length - 1]): void {
  for (const v of DECLARED_VERSIONS) {
    if (v > upTo) break;
    const version = db.version(v).stores(storesChangedAt(v));
    if (VERSIONS_WITH_UPGRADE_STEP.has(v)) version.upgrade(() => {});
  }
}

// Every table is reachable as a property (`localDb.products`); Dexie creates them from the schema.
/* eslint-disable @typescript-eslint/no-explicit-any, @typescript-eslint/no-empty-object-type, @typescript-eslint/no-unsafe-declaration-merging -- the handles are merged into the class on purpose */
type TableHandles = { [K in LocalTableName]: Table<LocalRow, any> };
export interface KestrovaDB extends TableHandles {}

export class KestrovaDB extends Dexie {
/* eslint-enable @typescript-eslint/no-explicit-any, @typescript-eslint/no-empty-object-type, @typescript-eslint/no-unsafe-declaration-merging */
  constructor(name = LOCAL_DB_NAME, options: { reloadOnVersionChange?: boolean } = {}) {
    super(name);
    declareVersions(this);
    this.use(invoiceNumberHighsMiddleware);
    this.use(billSuppliersMiddleware);
    const reload = options.reloadOnVersionChange ?? true;

    this.on('blocked', (event: IDBVersionChangeEvent) => {
      const detail = { oldVersion: toSchemaVersion(event.oldVersion), newVersion: toSchemaVersion(event.newVersion) };
      console.warn('[LocalDB] Upgrade blocked by another tab', detail);
      emitDbEvent('localdb-blocked', detail);
    });
    this.on('versionchange', (event: IDBVersionChangeEvent) => {
      const detail = { oldVersion: toSchemaVersion(event.oldVersion), newVersion: toSchemaVersion(event.newVersion) };
      console.warn('[LocalDB] Database changed by another tab; reloading', detail);
      try {
        this.close();
      } catch {
        // already closed
      }
      emitDbEvent('localdb-versionchange', detail);
      if (reload && typeof window !== 'undefined' && window.location) {
        setTimeout(() => window.location.reload(), 1000);
      }
      return false;
    });
    this.on('close', () => {
      if (this.closingOnPurpose) return;
      console.warn('[LocalDB] Database connection closed unexpectedly');
      emitDbEvent('localdb-closed');
    });
  }

  private closingOnPurpose = false;

  override close(options?: { disableAutoOpen: boolean }): void {
    this.closingOnPurpose = true;
    try {
      super.close(options);
    } finally {
      this.closingOnPurpose = false;
    }
  }

  /** A table by name, for code that holds the name in a variable. */
  // eslint-disable-next-line @typescript-eslint/no-explicit-any -- primary keys differ per table
  tableOf(name: string): Table<LocalRow, any> {
    // eslint-disable-next-line @typescript-eslint/no-explicit-any
    return this.table(name) as Table<LocalRow, any>;
  }
}

export const localDb = new KestrovaDB();

export async function ensureLocalDbOpen(db: Dexie = localDb): Promise<void> {
  if (!db.isOpen()) await db.open();
}

export function withDbRetry<T>(action: () => Promise<T> | T, options?: DbRetryOptions<T>, db: Dexie = localDb) {
  return retryDbAction(action, {
    open: () => ensureLocalDbOpen(db),
    reopen: async () => {
      try {
        db.close();
      } catch {
        // ignored
      }
      try {
        await db.open();
      } catch {
        // ignored
      }
    },
  }, options);
}

export { isTransientDbError } from './dbErrors';
export { LOCAL_TABLE_NAMES };
