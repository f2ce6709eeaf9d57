// gzip + base64 packing of invoice lines, through the platform's compression streams.

async function pipe(bytes: Uint8Array, stream: GenericTransformStream): Promise<Uint8Array> {
  const out = new Response(new Blob([bytes as BlobPart]).stream().pipeThrough(stream));
  return new Uint8Array(await out.arrayBuffer());
}

function toBase64(bytes: Uint8Array): string {
  let bin = '';
  for (let i = 0; i < bytes.length; i += 0x8000) bin += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(bin);
}

function fromBase64(text: string): Uint8Array {
  const bin = atob(text);
  const out = new Uint8Array(bin.length);
  for (let i = 0; i < bin.length; i++) out[i] = bin.charCodeAt(i);
  return out;
}

export const compressionAvailable = () =>
  typeof CompressionStream === 'function' && typeof DecompressionStream === 'function';

export async function compressJsonForStorage(value: unknown): Promise<{ ok: boolean; base64?: string }> {
  try {
    if (!compressionAvailable()) return { ok: false };
    const bytes = new TextEncoder().encode(JSON.stringify(value));
    return { ok: true, base64: toBase64(await pipe(bytes, new CompressionStream('gzip'))) };
  } catch (error) {
    console.warn('[compression] compressJsonForStorage failed:', error);
    return { ok: false };
  }
}

export async function decompressJsonFromStorage(text: unknown): Promise<unknown> {
  if (typeof text !== 'string' || text === '') return null;
  try {
    if (!compressionAvailable()) throw new Error('DecompressionStream is not available');
    const bytes = await pipe(fromBase64(text), new DecompressionStream('gzip'));
    return JSON.parse(new TextDecoder().decode(bytes));
  } catch (error) {
    try {
      return JSON.parse(text);
    } catch {
      console.warn('[compression] decompressJsonFromStorage failed:', error);
      return null;
    }
  }
}
