// Whose assistant conversation a signed-in person speaks in: the shop owner's. An owner uses their
// own address; staff look up the owner's profile of their store, which needs the back end.
import { useEffect, useState } from 'react';
import { isStaffAddress } from '../auth/staffAddresses';
import { supabase } from '../backend/supabaseClient';
import { withTimeout } from '../core/utils/timeouts';
import { ownerEmail } from './supportClient';

export const OWNER_LOOKUP_MS = 6_000;

export interface AssistantOwnerInput {
  isOwner: boolean;
  email: string | null | undefined;
  storeId: string | null | undefined;
  online: boolean;
}

export type OwnerLookup = (storeId: string) => Promise<string | null>;

export const lookupStoreOwnerEmail: OwnerLookup = async (storeId) => {
  const r = await supabase.from('profiles').select('email').eq('store_id', storeId).eq('role', 'owner').limit(1).maybeSingle();
  if (r.error) throw r.error;
  return ((r.data as { email?: string | null } | null)?.email ?? null) || null;
};

/** The owner's e-mail, or '' when it cannot be known (a placeholder address, offline staff, a failed look-up). */
export async function resolveAssistantOwnerEmail(input: AssistantOwnerInput, lookup: OwnerLookup = lookupStoreOwnerEmail): Promise<string> {
  if (input.isOwner) {
    const own = ownerEmail(input.email);
    return own && !isStaffAddress(own) ? own : '';
  }
  const store = String(input.storeId ?? '').trim();
  if (!input.online || !store) return '';
  try {
    return ownerEmail(await withTimeout(() => lookup(store), OWNER_LOOKUP_MS, 'Owner look-up'));
  } catch {
    return '';
  }
}

export function useAssistantOwnerEmail(input: AssistantOwnerInput, enabled: boolean): string {
  const [email, setEmail] = useState('');
  const { isOwner, email: own, storeId, online } = input;
  useEffect(() => {
    if (!enabled) return;
    let live = true;
    void resolveAssistantOwnerEmail({ isOwner, email: own, storeId, online }).then((e) => live && setEmail(e));
    return () => {
      live = false;
    };
  }, [enabled, isOwner, own, storeId, online]);
  return enabled ? email : '';
}
