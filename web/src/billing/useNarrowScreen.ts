// Phones (768 px or less) get cards in place of wide tables; follows the window as it turns or resizes.
import { useEffect, useState } from 'react';
import { NARROW_SCREEN_PX, isNarrowScreen } from './viewerActions';

export function useNarrowScreen(): boolean {
  const [narrow, setNarrow] = useState(isNarrowScreen);
  useEffect(() => {
    if (typeof window.matchMedia !== 'function') return;
    const mq = window.matchMedia(`(max-width: ${NARROW_SCREEN_PX}px)`);
    const update = () => setNarrow(mq.matches);
    update();
    mq.addEventListener('change', update);
    return () => mq.removeEventListener('change', update);
  }, []);
  return narrow;
}
