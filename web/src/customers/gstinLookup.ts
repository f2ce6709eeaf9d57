// The GSTIN lookup through the back end's `lookupgstin` function, and the hook that fills the
// buyer from it while the cashier types.
import { useEffect, useState } from 'react';
import { supabase } from '../backend/supabaseClient';
import { t } from '../core/i18n';
import './lookupTexts';
import { blankGstinResult, cleanGstinText, isValidGstin, parseGstinAnswer, pickBuyerState, type GstinLookupResult } from './gstin';

type Invoke = (name: string, options: { body: Record<string, unknown> }) => Promise<{ data: unknown; error: { message?: string } | null }>;
const defaultInvoke: Invoke = (name, options) => supabase.functions.invoke(name, options);

export async function lookupGstin(gstinText: unknown, invoke: Invoke = defaultInvoke): Promise<GstinLookupResult | null> {
  const gstin = cleanGstinText(gstinText);
  if (!isValidGstin(gstin)) return null;
  let answer: { data: unknown; error: { message?: string } | null };
  try {
    answer = await invoke('lookupgstin', { body: { gstin } });
  } catch (error) {
    console.warn('[GSTIN] edge lookup error:', error);
    return { ...blankGstinResult(gstin), _fallback: true };
  }
  if (answer.error) {
    console.warn('[GSTIN] edge lookup failed:', answer.error.message);
    return { ...blankGstinResult(gstin), _fallback: true, _edgeError: true };
  }
  return parseGstinAnswer(gstin, answer.data);
}

export type GstinStatus = 'idle' | 'invalid' | 'loading' | 'error' | 'fallback' | 'ok';
type Buyer = Record<string, unknown>;

export function useGstinAutofill({ gstin, setBuyer, enabled, showToast, invoke }: {
  gstin: unknown;
  setBuyer: (update: (b: Buyer) => Buyer) => void;
  enabled: boolean;
  showToast: (message: string, kind: 'success' | 'error' | 'warning' | 'info') => void;
  invoke?: Invoke;
}): { gstinLookupStatus: GstinStatus; gstinRegStatus: string } {
  const [state, setState] = useState<{ status: GstinStatus; reg: string }>({ status: 'idle', reg: '' });
  const text = cleanGstinText(gstin);
  useEffect(() => {
    if (!enabled || text.length < 15) return;
    let cancelled = false;
    const timer = setTimeout(async () => {
      if (text.length !== 15) return setState({ status: 'idle', reg: '' });
      if (!isValidGstin(text)) return setState({ status: 'invalid', reg: 'Invalid GSTIN format' });
      setState({ status: 'loading', reg: '' });
      const result = await lookupGstin(text, invoke);
      if (cancelled) return;
      if (!result) {
        setState({ status: 'error', reg: 'Lookup failed' });
        showToast(t('gstinLookup.failed'), 'error');
        return;
      }
      setBuyer((b) => {
        const next: Buyer = { ...b, gstin: result.gstin, tradeName: result.tradeName || '' };
        if (result.businessName) next.name = result.businessName;
        if (result.address) next.address = result.address;
        const state = pickBuyerState(result.gstin, result.state);
        if (state) next.state = state;
        return next;
      });
      setState({ status: result._fallback ? 'fallback' : 'ok', reg: result.status });
      if (result._fallback && !result._partial) showToast(t('gstinLookup.partial'), 'info');
    }, 450);
    return () => {
      cancelled = true;
      clearTimeout(timer);
    };
    // showToast and setBuyer are stable callbacks of the screen.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [text, enabled]);
  if (!enabled || text.length < 15) return { gstinLookupStatus: 'idle', gstinRegStatus: '' };
  return { gstinLookupStatus: state.status, gstinRegStatus: state.reg };
}
