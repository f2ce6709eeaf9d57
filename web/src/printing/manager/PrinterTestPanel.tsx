// Check connection, the test prints and the question after one: what the user confirms on paper.
import { useTranslation } from 'react-i18next';
import { testsFor, type Draft } from './managerRules';
import type { TestKind } from '../engine/printEngine';
import type { Question } from './usePrinterManager';
import './managerTexts';

export function PrinterTestPanel({ draft, blocked, busy, question, onProbe, onTest, onAnswer }: {
  draft: Draft;
  blocked: boolean;
  busy: boolean;
  question: Question | null;
  onProbe: () => void;
  onTest: (kind: TestKind, testKey: string, media?: 'gap' | 'blackmark') => void;
  onAnswer: (yes: boolean) => void;
}) {
  const { t } = useTranslation();
  const m = (key: string, opts?: Record<string, unknown>) => t(`printerManager.${key}`, opts ?? {});
  const button = 'rounded border border-gray-300 px-2 py-1 disabled:opacity-50';
  return (
    <section aria-label={m('detectTest')} className="space-y-2 text-sm">
      <p className="text-xs text-gray-600">{m('detectNote')}</p>
      <div className="flex flex-wrap gap-2">
        {draft.connection === 'network' && <button type="button" className={button} disabled={busy} onClick={onProbe}>{m('checkConnection')}</button>}
        {testsFor(draft).map((test) => (
          <button key={test.key} type="button" className={button} disabled={busy || blocked} onClick={() => onTest(test.kind, m(test.key), test.media)}>{m(test.key)}</button>
        ))}
      </div>
      {question && (
        <div role="group" aria-label={m('askPrinted', { test: question.testKey })} className="space-y-2 rounded border border-indigo-300 bg-indigo-50 p-2">
          <p>{m('askPrinted', { test: question.testKey })}</p>
          <div className="flex gap-2">
            <button type="button" className="rounded bg-green-600 px-3 py-1 text-white" onClick={() => onAnswer(true)}>{m('yes')}</button>
            <button type="button" className="rounded border px-3 py-1" onClick={() => onAnswer(false)}>{m('no')}</button>
          </div>
        </div>
      )}
    </section>
  );
}
