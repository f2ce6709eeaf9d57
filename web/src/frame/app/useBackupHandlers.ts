// Full backup, restore and device reset: owned by the frame, offered by the settings screen.
// The handlers are built once and read the latest state through a ref; the password they ask
// for comes from the dialog the frame draws while `passwordAsk` is set.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import type { FrameAuth } from '../../auth/frameAuth';
import { safeLocalStorage } from '../../core/env/browserEnv';
import type { ToastType } from '../../core/events';
import { frameService } from '../../core/views/frameServices';
import type { SessionUser } from '../../core/views/sessionUser';
import { localDb } from '../../sync/localDb';
import { backupTemplatePort } from '../../templates/companyTemplates';
import type { AuditDetails, AuditEntry } from './audit';
import { createBackupHandlers, type PasswordMode } from './backupHandlers';
import { saveLocal } from './localKeys';
import type { Seller, SellerStore } from './sellerStore';

export interface BackupLiveState {
  currentUser: SessionUser;
  isOwner: boolean;
  seller: Seller;
  invoiceDetails: unknown;
  users: Record<string, unknown>[];
  setSeller: SellerStore['set'];
  logAction: (action: string, details?: AuditDetails) => void;
}

export interface BackupPorts {
  auth: FrameAuth;
  showToast: (message: string, type?: ToastType) => void;
  requestConfirm: (title: string, message: string, onConfirm: () => void) => void;
  setUsers: (list: Record<string, unknown>[]) => void;
  setAuditLogs: (list: AuditEntry[]) => void;
}

export interface PasswordAsk {
  mode: PasswordMode;
  resolve: (p: string | null) => void;
}

const templatePort = backupTemplatePort(() => safeLocalStorage()?.getItem('activeStoreId') ?? null);

function backupService() {
  const service = frameService('backup');
  if (!service) throw new Error('Backup is not available');
  return service;
}

function download(text: string, fileName: string) {
  const url = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
  const a = document.createElement('a');
  a.href = url;
  a.download = fileName;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

export function useBackupHandlers(live: BackupLiveState, { auth, showToast, requestConfirm, setUsers, setAuditLogs }: BackupPorts) {
  const [passwordAsk, setPasswordAsk] = useState<PasswordAsk | null>(null);
  const state = useRef(live);
  useEffect(() => {
    state.current = live;
  });
  const backup = useMemo(() => createBackupHandlers({
    currentUser: () => state.current.currentUser as never,
    isOwner: () => state.current.isOwner,
    can: (perm) => state.current.isOwner || state.current.currentUser.permissions?.[perm] === true,
    showToast,
    logAction: (action, details) => state.current.logAction(action, details),
    reauth: async (reason) => (auth.requireOwnerReauth ? auth.requireOwnerReauth(reason) : false),
    askPassword: (mode) => new Promise((resolve) => setPasswordAsk({ mode, resolve })),
    service: {
      buildFullExport: (extra) => backupService().buildFullExport(extra),
      restoreRows: (rows) => backupService().restoreRows(rows),
    },
    exportExtras: () => {
      const s = state.current;
      return { seller: s.seller, invoiceDetails: s.invoiceDetails, templateSettings: (s.seller as Record<string, unknown>).templateSettings ?? {}, users: s.users };
    },
    download,
    applyUsers: (list) => {
      setUsers(list);
      saveLocal('users', JSON.stringify(list));
    },
    applyAuditLogs: (list) => {
      setAuditLogs(list as AuditEntry[]);
      saveLocal('auditLogs', JSON.stringify(list));
    },
    applyTemplates: (companyTemplates, templateSettings) => {
      // each company's cached set goes back as a draft its company saves to the cloud
      if (companyTemplates.length) templatePort.stageCompanyTemplates(companyTemplates);
      if (templateSettings && typeof templateSettings === 'object') state.current.setSeller((prev) => ({ ...prev, templateSettings }));
    },
    confirm: requestConfirm,
    wipeDevice: async () => {
      try {
        await localDb.delete();
      } catch (error) {
        console.warn('[Reset] Local database delete failed:', error);
      }
      safeLocalStorage()?.clear();
      window.location.reload();
    },
  }), [auth, showToast, requestConfirm, setUsers, setAuditLogs]);

  const settlePassword = useCallback((password: string | null) => {
    passwordAsk?.resolve(password);
    setPasswordAsk(null);
  }, [passwordAsk]);
  return { backup, passwordAsk, settlePassword };
}
