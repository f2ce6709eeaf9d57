// Whether the assistant button's spot on a phone lies over something a person could tap: then the
// button tucks into a slim tab on the screen's edge, so no card's control is hidden under it.
import { useEffect, useState, type RefObject } from 'react';

const CONTROLS = 'button, a[href], input, select, textarea, summary, [role="button"], [role="tab"], [role="switch"], [role="checkbox"], [role="link"], [tabindex]:not([tabindex="-1"])';
const FAB = '[data-kestrova-ai-fab]';

export interface Box { left: number; top: number; right: number; bottom: number }

/** Points over the box, a grid of n × n plus its corners pulled 1 px in. */
export function spotPoints(b: Box, n = 4): Array<[number, number]> {
  const pts: Array<[number, number]> = [];
  for (let i = 0; i < n; i++) for (let j = 0; j < n; j++) pts.push([b.left + 1 + ((b.right - b.left - 2) * i) / (n - 1), b.top + 1 + ((b.bottom - b.top - 2) * j) / (n - 1)]);
  return pts;
}

/** The first thing under a point that is not the button itself, and whether it sits in a control or shows a pointer. */
export function coversControl(stack: readonly Element[]): boolean {
  const under = stack.find((el) => !el.closest(FAB));
  if (!under) return false;
  return !!under.closest(CONTROLS) || (typeof getComputedStyle === 'function' && getComputedStyle(under).cursor === 'pointer');
}

export function spotCovered(b: Box, doc: Document = document): boolean {
  return spotPoints(b).some(([x, y]) => coversControl(doc.elementsFromPoint(x, y)));
}

/** The full button's box: 3.5 rem square, 1 rem from the right, `bottomPx` from the bottom. */
export function fabBox(bottomPx: number, rem: number, width = window.innerWidth, height = window.innerHeight): Box {
  const size = 3.5 * rem;
  return { left: width - rem - size, right: width - rem, bottom: height - bottomPx, top: height - bottomPx - size };
}

/** Rechecks after each scroll or resize frame and once a second (screens change under it). Both
 *  forms of the button share their bottom edge, so the full button's spot is read off either. */
export function useTucked(active: boolean, button: RefObject<HTMLElement | null>): boolean {
  const [tucked, setTucked] = useState(false);
  useEffect(() => {
    if (!active) return;
    let frame = 0;
    const check = () => {
      frame = 0;
      const rem = parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;
      const el = button.current;
      if (!el) return;
      setTucked(spotCovered(fabBox(window.innerHeight - el.getBoundingClientRect().bottom, rem)));
    };
    const soon = () => { if (!frame) frame = requestAnimationFrame(check); };
    soon();
    const timer = window.setInterval(soon, 1000);
    document.addEventListener('scroll', soon, { capture: true, passive: true });
    window.addEventListener('resize', soon);
    return () => {
      if (frame) cancelAnimationFrame(frame);
      clearInterval(timer);
      document.removeEventListener('scroll', soon, { capture: true });
      window.removeEventListener('resize', soon);
    };
  }, [active, button]);
  return active && tucked;
}
