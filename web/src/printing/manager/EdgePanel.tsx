// "An edge is cut off": more blank space on the chosen side, so the label is laid out smaller.
import { useTranslation } from 'react-i18next';
import { widenEdge, type Edge } from './managerRules';
import type { PrinterManagerState } from './usePrinterManager';
import './managerTexts';

const EDGES: readonly [Edge, string][] = [['top', 'edgeTop'], ['bottom', 'edgeBottom'], ['left', 'edgeLeft'], ['right', 'edgeRight']];
const button = 'rounded border border-gray-300 px-2 py-1 disabled:opacity-50';

export function EdgePanel({ pm }: { pm: PrinterManagerState }) {
  const { t } = useTranslation();
  const m = (key: string, opts?: Record<string, unknown>) => t(`printerManager.${key}`, opts ?? {});
  if (!pm.draft) return null;
  const edges = pm.draft.edgeMm;
  return (
    <div role="group" aria-label={m('edgeWhich')} className="space-y-2 rounded border border-amber-300 bg-amber-50 p-2">
      <p className="font-medium">{m('edgeWhich')}</p>
      <p className="text-xs">{m('edgeNote')}</p>
      <div className="flex flex-wrap gap-2">
        {EDGES.map(([edge, key]) => (
          <button key={edge} type="button" className={button} aria-label={m(key)} onClick={() => pm.update((d) => widenEdge(d, edge))}>
            {m(key)} <span className="text-xs text-gray-600">({m('edgeNow', { mm: edges[edge] || 0 })})</span>
          </button>
        ))}
      </div>
      <div className="flex flex-wrap gap-2">
        <button type="button" className={button} disabled={pm.busy !== ''} onClick={() => void pm.runTest('label', m('testLabel'))}>{m('edgeAgain')}</button>
        <button type="button" className={button} onClick={() => pm.update((d) => ({ ...d, edgeMm: { top: 0, right: 0, bottom: 0, left: 0 } }))}>{m('edgeReset')}</button>
        <button type="button" className={button} onClick={() => pm.setEdgeOpen(false)}>{m('done')}</button>
      </div>
      <p className="text-xs text-amber-800">{m('edgeRemember')}</p>
    </div>
  );
}
