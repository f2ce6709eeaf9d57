// Where a frame shows the open screen. The screen is drawn once, into `host`, and each frame
// only lends it a place: a window crossing the phone width swaps the frame around the screen
// instead of starting the screen (and a half-made bill) again.
import { useLayoutEffect, useRef } from 'react';

/** The element the open screen is drawn into; it fills its slot without a box of its own. */
export function createScreenHost(): HTMLElement {
  const host = document.createElement('div');
  host.style.display = 'contents';
  return host;
}

export function ScreenSlot({ host }: { host: HTMLElement }) {
  const slot = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const el = slot.current;
    if (!el) return;
    el.appendChild(host);
    return () => {
      if (host.parentNode === el) el.removeChild(host);
    };
  }, [host]);
  return <div ref={slot} className="contents" />;
}
