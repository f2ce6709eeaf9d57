// The tutorial videos: a list sorted by its order, each opening in the player (which sends other
// sites' players outside in the shell).
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { filterTutorials, tutorialCategories, type Tutorial } from './assistantRules';
import { fetchTutorials } from './selfHelpClient';
import { videoThumbnail } from './videoAddress';
import { VideoPlayer } from './VideoPlayer';
import './chatTexts';

export function VideoTutorials({ play }: { play: { id: number; nonce: number } | null }) {
  const { t } = useTranslation();
  const [list, setList] = useState<Tutorial[] | null>(null);
  const [failed, setFailed] = useState(false);
  const [playing, setPlaying] = useState<Tutorial | null>(null);
  const [category, setCategory] = useState('');
  const [search, setSearch] = useState('');
  const load = () => fetchTutorials(true).then((l) => (setList(l), setFailed(false)), () => setFailed(true));
  useEffect(() => {
    const first = setTimeout(() => void load(), 0);
    const timer = setInterval(() => void load(), 30_000);
    return () => {
      clearTimeout(first);
      clearInterval(timer);
    };
  }, []);
  // a suggestion asks for a video again with a new nonce
  const [asked, setAsked] = useState<number | null>(null);
  const wanted = play && play.nonce !== asked ? list?.find((v) => v.id === play.id) : undefined;
  if (wanted && play) {
    setAsked(play.nonce);
    setPlaying(wanted);
  }
  if (failed && !list) return <p role="alert" className="text-sm">{t('supportChat.videosFailed')} <button type="button" className="underline" onClick={() => void load()}>{t('supportChat.retry')}</button></p>;
  const sorted = filterTutorials(list ?? [], category, search);
  const chip = (on: boolean) => `rounded-full border px-3 py-0.5 text-sm ${on ? 'bg-indigo-600 text-white' : 'bg-white'}`;
  return (
    <div className="space-y-2">
      {playing && <VideoPlayer tutorial={playing} onClose={() => setPlaying(null)} />}
      <div className="flex flex-wrap gap-1" role="group" aria-label={t('supportChat.categories')}>
        {['', ...tutorialCategories(list ?? [])].map((c) => (
          <button key={c || '*'} type="button" aria-pressed={category === c} className={chip(category === c)} onClick={() => setCategory(c)}>{c || t('supportChat.all')}</button>
        ))}
      </div>
      <input className="w-full rounded border px-2 py-1" aria-label={t('supportChat.searchVideos')} placeholder={t('supportChat.searchVideos')} value={search} onChange={(e) => setSearch(e.target.value)} />
      {list && !sorted.length && (
        <p className="text-sm">{t('supportChat.noVideos')} {(search || category) && <button type="button" className="underline" onClick={() => (setSearch(''), setCategory(''))}>{t('supportChat.clearSearch')}</button>}</p>
      )}
      <ul className="grid gap-2 sm:grid-cols-2">
        {sorted.map((v) => {
          const thumb = v.thumbnail || videoThumbnail(v.url);
          return (
            <li key={v.id}>
              <button type="button" className="w-full rounded border bg-white p-2 text-left" onClick={() => setPlaying(v)}>
                {thumb && <img src={thumb} alt="" className="mb-1 aspect-video w-full rounded object-cover" />}
                <span className="block font-semibold">{v.title}</span>
                {v.description && <span className="block text-xs text-gray-600">{v.description}</span>}
              </button>
            </li>
          );
        })}
      </ul>
    </div>
  );
}
