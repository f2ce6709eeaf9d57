// Record ids: random version-4 UUIDs, also outside secure contexts.

function randomHex(count: number): number[] {
  const c = globalThis.crypto;
  if (c?.getRandomValues) return Array.from(c.getRandomValues(new Uint8Array(count)), (b) => b & 15);
  return Array.from({ length: count }, () => Math.floor(Math.random() * 16));
}

export function generateId(): string {
  const c = globalThis.crypto;
  if (typeof c?.randomUUID === 'function') return c.randomUUID();
  // No randomUUID outside secure contexts; getRandomValues still exists there.
  const nibbles = randomHex(32);
  let i = 0;
  return 'xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx'.replace(/[xy]/g, (ch) => {
    const r = nibbles[i++];
    return (ch === 'x' ? r : (r & 0x3) | 0x8).toString(16);
  });
}
