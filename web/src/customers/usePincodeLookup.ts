// The PIN-code hook of the buyer block: looks the PIN up 450 ms after the last keystroke, from the
// device cache first, and fills city, district and state without overwriting what was typed.
import { useCallback, useEffect, useRef, useState } from 'react';
import { buildSettings } from '../core/env/buildSettings';
import { isBrowserOnline } from '../core/env/browserEnv';
import { localDb } from '../sync/localDb';
import { t } from '../core/i18n';
import './lookupTexts';
import { isValidPincode, lookupPincode, pincodeFill, type PincodeCacheRow, type PincodeDeps } from './pincode';

export function browserPincodeDeps(base = buildSettings.pincodeBase): PincodeDeps {
  return {
    online: isBrowserOnline,
    readCache: async (pin) => (await localDb.pincode_cache.get(pin)) as PincodeCacheRow | undefined,
    writeCache: (row) => localDb.pincode_cache.put(row as never),
    fetchReply: async (pin) => {
      const res = await fetch(`${base.replace(/\/+$/, '')}/pincode/${encodeURIComponent(pin)}`, { headers: { Accept: 'application/json' } });
      return res.json();
    },
  };
}

type Place = { city?: string; district?: string; state?: string };

export function usePincodeLookup(
  pin: unknown,
  setBuyer: (update: (b: Record<string, unknown>) => Record<string, unknown>) => void,
  showToast: (message: string, kind: 'success' | 'error' | 'warning' | 'info') => void,
  deps: PincodeDeps = browserPincodeDeps(),
): { hint: string; localities: string[]; pickLocality: (name: string) => void } {
  // Keyed by the PIN they belong to, so a new PIN shows its own state at once.
  const [result, setResult] = useState<{ pin: string; hint: string; localities: string[] }>({ pin: '', hint: '', localities: [] });
  const generation = useRef(0);
  const filled = useRef<{ pin: string; place: Place } | null>(null);
  const text = String(pin ?? '').trim();
  useEffect(() => {
    const gen = ++generation.current;
    if (!isValidPincode(text)) return;
    const setHint = (hint: string) => setResult((r) => ({ pin: text, hint, localities: r.pin === text ? r.localities : [] }));
    const setLocalities = (localities: string[]) => setResult((r) => ({ pin: text, hint: r.pin === text ? r.hint : '', localities }));
    let clearTimer: ReturnType<typeof setTimeout> | undefined;
    let closed = false;
    const timer = setTimeout(async () => {
      try {
        const answer = await lookupPincode(text, deps);
        if (closed || gen !== generation.current) return;
        if (!answer) {
          setHint('PIN not found — check digits');
          setLocalities([]);
          return;
        }
        setLocalities(answer.localities.length ? answer.localities : answer.city ? [answer.city] : []);
        const previous = filled.current && filled.current.pin !== text ? filled.current.place : null;
        setBuyer((b) => {
          const changes = pincodeFill(b as Place, answer, previous);
          if (!Object.keys(changes).length) return b;
          filled.current = { pin: text, place: { city: answer.city, district: answer.district, state: answer.state } };
          return { ...b, ...changes };
        });
        if (answer.partial) {
          setHint('Offline: confirm location');
          showToast(t('pinLookup.offline'), 'info');
        } else setHint(answer.fromCache ? 'From saved PIN data (works offline)' : 'PIN matched — saved on this device');
        clearTimer = setTimeout(() => {
          if (gen === generation.current) setHint('');
        }, 5000);
      } catch {
        if (gen === generation.current) setHint('');
      }
    }, 450);
    return () => {
      // a lookup still in flight when the PIN changes or the screen closes fills nothing
      closed = true;
      clearTimeout(timer);
      if (clearTimer) clearTimeout(clearTimer);
    };
    // deps and callbacks are fixed for the screen's life.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [text]);
  // A locality picked from this PIN's list counts as filled by the PIN, so a new PIN replaces it
  // as it would the city the lookup put there; a city typed by hand is still kept.
  const pickLocality = useCallback(
    (name: string) => {
      const place = filled.current?.pin === text ? filled.current.place : {};
      filled.current = { pin: text, place: { ...place, city: name } };
      setBuyer((b) => ({ ...b, city: name }));
    },
    // setBuyer is a stable callback of the screen.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [text],
  );
  if (!isValidPincode(text)) return { hint: '', localities: [], pickLocality };
  if (result.pin !== text) return { hint: 'Looking up PIN…', localities: [], pickLocality };
  return { hint: result.hint, localities: result.localities, pickLocality };
}
