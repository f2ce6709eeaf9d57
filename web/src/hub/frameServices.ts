// The frame's `lan` slot, filled by the hub feature.
import { provideFrameServices } from '../core/views/frameServices';
import { initLanReceiver, LanSync } from './lanService';

provideFrameServices({
  lan: {
    init: () => LanSync.init(),
    initLanReceiver,
    attemptOwnerAutoConnect: () => LanSync.attemptOwnerAutoConnect(),
    flushMissedMessages: () => LanSync.flushMissedMessages(),
    disconnect: () => LanSync.disconnect(),
    send: (event: string, payload: unknown) => LanSync.send(event, payload),
  },
});
