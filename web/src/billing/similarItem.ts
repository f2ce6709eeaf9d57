// A hand-typed item whose name is close to a catalogue product's is probably that product typed
// differently; the cashier is warned before it is added to stock a second time.
import { nameKey } from './cartRules';

const SHORTEST = 3;
// run-together names ("steelkettle") are only compared letter by letter from this length on,
// so that "Pen" is not taken for "Pencil Box"
const RUN_TOGETHER = 5;

const words = (text: unknown) => String(text ?? '').toLowerCase().split(/[\s._\-/]+/).filter(Boolean);

function containsRun(long: string[], short: string[]): boolean {
  for (let i = 0; i + short.length <= long.length; i++) if (short.every((w, j) => long[i + j] === w)) return true;
  return false;
}

function similar(a: unknown, b: unknown): boolean {
  const [ka, kb] = [nameKey(a), nameKey(b)];
  if (ka.length < SHORTEST || kb.length < SHORTEST || ka === kb) return false;
  const [wa, wb] = [words(a), words(b)];
  if (wa.length >= wb.length ? containsRun(wa, wb) : containsRun(wb, wa)) return true;
  const [shorter, longer] = ka.length <= kb.length ? [ka, kb] : [kb, ka];
  return shorter.length >= RUN_TOGETHER && longer.includes(shorter);
}

/** The first catalogue product whose name holds the typed one or is held in it, word for word (not equal to it). */
export function findSimilarProduct<T extends { name?: unknown }>(text: unknown, products: readonly T[]): T | null {
  return products.find((p) => similar(text, p.name)) ?? null;
}

export function similarItemWarning(name: string): string {
  return `Similar item already in stock: "${name}". Check before adding to avoid duplicates.`;
}
