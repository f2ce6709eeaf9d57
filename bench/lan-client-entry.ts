// What the LAN client benchmark runs in each page: the application's LAN client and receiver over
// a local database of the page's own.
import { createLanReceiver } from '../web/src/hub/lanReceiver';
import { createLanSync, type LanSecrets } from '../web/src/hub/lanSync';
import { KestrovaDB } from '../web/src/sync/localDb';

const memorySecrets = (): LanSecrets => {
  let node: { key: CryptoKey; salt: string } | null = null;
  return {
    loadOwnerPin: async () => null,
    saveOwnerPin: async () => {},
    loadNodeKey: async () => node,
    saveNodeKey: async (key, salt) => { node = { key, salt }; },
    clearNodeKey: async () => { node = null; },
  };
};

/** Joins the hub; resolves once signed in. `onOpened` and `onStored` get each invoice id and the time. */
export async function joinAsDevice(port: number, pin: string, dbName: string, onStored: (id: string, at: number) => void, onOpened: (id: string, at: number) => void) {
  const lan = createLanSync({
    storage: localStorage, WebSocket, inShell: () => false, secrets: memorySecrets(),
    invoke: async () => { throw new Error('no shell'); }, listen: async () => () => {},
  });
  const db = new KestrovaDB(dbName, { reloadOnVersionChange: false });
  await db.open();
  const receiver = createLanReceiver({ db, storage: localStorage, ownDeviceId: () => dbName, activeStoreId: () => 'bench-store', dispatch: () => {} });
  lan.onMessage(async (change) => {
    const opened = (change.payload as { id?: string }).id;
    if (opened) onOpened(opened, performance.timeOrigin + performance.now());
    const outcome = await receiver.handle(change);
    const id = (change.payload as { id?: string }).id;
    if (outcome === 'applied' && id) onStored(id, performance.timeOrigin + performance.now());
  });
  await new Promise<void>((resolve, reject) => {
    lan.onStatus((s) => {
      if (s.status === 'connected') resolve();
      if (s.status === 'auth_failed' || s.status === 'connection_failed') reject(new Error(String(s.reason ?? s.error)));
    });
    lan.connectToHubWithPin('127.0.0.1', port, pin);
  });
  return lan;
}

(window as unknown as { lanBench: unknown }).lanBench = { joinAsDevice };
