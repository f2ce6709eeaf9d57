// What every screen receives from the main component. A screen reads the props it needs and
// ignores the rest; handlers that belong to one feature arrive through `handlers`.
import type { ToastType } from '../events';
import type { SessionUser } from './sessionUser';
import type { ViewId } from './viewIds';

/** What an audit entry says about the record it concerns. */
export interface AuditDetails {
  entity?: string | null;
  entityId?: string | null;
  entityLabel?: string | null;
  metadata?: Record<string, unknown> | null;
}

export interface FrameViewProps {
  viewId: ViewId;
  isMobile: boolean;
  currentUser: SessionUser;
  /** The resolved permissions of the current user. */
  perms: Record<string, unknown>;
  users: Record<string, unknown>[];
  setUsers: (users: Record<string, unknown>[]) => void;
  seller: Record<string, unknown>;
  setSeller: (next: Record<string, unknown> | ((prev: Record<string, unknown>) => Record<string, unknown>)) => void;
  showToast: (message: string, type?: ToastType) => void;
  requestConfirm: (title: string, message: string, onConfirm: () => void) => void;
  setCurrentView: (view: ViewId) => void;
  logAction: (action: string, details?: AuditDetails) => void;
  /** Records an open document dialog in the history, so Back closes it. */
  pushStateForModal: (name: string) => void;
  /** Feature handlers handed over by the main component (document handlers, billing form state…). */
  handlers: Record<string, unknown>;
}
