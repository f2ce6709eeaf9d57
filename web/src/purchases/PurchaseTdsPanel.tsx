// TDS withheld on a bill in the editor: the section, its rate for the supplier's PAN (or typed by
// hand), the amount and what is left to pay, and a hint near a section's yearly limit.
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../core/utils';
import type { LocalRow } from '../sync/localDb';
import { defaultSection, sectionRate, tdsAmounts, tdsSections, validPan, yearlyLimitHint, type TdsSection } from './purchaseTds';
import { inputClass } from './ui';
import './purchaseViewTexts';

export interface TdsChoice { on: boolean; section: string; rate: number; manual: boolean }

export function PurchaseTdsPanel({ value, onChange, settings, pan, taxable, grand, bill, bills }: {
  value: TdsChoice; onChange(next: TdsChoice): void; settings: LocalRow; pan: unknown; taxable: number; grand: number; bill: LocalRow; bills: readonly LocalRow[];
}) {
  const { t } = useTranslation();
  const sections = tdsSections(settings);
  const section: TdsSection = sections.find((s) => s.section === value.section) ?? defaultSection(settings, sections);
  const rate = value.manual ? value.rate : sectionRate(section, pan);
  const { tds, net } = tdsAmounts(taxable, grand, rate);
  const hint = value.on ? yearlyLimitHint({ bill, taxable, section, bills }) : null;
  return (
    <div className="space-y-2 rounded-lg border p-2 text-sm">
      <label className="flex items-center gap-2">
        <input type="checkbox" checked={value.on} onChange={(e) => onChange({ on: e.target.checked, section: defaultSection(settings, sections).section, rate: 0, manual: false })} />
        {t('purchaseView.tdsApply')}
      </label>
      {value.on && (
        <>
          <label className="block">{t('purchaseView.tdsSection')}
            <select className={inputClass} value={section.section} onChange={(e) => onChange({ ...value, section: e.target.value, manual: false })}>
              {sections.map((s) => <option key={s.section} value={s.section}>{s.note ? `${s.section} - ${s.note}` : s.section}</option>)}
            </select>
          </label>
          <label className="block">{t('purchaseView.tdsRate')}
            <input inputMode="decimal" className={inputClass} value={String(rate)} onChange={(e) => onChange({ ...value, rate: Number(e.target.value) || 0, manual: true })} />
          </label>
          {!validPan(pan) && <p role="note" className="text-xs text-amber-800">{t('purchaseView.tdsNoPan')}</p>}
          <p>{t('purchaseView.tdsDeducted')} <strong data-testid="tds-amount">{formatCurrency(tds)}</strong> · {t('purchaseView.netPayable')} <strong data-testid="tds-net">{formatCurrency(net)}</strong></p>
          {hint && <p role="note" className="text-xs text-amber-800">{t(hint.level === 'reached' ? 'purchaseView.limitReached' : 'purchaseView.limitNear', { total: hint.total.toFixed(2), limit: hint.limit.toFixed(2) })}</p>}
        </>
      )}
    </div>
  );
}

/** What the bill stores of the choice. */
export function tdsFields(value: TdsChoice, settings: LocalRow, pan: unknown, taxable: number, grand: number): LocalRow {
  if (!value.on) return { tdsAmount: 0, tdsRate: 0, tdsSection: '' };
  const sections = tdsSections(settings);
  const section = sections.find((s) => s.section === value.section) ?? defaultSection(settings, sections);
  const rate = value.manual ? value.rate : sectionRate(section, pan);
  const { tds, net } = tdsAmounts(taxable, grand, rate);
  return { tdsAmount: tds, tdsRate: rate, tdsSection: section.section, netPayable: net };
}
