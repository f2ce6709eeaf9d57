// "Test your sticker size": the alignment or size-border print, then whether its box matched the
// sticker, and the move or resize step when it did not.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { nudgeShift, type Direction } from './managerRules';
import type { PrinterManagerState } from './usePrinterManager';
import './managerTexts';

const button = 'rounded border border-gray-300 px-2 py-1 disabled:opacity-50';

export function SizeTestPanel({ pm, blocked }: { pm: PrinterManagerState; blocked: boolean }) {
  const { t } = useTranslation();
  const m = (key: string, opts?: Record<string, unknown>) => t(`printerManager.${key}`, opts ?? {});
  const [fine, setFine] = useState(false);
  const busy = pm.busy !== '' || blocked;
  const again = () => void pm.runTest('alignment', m('testPrint'));
  const move = (dir: Direction) => pm.update((d) => nudgeShift(d, dir, fine));
  const arrow = (dir: Direction, key: string, glyph: string) => (
    <button type="button" className={button} aria-label={m(key)} title={m(key)} onClick={() => move(dir)}>{glyph}</button>
  );
  return (
    <section aria-label={m('sizeTest')} className="space-y-2 rounded border p-3 text-sm">
      <h3 className="font-semibold">{m('sizeTest')}</h3>
      <p className="text-xs text-gray-600">{m('sizeSteps')}</p>
      <div className="flex flex-wrap gap-2">
        <button type="button" className={button} disabled={busy} onClick={again}>{m('testPrint')}</button>
        <button type="button" className={button} disabled={busy} onClick={() => void pm.runTest('size', m('sizeOnly'))}>{m('sizeOnly')}</button>
      </div>
      {pm.step === null && <p className="text-xs text-gray-500">{m('sizeChoicesLater')}</p>}
      {pm.step === 'ask' && (
        <div role="group" aria-label={m('boxMatches')} className="space-y-2 rounded border border-indigo-300 bg-indigo-50 p-2">
          <p>{m('boxMatches')}</p>
          <div className="flex flex-wrap gap-2">
            <button type="button" className="rounded bg-green-600 px-3 py-1 text-white" onClick={pm.confirmPosition}>{m('yesShort')}</button>
            <button type="button" className={button} onClick={() => pm.setStep('move')}>{m('noShifted')}</button>
            <button type="button" className={button} onClick={() => pm.setStep('resize')}>{m('noWrongSize')}</button>
          </div>
        </div>
      )}
      {pm.step === 'move' && (
        <div role="group" aria-label={m('moveTitle')} className="space-y-2 rounded border border-indigo-300 bg-indigo-50 p-2">
          <p className="font-medium">{m('moveTitle')}</p>
          <p className="text-xs">{m('moveNote')}</p>
          <div className="grid w-max grid-cols-3 gap-1">
            <span />{arrow('up', 'moveUp', '↑')}<span />
            {arrow('left', 'moveLeft', '←')}
            <button type="button" className={button} onClick={() => pm.update((d) => ({ ...d, offsetXmm: 0, offsetYmm: 0 }))}>{m('reset')}</button>
            {arrow('right', 'moveRight', '→')}
            <span />{arrow('down', 'moveDown', '↓')}<span />
          </div>
          <p className="text-xs" aria-live="polite">{m('shiftNow', { x: pm.draft?.offsetXmm ?? 0, y: pm.draft?.offsetYmm ?? 0 })}</p>
          <label className="flex items-center gap-2 text-xs"><input type="checkbox" checked={fine} onChange={(e) => setFine(e.target.checked)} />{m('fine')}</label>
          <div className="flex flex-wrap gap-2">
            <button type="button" className={button} disabled={busy} onClick={again}>{m('testAgain')}</button>
            <button type="button" className="rounded bg-green-600 px-3 py-1 text-white" onClick={pm.confirmPosition}>{m('positionCorrect')}</button>
            <button type="button" className={button} onClick={() => pm.setStep('ask')}>{m('back')}</button>
          </div>
        </div>
      )}
      {pm.step === 'resize' && (
        <div role="group" aria-label={m('resizeTitle')} className="space-y-2 rounded border border-indigo-300 bg-indigo-50 p-2">
          <p className="font-medium">{m('resizeTitle')}</p>
          <p className="text-xs">{m('resizeNote')}</p>
          <div className="flex flex-wrap gap-2">
            <button type="button" className={button} disabled={busy} onClick={again}>{m('testAgain')}</button>
            <button type="button" className={button} onClick={() => pm.setStep('ask')}>{m('back')}</button>
          </div>
        </div>
      )}
    </section>
  );
}
