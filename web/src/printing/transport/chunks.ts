// How a job is cut for a write channel. A GATT characteristic takes at most 512 bytes a write, so
// Web Bluetooth never goes above that whatever the job size.
export const GATT_MAX_WRITE = 512;
export const BLE_PAUSE_EVERY = 8;
export const BLE_PAUSE_MS = 12;

export function chunkBytes(bytes: Uint8Array, size: number): Uint8Array[] {
  const step = Math.max(1, Math.floor(size) || 1);
  const out: Uint8Array[] = [];
  for (let at = 0; at < bytes.length; at += step) out.push(bytes.subarray(at, at + step));
  return out;
}

/** Web Bluetooth chunks: never above the GATT limit, smaller when the link's own limit is lower. */
export function webBluetoothChunks(bytes: Uint8Array, linkLimit = GATT_MAX_WRITE): Uint8Array[] {
  return chunkBytes(bytes, Math.min(GATT_MAX_WRITE, linkLimit > 0 ? linkLimit : GATT_MAX_WRITE));
}

/** After which chunk (0-based) of n a paced writer rests: every 8th that is followed by more. */
export function pauseAfterChunk(index: number, count: number, every = BLE_PAUSE_EVERY): boolean {
  return (index + 1) % every === 0 && index + 1 < count;
}
