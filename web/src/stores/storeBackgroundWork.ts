// Background jobs that run for the open store while someone is signed in. Features above the store
// floor add their job here; the store context starts them with a getter of the open store and its
// settings save, and stops them when the store closes or the person signs out.
import type { LocalRow } from '../sync/localDb';
import type { UpdateStoreOptions, UpdateStoreResult } from './updateStore';

export interface StoreWorkContext {
  storeId: string | null | undefined;
  updateStore?: (storeId: string, changes: LocalRow, options?: UpdateStoreOptions) => Promise<UpdateStoreResult | void>;
}
/** Starts a job; the answer stops it. */
export type StoreWorkStarter = (getContext: () => StoreWorkContext) => () => void;

const starters: StoreWorkStarter[] = [];
const stops = new Map<StoreWorkStarter, () => void>();
let current: (() => StoreWorkContext) | null = null;

/** A job added while a store is open starts at once (features load after the store context). */
export function addStoreBackgroundWork(start: StoreWorkStarter): void {
  if (starters.includes(start)) return;
  starters.push(start);
  if (current) stops.set(start, start(current));
}

export function runStoreBackgroundWork(getContext: () => StoreWorkContext): () => void {
  stopAll();
  current = getContext;
  for (const start of starters) stops.set(start, start(getContext));
  return () => {
    if (current === getContext) stopAll();
  };
}

function stopAll(): void {
  current = null;
  for (const stop of stops.values()) stop();
  stops.clear();
}
