// The frame's `support` and `metaEvents` slots: the owner's unread support replies, and the install
// and start events.
import { provideFrameServices } from '../core/views/frameServices';
import { MetaAppEvents } from './metaAppEvents';
import { supportUnreadCount } from './supportClient';

provideFrameServices({
  support: { unreadCount: (email: string) => supportUnreadCount(email) },
  metaEvents: { initialize: () => MetaAppEvents.initialize() },
});
