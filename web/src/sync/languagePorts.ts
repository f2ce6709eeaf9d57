// The local-database and network sides of the language switch.
import { configureLanguageSync, type LanguageSyncPorts } from '../core/i18n';
import { localDb, type KestrovaDB } from './localDb';
import { networkMonitor } from '../backend/networkMonitor';
import { readParam, writeParam } from './settingsParams';

/** The local-database and network sides of the language switch. */
export function localDataLanguagePorts(db: KestrovaDB = localDb): Partial<LanguageSyncPorts> {
  return {
    readSellerParams: () => readParam('seller', db),
    writeSellerParams: (value) => writeParam('seller', value, db),
    isCloudSyncBlocked: () => !networkMonitor.getBestConnection().canSync,
  };
}

/** Called once at start; `extra` carries the sign-in side when it is known. */
export function installLanguageSyncPorts(extra: Partial<LanguageSyncPorts> = {}): void {
  configureLanguageSync({ ...localDataLanguagePorts(), ...extra });
}
