// The lines an import found, to correct or drop before they are added.
import { useTranslation } from 'react-i18next';
import type { ImportedLine } from './importLines';
import './texts';

export function ImportReview({ lines, onChange }: { lines: ImportedLine[]; onChange: (lines: ImportedLine[]) => void }) {
  const { t } = useTranslation();
  const set = (i: number, patch: Partial<ImportedLine>) => onChange(lines.map((l, j) => (j === i ? { ...l, ...patch } : l)));
  return (
    <table className="w-full text-sm">
      <thead>
        <tr className="text-left text-gray-600"><th>{t('scan.item')}</th><th className="w-20">{t('scan.qty')}</th><th className="w-24">{t('scan.rate')}</th><th className="w-8" /></tr>
      </thead>
      <tbody>
        {lines.map((l, i) => (
          <tr key={i}>
            <td><input className="w-full rounded border px-1" aria-label={`${t('scan.item')} ${i + 1}`} value={l.name} onChange={(e) => set(i, { name: e.target.value })} /></td>
            <td><input className="w-full rounded border px-1" type="number" min={0} aria-label={`${t('scan.qty')} ${i + 1}`} value={l.qty} onChange={(e) => set(i, { qty: Number(e.target.value) })} /></td>
            <td><input className="w-full rounded border px-1" type="number" min={0} step="0.01" aria-label={`${t('scan.rate')} ${i + 1}`} value={l.rate} onChange={(e) => set(i, { rate: Number(e.target.value) })} /></td>
            <td><button type="button" aria-label={`${t('scan.remove')} ${i + 1}`} className="text-red-600" onClick={() => onChange(lines.filter((_, j) => j !== i))}>✕</button></td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

/** Lines worth handing on: named, with a positive quantity (default 1) and no negative rate. */
export function keptLines(lines: ImportedLine[]): ImportedLine[] {
  return lines
    .filter((l) => l.name.trim())
    .map((l) => ({ ...l, name: l.name.trim(), qty: Number(l.qty) > 0 ? Number(l.qty) : 1, rate: Math.max(0, Number(l.rate) || 0) }));
}
