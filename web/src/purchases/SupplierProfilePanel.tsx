// A supplier's shop and bank details, each field saved when it is left. Keyed by the supplier, so
// another supplier starts with no half-typed field.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { FrameViewProps } from '../core/views/viewProps';
import type { LocalRow } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';
import { PAN_RE, normaliseField, profileChanges, profileSummary, type ProfileField } from './supplierProfile';
import { inputClass } from './ui';
import './supplierTexts';

const SHOP: ProfileField[] = ['shopName', 'address', 'gstin', 'phone', 'whatsapp'];
const BANK: ProfileField[] = ['bankName', 'accountNumber', 'ifsc', 'upiId'];

export function SupplierProfilePanel({ supplier, canEdit, tdsOn, showToast, logAction }: {
  supplier: LocalRow; canEdit: boolean; tdsOn: boolean; showToast: FrameViewProps['showToast']; logAction: FrameViewProps['logAction'];
}) {
  const { t } = useTranslation();
  const [draft, setDraft] = useState<Record<string, string>>({});
  const value = (f: ProfileField) => draft[f] ?? String(supplier[f] ?? '');
  const commit = async (f: ProfileField) => {
    if (draft[f] === undefined) return;
    if (!canEdit) {
      setDraft({});
      return showToast(t('supplierProfile.noPermission'), 'error');
    }
    const next = { ...supplier, [f]: normaliseField(f, draft[f]) };
    const changes = profileChanges(supplier, next);
    setDraft(({ [f]: _done, ...rest }) => rest);
    if (changes.length === 0) return;
    try {
      await saveLocalRecord('suppliers', next, { action: 'UPDATE' });
      const name = String(supplier.name ?? '');
      logAction('supplier_update', {
        entity: 'supplier', entityId: String(supplier.id), entityLabel: name,
        metadata: { supplier: name, phone: next.phone ?? '', changes, summary: profileSummary(name, changes), category: 'cash', severity: 'warning' },
      });
      showToast(t('supplierProfile.updated'), 'success');
    } catch (error) {
      console.error('[Suppliers] profile save failed', error);
      showToast(error instanceof Error ? error.message : String(error), 'error');
    }
  };
  const field = (f: ProfileField) => (
    <label key={f} className="block text-sm">{t(`supplierProfile.${f}`)}
      <input className={inputClass} value={value(f)} readOnly={!canEdit} maxLength={f === 'gstin' ? 15 : f === 'pan' ? 10 : undefined}
        onChange={(e) => setDraft((d) => ({ ...d, [f]: e.target.value }))} onBlur={() => void commit(f)} />
    </label>
  );
  const panBad = tdsOn && !PAN_RE.test(String(supplier.pan ?? ''));
  return (
    <div className="mb-4 grid gap-4 md:grid-cols-2">
      <section aria-label={t('supplierProfile.shopDetails')} className="space-y-2">
        <h3 className="font-semibold">{t('supplierProfile.shopDetails')}</h3>
        {SHOP.map(field)}
        {tdsOn && field('pan')}
        {panBad && <p role="note" className="rounded bg-amber-50 p-2 text-xs text-amber-900">{t('supplierProfile.panMissing')} {t('supplierProfile.panRate')} <strong>20%</strong> {t('supplierProfile.panTail')}</p>}
      </section>
      <section aria-label={t('supplierProfile.banking')} className="space-y-2">
        <h3 className="font-semibold">{t('supplierProfile.banking')}</h3>
        {BANK.map(field)}
      </section>
    </div>
  );
}
