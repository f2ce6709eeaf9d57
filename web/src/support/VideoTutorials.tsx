// The tutorial videos: a list sorted by its order, each opening in the player (which sends other
// sites' players outside in the shell).
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { Tutorial } from './assistantRules';
import { fetchTutorials } from './selfHelpClient';
import { videoThumbnail } from './videoAddress';
import { VideoPlayer } from './VideoPlayer';
import './chatTexts';

export function VideoTutorials({ play }: { play: { id: number; nonce: number } | null }) {
  const { t } = useTranslation();
  const [list, setList] = useState<Tutorial[] | null>(null);
  const [failed, setFailed] = useState(false);
  const [playing, setPlaying] = useState<Tutorial | null>(null);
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
  const sorted = [...(list ?? [])].sort((a, b) => (a.sort_order ?? 99) - (b.sort_order ?? 99));
  if (list && !sorted.length) return <p className="text-sm">{t('supportChat.noVideos')}</p>;
  return (
    <>
      {playing && <VideoPlayer tutorial={playing} onClose={() => setPlaying(null)} />}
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
    </>
  );
}
