// How many records this device could not get into the cloud, kept in view until they go up.
import { useEffect, useState } from 'react';
import { localDb } from './localDb';
import { SET_ASIDE_EVENT, summarizeSetAside, type SetAsideSummary } from './setAside';
const NONE: SetAsideSummary = { count: 0, reasons: [] };

export function useSetAside(): SetAsideSummary {
  const [summary, setSummary] = useState<SetAsideSummary>(NONE);
  useEffect(() => {
    let live = true;
    // a reload must still show what an earlier cycle set aside
    summarizeSetAside(localDb).then((s) => { if (live) setSummary(s); }, () => {});
    const onCycle = (e: Event) => {
      const detail = (e as CustomEvent<SetAsideSummary | undefined>).detail;
      setSummary(detail && typeof detail.count === 'number' ? detail : NONE);
    };
    window.addEventListener(SET_ASIDE_EVENT, onCycle);
    return () => {
      live = false;
      window.removeEventListener(SET_ASIDE_EVENT, onCycle);
    };
  }, []);
  return summary;
}
