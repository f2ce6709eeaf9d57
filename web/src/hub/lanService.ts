// The LAN link of this page: one client and its receiver over the local database. The owner's
// page applies what staff devices send through the shell's hub events; a staff device applies what
// arrives on its hub connection.
import { safeLocalStorage } from '../core/env/browserEnv';
import { buildSettingValue } from '../auth/settings';
import { invoke, isNativeShell, listen } from '../core/platform';
import { localDb } from '../sync/localDb';
import { getOrCreateDeviceId } from './lanCrypto';
import { createLanReceiver } from './lanReceiver';
import { lanSecrets } from './lanSecrets';
import { createLanSync } from './lanSync';

export const LanSync = createLanSync({
  storage: safeLocalStorage(),
  WebSocket: globalThis.WebSocket,
  inShell: isNativeShell,
  invoke,
  listen,
  secrets: lanSecrets,
});

// the browser tests' build sends changes from the test as a screen would (never in a shop's build)
if (buildSettingValue('VITE_KESTROVA_E2E', '') === '1' && typeof window !== 'undefined') {
  (window as Window & { __kestrovaLan?: unknown }).__kestrovaLan = { send: LanSync.send, idle: LanSync.idle };
}

let receiverStarted = false;

export function initLanReceiver(): void {
  if (receiverStarted) return;
  receiverStarted = true;
  const storage = safeLocalStorage();
  const receiver = createLanReceiver({
    db: localDb,
    storage,
    ownDeviceId: () => getOrCreateDeviceId(storage),
    activeStoreId: () => storage?.getItem('activeStoreId') ?? null,
    signOut: (message) => {
      if (message) window.alert(message);
      window.location.assign('/login');
    },
  });
  LanSync.onMessage((change) => receiver.handle(change).then(() => undefined));
  console.info('[LanReceiver] Comprehensive receiver initialized');
}

