// A second device selling for a store numbers its bills in a series of its own (its counter id
// before the number), so tills that sell offline at the same time never give out one number twice.
// The device is asked once, on its first bill, when the store already has bills made elsewhere.

export const COUNTER_ID_KEY = 'counterId';
export const COUNTER_ASKED_KEY = 'kestrova_counter_id_asked';

/**
 * A device that saved a bill before anyone asked it is the store's first till: its own bills must
 * not later make it look like a device joining a store that sells elsewhere.
 */
export function rememberFirstTill(storage: Pick<Storage, 'getItem' | 'setItem'> | null | undefined): void {
  if (storage && storage.getItem(COUNTER_ASKED_KEY) === null) storage.setItem(COUNTER_ASKED_KEY, '1');
}

/** True when this device should be asked for its counter id before its first bill. */
export function shouldAskCounterId(a: {
  storeId: string | null | undefined;
  counterId: string | null | undefined;
  asked: boolean;
  bills: readonly { storeId?: unknown; invoiceNo?: unknown; documentStatus?: unknown }[];
}): boolean {
  if (!a.storeId || a.asked || String(a.counterId ?? '').trim()) return false;
  return a.bills.some((b) => b.storeId === a.storeId && String(b.invoiceNo ?? '').trim() !== '' && b.documentStatus !== 'draft');
}

/** A counter id as bill numbers carry it: 1 to 6 letters or digits, upper case; null when not one. */
export function cleanCounterId(text: unknown): string | null {
  const t = String(text ?? '').trim().toUpperCase();
  return /^[A-Z0-9]{1,6}$/.test(t) ? t : null;
}
