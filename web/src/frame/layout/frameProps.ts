import type { ReactNode } from 'react';
import type { CompanyProfile } from '../../stores/companies';
import type { SessionUser } from '../../core/views/sessionUser';
import type { AccessSubject } from '../../core/views/access';
import type { ViewId } from '../../core/views/viewIds';

/** What both frames (desktop and phone) draw around the current view. */
export interface FrameLayoutProps {
  view: ViewId;
  setView: (view: ViewId) => void;
  subject: AccessSubject;
  user: SessionUser;
  companies: CompanyProfile[];
  activeCompanyId: string;
  storeId: string | null;
  // eslint-disable-next-line @typescript-eslint/no-explicit-any -- the store settings document
  storeSettings: Record<string, any> | null;
  switchCompany: (id: string) => void;
  /** Queue size while a sync runs, else null. */
  syncingQueue: number | null;
  online: boolean;
  onLogout: () => Promise<void>;
  onBack: () => void;
  pushDrawer: () => void;
  children: ReactNode;
}

export function roleLabel(role: string | null | undefined, t: (k: string) => string): string {
  if (role === 'owner') return t('roles.owner');
  if (role === 'staff') return t('roles.staff');
  return role ?? '';
}

export function initialOf(name: string | null | undefined): string {
  return (name?.trim().charAt(0) || 'U').toUpperCase();
}
