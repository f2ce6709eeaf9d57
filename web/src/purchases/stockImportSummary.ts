// What a bill still has to bring into stock, line by line, with the attributes found in each name. Pure.
import { detectVariation, type Variation } from './detectVariation';
import { getPurchaseLineImport } from './purchaseStock';

type Obj = Record<string, unknown>;
const num = (v: unknown) => (Number.isFinite(Number(v)) ? Number(v) : 0);

export interface ImportLine { index: number; name: string; qty: number; remaining: number; rate: number; isAdded: boolean; variation: Variation }
export interface ImportSummary { lines: ImportLine[]; total: number; pending: number; added: number; variable: number; normal: number; pendingQty: number; pendingAmount: number; allAdded: boolean; recommended: 'variable' | 'bulk' }

export function importSummary(bill: Obj): ImportSummary {
  const items = (Array.isArray(bill.items) ? bill.items : []) as Obj[];
  const lines = items.map((l, index) => {
    const p = getPurchaseLineImport(bill, index);
    return { index, name: String(l.name ?? ''), qty: num(l.qty), remaining: p.remaining, rate: num(l.buyRate ?? l.buyPrice ?? l.cost), isAdded: p.remaining <= 0, variation: detectVariation(l) };
  });
  const pending = lines.filter((l) => !l.isAdded);
  const variable = pending.filter((l) => l.variation.isVariable).length;
  return {
    lines, total: lines.length, pending: pending.length, added: lines.length - pending.length, variable, normal: pending.length - variable,
    pendingQty: pending.reduce((s, l) => s + l.remaining, 0), pendingAmount: Math.round(pending.reduce((s, l) => s + l.remaining * l.rate, 0) * 100) / 100,
    allAdded: lines.length > 0 && pending.length === 0, recommended: variable > 0 ? 'variable' : 'bulk',
  };
}

/** The lines a 1-click import takes: the plain pending ones, or every pending one when all carry attributes. */
export function quickImportLines(s: ImportSummary): ImportLine[] {
  const pending = s.lines.filter((l) => !l.isAdded);
  const plain = pending.filter((l) => !l.variation.isVariable);
  return plain.length ? plain : pending;
}
