import { NativeCommandUnavailableError, type Platform } from './types';

interface StorageWithPersist {
  persist?: () => Promise<boolean>;
  persisted?: () => Promise<boolean>;
}

export function createBrowserPlatform(nav: { userAgent?: string; storage?: StorageWithPersist } | undefined, hasPublicShellObject: boolean): Platform {
  return {
    isNativeShell: false,
    updater: null,
    hasShellBridge: hasPublicShellObject,
    userAgent: nav?.userAgent ?? '',
    facilities: [],
    async invoke<T>(cmd: string): Promise<T> {
      throw new NativeCommandUnavailableError(cmd);
    },
    async listen() {
      return () => {};
    },
    // Unsynced sales live only in this browser until they are pushed; ask it not to evict them.
    async requestPersistentStorage() {
      const storage = nav?.storage;
      if (!storage?.persist) return null;
      if (storage.persisted && (await storage.persisted())) return true;
      return await storage.persist();
    },
  };
}
