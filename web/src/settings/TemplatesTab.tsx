// The Print Templates tab: pick a document kind, then its template; the theme colours follow.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form template settings */
import { useState } from 'react';
import type { FrameViewProps } from '../frame/views/viewProps';
import { getCompanyTemplateSettings } from '../stores/companies';
import { useStoreContext } from '../stores/StoreContext';
import { withCompanyTemplates } from './companyTemplates';
import { TEMPLATE_CATEGORIES, categoryTemplateBlock, templatesForCategory, updateCategoryTemplateField } from './templates';
import { Card, TextField, buttonClass } from './ui';

export function TemplatesTab({ showToast }: FrameViewProps) {
  const store = useStoreContext();
  const current: any = getCompanyTemplateSettings(store.activeStore?.settings ?? {}, store.activeCompanyId, store.activeStore?.id);
  const [category, setCategory] = useState<string>('sales');
  const [draft, setDraft] = useState<any | null>(null);
  const [saving, setSaving] = useState(false);
  const shown = draft ?? current;
  const block = categoryTemplateBlock(shown, category);

  const save = async () => {
    if (saving) return;
    if (!draft || !store.activeStore) return showToast('Nothing new to save', 'info');
    setSaving(true);
    try {
      const answer = await store.updateStore(store.activeStore.id, { settings: withCompanyTemplates(store.activeStore.settings, store.activeCompanyId, draft, store.activeStore.id) }, { background: true });
      if (answer && 'skipped' in answer && answer.skipped && !answer.savedLocally) throw new Error('Could not save the printing template');
      setDraft(null);
      showToast(answer && 'pending' in answer && answer.pending ? 'Printing template saved on this device; cloud sync pending' : 'Printing template saved',
        answer && 'pending' in answer && answer.pending ? 'warning' : 'success');
    } catch (e) {
      showToast(e instanceof Error && e.message ? 'Could not save the printing template' : 'Could not save the printing template', 'error');
    } finally {
      setSaving(false);
    }
  };

  return (
    <div className="space-y-4">
      <div role="tablist" aria-label="Document kind" className="flex flex-wrap gap-2">
        {TEMPLATE_CATEGORIES.map(([id, label]) => (
          <button key={id} type="button" role="tab" aria-selected={category === id}
            className={`rounded-lg px-3 py-1.5 text-sm ${category === id ? 'bg-indigo-600 text-white' : 'border border-gray-300'}`} onClick={() => setCategory(id)}>{label}</button>
        ))}
      </div>
      <Card title="Template">
        {category === 'estimate' && (
          <TextField label="Ready-by label (printed on estimates)" maxLength={24} value={block.readyByLabel ?? ''} placeholder="Ready By"
            hint="Rename the timing label, for example “Delivery by” or “Pickup at”; leave “Ready By” to keep the default."
            onChange={(v) => setDraft({ ...shown, estimate: { ...(shown.estimate ?? {}), readyByLabel: v } })} />
        )}
        <div role="radiogroup" aria-label="Invoice template" className="grid gap-2 md:grid-cols-3">
          {templatesForCategory(category).map((t) => (
            <label key={t.id} className={`cursor-pointer rounded-lg border p-2 text-sm ${block.template === t.id ? 'border-indigo-600 bg-indigo-50' : 'border-gray-200'}`}>
              <input type="radio" name="template" className="mr-2" checked={block.template === t.id}
                onChange={() => setDraft(updateCategoryTemplateField(shown, category, 'template', t.id))} />
              <span className="font-semibold">{t.name}</span>
              <span className="block text-xs text-gray-500">{t.description}</span>
            </label>
          ))}
        </div>
      </Card>
      <div className="flex items-center justify-between rounded-xl border border-gray-200 bg-white p-3">
        <span className="text-sm text-gray-600" role="status">{draft ? 'Not saved yet' : 'Tap Save to keep this template'}</span>
        <button type="button" className={buttonClass} disabled={saving} onClick={() => void save()}>Save Template</button>
      </div>
    </div>
  );
}
