// A supplier's shop and bank details, each field saved when it is left. Keyed by the supplier, so
// another supplier starts with no half-typed field.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { FrameViewProps } from '../core/views/viewProps';
import type { LocalRow } from '../sync/localDb';
import { saveLocalRecord } from '../sync/localWrite';
import { PAN_RE, normaliseField, profileChanges, profileSummary, type ProfileField } from './supplierProfile';
import { FilePickButton, Thumb } from './SupplierImageInputs';
import { keepSupplierImage } from './supplierImages';
import { buttonClass, inputClass } from './ui';
import './supplierImageTexts';
import './supplierTexts';

const SHOP: ProfileField[] = ['shopName', 'address', 'gstin', 'phone', 'whatsapp'];
const BANK: ProfileField[] = ['bankName', 'accountNumber', 'ifsc', 'upiId'];

export function SupplierProfilePanel({ supplier, canEdit, tdsOn, storeId, showToast, logAction }: {
  supplier: LocalRow; canEdit: boolean; tdsOn: boolean; storeId: string; showToast: FrameViewProps['showToast']; logAction: FrameViewProps['logAction'];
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
  // the payment QR is one picture under both names the screens read
  const qr = String(supplier.paymentQr || supplier.qrCodeUrl || '');
  const saveQr = async (value: string) => {
    if (!canEdit) return showToast(t('supplierProfile.noPermission'), 'error');
    const name = String(supplier.name ?? '');
    await saveLocalRecord('suppliers', { ...supplier, paymentQr: value, qrCodeUrl: value }, { action: 'UPDATE' });
    logAction('supplier_update', {
      entity: 'supplier', entityId: String(supplier.id), entityLabel: name,
      metadata: { supplier: name, phone: supplier.phone ?? '', changes: [{ field: 'paymentQr', from: qr ? '(image)' : '', to: value ? '(image)' : '' }], summary: `Updated supplier "${name}" (payment QR)`, category: 'cash', severity: 'warning' },
    });
  };
  const pickQr = async (file: File) => {
    try {
      await saveQr(await keepSupplierImage({ file, kind: 'qr', storeId, supplierId: String(supplier.id ?? ''), toast: showToast }));
    } catch (error) {
      showToast(error instanceof Error ? error.message : t('supplierImages.qrFailed'), 'error');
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
        <div className="flex items-center gap-3">
          {qr && <Thumb src={qr} alt={t('supplierImages.paymentQr')} />}
          {canEdit && <FilePickButton label={qr ? t('supplierImages.changeQr') : t('supplierImages.uploadQr')} onFile={pickQr} />}
          {canEdit && qr && <button type="button" className={buttonClass} onClick={() => void saveQr('')}>{t('supplierImages.removeQr')}</button>}
        </div>
      </section>
    </div>
  );
}
