// Where a bill is made: the store itself or one of its warehouses. Pure.

export const DEFAULT_LOCATION = 'Main Store';

export function storeLocation(storeName: unknown): string {
  return String(storeName ?? '').trim() || DEFAULT_LOCATION;
}

/** The store first, then its warehouses by name; a location already on the bill stays offered. */
export function locationOptions(storeName: unknown, warehouses: readonly { name?: unknown }[], current?: unknown): string[] {
  const out: string[] = [];
  const add = (v: unknown) => {
    const name = String(v ?? '').trim();
    if (name && !out.includes(name)) out.push(name);
  };
  add(storeLocation(storeName));
  for (const w of warehouses) add(w?.name);
  add(current);
  return out;
}
