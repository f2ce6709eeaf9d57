import { useEffect, useLayoutEffect, useRef, useState, useSyncExternalStore, type RefObject } from 'react';
import { useTranslation } from 'react-i18next';
import { isAndroidShell } from '../platform';
import { isBrowserOnline } from '../env/browserEnv';
import { Icon } from './Icon';
import './texts';

/** What the banner needs of the cloud recovery controller. */
export interface RecoveryHandle {
  getSnapshot(): { recovering: boolean };
  subscribe(listener: () => void): () => void;
  request(options?: { reason?: 'retry' | 'network' | 'foreground' }): Promise<unknown>;
  dismiss(): void;
}

export const OFFLINE_BANNER_HIDE_MS = 60_000;
/** While the banner shows, the page and the frames' top bars start below it (index.css, layouts). */
export const BANNER_SPACE_VAR = '--offline-banner-space';

function useReservedSpace(banner: RefObject<HTMLDivElement | null>, shown: boolean) {
  useLayoutEffect(() => {
    const el = banner.current;
    if (!shown || !el) return;
    const root = document.documentElement.style;
    const measure = () => root.setProperty(BANNER_SPACE_VAR, `${Math.ceil(el.getBoundingClientRect().bottom)}px`);
    measure();
    const watch = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(measure);
    watch?.observe(el);
    return () => {
      watch?.disconnect();
      root.removeProperty(BANNER_SPACE_VAR);
    };
  }, [banner, shown]);
}

function useOnline(): boolean {
  return useSyncExternalStore(
    (notify) => {
      window.addEventListener('online', notify);
      window.addEventListener('offline', notify);
      return () => {
        window.removeEventListener('online', notify);
        window.removeEventListener('offline', notify);
      };
    },
    isBrowserOnline,
  );
}

export function OfflineBanner({ recovery }: { recovery: RecoveryHandle }) {
  const { t } = useTranslation();
  const online = useOnline();
  const recovering = useSyncExternalStore(
    (notify) => recovery.subscribe(() => notify()),
    () => recovery.getSnapshot().recovering,
  );
  const [hidden, setHidden] = useState(false);
  const [wasOnline, setWasOnline] = useState(online);

  // Each offline period shows the banner again and hides it after a minute.
  if (wasOnline !== online) {
    setWasOnline(online);
    if (!online) setHidden(false);
  }
  useEffect(() => {
    if (online) return;
    const timer = setTimeout(() => setHidden(true), OFFLINE_BANNER_HIDE_MS);
    return () => clearTimeout(timer);
  }, [online]);

  const banner = useRef<HTMLDivElement>(null);
  useReservedSpace(banner, !online && !hidden);

  if (online || hidden) return null;
  const statusBar = isAndroidShell() ? '32px' : '0px';
  return (
    <div
      ref={banner}
      role="status"
      className="fixed inset-x-0 z-[9000] flex items-center gap-3 bg-amber-400 px-4 py-2 text-sm font-medium text-amber-950 shadow print:hidden"
      style={{ top: `max(env(safe-area-inset-top), ${statusBar})` }}
    >
      <Icon name="wifi_off" className="text-xl" />
      <span className="flex-1">{t('ui.deviceOffline')}</span>
      <button
        type="button"
        className="rounded-md bg-amber-950/10 px-3 py-1 font-semibold hover:bg-amber-950/20 disabled:cursor-not-allowed disabled:opacity-50"
        disabled={!online || recovering}
        onClick={() => void recovery.request({ reason: 'retry' })}
      >
        {recovering ? t('frame.retrying') : t('frame.retry')}
      </button>
      <button
        type="button"
        className="flex h-9 w-9 items-center justify-center rounded-full hover:bg-amber-950/10"
        aria-label={t('frame.closeConnectionMessage')}
        title={t('frame.closeConnectionHint')}
        onClick={() => {
          setHidden(true);
          recovery.dismiss();
        }}
      >
        <Icon name="close" className="text-lg" />
      </button>
    </div>
  );
}
