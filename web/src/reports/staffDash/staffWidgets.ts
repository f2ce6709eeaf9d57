// Which commission cards a staff member shows on this device; every open panel hears a change.
import { useEffect, useState } from 'react';

export const STAFF_WIDGETS = ['milestoneTargets', 'commissionEarned', 'commissionPaid', 'commissionPending', 'recentCommissions'] as const;
export type StaffWidgetId = (typeof STAFF_WIDGETS)[number];
export type StaffWidgets = Record<StaffWidgetId, boolean>;
export const STAFF_WIDGETS_KEY = 'kestrova_staff_dashboard_widgets_v1';

export const allStaffWidgets = (on: boolean): StaffWidgets => Object.fromEntries(STAFF_WIDGETS.map((id) => [id, on])) as StaffWidgets;

/** Shown unless stored as exactly false; a missing or unreadable value shows everything. */
export function parseStaffWidgets(raw: string | null): StaffWidgets {
  let v: unknown;
  try { v = raw ? JSON.parse(raw) : null; } catch { v = null; }
  const o = v && typeof v === 'object' && !Array.isArray(v) ? (v as Record<string, unknown>) : {};
  return Object.fromEntries(STAFF_WIDGETS.map((id) => [id, o[id] !== false])) as StaffWidgets;
}

const listeners = new Set<(v: StaffWidgets) => void>();
const store = (): Storage | null => (typeof localStorage === 'undefined' ? null : localStorage);

export function writeStaffWidgets(v: StaffWidgets): void {
  try {
    store()?.setItem(STAFF_WIDGETS_KEY, JSON.stringify(v));
  } catch (error) {
    console.warn('[StaffDashboard] widget choice not saved:', error);
  }
  for (const l of listeners) l(v);
}

export function useStaffWidgets(): [StaffWidgets, (v: StaffWidgets) => void] {
  const [v, setV] = useState(() => parseStaffWidgets(store()?.getItem(STAFF_WIDGETS_KEY) ?? null));
  useEffect(() => {
    listeners.add(setV);
    return () => { listeners.delete(setV); };
  }, []);
  return [v, writeStaffWidgets];
}
