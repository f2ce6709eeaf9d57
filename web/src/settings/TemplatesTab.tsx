// The Print Templates tab: pick a document kind, then its template; the theme colours follow.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form template settings */
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import './cardTexts';
import './dialogTexts';
import type { FrameViewProps } from '../core/views/viewProps';
import { getCompanyTemplateSettings } from '../stores/companies';
import { useStoreContext } from '../stores/StoreContext';
import { withCompanyTemplates } from './companyTemplates';
import { TEMPLATE_CATEGORIES, categoryTemplateBlock, templatesForCategory } from '../templates/templates';
import { updateCategoryTemplateField } from '../templates/settings';
import { Card, TextField, buttonClass } from './ui';

export function TemplatesTab({ showToast }: FrameViewProps) {
  const { t } = useTranslation();
  const store = useStoreContext();
  const current: any = getCompanyTemplateSettings(store.activeStore?.settings ?? {}, store.activeCompanyId, store.activeStore?.id);
  const [category, setCategory] = useState<string>('sales');
  const [draft, setDraftState] = useState<any | null>(null);
  const [saving, setSaving] = useState(false);
  // Each edit bumps the generation, so a save that finishes after a newer edit keeps that edit.
  const generation = useRef(0);
  const where = useRef({ storeId: store.activeStore?.id, companyId: store.activeCompanyId });
  const storeId = store.activeStore?.id;
  useEffect(() => {
    where.current = { storeId, companyId: store.activeCompanyId };
  }, [storeId, store.activeCompanyId]);
  const setDraft = (next: any) => {
    generation.current += 1;
    setDraftState(next);
  };
  const shown = draft ?? current;
  const block = categoryTemplateBlock(shown, category);

  const save = async () => {
    if (saving) return;
    if (!draft || !store.activeStore) return showToast(t('settingsTemplateMsg.nothingNew'), 'info');
    const start = { storeId: store.activeStore.id, companyId: store.activeCompanyId, generation: generation.current };
    setSaving(true);
    try {
      const answer = await store.updateStore(start.storeId, { settings: withCompanyTemplates(store.activeStore.settings, start.companyId, draft, start.storeId) }, { background: true });
      if (!answer || !answer.savedLocally) throw new Error(t('settingsTemplateMsg.saveFailed'));
      const same = where.current.storeId === start.storeId && where.current.companyId === start.companyId && generation.current === start.generation;
      if (same) setDraftState(null);
      showToast(t(answer.savedLocally ? 'settingsTemplateMsg.savedPending' : 'settingsTemplateMsg.saved'), answer.savedLocally ? 'warning' : 'success');
    } catch (e) {
      showToast(e instanceof Error && e.message ? e.message : t('settingsTemplateMsg.saveFailed'), 'error');
    } finally {
      setSaving(false);
    }
  };

  return (
    <div className="space-y-4">
      <div role="tablist" aria-label={t('settingsTemplateMsg.documentKind')} className="flex flex-wrap gap-2">
        {TEMPLATE_CATEGORIES.map(([id, label]) => (
          <button key={id} type="button" role="tab" aria-selected={category === id}
            className={`rounded-lg px-3 py-1.5 text-sm ${category === id ? 'bg-indigo-600 text-white' : 'border border-gray-300'}`} onClick={() => setCategory(id)}>{t(`settingsTemplateMsg.${id}`, label)}</button>
        ))}
      </div>
      <Card title={t('settingsUsers.templateCard')}>
        {category === 'estimate' && (
          <TextField label={t('settingsTemplateMsg.readyByLabel')} maxLength={24} value={block.readyByLabel ?? ''} placeholder={t('settingsTemplateMsg.readyByDefault')}
            hint={t('settingsTemplateMsg.readyByHint')}
            onChange={(v) => setDraft({ ...shown, estimate: { ...(shown.estimate ?? {}), readyByLabel: v } })} />
        )}
        <div role="radiogroup" aria-label={t('settingsTemplateMsg.invoiceTemplate')} className="grid gap-2 md:grid-cols-3">
          {templatesForCategory(category).map((entry) => (
            <label key={entry.id} className={`cursor-pointer rounded-lg border p-2 text-sm ${block.template === entry.id ? 'border-indigo-600 bg-indigo-50' : 'border-gray-200'}`}>
              <input type="radio" name="template" className="mr-2" checked={block.template === entry.id}
                onChange={() => setDraft(updateCategoryTemplateField(shown, { category, field: 'template', value: entry.id }))} />
              <span className="font-semibold">{entry.name}</span>
              <span className="block text-xs text-gray-500">{entry.description}</span>
            </label>
          ))}
        </div>
      </Card>
      <div className="flex items-center justify-between rounded-xl border border-gray-200 bg-white p-3">
        <span className="text-sm text-gray-600" role="status">{t(draft ? 'settingsUsers.templateNotSaved' : 'settingsUsers.templateTapSave')}</span>
        <button type="button" className={buttonClass} disabled={saving} onClick={() => void save()}>{t('settingsUsers.saveTemplate')}</button>
      </div>
    </div>
  );
}
