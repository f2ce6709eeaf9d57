// Reads ESC/POS bytes back as the text a printer would print, commands shown as short marks
// ([B] bold on, [b] off, [C] centre, [QR:data], [IMG wxh], [CUT]) so tests compare layouts as text.
export function escposToText(bytes: Uint8Array, marks = false): string {
  let out = '';
  const m = (s: string) => {
    if (marks) out += s;
  };
  for (let i = 0; i < bytes.length; ) {
    const b = bytes[i];
    if (b === 0x1b) {
      const c = bytes[i + 1];
      const n = bytes[i + 2];
      if (c === 0x40) { m('[INIT]'); i += 2; continue; }
      if (c === 0x70) { m('[DRAWER]'); i += 5; continue; }
      if (c === 0x61) m(['[L]', '[C]', '[R]'][n] ?? '');
      else if (c === 0x45) m(n ? '[B]' : '[b]');
      else if (c === 0x21) m(`[!${n.toString(16)}]`);
      else if (c === 0x74) m(`[T${n}]`);
      else if (c === 0x64) { out += '\n'.repeat(n); }
      i += 3;
      continue;
    }
    if (b === 0x1d) {
      const c = bytes[i + 1];
      if (c === 0x56) { m('[CUT]'); i += bytes[i + 2] === 66 ? 4 : 3; continue; }
      if (c === 0x28) {
        const len = bytes[i + 3] + 256 * bytes[i + 4];
        if (bytes[i + 6] === 0x50) m(`[QR:${new TextDecoder().decode(bytes.subarray(i + 8, i + 5 + len))}]`);
        i += 5 + len;
        continue;
      }
      if (c === 0x76) {
        const wb = bytes[i + 4] + 256 * bytes[i + 5];
        const h = bytes[i + 6] + 256 * bytes[i + 7];
        m(`[IMG ${wb * 8}x${h}]`);
        i += 8 + wb * h;
        continue;
      }
      if (c === 0x6b) {
        const n = bytes[i + 3];
        m(`[BARCODE:${String.fromCharCode(...bytes.subarray(i + 4, i + 4 + n))}]`);
        i += 4 + n;
        continue;
      }
      i += 3;
      continue;
    }
    out += String.fromCharCode(b);
    i++;
  }
  return out;
}
