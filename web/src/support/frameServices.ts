// The frame's `support`, `metaEvents` and `diagnostics` slots: the owner's unread support replies,
// the install and start events, and the troubleshooting tools with the sync status of the settings' debug tab.
import { provideFrameServices } from '../core/views/frameServices';
import { MetaAppEvents } from './metaAppEvents';
import { supportUnreadCount } from './supportClient';
import { CustomerInfoTools } from './CustomerInfoTools';

provideFrameServices({
  support: { unreadCount: (email: string) => supportUnreadCount(email) },
  metaEvents: { initialize: () => MetaAppEvents.initialize() },
  diagnostics: { Panel: CustomerInfoTools },
});
