// Which store opens, and which company is active in it. Pure.
import { getAccessibleCompanies, sameCompany, type CompanyAccessUser } from './companyAccess';
import type { CompanyProfile } from './companies';

export interface StoreRow {
  id: string;
  name?: string | null;
  // eslint-disable-next-line @typescript-eslint/no-explicit-any -- the settings document is free-form JSON
  settings?: Record<string, any> | null;
  [key: string]: unknown;
}

export const MAIN_BRANCH = 'Main Branch';

/** The remembered store, else the one named "Main Branch", else the first. */
export function chooseActiveStore<S extends StoreRow>(stores: readonly S[], rememberedId: string | null | undefined): S | null {
  if (stores.length === 0) return null;
  return stores.find((s) => rememberedId && s.id === rememberedId) ?? stores.find((s) => s.name === MAIN_BRANCH) ?? stores[0];
}

/** The company to switch to, or null when the switch is refused. */
export function companySwitchTarget(
  requested: string | null | undefined,
  accessible: readonly CompanyProfile[],
  settings: StoreRow['settings'],
): string | null {
  if (accessible.length === 0) return null;
  const target = requested || String(accessible[0]?.id ?? '') || 'default';
  return accessible.some((c) => sameCompany(c.id, target, settings)) ? target : null;
}

/** The active company after a store or assignment change: kept when still reachable, else the first reachable. */
export function settleActiveCompany(
  current: string,
  user: CompanyAccessUser | null | undefined,
  settings: StoreRow['settings'],
): string {
  const accessible = getAccessibleCompanies(user, settings);
  if (accessible.length === 0) return current;
  if (accessible.some((c) => sameCompany(c.id, current, settings))) return current;
  return String(accessible[0]?.id ?? 'default') || 'default';
}
