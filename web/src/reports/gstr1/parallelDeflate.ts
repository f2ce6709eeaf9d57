// One zip entry deflated in pieces by parallel workers. Each piece is deflated on its own, primed
// with the 32 KB before it and ended by a sync flush (a byte-aligned, non-final empty block), so the
// pieces' output joined in order is one deflate stream; the last piece ends it. The CRC of the
// whole entry is worked here as the pieces pass.
import { AsyncDeflate, type FlateError, type ZipInputFile } from 'fflate';

type Bytes = Uint8Array<ArrayBuffer>;

const WINDOW = 32768;

const CRC_TABLE = (() => {
  const t = new Int32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c;
  }
  return t;
})();

export function crc32(bytes: Uint8Array, crc = 0): number {
  let c = ~crc;
  for (let i = 0; i < bytes.length; i++) c = CRC_TABLE[(c ^ bytes[i]) & 255] ^ (c >>> 8);
  return ~c >>> 0;
}

/** At most `n` workers at once, the rest waiting their turn in order. */
export class WorkerSlots {
  private readonly waiting: Array<() => void> = [];

  constructor(private free: number) {}

  async run<T>(job: () => Promise<T>): Promise<T> {
    if (this.free > 0) this.free -= 1;
    else await new Promise<void>((go) => this.waiting.push(go));
    try {
      return await job();
    } finally {
      const next = this.waiting.shift();
      if (next) next();
      else this.free += 1;
    }
  }
}

function deflatePiece(piece: Uint8Array, dictionary: Uint8Array | undefined, level: number, final: boolean): Promise<Bytes[]> {
  return new Promise((resolve, reject) => {
    const out: Bytes[] = [];
    const d = new AsyncDeflate({ level: level as 0, ...(dictionary ? { dictionary } : {}) }, (err, chunk, last) => {
      if (err) {
        reject(err);
        return;
      }
      out.push(chunk);
      if (last) resolve(out);
    });
    d.push(piece, final);
    if (final) return;
    // The worker answers each push in order: the answer to the empty push after the flush comes
    // once the flushed output has come, and the worker has no more to do.
    let answers = 0;
    d.ondrain = () => {
      answers += 1;
      if (answers < 2) return;
      d.terminate();
      resolve(out);
    };
    d.flush(true);
    d.push(new Uint8Array(0), false);
  });
}

/** A zip entry whose pieces are pushed in order and deflated in parallel. */
export class ParallelDeflateEntry {
  readonly file: ZipInputFile;
  private crc = 0;
  private size = 0;
  private window: Uint8Array | undefined;
  private readonly jobs: Array<Promise<Bytes[]>> = [];

  constructor(filename: string, private readonly level: number, private readonly slots: WorkerSlots) {
    this.file = { filename, size: 0, crc: 0, compression: 8 };
  }

  /** The piece is handed to a worker: it must not be written to again. */
  push(piece: Uint8Array, final: boolean): void {
    this.crc = crc32(piece, this.crc);
    this.size += piece.length;
    const dictionary = this.window;
    // Copied, as the piece itself moves to its worker.
    this.window = piece.slice(Math.max(0, piece.length - WINDOW));
    this.jobs.push(this.slots.run(() => deflatePiece(piece, dictionary, this.level, final)));
    if (final) void this.finish();
  }

  private async finish(): Promise<void> {
    const emit = this.file.ondata!;
    try {
      for (const job of this.jobs) for (const chunk of await job) emit(null, chunk, false);
      this.file.size = this.size;
      this.file.crc = this.crc;
      emit(null, new Uint8Array(0), true);
    } catch (error) {
      emit(error as FlateError, null as unknown as Bytes, true);
    }
  }
}
