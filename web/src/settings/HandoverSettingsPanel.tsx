// The customer hand-over of one document kind: whether the customer signs, the acknowledgement
// printed above the signature and, for service, the condition label and the checklist of items
// handed over. Only the owner edits it.
import { useTranslation } from 'react-i18next';
import './printTexts';
import { SIGNING_KINDS, type DropoffSigning } from '../templates/documentRules';
import { MAX_ACK_LENGTH, MAX_LABEL_LENGTH, editChecklist, newChecklistId, type ChecklistEdit } from './handoverSettings';
import { Card, inputClass, quietButton } from './ui';
import { MAX_HANDOVER_ITEMS } from '../templates/documentRules';

export function HandoverSettingsPanel({ kind, value, onChange, canEdit }: {
  kind: string;
  value: DropoffSigning;
  onChange: (next: DropoffSigning) => void;
  canEdit: boolean;
}) {
  const { t } = useTranslation();
  const k = SIGNING_KINDS.find((x) => x.kind === kind);
  if (!k) return null;
  const items = value.checklistItems;
  const set = (patch: Partial<DropoffSigning>) => onChange({ ...value, ...patch });
  const edit = (e: ChecklistEdit) => set({ checklistItems: editChecklist(items, e) });
  return (
    <Card title={t('printSettings.handoverTitle')}>
      <fieldset disabled={!canEdit} className="space-y-2 text-sm">
        {!canEdit && <p className="text-xs text-gray-500">{t('printSettings.ownerOnly')}</p>}
        <label className="flex items-center gap-2">
          <input type="checkbox" checked={value[k.requiredKey]} onChange={(e) => set({ [k.requiredKey]: e.target.checked })} />
          {t('printSettings.signatureRequired', { kind: t(`printSettings.kind.${k.kind}`) })}
        </label>
        <label className="block">{t('printSettings.acknowledgment')}
          <textarea className={inputClass} rows={3} maxLength={MAX_ACK_LENGTH} placeholder={t('printSettings.ackPlaceholder')}
            value={value[k.acknowledgmentKey]} onChange={(e) => set({ [k.acknowledgmentKey]: e.target.value.slice(0, MAX_ACK_LENGTH) })} />
        </label>
        {k.kind === 'service' && (
          <>
            <label className="block">{t('printSettings.conditionLabel')}
              <input className={inputClass} maxLength={MAX_LABEL_LENGTH} value={value.conditionLabel} onChange={(e) => set({ conditionLabel: e.target.value.slice(0, MAX_LABEL_LENGTH) })} />
            </label>
            <div role="group" aria-label={t('printSettings.checklist')}>
              <p className="font-medium">{t('printSettings.checklist')}</p>
              <p className="text-xs text-gray-500">{t('printSettings.checklistHint')}</p>
              {items.length === 0 ? (
                <p className="mt-1 text-xs text-gray-600">{t('printSettings.noItems')}{' '}
                  <button type="button" className={quietButton} onClick={() => edit({ op: 'defaults' })}>{t('printSettings.loadRecommended')}</button>
                </p>
              ) : (
                <ol className="mt-1 space-y-1">
                  {items.map((item, index) => (
                    <li key={item.id} className="flex items-center gap-1">
                      <input className={inputClass} maxLength={MAX_LABEL_LENGTH} aria-label={t('printSettings.itemLabel', { n: index + 1 })} value={item.label}
                        onChange={(e) => edit({ op: 'label', index, label: e.target.value })} />
                      <button type="button" className={quietButton} aria-label={t('printSettings.moveUp', { n: index + 1 })} disabled={index === 0} onClick={() => edit({ op: 'move', index, by: -1 })}>↑</button>
                      <button type="button" className={quietButton} aria-label={t('printSettings.moveDown', { n: index + 1 })} disabled={index === items.length - 1} onClick={() => edit({ op: 'move', index, by: 1 })}>↓</button>
                      <button type="button" className={quietButton} aria-label={t('printSettings.removeItem', { n: index + 1 })} onClick={() => edit({ op: 'remove', index })}>✕</button>
                    </li>
                  ))}
                </ol>
              )}
              <div className="mt-1 flex gap-2">
                <button type="button" className={quietButton} disabled={items.length >= MAX_HANDOVER_ITEMS} onClick={() => edit({ op: 'add', id: newChecklistId() })}>{t('printSettings.addItem')}</button>
                {items.length > 0 && items.length < 5 && <button type="button" className={quietButton} onClick={() => edit({ op: 'defaults' })}>{t('printSettings.resetDefaults')}</button>}
              </div>
            </div>
          </>
        )}
      </fieldset>
    </Card>
  );
}
