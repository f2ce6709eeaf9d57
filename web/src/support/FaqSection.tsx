// The FAQ in the interface language: searchable entries that open and close, with one vote each.
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { FaqEntry } from './assistantRules';
import { fetchFaqs, voteFaq } from './selfHelpClient';
import { safeLocalStorage } from '../core/env/browserEnv';
import './chatTexts';

type Vote = 'helpful' | 'not';
const votesKey = (email: string) => `kestrova_faq_votes_${email}`;

function shown(f: FaqEntry, lang: string): { q: string; a: string } {
  if (lang === 'hi' && f.question_hi && f.answer_hi) return { q: f.question_hi, a: f.answer_hi };
  if (lang === 'kn' && f.question_kn && f.answer_kn) return { q: f.question_kn, a: f.answer_kn };
  return { q: f.question, a: f.answer };
}

export function FaqSection({ ownerEmail, ownerName, open }: { ownerEmail: string; ownerName: string; open: { id: number; nonce: number } | null }) {
  const { t, i18n } = useTranslation();
  const [faqs, setFaqs] = useState<FaqEntry[] | null>(null);
  const [failed, setFailed] = useState(false);
  const [search, setSearch] = useState('');
  const [opened, setOpened] = useState<number | null>(open?.id ?? null);
  const [votes, setVotes] = useState<Record<string, Vote>>(() => {
    try {
      return JSON.parse(safeLocalStorage()?.getItem(votesKey(ownerEmail)) ?? '{}') as Record<string, Vote>;
    } catch {
      return {};
    }
  });
  const [seenOpen, setSeenOpen] = useState(open);
  if (open !== seenOpen) {
    setSeenOpen(open);
    if (open) {
      setOpened(open.id);
      setSearch('');
    }
  }
  const load = () => fetchFaqs(true).then((l) => (setFaqs(l), setFailed(false)), () => setFailed(true));
  useEffect(() => {
    const first = setTimeout(() => void load(), 0);
    const timer = setInterval(() => void load(), 30_000);
    return () => {
      clearTimeout(first);
      clearInterval(timer);
    };
  }, []);
  useEffect(() => {
    if (opened !== null) document.getElementById(`faq-${opened}`)?.scrollIntoView?.({ block: 'nearest' });
  }, [opened, faqs]);

  const storeVotes = (next: Record<string, Vote>) => {
    setVotes(next);
    try {
      safeLocalStorage()?.setItem(votesKey(ownerEmail), JSON.stringify(next));
    } catch {
      // the vote still goes to the server
    }
  };
  const vote = async (f: FaqEntry, v: Vote) => {
    if (!ownerEmail || votes[f.id] || !faqs) return;
    const before = { faqs, votes };
    const bump = (x: FaqEntry) => (x.id !== f.id ? x : { ...x, helpful: (x.helpful ?? 0) + (v === 'helpful' ? 1 : 0), not_helpful: (x.not_helpful ?? 0) + (v === 'not' ? 1 : 0) });
    setFaqs(faqs.map(bump));
    storeVotes({ ...votes, [f.id]: v });
    try {
      const mine = await voteFaq(f.id, ownerEmail, ownerName, v);
      if (mine === 'helpful' || mine === 'not') storeVotes({ ...votes, [f.id]: mine });
    } catch {
      setFaqs(before.faqs);
      storeVotes(before.votes);
    }
  };

  if (failed && !faqs) return <p role="alert" className="text-sm">{t('supportChat.faqFailed')} <button type="button" className="underline" onClick={() => void load()}>{t('supportChat.retry')}</button></p>;
  const q = search.trim().toLowerCase();
  const list = (faqs ?? []).map((f) => ({ f, s: shown(f, i18n.language) })).filter(({ s }) => !q || s.q.toLowerCase().includes(q) || s.a.toLowerCase().includes(q));
  return (
    <div className="space-y-2">
      <input className="w-full rounded border px-2 py-1" aria-label={t('supportChat.search')} placeholder={t('supportChat.search')} value={search} onChange={(e) => setSearch(e.target.value)} />
      {faqs && !list.length && <p className="text-sm">{t('supportChat.none')} <button type="button" className="underline" onClick={() => setSearch('')}>{t('supportChat.clearSearch')}</button></p>}
      <ul className="space-y-1">
        {list.map(({ f, s }) => (
          <li key={f.id} id={`faq-${f.id}`} className="rounded border bg-white">
            <button type="button" aria-expanded={opened === f.id} className="w-full p-2 text-left font-semibold" onClick={() => setOpened(opened === f.id ? null : f.id)}>{s.q}</button>
            {opened === f.id && (
              <div className="space-y-1 px-2 pb-2 text-sm">
                <p className="whitespace-pre-wrap">{s.a}</p>
                {votes[f.id] ? <p className="text-emerald-700">{t('supportChat.thanksVote')}</p> : (
                  <div className="flex gap-2">
                    <button type="button" className="rounded border px-2" disabled={!ownerEmail} onClick={() => void vote(f, 'helpful')}>👍 {t('supportChat.helpful', { n: f.helpful ?? 0 })}</button>
                    <button type="button" className="rounded border px-2" disabled={!ownerEmail} onClick={() => void vote(f, 'not')}>👎 {t('supportChat.notHelpful', { n: f.not_helpful ?? 0 })}</button>
                  </div>
                )}
              </div>
            )}
          </li>
        ))}
      </ul>
    </div>
  );
}
