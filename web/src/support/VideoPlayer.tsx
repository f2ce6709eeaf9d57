// The tutorial player: a full-screen dialog showing the video in the service's own player, a file
// in a video element, or a note to watch it in the browser. In the desktop shell another site's
// player does not run inside the app: such videos open outside.
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { isNativeShell } from '../core/platform';
import { openExternalUrl } from '../core/platform/openExternal';
import { useIsPhone } from '../core/ui/useMedia';
import type { Tutorial } from './assistantRules';
import { videoSource } from './videoAddress';
import './chatTexts';

type LockResult = Promise<void>;
type Orientation = { lock?: (o: string) => LockResult; unlock?: () => void };

export function VideoPlayer({ tutorial, onClose }: { tutorial: Tutorial; onClose: () => void }) {
  const { t } = useTranslation();
  const phone = useIsPhone();
  const box = useRef<HTMLDivElement>(null);
  const [full, setFull] = useState(false);
  const source = videoSource(tutorial.url, { origin: window.location.origin, mobile: phone });
  const shown = isNativeShell() && (source.kind === 'embed' || source.kind === 'instagram') ? { kind: 'external' as const, open: source.open } : source;
  const open = () => void openExternalUrl(source.open);

  useEffect(() => {
    const onKey = (e: KeyboardEvent) => e.key === 'Escape' && onClose();
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [onClose]);
  // a phone turns to landscape while the player is open
  useEffect(() => {
    if (!phone) return;
    const o = (screen as unknown as { orientation?: Orientation }).orientation;
    o?.lock?.('landscape').catch(() => {});
    return () => o?.unlock?.();
  }, [phone]);
  const toggleFull = async () => {
    try {
      if (document.fullscreenElement) await document.exitFullscreen();
      else await box.current?.requestFullscreen();
    } catch {
      // a refused request leaves the dialog as it is
    }
    setFull(!!document.fullscreenElement);
  };

  return (
    <div role="dialog" aria-modal="true" aria-label={tutorial.title} className="fixed inset-0 z-[60] flex flex-col bg-black text-white">
      <div className="flex flex-wrap items-center gap-2 p-2">
        <button type="button" className="rounded border border-gray-500 px-3 py-1 text-sm" onClick={onClose}>{t('supportChat.back')}</button>
        <h2 className="min-w-0 flex-1 truncate font-semibold">{tutorial.title}</h2>
        <button type="button" className="rounded border border-gray-500 px-3 py-1 text-sm" onClick={open}>{t('supportChat.open')}</button>
        {shown.kind !== 'external' && (
          <label className="flex items-center gap-1 text-sm">
            <input type="checkbox" role="switch" checked={full} onChange={() => void toggleFull()} />
            {t('supportChat.fullScreen')}
          </label>
        )}
        <button type="button" className="rounded border border-gray-500 px-3 py-1 text-sm" onClick={onClose}>{t('supportChat.close')}</button>
      </div>
      <div ref={box} className="flex min-h-0 flex-1 items-center justify-center bg-black">
        {shown.kind === 'embed' && (
          <iframe title={tutorial.title} src={shown.src} className="h-full w-full" allow="autoplay; encrypted-media; fullscreen; picture-in-picture" allowFullScreen
            referrerPolicy="strict-origin-when-cross-origin" />
        )}
        {shown.kind === 'instagram' && (
          <div className="flex h-full w-full flex-col items-center gap-2 p-2">
            <iframe title={tutorial.title} src={shown.src} className="min-h-0 w-full max-w-md flex-1 bg-white" allowFullScreen />
            <p className="text-xs text-gray-300">{t('supportChat.instagramHint')}</p>
            <button type="button" className="rounded bg-pink-600 px-3 py-1 text-sm font-semibold" onClick={open}>{t('supportChat.openInstagram')}</button>
          </div>
        )}
        {shown.kind === 'file' && <video aria-label={tutorial.title} src={shown.src} className="max-h-full max-w-full" controls autoPlay={!phone} playsInline />}
        {shown.kind === 'external' && (
          <div className="max-w-md space-y-3 p-4 text-center">
            <p>{t('supportChat.externalVideo')}</p>
            <button type="button" className="rounded bg-indigo-600 px-4 py-2 font-semibold" onClick={open}>{t('supportChat.watchInBrowser')}</button>
          </div>
        )}
      </div>
    </div>
  );
}
