// The frame's `support` slot: the owner's unread support replies.
import { provideFrameServices } from '../core/views/frameServices';
import { supportUnreadCount } from './supportClient';

provideFrameServices({ support: { unreadCount: (email: string) => supportUnreadCount(email) } });
