// The support assistant with the FAQ and video tabs: questions answered by the support service,
// suggestions from the FAQ and videos by word score, and a call-back ticket with the customer's
// phone when the assistant cannot help.
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { escalationPhone, escalationTicketMessage, suggestionsFor, type ChatMessage, type FaqEntry, type Tutorial } from './assistantRules';
import { FaqSection } from './FaqSection';
import { fetchAssistantHistory, fetchFaqs, fetchTutorials, resetAssistantChat, sendAssistantMessage } from './selfHelpClient';
import { createSupportTicket } from './supportClient';
import { VideoTutorials } from './VideoTutorials';
import './chatTexts';

type Tab = 'chat' | 'faq' | 'tutorials';
type Shown = ChatMessage & { faqs?: FaqEntry[]; videos?: Tutorial[] };

export function SupportChat({ ownerEmail, ownerName, storeName, onBack, onSkipToTicket, firstTab = 'chat', showToast }: {
  ownerEmail: string;
  ownerName: string;
  storeName: string;
  onBack: () => void;
  onSkipToTicket: () => void;
  firstTab?: Tab;
  showToast: (message: string, type?: 'success' | 'error' | 'info') => void;
}) {
  const { t } = useTranslation();
  const greeting: Shown = { role: 'assistant', content: t('supportChat.greeting'), id: 'greeting' };
  const [tab, setTab] = useState<Tab>(firstTab);
  const [messages, setMessages] = useState<Shown[]>([greeting]);
  const [input, setInput] = useState('');
  const [busy, setBusy] = useState(false);
  const [escalating, setEscalating] = useState(false);
  const [phone, setPhone] = useState('');
  const [armed, setArmed] = useState(false);
  const [openFaq, setOpenFaq] = useState<{ id: number; nonce: number } | null>(null);
  const [playVideo, setPlayVideo] = useState<{ id: number; nonce: number } | null>(null);
  const armTimer = useRef<ReturnType<typeof setTimeout>>(undefined);
  const end = useRef<HTMLLIElement>(null);
  const count = messages.length;
  useEffect(() => {
    if (count > 1) end.current?.scrollIntoView?.({ block: 'end' });
  }, [count, tab]);

  useEffect(() => {
    if (!ownerEmail) return;
    let live = true;
    fetchAssistantHistory(ownerEmail).then((h) => live && h.length && setMessages(h), () => {});
    return () => {
      live = false;
    };
  }, [ownerEmail]);

  const escalate = async (number: string, history: Shown[]) => {
    setBusy(true);
    try {
      await createSupportTicket({ email: ownerEmail, storeName }, { subject: 'AI Chat Escalation', category: 'technical', message: escalationTicketMessage(number, history) });
      setMessages([...history, { role: 'assistant', content: t('supportChat.thanks', { phone: number }), id: `a${Date.now()}` }]);
      setEscalating(false);
    } catch (e) {
      showToast((e as Error).message || 'Could not create ticket', 'error');
      setMessages([...history, { role: 'assistant', content: t('supportChat.ticketFailed'), id: `a${Date.now()}` }]);
    } finally {
      setBusy(false);
    }
  };

  const send = async () => {
    const text = input.trim();
    if (!text || busy || !ownerEmail) return;
    const lastAssistant = [...messages].reverse().find((m) => m.role === 'assistant')?.content ?? '';
    const mine: Shown = { role: 'user', content: text, id: `u${Date.now()}` };
    const history = [...messages, mine];
    setInput('');
    const number = escalationPhone(text, lastAssistant, escalating);
    if (number) {
      setMessages(history);
      return escalate(number, history);
    }
    setMessages(history);
    setBusy(true);
    try {
      const { reply, escalate: ask } = await sendAssistantMessage(text, ownerEmail, ownerName || storeName);
      const answer: Shown = { role: 'assistant', content: reply, id: `a${Date.now()}` };
      if (ask) setEscalating(true);
      else {
        const [faqs, videos] = await Promise.all([fetchFaqs().catch(() => []), fetchTutorials().catch(() => [])]);
        const found = suggestionsFor(text, faqs, videos);
        answer.faqs = found.faqs;
        answer.videos = found.tutorials;
      }
      setMessages([...history, answer]);
    } catch (e) {
      setMessages([...history, { role: 'assistant', content: (e as Error).message || t('supportChat.noConnect'), id: `a${Date.now()}` }]);
    } finally {
      setBusy(false);
    }
  };

  const clear = async () => {
    if (!armed) {
      setArmed(true);
      clearTimeout(armTimer.current);
      armTimer.current = setTimeout(() => setArmed(false), 3000);
      return;
    }
    clearTimeout(armTimer.current);
    setArmed(false);
    try {
      await resetAssistantChat(ownerEmail);
      setMessages([greeting]);
      setEscalating(false);
    } catch (e) {
      showToast((e as Error).message || 'Could not clear chat', 'error');
    }
  };

  const tabButton = (k: Tab, label: string) => (
    <button type="button" role="tab" aria-selected={tab === k} className={`rounded px-3 py-1 text-sm ${tab === k ? 'bg-indigo-600 text-white' : 'border'}`} onClick={() => setTab(k)}>{label}</button>
  );
  return (
    <section aria-label={t('supportChat.chat')} className="flex flex-col gap-2">
      <div className="flex flex-wrap items-center gap-2" role="tablist">
        <button type="button" className="rounded border px-2 py-1 text-sm" onClick={onBack}>{t('supportChat.back')}</button>
        {tabButton('chat', t('supportChat.chat'))}
        {tabButton('faq', t('supportChat.faq'))}
        {tabButton('tutorials', t('supportChat.tutorials'))}
      </div>
      {tab === 'faq' && <FaqSection ownerEmail={ownerEmail} ownerName={ownerName} open={openFaq} />}
      {tab === 'tutorials' && <VideoTutorials play={playVideo} />}
      {tab === 'chat' && (
        <>
          <ol aria-label={t('supportChat.chat')} className="max-h-[55vh] space-y-2 overflow-auto rounded border bg-gray-50 p-2">
            {messages.map((m) => (
              <li key={m.id} className={`max-w-[85%] whitespace-pre-wrap rounded-lg p-2 text-sm ${m.role === 'user' ? 'ml-auto bg-indigo-100' : 'bg-white'}`}>
                {m.content}
                {!!(m.faqs?.length || m.videos?.length) && (
                  <div className="mt-1 space-y-1">
                    <span className="block text-xs text-gray-600">{t('supportChat.suggested')}</span>
                    {m.faqs?.map((f) => (
                      <button key={`f${f.id}`} type="button" className="block rounded border px-2 py-0.5 text-left text-xs" onClick={() => (setOpenFaq({ id: f.id, nonce: Date.now() }), setTab('faq'))}>❓ {f.question}</button>
                    ))}
                    {m.videos?.map((v) => (
                      <button key={`v${v.id}`} type="button" className="block rounded border px-2 py-0.5 text-left text-xs" onClick={() => (setPlayVideo({ id: v.id, nonce: Date.now() }), setTab('tutorials'))}>▶ {v.title}</button>
                    ))}
                  </div>
                )}
              </li>
            ))}
            <li ref={end} aria-hidden="true" />
          </ol>
          {escalating && (
            <form className="flex gap-2" onSubmit={(e) => {
              e.preventDefault();
              if (!/^\d{10}$/.test(phone)) return showToast(t('supportChat.phoneBad'), 'error');
              void escalate(phone, messages);
            }}>
              <input className="flex-1 rounded border px-2 py-1" inputMode="numeric" aria-label={t('supportChat.phone')} placeholder={t('supportChat.phone')} value={phone}
                onChange={(e) => setPhone(e.target.value.replace(/\D/g, '').slice(0, 10))} />
              <button type="submit" className="rounded border px-3 py-1 text-sm" disabled={busy}>{t('supportChat.phoneSend')}</button>
            </form>
          )}
          <div className="flex gap-2">
            <textarea className="min-h-10 flex-1 rounded border p-1 text-sm" aria-label={t('supportChat.ask')} placeholder={t('supportChat.ask')} value={input} disabled={!ownerEmail}
              onChange={(e) => setInput(e.target.value)}
              onKeyDown={(e) => {
                if (e.key === 'Enter' && !e.shiftKey) {
                  e.preventDefault();
                  void send();
                }
              }} />
            <button type="button" className="rounded bg-indigo-600 px-3 py-1 text-sm font-semibold text-white disabled:opacity-50" disabled={busy || !ownerEmail || !input.trim()} onClick={() => void send()}>{t('supportChat.send')}</button>
          </div>
          <div className="flex flex-wrap gap-2 text-sm">
            <button type="button" className="rounded border px-2 py-1" onClick={() => void clear()}>{armed ? t('supportChat.clearAgain') : t('supportChat.clear')}</button>
            <button type="button" className="rounded border px-2 py-1" onClick={onSkipToTicket}>{t('supportChat.skip')}</button>
          </div>
        </>
      )}
    </section>
  );
}
