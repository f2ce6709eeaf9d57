// Toasts sit at the top centre on wide screens, clear of the side panels and the buttons in their headers.
// Several at once lie in a deck, the newest on top and two more peeking under it, so the stack stays
// in the top bar instead of growing over a screen's filters; pointing at it or tabbing into it spreads it.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { Toast } from '../toast';
import { Icon } from './Icon';

const TONE: Record<string, string> = {
  error: 'bg-red-50 text-red-800 ring-2 ring-red-400',
  warning: 'bg-orange-50 text-orange-800 ring-1 ring-orange-300',
  info: 'bg-blue-50 text-blue-800 ring-1 ring-blue-300',
  success: 'bg-green-50 text-green-800 ring-1 ring-green-300',
};

const ICON: Record<string, string> = { error: 'error', warning: 'warning', info: 'info', success: 'check_circle' };
const PEEK_PX = 5;
const PEEKING = 2;

export function ToastStack({ toasts, onRemove }: { toasts: readonly Toast[]; onRemove: (id: string) => void }) {
  const { t } = useTranslation();
  const [spread, setSpread] = useState(false);
  if (toasts.length === 0) {
    // the last one went while pointed at: the next ones start as a deck again
    if (spread) setSpread(false);
    return null;
  }
  const deck = !spread && toasts.length > 1;
  return (
    <div
      className={`pointer-events-none fixed inset-x-2 z-[2147483000] print:hidden lg:left-1/2 lg:right-auto lg:top-4 lg:w-auto lg:min-w-[250px] lg:max-w-[28rem] lg:-translate-x-1/2 ${deck ? 'grid items-start' : 'flex flex-col gap-2'}`}
      style={{ top: 'max(0.5rem, env(safe-area-inset-top))' }}
      aria-live="polite"
      onPointerEnter={() => setSpread(true)}
      onPointerLeave={() => setSpread(false)}
      onFocus={() => setSpread(true)}
      onBlur={(e) => { if (!e.currentTarget.contains(e.relatedTarget as Node | null)) setSpread(false); }}
    >
      {toasts.map((toast, i) => {
        const under = toasts.length - 1 - i;
        const style = deck ? {
          gridArea: '1 / 1',
          zIndex: i,
          transform: `translateY(${Math.min(under, PEEKING) * PEEK_PX}px) scale(${1 - Math.min(under, PEEKING) * 0.04})`,
          opacity: under > PEEKING ? 0 : 1,
        } : undefined;
        return (
        <div
          key={toast.id}
          role={toast.type === 'error' ? 'alert' : 'status'}
          data-toast-type={toast.type}
          style={style}
          className={`flex items-center gap-2 rounded-lg px-3 py-1 text-sm shadow-lg transition-transform ${deck && under > 0 ? 'pointer-events-none' : 'pointer-events-auto'} ${TONE[toast.type] ?? TONE.success}`}
        >
          <Icon name={ICON[toast.type] ?? ICON.success} className="text-lg" />
          <span className="flex-1 break-words py-2">{toast.message}</span>
          <button
            type="button"
            className="-mr-2 flex h-11 w-11 shrink-0 items-center justify-center rounded-full opacity-70 hover:opacity-100"
            aria-label={t('common.close')}
            onClick={() => onRemove(toast.id)}
          >
            <Icon name="close" className="text-lg" />
          </button>
        </div>
        );
      })}
    </div>
  );
}
