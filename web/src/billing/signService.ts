// Calls of the back end's `service-sign` function: create a signing link, ask whether it was
// signed, and cancel one left open after the bill was made.
import { supabase } from '../backend/supabaseClient';

type Invoke = (name: string, options: { body: Record<string, unknown> }) => Promise<{ data: unknown; error: unknown }>;
const defaultInvoke: Invoke = (name, options) => supabase.functions.invoke(name, options);

/** The text of a failed call: the service's own error (with its detail), else the call's message. */
export async function signErrorText(error: unknown, data?: unknown): Promise<string> {
  const fromData = data && typeof data === 'object' && typeof (data as { error?: unknown }).error === 'string' ? (data as { error: string }).error : '';
  if (fromData) return fromData;
  const context = (error as { context?: { json?: () => Promise<unknown> } } | null)?.context;
  if (context && typeof context.json === 'function') {
    try {
      const body = (await context.json()) as { error?: unknown; detail?: unknown };
      if (typeof body?.error === 'string') return body.detail ? `${body.error} (${String(body.detail)})` : body.error;
    } catch {
      /* not JSON */
    }
  }
  const message = (error as { message?: unknown } | null)?.message;
  return typeof message === 'string' && message ? message : 'Could not send the signing link';
}

export interface CreateLinkBody {
  shareId: string;
  companyId: string;
  channel: 'whatsapp' | 'sms';
  customerName: string;
  customerPhone: string;
  amount: number;
  acknowledgmentText: string;
  conditionLabel: string;
  conditionText?: string;
  checklistItems?: unknown[];
}

export async function createSignLink(body: CreateLinkBody, invoke: Invoke = defaultInvoke): Promise<{ url: string; shareId: string; expiresAt?: string }> {
  const { data, error } = await invoke('service-sign', { body: { action: 'create', pendingOnly: true, ...body } });
  const d = data as { url?: string; shareId?: string; expiresAt?: string } | null;
  if (error || !d?.url) throw new Error(await signErrorText(error, data));
  return { url: d.url, shareId: d.shareId ?? body.shareId, expiresAt: d.expiresAt };
}

export async function signLinkStatus(shareId: string, companyId: string, invoke: Invoke = defaultInvoke): Promise<{ signed: boolean; signatureImageUrl: string | null }> {
  const { data, error } = await invoke('service-sign', { body: { action: 'status', shareId, companyId } });
  if (error) throw new Error(await signErrorText(error, data));
  const d = (data ?? {}) as { signed?: boolean; signatureImageUrl?: string | null };
  return { signed: d.signed === true, signatureImageUrl: d.signatureImageUrl ?? null };
}

export async function cancelSignLink(args: { invoiceId: string; companyId: string; shareId: string }, invoke: Invoke = defaultInvoke): Promise<void> {
  try {
    const { error } = await invoke('service-sign', { body: { action: 'cancel', ...args } });
    if (error) throw error;
  } catch (error) {
    console.warn('[Handover] Could not cancel remaining signing link:', error);
  }
}
