// The month's GST review: opening credit, cash ledger, reversals, reclaims and reverse charge, kept
// as one ledger entry per company and month.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { generateId } from '../../core/utils/ids';
import type { FrameViewProps } from '../../core/views/viewProps';
import type { Row } from '../records';
import { buildReviewEntry, REVIEW_GROUPS, REVIEW_HEADS, reviewForm, reviewSnapshot, type ReviewForm, type Scope } from './caRecords';
import { saveComplianceRecord } from './complianceSave';
import { addCaTexts } from './caTexts';
import { refusal, useSaving } from './useSaving';

addCaTexts();

const field = 'mt-1 block w-full rounded-lg border border-gray-300 px-2 py-1 text-sm';

/** The panel's key: a month switch or a pulled review refills the form. */
export const reviewPanelKey = (month: string, review: Row | undefined) => `${month}|${String(review?.id ?? '')}|${String(review?.updated_at ?? '')}`;

export function GstReviewPanel(props: { month: string; review: Row | undefined; unreviewed: number; owner: boolean; scope: Scope; showToast: FrameViewProps['showToast'] }) {
  const { t } = useTranslation();
  const [f, setF] = useState<ReviewForm>(() => reviewForm(props.review));
  const [saving, run] = useSaving();

  const save = () => run(async () => {
    if (!props.owner) return props.showToast(t('compliance.readOnly'), 'error');
    const r = reviewSnapshot(f, props.month);
    if ('problem' in r) return props.showToast(t('complianceCa.reviewProblem'), 'error');
    try {
      await saveComplianceRecord(props.owner, 'ledger_entries', buildReviewEntry(props.review, r.snapshot, props.month, props.scope, generateId()));
      props.showToast(t('complianceCa.reviewSaved'), 'success');
    } catch (e) {
      console.error('[Compliance] review save failed:', e);
      props.showToast(refusal(e, t), 'error');
    }
  });
  const setAmount = (k: string, v: string) => setF({ ...f, amounts: { ...f.amounts, [k]: v } });
  const ro = !props.owner;

  return (
    <section className="rounded-xl border border-gray-200 bg-white p-4 shadow-sm" aria-label={t('complianceCa.reviewTitle')}>
      <h2 className="text-lg font-semibold">{t('complianceCa.reviewTitle')}</h2>
      <p className="text-sm text-gray-500">{t('complianceCa.reviewIntro', { month: props.month })}</p>
      <p className="mt-1 text-sm text-amber-800">{t('complianceCa.reviewCount', { count: props.unreviewed })}</p>
      <details className="mt-3 rounded-lg border border-gray-100 p-3">
        <summary className="cursor-pointer text-sm font-semibold">{t('complianceCa.foldTitle')}</summary>
        <div className="mt-2 grid gap-3 md:grid-cols-2">
          {REVIEW_GROUPS.map((g) => (
            <fieldset key={g} className="rounded-lg border border-gray-100 p-2">
              <legend className="px-1 text-xs font-semibold">{t(`complianceCa.groups.${g}`)}</legend>
              <div className="grid grid-cols-3 gap-2">
                {REVIEW_HEADS.map((h) => (
                  <label key={h} className="text-xs">{h.toUpperCase()}
                    <input className={field} inputMode="decimal" disabled={ro} aria-label={`${t(`complianceCa.groups.${g}`)} ${h.toUpperCase()}`}
                      value={f.amounts[`${g}_${h}`] ?? ''} onChange={(e) => setAmount(`${g}_${h}`, e.target.value)} />
                  </label>
                ))}
              </div>
            </fieldset>
          ))}
        </div>
      </details>
      <div className="mt-3 grid gap-3 md:grid-cols-2">
        <label className="text-xs">{t('complianceCa.priority')}
          <select className={field} disabled={ro} value={f.igstPriority} onChange={(e) => setF({ ...f, igstPriority: e.target.value === 'sgst' ? 'sgst' : 'cgst' })}>
            <option value="cgst">{t('complianceCa.cgstFirst')}</option>
            <option value="sgst">{t('complianceCa.sgstFirst')}</option>
          </select></label>
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" disabled={ro} checked={f.reviewed} onChange={(e) => setF({ ...f, reviewed: e.target.checked })} />{t('complianceCa.reviewedBox')}</label>
        <label className="text-xs">{t('complianceCa.filingRef')}<input className={field} disabled={ro} value={f.filingReference} onChange={(e) => setF({ ...f, filingReference: e.target.value })} /></label>
        <label className="text-xs">{t('complianceCa.paymentRef')}<input className={field} disabled={ro} value={f.paymentReference} onChange={(e) => setF({ ...f, paymentReference: e.target.value })} /></label>
      </div>
      {props.owner ? <button type="button" className="mt-3 rounded-lg bg-indigo-600 px-3 py-1.5 text-sm font-semibold text-white disabled:opacity-50" disabled={saving}
        onClick={() => void save()}>{saving ? t('compliance.saving') : t('complianceCa.saveReview')}</button> : null}
    </section>
  );
}
