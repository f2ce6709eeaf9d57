// Invoice status tracking inside Business Information: the switches and the per-stage WhatsApp message.
/* eslint-disable @typescript-eslint/no-explicit-any -- the tracking block is a free-form settings document */
import { useLayoutEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { getProtectedTagMessage, guardRequiredTags } from '../auth/requiredTags';
import { DEFAULT_STATUS_MESSAGES } from '../billing/fulfillment';
import '../billing/documentTexts';
import type { ToastType } from '../core/events';
import { MESSAGE_PLACEHOLDERS, STATUS_STAGES, customMessage, editingStage, requiredTagsFor, trackingOf, withAutoShare, withStatusMessage, withoutStatusMessage } from './statusTracking';
import { Toggle, inputClass, quietButton } from './ui';

export function StatusTrackingFields({ value, onChange, showToast }: { value: unknown; onChange: (next: Record<string, any>) => void; showToast: (m: string, type?: ToastType) => void }) {
  const { t } = useTranslation();
  const tracking = trackingOf(value);
  const stage = editingStage(tracking);
  const custom = customMessage(tracking, stage);
  const fallback = DEFAULT_STATUS_MESSAGES[stage] ?? '';
  const shown = custom ?? fallback;
  const required = requiredTagsFor(stage);
  const box = useRef<HTMLTextAreaElement>(null);
  const caret = useRef<number | null>(null);
  const [, rerender] = useState(0);

  // a refused edit keeps the text, and the caret where it was before the keystroke
  useLayoutEffect(() => {
    if (caret.current === null || !box.current) return;
    box.current.setSelectionRange(caret.current, caret.current);
    caret.current = null;
  });

  const onText = (el: HTMLTextAreaElement) => {
    const result = guardRequiredTags(shown, el.value, required);
    if (result.blocked.length) {
      const before = el.selectionStart + (shown.length - el.value.length);
      caret.current = Math.max(0, Math.min(shown.length, before));
      el.value = shown;
      const message = getProtectedTagMessage(result.blocked);
      if (message) showToast(message, 'info');
      rerender((n) => n + 1);
      return;
    }
    onChange(withStatusMessage(tracking, stage, result.text));
  };

  return (
    <div className="space-y-3 rounded-lg border border-gray-200 p-3">
      <Toggle label={t('settingsCards.trackingEnable')} hint={t('settingsCards.trackingEnableHint')} checked={tracking.enabled === true}
        onChange={(v) => onChange({ ...tracking, enabled: v })} />
      {tracking.enabled === true && (
        <>
          <Toggle label={t('settingsCards.autoSend')} hint={t('settingsCards.autoSendHint')}
            checked={tracking.autoShareWhatsApp === true || tracking.autoShareDelivered === true} onChange={(v) => onChange(withAutoShare(tracking, v))} />
          <div>
            <h3 className="text-sm font-semibold">{t('settingsCards.statusMessagesTitle')}</h3>
            <p className="text-xs text-gray-500">{t('settingsCards.statusMessagesHint')}</p>
          </div>
          <label className="block text-sm text-gray-700">{t('settingsCards.statusStage')}
            <select className={inputClass} value={stage} onChange={(e) => onChange({ ...tracking, _editingStatus: e.target.value })}>
              {STATUS_STAGES.map((s) => (
                <option key={s} value={s}>{t(`docs.stages.${s}`, { defaultValue: s })}{customMessage(tracking, s) !== null ? ` ${t('settingsCards.customMark')}` : ''}</option>
              ))}
            </select>
          </label>
          <label className="block text-sm text-gray-700">{t('settingsCards.messageTemplate')}
            <textarea ref={box} rows={4} className={inputClass} value={shown} placeholder={fallback || t('settingsCards.messagePlaceholder')}
              onChange={(e) => onText(e.currentTarget)} />
          </label>
          <p className="text-xs text-gray-500">{t('settingsCards.requiredTags', { tags: required.length ? required.join(', ') : t('settingsCards.none') })}</p>
          {custom !== null && <button type="button" className={quietButton} onClick={() => onChange(withoutStatusMessage(tracking, stage))}>{t('settingsCards.reset')}</button>}
          <p className="text-xs text-gray-500"><b>{t('settingsCards.availablePlaceholders')}</b> {MESSAGE_PLACEHOLDERS.join(' ')}</p>
        </>
      )}
    </div>
  );
}
