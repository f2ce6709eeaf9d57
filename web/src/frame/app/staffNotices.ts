// Notices the owner left for a staff member: shown once as toasts, then marked read. The row is
// marked synced only after the back end accepted the read mark; otherwise the push sends it later.

export interface StaffNotice {
  id: string;
  staff_id?: string;
  message?: string;
  read?: number | boolean | null;
  synced?: number;
  [key: string]: unknown;
}

export interface NoticePorts {
  unread(staffId: string): Promise<StaffNotice[]>;
  saveLocal(row: StaffNotice): Promise<void>;
  /** Marks the hosted row read; rejects or answers false when the back end refused. */
  markReadInCloud(id: string): Promise<boolean>;
  online(): boolean;
  toast(message: string): void;
}

export async function showStaffNotices(staffId: string, ports: NoticePorts): Promise<number> {
  const notices = await ports.unread(staffId);
  for (const notice of notices) {
    if (notice.message) ports.toast(notice.message);
    let accepted = false;
    if (ports.online()) {
      try {
        accepted = await ports.markReadInCloud(notice.id);
      } catch (error) {
        console.warn('[Notices] Could not mark the notice read in the cloud:', error);
      }
    }
    await ports.saveLocal({ ...notice, read: 1, synced: accepted ? 1 : 0 });
  }
  return notices.length;
}
