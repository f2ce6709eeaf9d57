// The accountant's records pack of a date range, as Excel or PDF, with its data-quality counts.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { DateField } from '../../core/ui/DateField';
import type { FrameViewProps } from '../../core/views/viewProps';
import { fetchPersonalExpensesMonth } from '../../expenses/personal/personalOutbox';
import { buildCaPack, type CaPack } from '../caPack/buildCaPack';
import { downloadCaPackPdf, downloadCaPackWorkbook } from '../caPack/download';
import { monthsOf, type PackChoice, type PackLoader } from './packData';
import { useSaving } from './useSaving';
import { addCaTexts } from './caTexts';

addCaTexts();


export function CaPackCard(props: {
  pack: CaPack | undefined; companyName: string; gstin: string; gstOn: boolean; owner: boolean; userId: string; storeId: string | null;
  choice: PackChoice; setChoice: (c: PackChoice) => void; load: PackLoader; showToast: FrameViewProps['showToast'];
}) {
  const { t } = useTranslation();
  const [busy, run] = useSaving();
  const [what, setWhat] = useState<'Excel' | 'PDF' | null>(null);
  const c = props.choice;
  const s = props.pack?.summary;

  const download = (kind: 'Excel' | 'PDF') => run(async () => {
    if (!c.from || !c.to || c.from > c.to) return props.showToast(t('complianceCa.badRange'), 'error');
    setWhat(kind);
    try {
      if (c.includePersonal && props.owner && props.storeId) {
        for (const month of monthsOf(c.from, c.to)) {
          try {
            await fetchPersonalExpensesMonth(props.userId, props.storeId, month);
          } catch (e) {
            props.showToast(e instanceof Error ? e.message : String(e), 'warning');
            break;
          }
        }
      }
      const pack = buildCaPack(await props.load(c));
      await (kind === 'Excel' ? downloadCaPackWorkbook(pack) : downloadCaPackPdf(pack));
      props.showToast(t(kind === 'Excel' ? 'complianceCa.packExcelDone' : 'complianceCa.packPdfDone'), 'success');
    } catch (e) {
      console.error('CA pack export failed:', e);
      props.showToast(t('complianceCa.packFailed'), 'error');
    } finally {
      setWhat(null);
    }
  });
  const toggle = (k: keyof PackChoice['sections']) => props.setChoice({ ...c, sections: { ...c.sections, [k]: !c.sections[k] } });
  const btn = 'rounded-lg border border-gray-300 bg-white px-3 py-1.5 text-sm font-medium hover:bg-gray-50 disabled:opacity-50';

  return (
    <section className="rounded-xl border border-gray-200 bg-white p-4 shadow-sm" aria-label={t('complianceCa.packTitle')}>
      <h2 className="text-lg font-semibold">{t('complianceCa.packHeading', { name: props.companyName || t('complianceCa.activeCompany'), gstin: props.gstin || t('complianceCa.notSet') })}</h2>
      <p className="text-sm text-gray-500">{t('complianceCa.packHint')}</p>
      <div className="mt-2 flex flex-wrap items-end gap-3">
        <label className="text-xs">{t('complianceCa.from')}<DateField className="mt-1 block rounded-lg border border-gray-300 px-2 py-1 text-sm" label={t('complianceCa.from')} value={c.from} onChange={(from) => props.setChoice({ ...c, from })} /></label>
        <label className="text-xs">{t('complianceCa.to')}<DateField className="mt-1 block rounded-lg border border-gray-300 px-2 py-1 text-sm" label={t('complianceCa.to')} value={c.to} onChange={(to) => props.setChoice({ ...c, to })} /></label>
        <button type="button" className={btn} disabled={busy} onClick={() => void download('Excel')}>{what === 'Excel' ? t('compliance.saving') : t('complianceCa.downloadExcel')}</button>
        <button type="button" className={btn} disabled={busy} onClick={() => void download('PDF')}>{what === 'PDF' ? t('compliance.saving') : t('complianceCa.downloadPdf')}</button>
      </div>
      <fieldset className="mt-3 flex flex-wrap gap-4 text-sm">
        <legend className="text-xs font-semibold text-gray-600">{t('complianceCa.sectionsTitle')}</legend>
        {(['accounts', 'tds', 'gst'] as const).map((k) => (
          <label key={k} className="flex items-center gap-1"><input type="checkbox" checked={c.sections[k]} onChange={() => toggle(k)} />{t(`complianceCa.sections.${k}`)}</label>
        ))}
        {props.owner ? <label className="flex items-center gap-1"><input type="checkbox" checked={c.includePersonal} onChange={() => props.setChoice({ ...c, includePersonal: !c.includePersonal })} />{t('complianceCa.includePersonal')}</label> : null}
      </fieldset>
      {s ? (
        <p className="mt-2 text-xs text-gray-600" data-testid="ca-pack-counts">
          {t('complianceCa.missingHsn')}{s['HSN missing']} · {t('complianceCa.invalidGstin')}{s['Invalid GSTIN']}
          {props.gstOn ? <> · {t('complianceCa.incl')}{s['Incl. GST invoices']} · {t('complianceCa.excl')}{s['Excl. GST invoices']} · {t('complianceCa.mixed')}{s['Mixed invoices']}</> : null}
        </p>
      ) : null}
    </section>
  );
}
