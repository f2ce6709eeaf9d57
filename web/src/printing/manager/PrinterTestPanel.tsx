// Detect and test: auto detection of the command language, Check connection, the test prints, the
// question after one, the edge spaces and the reset command.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { ConfirmDialog } from '../../core/ui/ConfirmDialog';
import { EdgePanel } from './EdgePanel';
import { testsFor } from './managerRules';
import type { PrinterManagerState } from './usePrinterManager';
import './managerTexts';

const button = 'rounded border border-gray-300 px-2 py-1 disabled:opacity-50';

function DetectQuestionBox({ pm }: { pm: PrinterManagerState }) {
  const { t } = useTranslation();
  const m = (key: string, opts?: Record<string, unknown>) => t(`printerManager.${key}`, opts ?? {});
  const q = pm.detectAsk;
  if (!q) return null;
  const lang = q.kind === 'what' ? '' : q.lang.toUpperCase();
  const text = q.kind === 'next' ? m('detectNext', { lang }) : q.kind === 'result' ? m('detectResult', { lang }) : m('detectWhat');
  return (
    <div role="group" aria-label={text} className="space-y-2 rounded border border-indigo-300 bg-indigo-50 p-2">
      <p>{text}</p>
      <div className="flex flex-wrap gap-2">
        {q.kind === 'next' && (<>
          <button type="button" className="rounded bg-indigo-600 px-3 py-1 text-white" onClick={() => pm.answerDetect('yes')}>{m('detectTry', { lang })}</button>
          <button type="button" className={button} onClick={() => pm.answerDetect('no')}>{m('no')}</button>
        </>)}
        {q.kind === 'result' && (<>
          <button type="button" className="rounded bg-green-600 px-3 py-1 text-white" onClick={() => pm.answerDetect('printed')}>{m('detectPrinted')}</button>
          <button type="button" className={button} onClick={() => pm.answerDetect('garbage')}>{m('detectGarbage')}</button>
          <button type="button" className={button} onClick={() => pm.answerDetect('switched')}>{m('detectSwitchedButton')}</button>
        </>)}
        {q.kind === 'what' && (<>
          <button type="button" className={button} onClick={() => void pm.detect('receipt')}>{m('typeReceipt')}</button>
          <button type="button" className={button} onClick={() => void pm.detect('label')}>{m('typeLabel')}</button>
        </>)}
      </div>
    </div>
  );
}

export function PrinterTestPanel({ pm, blocked }: { pm: PrinterManagerState; blocked: boolean }) {
  const { t } = useTranslation();
  const m = (key: string, opts?: Record<string, unknown>) => t(`printerManager.${key}`, opts ?? {});
  const [askReset, setAskReset] = useState(false);
  const draft = pm.draft;
  if (!draft) return null;
  const busy = pm.busy !== '';
  const question = pm.question;
  return (
    <section aria-label={m('detectTest')} className="space-y-2 text-sm">
      <h3 className="font-semibold">{m('detectTest')}</h3>
      <p className="text-xs text-gray-600">{m('detectNote')}</p>
      <div className="flex flex-wrap gap-2">
        <button type="button" className={button} disabled={busy || blocked} onClick={() => void pm.detect()}>{m('autoDetect')}</button>
        {draft.connection === 'network' && <button type="button" className={button} disabled={busy} onClick={() => void pm.probe()}>{m('checkConnection')}</button>}
        {testsFor(draft).map((test) => (
          <button key={test.key} type="button" className={button} disabled={busy || blocked} onClick={() => void pm.runTest(test.kind, m(test.key), test.media)}>{m(test.key)}</button>
        ))}
        <button type="button" className={button} disabled={busy || blocked} onClick={() => setAskReset(true)}>{m('resetPrinter')}</button>
      </div>
      <DetectQuestionBox pm={pm} />
      {question && (
        <div role="group" aria-label={m('askPrinted', { test: question.testKey })} className="space-y-2 rounded border border-indigo-300 bg-indigo-50 p-2">
          <p>{m('askPrinted', { test: question.testKey })}</p>
          <div className="flex flex-wrap gap-2">
            <button type="button" className="rounded bg-green-600 px-3 py-1 text-white" onClick={() => pm.answer(true)}>{m('yes')}</button>
            <button type="button" className="rounded border px-3 py-1" onClick={() => pm.answer(false)}>{m('no')}</button>
            {question.edges && <button type="button" className="rounded border px-3 py-1" onClick={pm.openEdges}>{m('edgeCut')}</button>}
          </div>
        </div>
      )}
      {pm.edgeOpen && <EdgePanel pm={pm} />}
      <ConfirmDialog open={askReset} title={m('resetPrinter')} message={m('resetAsk')} confirmLabel={m('resetPrinter')}
        onCancel={() => setAskReset(false)} onConfirm={() => { setAskReset(false); void pm.runTest('reset', m('resetPrinter')); }} />
    </section>
  );
}
