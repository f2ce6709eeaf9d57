// The tutorial videos: a list sorted by its order, each opening outside the app through the one
// external-link gate (other sites' players do not run inside the shell).
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { openExternalUrl } from '../core/platform/openExternal';
import type { Tutorial } from './assistantRules';
import { fetchTutorials } from './selfHelpClient';
import { videoThumbnail } from './videoAddress';
import './chatTexts';

export function VideoTutorials({ play }: { play: { id: number; nonce: number } | null }) {
  const { t } = useTranslation();
  const [list, setList] = useState<Tutorial[] | null>(null);
  const [failed, setFailed] = useState(false);
  const load = () => fetchTutorials(true).then((l) => (setList(l), setFailed(false)), () => setFailed(true));
  useEffect(() => {
    const first = setTimeout(() => void load(), 0);
    const timer = setInterval(() => void load(), 30_000);
    return () => {
      clearTimeout(first);
      clearInterval(timer);
    };
  }, []);
  const wanted = play && list?.find((v) => v.id === play.id);
  useEffect(() => {
    if (wanted) void openExternalUrl(wanted.url);
  }, [wanted, play?.nonce]);
  if (failed && !list) return <p role="alert" className="text-sm">{t('supportChat.videosFailed')} <button type="button" className="underline" onClick={() => void load()}>{t('supportChat.retry')}</button></p>;
  const sorted = [...(list ?? [])].sort((a, b) => (a.sort_order ?? 99) - (b.sort_order ?? 99));
  if (list && !sorted.length) return <p className="text-sm">{t('supportChat.noVideos')}</p>;
  return (
    <ul className="grid gap-2 sm:grid-cols-2">
      {sorted.map((v) => {
        const thumb = v.thumbnail || videoThumbnail(v.url);
        return (
          <li key={v.id}>
            <button type="button" className="w-full rounded border bg-white p-2 text-left" onClick={() => void openExternalUrl(v.url)}>
              {thumb && <img src={thumb} alt="" className="mb-1 aspect-video w-full rounded object-cover" />}
              <span className="block font-semibold">{v.title}</span>
              {v.description && <span className="block text-xs text-gray-600">{v.description}</span>}
            </button>
          </li>
        );
      })}
    </ul>
  );
}
