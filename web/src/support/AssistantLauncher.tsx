// The round "AI" button of the main component: it opens the assistant chat in a small panel over
// whatever screen is showing. Hidden where it would cover the support view or the till.
import { useEffect, useRef, useState } from 'react';
import { useTucked } from './fabSpot';
import { useTranslation } from 'react-i18next';
import { ownerEmail } from './supportClient';
import { SupportChat } from './SupportChat';
import './assistantTexts';

/** Room after the open screen, so its last controls (a bill's "Save & Print") scroll clear of the button. */
export function AssistantRoom() {
  return <div aria-hidden="true" data-kestrova-ai-room="1" className="h-20" />;
}

export function AssistantLauncher({ shown, phone, email, userName, storeName, onOpenSupport, showToast }: {
  shown: boolean;
  phone: boolean;
  email: string;
  userName: string;
  storeName: string;
  onOpenSupport: () => void;
  showToast: (message: string, type?: 'success' | 'error' | 'info') => void;
}) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const button = useRef<HTMLButtonElement>(null);
  const tucked = useTucked(shown && phone && !open, button);
  // an open panel closes with the button, and stays closed when the button comes back
  const [wasShown, setWasShown] = useState(shown);
  if (wasShown !== shown) {
    setWasShown(shown);
    if (!shown) setOpen(false);
  }
  useEffect(() => {
    if (!open) return;
    const onKey = (e: KeyboardEvent) => e.key === 'Escape' && setOpen(false);
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [open]);
  if (!shown) return null;
  const bottom = phone ? 'calc(5.5rem + env(safe-area-inset-bottom, 0px))' : '1.5rem';
  // on a phone a card's control under the button's spot tucks it into a slim tab on the edge
  const look = tucked
    ? 'right-0 h-14 w-3 rounded-l-full bg-indigo-600/90 text-[0px]'
    : 'right-4 h-14 w-14 rounded-full bg-indigo-600 text-lg';
  return (
    <>
      <button ref={button} type="button" data-kestrova-ai-fab="1" data-tucked={tucked ? '1' : undefined} title={t('assistantLauncher.title')} aria-label={t('assistantLauncher.open')} style={{ bottom }}
        className={`fixed z-40 flex items-center justify-center font-bold text-white shadow-lg hover:bg-indigo-700 ${look}`}
        onClick={() => setOpen(true)}>
        {tucked ? null : t('assistantLauncher.fab')}
      </button>
      {open && (
        <>
          <button type="button" aria-label={t('assistantLauncher.backdrop')} className="fixed inset-0 z-40 cursor-default bg-transparent" onClick={() => setOpen(false)} />
          <div role="dialog" aria-label={t('assistantLauncher.dialog')} style={{ bottom }}
            className="fixed right-2 z-50 flex h-[min(72vh,600px)] w-[min(380px,calc(100vw-1rem))] flex-col overflow-hidden rounded-xl bg-white shadow-2xl lg:right-4 lg:h-[min(600px,80vh)] lg:w-[min(400px,calc(100vw-2rem))]">
            <div className="flex items-start justify-between bg-indigo-600 px-3 py-2 text-white">
              <div>
                <h2 className="font-semibold">{t('assistantLauncher.heading')}</h2>
                <p className="text-xs opacity-90">{t('assistantLauncher.line')}</p>
              </div>
              <button type="button" aria-label={t('assistantLauncher.close')} className="px-2 text-lg" onClick={() => setOpen(false)}>✕</button>
            </div>
            <div className="min-h-0 flex-1 overflow-auto p-2">
              <SupportChat ownerEmail={ownerEmail(email)} ownerName={userName} storeName={storeName || 'Kestrova Store'} firstTab="chat" showToast={showToast}
                onBack={() => setOpen(false)} onSkipToTicket={() => (setOpen(false), onOpenSupport())} />
            </div>
          </div>
        </>
      )}
    </>
  );
}
