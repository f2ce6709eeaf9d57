// Where the cart sits: a drawer on phones with its own history entry (Back closes it), a column on
// larger screens whose width the cashier drags and the device remembers.
import { useEffect, useRef } from 'react';
import { safeLocalStorage } from '../../core/env/browserEnv';
import { CART_WIDTH_KEY, clampCartWidth } from './posLayout';
import type { Obj, PosState } from './usePosState';

export function usePosCartPlacement(s: PosState) {
  const { setDrawer, setCartWidth } = s;

  // ---- mobile drawer with its own history entry
  const openDrawer = () => {
    setDrawer(true);
    window.history.pushState({ view: 'touchpos', drawer: true }, '', '#touchpos/cart');
  };
  const closeDrawer = () => {
    if ((window.history.state as Obj | null)?.drawer) window.history.back();
    else setDrawer(false);
  };
  useEffect(() => {
    const onPop = () => setDrawer(!!(window.history.state as Obj | null)?.drawer);
    const onClose = () => setDrawer(false);
    window.addEventListener('popstate', onPop);
    window.addEventListener('app-close-drawer', onClose);
    return () => {
      window.removeEventListener('popstate', onPop);
      window.removeEventListener('app-close-drawer', onClose);
    };
  }, [setDrawer]);

  // ---- desktop cart resize
  const dragFrom = useRef<{ x: number; w: number } | null>(null);
  const onDragStart = (e: React.PointerEvent) => {
    const panel = (e.currentTarget as HTMLElement).parentElement;
    dragFrom.current = { x: e.clientX, w: panel?.getBoundingClientRect().width ?? 320 };
    (e.currentTarget as HTMLElement).setPointerCapture?.(e.pointerId);
  };
  const onDragMove = (e: React.PointerEvent) => {
    if (!dragFrom.current) return;
    setCartWidth(clampCartWidth(dragFrom.current.w + (dragFrom.current.x - e.clientX)));
  };
  const onDragEnd = () => {
    if (!dragFrom.current) return;
    dragFrom.current = null;
    setCartWidth((w) => {
      if (w !== null) safeLocalStorage()?.setItem(CART_WIDTH_KEY, String(w));
      return w;
    });
  };
  const resetWidth = () => {
    safeLocalStorage()?.removeItem(CART_WIDTH_KEY);
    setCartWidth(null);
  };

  return { openDrawer, closeDrawer, onDragStart, onDragMove, onDragEnd, resetWidth };
}

export type PosCartPlacement = ReturnType<typeof usePosCartPlacement>;
