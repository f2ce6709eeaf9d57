// The three live previews under Advanced: the size border, the alignment label and the sample
// test label on this size, with whether the sample fits.
import { useTranslation } from 'react-i18next';
import { jobSetup } from '../engine/settingsCheck';
import { buildAlignmentLabel, buildSizeBorderLabel, buildTestLabel } from '../labels/productLabel';
import { checkLabelFit } from '../labels/layout';
import { LabelSketch } from './LabelSketch';
import type { Draft } from './managerRules';
import './managerTexts';

export function ManagerPreviews({ draft, aligning }: { draft: Draft; aligning: boolean }) {
  const { t } = useTranslation();
  const m = (key: string, opts?: Record<string, unknown>) => t(`printerManager.${key}`, opts ?? {});
  const { widthMm, heightMm } = draft.label;
  if (!(widthMm > 0 && heightMm > 0)) return null;
  const setup = { ...jobSetup(draft), copies: 1 };
  const size = setup.rotation === 90 || setup.rotation === 270 ? { widthMm: heightMm, heightMm: widthMm } : { widthMm, heightMm };
  const shift = { x: draft.offsetXmm || 0, y: draft.offsetYmm || 0 };
  const sample = buildTestLabel(size, 'label', { setup, dpi: setup.dpi });
  const errors = sample.blocked ? [sample.warnings[0]?.message ?? ''] : checkLabelFit(sample, setup);
  const warnings = [...new Set(sample.warnings.filter((w) => w.severity === 'warn').map((w) => w.message))];
  return (
    <div className="mt-2 space-y-2">
      <div className="flex flex-wrap items-start gap-4">
        <LabelSketch label={buildSizeBorderLabel(size)} caption={m('previewSize')} />
        <LabelSketch label={buildAlignmentLabel(size, { setup })} shiftMm={shift} caption={aligning ? m('previewAligning') : m('previewAlign')} />
        <LabelSketch label={sample} shiftMm={shift} caption={m('previewSample')} />
      </div>
      <p role="note" className={`text-xs ${errors.length ? 'text-red-700' : warnings.length ? 'text-amber-700' : 'text-green-700'}`}>
        {errors.length ? m('sampleNoFit', { error: errors[0] }) : warnings.length ? warnings.join(' ') : m('sampleFits')}
      </p>
    </div>
  );
}
