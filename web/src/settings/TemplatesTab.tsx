// The Print Templates tab: hosts the print settings page over a draft of the active company's
// templates, and saves the draft through the company templates sync with the revision it came from.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form template settings */
import { useCallback, useState } from 'react';
import { useTranslation } from 'react-i18next';
import './cardTexts';
import './accountTexts';
import './dialogTexts';
import type { FrameViewProps } from '../core/views/viewProps';
import { getCompanyEffectiveSettings } from '../stores/companies';
import { useStoreContext } from '../stores/StoreContext';
import { CONFLICT_MESSAGE, useCompanyTemplates } from '../templates/companyTemplates';
import { normalizeCategoryTemplates } from '../templates/settings';
import { isOwnerRole } from '../auth/permissions';
import { getServiceDropoffSigning, type DropoffSigning } from '../templates/documentRules';
import { documentForSellerSave } from './companyProfiles';
import { handoverForSave } from './handoverSettings';
import { HandoverSettingsPanel } from './HandoverSettingsPanel';
import { PrintSettingsPage } from './PrintSettingsPage';
import './printTexts';
import { buttonClass } from './ui';

export function TemplatesTab({ showToast, currentUser, seller: frameSeller, setSeller }: FrameViewProps) {
  const { t } = useTranslation();
  const store = useStoreContext();
  const active = store.activeStore ?? null;
  const [templates, save, state] = useCompanyTemplates(active, store.activeCompanyId);
  const [category, setCategory] = useState<string>('sales');
  const [draft, setDraft] = useState<{ value: any; rev: number } | null>(null);
  const [saving, setSaving] = useState(false);
  const shown = draft?.value ?? normalizeCategoryTemplates(templates);
  const seller = getCompanyEffectiveSettings(active?.settings ?? {}, store.activeCompanyId);
  const [handover, setHandover] = useState<DropoffSigning | null>(null);
  const handoverShown = handover ?? getServiceDropoffSigning(active?.settings ?? {}, store.activeCompanyId);
  const isOwner = isOwnerRole(currentUser?.role);

  const saveHandover = async (next: DropoffSigning): Promise<boolean> => {
    if (!active || !isOwner) return false;
    const value = handoverForSave(next);
    const doc = documentForSellerSave(active.settings ?? {}, { ...frameSeller, serviceDropoffSigning: value }, store.activeCompanyId, active.id);
    delete doc.__settingsRev;
    delete doc.__settingsWriteId;
    try {
      const answer = await store.updateStore(active.id, { settings: doc });
      if (answer && 'skipped' in answer && answer.skipped && !answer.savedLocally) throw new Error('not saved');
      setHandover(null);
      setSeller((prev) => ({ ...prev, serviceDropoffSigning: value }));
      showToast(t('printSettings.handoverSaved'), 'success');
      return true;
    } catch (e) {
      console.warn('[Templates] hand-over save failed:', e);
      showToast(t('printSettings.handoverFailed'), 'error');
      return false;
    }
  };

  const onChange = useCallback((next: any) => setDraft((d) => ({ value: next, rev: d?.rev ?? state?.rev ?? 0 })), [state?.rev]);

  const submit = async () => {
    if (saving) return;
    if (handover && active) {
      setSaving(true);
      const ok = await saveHandover(handover);
      setSaving(false);
      if (!ok || !draft) return;
    }
    if (!draft || !active) return showToast(t('settingsTemplateMsg.nothingNew'), 'info');
    setSaving(true);
    const sent = draft.value;
    try {
      const answer = await save(sent, { expectedRev: draft.rev });
      setDraft((d) => (d?.value === sent ? null : d));
      if (answer.savedLocally) showToast(t('settingsTemplateMsg.savedPending'), 'warning');
      else showToast(t('settingsTemplateMsg.saved'), 'success');
    } catch (e) {
      showToast(e instanceof Error && e.message ? e.message : t('settingsTemplateMsg.saveFailed'), 'error');
    } finally {
      setSaving(false);
    }
  };

  return (
    <div className="space-y-4">
      {state?.conflict && <p role="alert" className="rounded-lg bg-amber-50 p-2 text-sm text-amber-800">{CONFLICT_MESSAGE}</p>}
      {state?.losingSave && <p role="status" className="rounded-lg bg-gray-50 p-2 text-xs text-gray-600">{t('settingsAccount.keptForRecovery')}</p>}
      <PrintSettingsPage draft={shown} onChange={onChange} seller={seller} category={category} onCategory={setCategory} />
      <HandoverSettingsPanel kind={category} value={handoverShown} onChange={setHandover} canEdit={isOwner} />
      <div className="sticky bottom-0 flex items-center justify-between rounded-xl border border-gray-200 bg-white p-3">
        <span className="text-sm text-gray-600" role="status">{t(draft || handover ? 'settingsUsers.templateNotSaved' : 'settingsUsers.templateTapSave')}</span>
        <button type="button" className={buttonClass} disabled={saving} onClick={() => void submit()}>{t('settingsUsers.saveTemplate')}</button>
      </div>
    </div>
  );
}
