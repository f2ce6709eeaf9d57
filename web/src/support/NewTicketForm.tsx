// A new support ticket: subject, category and message.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { createSupportTicket } from './supportClient';
import './texts';

export const TICKET_CATEGORIES = ['billing', 'technical', 'feature_request', 'other'] as const;

export function NewTicketForm({ email, storeName, showToast, onSent, onBack }: {
  email: string;
  storeName: string;
  showToast: (message: string, type?: 'success' | 'error' | 'info') => void;
  onSent: () => void;
  onBack: () => void;
}) {
  const { t } = useTranslation();
  const [subject, setSubject] = useState('');
  const [category, setCategory] = useState<string>('technical');
  const [message, setMessage] = useState('');
  const [busy, setBusy] = useState(false);
  const send = async () => {
    if (!subject.trim() || !message.trim()) return showToast(t('support.form.fill'), 'error');
    setBusy(true);
    try {
      await createSupportTicket({ email, storeName }, { subject: subject.trim(), category, message: message.trim() });
      showToast(t('support.form.sent'), 'success');
      setSubject('');
      setMessage('');
      onSent();
    } catch (e) {
      showToast((e as Error).message || t('support.form.failed'), 'error');
    } finally {
      setBusy(false);
    }
  };
  const field = 'w-full rounded border px-2 py-1';
  return (
    <section aria-label={t('support.list.newTicket')} className="space-y-2">
      <div className="flex items-center gap-2">
        <button type="button" className="rounded border px-2 py-1 text-sm" onClick={onBack}>{t('support.list.back')}</button>
        <h3 className="font-semibold">{t('support.list.newTicket')}</h3>
      </div>
      <label className="block text-sm">{t('support.form.subject')}
        <input className={field} placeholder={t('support.form.subjectHint')} value={subject} onChange={(e) => setSubject(e.target.value)} />
      </label>
      <label className="block text-sm">{t('support.form.category')}
        <select className={field} value={category} onChange={(e) => setCategory(e.target.value)}>
          {TICKET_CATEGORIES.map((c) => <option key={c} value={c}>{t(`support.category.${c}`)}</option>)}
        </select>
      </label>
      <label className="block text-sm">{t('support.form.message')}
        <textarea className={`${field} h-32`} placeholder={t('support.form.messageHint')} value={message} onChange={(e) => setMessage(e.target.value)} />
      </label>
      <button type="button" className="rounded bg-indigo-600 px-4 py-2 font-semibold text-white disabled:opacity-50" disabled={busy} onClick={() => void send()}>
        {busy ? t('support.form.sending') : t('support.form.send')}
      </button>
    </section>
  );
}
