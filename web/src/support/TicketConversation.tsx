// One ticket's conversation: messages reloaded every 10 s, pictures and voice notes, and the composer.
import { useCallback, useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { openExternalUrl } from '../core/platform/openExternal';
import { addSupportMessage, fetchTicketMessages, SUPPORT_MAX_FILE, uploadSupportMedia, type SupportMessage, type SupportTicket } from './supportClient';
import { messageTime, readAsDataUrl, statusLabel } from './supportDates';
import { useVoiceRecorder } from './useVoiceRecorder';
import { VoiceNotePlayer } from './VoiceNotePlayer';
import './texts';

const RELOAD_MS = 10_000;
const sameList = (a: SupportMessage[], b: SupportMessage[]) =>
  a.length === b.length && a.every((m, i) => (['id', 'message', 'sender_type', 'attachment_url', 'playback_url'] as const).every((k) => m[k] === b[i][k]));

export function TicketConversation({ ticketId, email, showToast, onBack }: {
  ticketId: number;
  email: string;
  showToast: (message: string, type?: 'success' | 'error' | 'info') => void;
  onBack: () => void;
}) {
  const { t } = useTranslation();
  const [ticket, setTicket] = useState<SupportTicket | null>(null);
  const [messages, setMessages] = useState<SupportMessage[]>([]);
  const [text, setText] = useState('');
  const [image, setImage] = useState<{ file: File; url: string } | null>(null);
  const [busy, setBusy] = useState(false);
  const end = useRef<HTMLDivElement>(null);

  const load = useCallback(async (silent: boolean) => {
    try {
      const got = await fetchTicketMessages(email, ticketId);
      setTicket(got.ticket);
      setMessages((prev) => (sameList(prev, got.messages) ? prev : got.messages));
    } catch (e) {
      if (!silent) showToast((e as Error).message || t('support.chat.failed'), 'error');
    }
  }, [email, ticketId, showToast, t]);
  useEffect(() => {
    const first = setTimeout(() => void load(false), 0);
    const timer = setInterval(() => void load(true), RELOAD_MS);
    return () => {
      clearTimeout(first);
      clearInterval(timer);
    };
  }, [load]);
  const count = messages.length;
  useEffect(() => {
    if (count) end.current?.scrollIntoView?.({ block: 'end' });
  }, [count]);

  const upload = async (file: File) => {
    await uploadSupportMedia(email, ticketId, { filename: file.name, mimeType: file.type, dataUrl: await readAsDataUrl(file) });
    await load(true);
  };
  const voice = useVoiceRecorder(upload, (key) => showToast(t(key), 'error'));

  const pick = (file: File | undefined) => {
    if (!file) return;
    if (!file.type.startsWith('image/')) return showToast(t('support.chat.onlyImages'), 'error');
    if (file.size > SUPPORT_MAX_FILE) return showToast(t('support.chat.tooLarge'), 'error');
    setImage({ file, url: URL.createObjectURL(file) });
  };
  const send = async () => {
    if (busy || (!text.trim() && !image)) return;
    setBusy(true);
    try {
      if (image) await uploadSupportMedia(email, ticketId, { filename: image.file.name, mimeType: image.file.type, dataUrl: await readAsDataUrl(image.file) });
      if (text.trim()) await addSupportMessage(email, ticketId, text.trim());
      setText('');
      if (image) URL.revokeObjectURL(image.url);
      setImage(null);
      await load(true);
    } catch (e) {
      showToast((e as Error).message || t('support.chat.sendFailed'), 'error');
    } finally {
      setBusy(false);
    }
  };

  return (
    <section aria-label={ticket?.subject ?? ''} className="flex h-full flex-col gap-2">
      <div className="flex items-center gap-2">
        <button type="button" className="rounded border px-2 py-1 text-sm" onClick={onBack}>{t('support.list.back')}</button>
        <h3 className="font-semibold">{ticket?.subject}</h3>
        {ticket && <span className="rounded bg-gray-100 px-2 text-xs">{t(`support.status.${ticket.status}`, { defaultValue: statusLabel(ticket.status) })}</span>}
      </div>
      <ol aria-label={t('support.home.tickets')} className="flex-1 space-y-2 overflow-auto rounded border bg-gray-50 p-2">
        {messages.map((m) => {
          const admin = m.sender_type === 'admin';
          return (
            <li key={m.id} className={`max-w-[80%] rounded-lg p-2 text-sm ${admin ? 'bg-white' : 'ml-auto bg-indigo-100'}`}>
              <span className="block text-xs text-gray-500">{admin ? t('support.chat.support') : t('support.chat.you')} · {messageTime(m.created_at)}</span>
              {m.message && <p className="whitespace-pre-wrap">{m.message}</p>}
              {m.attachment_type === 'image' && m.attachment_url && (
                <a href={m.attachment_url} target="_blank" rel="noreferrer">
                  <img src={m.attachment_url} alt={t('support.chat.image')} className="max-h-48 rounded"
                    onError={() => void openExternalUrl(m.attachment_url ?? '')} />
                </a>
              )}
              {m.attachment_type === 'audio' && <VoiceNotePlayer message={m} ticketId={ticketId} email={email} />}
            </li>
          );
        })}
        <div ref={end} />
      </ol>
      {ticket?.status === 'closed' ? (
        <p className="rounded bg-gray-100 p-2 text-sm">{t('support.chat.closed')}</p>
      ) : (
        <div className="space-y-1">
          {image && (
            <div className="flex items-center gap-2">
              <img src={image.url} alt="" className="h-16 rounded" />
              <button type="button" className="text-sm text-red-700" onClick={() => (URL.revokeObjectURL(image.url), setImage(null))}>{t('support.chat.remove')}</button>
            </div>
          )}
          <div className="flex items-end gap-2">
            <textarea className="min-h-10 flex-1 rounded border p-1 text-sm" aria-label={t('support.chat.reply')} placeholder={t('support.chat.reply')} value={text} onChange={(e) => setText(e.target.value)} />
            <label className="cursor-pointer rounded border px-2 py-1 text-sm" title={t('support.chat.attach')}>
              <svg aria-hidden="true" viewBox="0 0 24 24" className="h-5 w-5" fill="none" stroke="currentColor" strokeWidth="2"><path d="M21 12.5l-8.5 8.5a6 6 0 01-8.5-8.5l9-9a4 4 0 015.7 5.7l-9 9a2 2 0 01-2.8-2.8l8.5-8.5" /></svg><span className="sr-only">{t('support.chat.attach')}</span>
              <input type="file" accept="image/*" className="sr-only" onChange={(e) => (pick(e.target.files?.[0]), (e.target.value = ''))} />
            </label>
            <button type="button" className={`rounded border px-2 py-1 text-sm ${voice.recording ? 'bg-red-600 text-white' : ''}`} aria-label={voice.recording ? t('support.voice.stop') : t('support.voice.record')}
              onClick={() => (voice.recording ? voice.stop() : void voice.start())}>
              {voice.recording ? t('support.voice.seconds', { s: voice.seconds }) : (
                <svg aria-hidden="true" viewBox="0 0 24 24" className="h-5 w-5" fill="none" stroke="currentColor" strokeWidth="2"><rect x="9" y="3" width="6" height="11" rx="3" /><path d="M5 11a7 7 0 0014 0M12 18v3" /></svg>
              )}
            </button>
            <button type="button" className="rounded bg-indigo-600 px-3 py-1 text-sm font-semibold text-white disabled:opacity-50" disabled={busy || (!text.trim() && !image)} onClick={() => void send()}>
              {busy ? t('support.chat.sending') : image ? t('support.chat.sendImage') : t('support.chat.send')}
            </button>
          </div>
        </div>
      )}
    </section>
  );
}
