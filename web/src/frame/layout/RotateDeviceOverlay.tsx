import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { isLandscape, shouldAskToRotate } from './rotate';

function measure(dismissed: boolean) {
  const o = screen.orientation as ScreenOrientation | undefined;
  const active = document.activeElement;
  const input = {
    orientationType: o?.type ?? null,
    angle: o?.angle ?? null,
    windowOrientation: null,
    screenWidth: screen.width,
    screenHeight: screen.height,
    windowWidth: window.innerWidth,
    windowHeight: window.innerHeight,
    allowLandscape: document.body.classList.contains('allow-landscape'),
    textFieldFocused: !!active && (active.tagName === 'INPUT' || active.tagName === 'TEXTAREA'),
    visualViewportHeight: window.visualViewport?.height ?? null,
    dismissed,
  };
  return { ask: shouldAskToRotate(input), landscape: isLandscape(input) };
}

export function RotateDeviceOverlay() {
  const { t } = useTranslation();
  const [dismissed, setDismissed] = useState(false);
  const [ask, setAsk] = useState(false);
  useEffect(() => {
    const update = () => {
      const m = measure(dismissed);
      // turning back to portrait forgets "Continue anyway"
      if (!m.landscape && dismissed) setDismissed(false);
      setAsk(m.ask);
    };
    const id = requestAnimationFrame(update);
    const events = ['resize', 'orientationchange', 'focusin', 'focusout'];
    for (const e of events) window.addEventListener(e, update);
    window.visualViewport?.addEventListener('resize', update);
    return () => {
      cancelAnimationFrame(id);
      for (const e of events) window.removeEventListener(e, update);
      window.visualViewport?.removeEventListener('resize', update);
    };
  }, [dismissed]);
  if (!ask) return null;
  return (
    <div role="dialog" aria-modal="true" className="fixed inset-0 z-[11000] flex flex-col items-center justify-center bg-gray-900/95 p-6 text-center text-white">
      <h2 className="text-xl font-semibold">{t('frame.rotateTitle')}</h2>
      <p className="mt-2 max-w-sm text-sm text-gray-200">{t('frame.rotateBody')}</p>
      <button type="button" className="mt-5 rounded-lg bg-white/20 px-4 py-2 text-sm" onClick={() => setDismissed(true)}>
        {t('frame.continueAnyway')}
      </button>
    </div>
  );
}
