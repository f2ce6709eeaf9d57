// Plays a ticket's voice note: its address directly when it has one, else the bytes fetched once
// per message for the page's lifetime.
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { downloadSupportAudio, type SupportMessage } from './supportClient';
import { audioTypeFor, directAudioUrl, isAppleMobile } from './voiceNotes';
import './texts';

const fetched = new Map<string, Promise<string>>();

function fetchedUrl(email: string, ticketId: number, m: SupportMessage): Promise<string> {
  const key = `${ticketId}:${m.id}`;
  let p = fetched.get(key);
  if (!p) {
    p = downloadSupportAudio(email, ticketId, m.id, m.attachment_url).then((body) => {
      if (!body.success || typeof body.file_base64 !== 'string') throw new Error('support.voice.noData');
      const bytes = Uint8Array.from(atob(body.file_base64), (c) => c.charCodeAt(0));
      if (!bytes.length) throw new Error('support.voice.empty');
      const type = audioTypeFor(String(body.playback_mime ?? body.mime_type ?? ''), String(body.filename ?? ''));
      return URL.createObjectURL(new Blob([bytes], { type }));
    });
    p.catch(() => fetched.delete(key));
    fetched.set(key, p);
  }
  return p;
}

export function VoiceNotePlayer({ message, ticketId, email }: { message: SupportMessage; ticketId: number; email: string }) {
  const { t } = useTranslation();
  const direct = directAudioUrl(message, isAppleMobile());
  const [src, setSrc] = useState<string | null>(direct);
  const [error, setError] = useState('');
  const [useFetched, setUseFetched] = useState(!direct);
  useEffect(() => {
    if (!useFetched || !email) return;
    let live = true;
    fetchedUrl(email, ticketId, message).then((url) => live && setSrc(url), (e: Error) => live && setError(e.message.startsWith('support.') ? t(e.message) : e.message));
    return () => {
      live = false;
    };
  }, [useFetched, email, ticketId, message, t]);
  if (!email || !ticketId) return <p className="text-xs">{t('support.voice.unavailable')}</p>;
  if (error) return <p role="alert" className="text-xs text-red-700">{error}</p>;
  return src ? <audio controls src={src} aria-label={t('support.voice.play')} className="max-w-full" onError={() => !useFetched && setUseFetched(true)} /> : <span className="text-xs">…</span>;
}
