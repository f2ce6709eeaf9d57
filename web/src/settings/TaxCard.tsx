// Tax & GST Configuration: GST on or off, GSTIN, slab GST, and TDS with its section table.
/* eslint-disable @typescript-eslint/no-explicit-any -- the seller block is a free-form document */
import { useTranslation } from 'react-i18next';
import { GstSlabEditor } from '../stores/GstSlabEditor';
import { formatTdsSectionLabel } from '../stores/taxSettings';
import { defaultSectionChanges, shownTdsSections, slabSwitchChanges, startingTdsSections, tdsSectionsAfterEdit, withNewTdsSection, withoutTdsSection } from './taxCard';
import { Card, TextField, Toggle, inputClass, quietButton } from './ui';

type Obj = Record<string, any>;

export function TaxCard({ form, edit, companyName }: { form: Obj; edit: (key: string, value: unknown) => void; companyName: string | null }) {
  const { t } = useTranslation();
  const editMany = (changes: Obj) => { for (const [k, v] of Object.entries(changes)) edit(k, v); };
  const sections = shownTdsSections(form);
  const sectionNames = sections.map((s) => s.name);
  const stored = String(form.defaultTdsSection ?? '');
  const mode = form.gstSlabMode === 'item' ? 'item' : 'bill';
  const note = <p className="text-xs text-amber-700">{t('settingsCards.taxRatesNote')}</p>;
  const num = (label: string, value: unknown, onChange: (v: string) => void, placeholder?: string) => (
    <label className="block text-xs text-gray-600">{label}
      <input type="number" min={0} step={0.01} className={inputClass} value={value === undefined || value === null ? '' : String(value)} placeholder={placeholder} onChange={(e) => onChange(e.target.value)} />
    </label>
  );

  return (
    <Card title={t('settingsCards.taxTitle')} subtitle={`${t('settingsCards.taxSubtitle')}${companyName ? ` · ${t('settingsCards.active')}: ${companyName}` : ''}`}>
      <Toggle label={t('settingsCards.gstEnable')} checked={form.isGSTEnabled === true} onChange={(v) => edit('isGSTEnabled', v)} />
      <Toggle label={t('settingsCards.showB2b')} checked={form.showGstCustomerType === true} onChange={(v) => edit('showGstCustomerType', v)} />
      {form.isGSTEnabled === true ? (
        <>
          <TextField label="GSTIN" value={form.gstin} placeholder="22AAAAA0000A1Z5" maxLength={15} onChange={(v) => edit('gstin', v.toUpperCase())} />
          <Toggle label={t('settingsCards.slabEnable')} hint={t('settingsCards.slabEnableHint')} checked={form.gstSlabEnabled === true}
            onChange={(v) => editMany(slabSwitchChanges(form, v))} />
          {form.gstSlabEnabled === true && (
            <div className="space-y-2 rounded-lg border border-gray-200 p-3">
              <fieldset className="space-y-1 text-sm">
                <legend className="font-medium">{t('settingsCards.slabMode')}</legend>
                {(['bill', 'item'] as const).map((m) => (
                  <label key={m} className="flex items-start gap-2">
                    <input type="radio" name="gstSlabMode" className="mt-1" checked={mode === m} onChange={() => edit('gstSlabMode', m)} />
                    <span>{t(m === 'bill' ? 'settingsCards.slabByBill' : 'settingsCards.slabByItem')}
                      <span className="block text-xs text-gray-500">{t(m === 'bill' ? 'settingsCards.slabByBillHint' : 'settingsCards.slabByItemHint')}</span></span>
                  </label>
                ))}
              </fieldset>
              <h3 className="text-sm font-semibold">{t(mode === 'bill' ? 'settingsCards.slabsBill' : 'settingsCards.slabsItem')}</h3>
              <GstSlabEditor value={form.gstSlabs} onChange={(v) => edit('gstSlabs', v)} />
              {note}
            </div>
          )}
        </>
      ) : (
        <p className="text-sm text-gray-600">{t('settingsCards.gstOff')}</p>
      )}
      <Toggle label={t('settingsCards.tdsEnable')} hint={t('settingsCards.tdsEnableHint')} checked={form.tdsEnabled === true} onChange={(v) => edit('tdsEnabled', v)} />
      {form.tdsEnabled === true && (
        <div className="space-y-3">
          <div className="grid gap-3 md:grid-cols-2">
            <TextField label={t('settingsCards.storePan')} value={form.storePan} placeholder="ABCDE1234F" maxLength={10} onChange={(v) => edit('storePan', v.toUpperCase())} />
            <TextField label={t('settingsCards.storeTan')} value={form.storeTan} placeholder="ABCD12345E" maxLength={10} onChange={(v) => edit('storeTan', v.toUpperCase())} />
            <label className="block text-sm text-gray-700">{t('settingsCards.defaultTdsSection')}
              <select className={inputClass} value={stored} onChange={(e) => editMany(defaultSectionChanges(form, e.target.value))}>
                <option value="">{t('settingsCards.noneOption')}</option>
                {sections.filter((s) => s.name).map((s) => <option key={s.name} value={s.name}>{formatTdsSectionLabel(s)}</option>)}
                {stored && !sectionNames.includes(stored) && <option value={stored}>{stored}</option>}
              </select>
            </label>
            {num(t('settingsCards.defaultTdsRate'), form.defaultTdsRate, (v) => edit('defaultTdsRate', Math.max(0, Number(v) || 0)), '0.1')}
          </div>
          <h3 className="text-sm font-semibold">{t('settingsCards.tdsTable')}</h3>
          {sections.map((s, i) => (
            <div key={i} role="group" aria-label={`${t('settingsCards.sectionName')} ${i + 1}`} className="grid items-end gap-2 rounded border border-gray-100 p-2 md:grid-cols-5">
              <TextField label={t('settingsCards.sectionName')} value={s.name} onChange={(v) => edit('tdsSections', tdsSectionsAfterEdit(form, i, { name: v }))} />
              {num(t('settingsCards.rateWithPan'), s.rate, (v) => edit('tdsSections', tdsSectionsAfterEdit(form, i, { rate: v })))}
              {num(t('settingsCards.rateNoPan'), s.noPanRate, (v) => edit('tdsSections', tdsSectionsAfterEdit(form, i, { noPanRate: v })))}
              {num(t('settingsCards.yearlyLimit'), s.yearlyLimit, (v) => edit('tdsSections', tdsSectionsAfterEdit(form, i, { yearlyLimit: v })), t('settingsCards.noLimit'))}
              <button type="button" className={quietButton} title={t('settingsCards.removeSection')} disabled={sections.length <= 1}
                onClick={() => edit('tdsSections', withoutTdsSection(form, i))}>{t('settingsCards.remove')}</button>
            </div>
          ))}
          <div className="flex gap-2">
            <button type="button" className={quietButton} onClick={() => edit('tdsSections', withNewTdsSection(form))}>{t('settingsCards.addSection')}</button>
            <button type="button" className={quietButton} onClick={() => edit('tdsSections', startingTdsSections())}>{t('settingsCards.resetSections')}</button>
          </div>
          {note}
        </div>
      )}
    </Card>
  );
}
