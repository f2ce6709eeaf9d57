// The support service on the back end ({base}/wp-json/kestrova/v1): tickets, messages, pictures
// and voice notes, the assistant, FAQ and tutorials. Every POST carries the session's access token;
// the service knows the owner from it. The app key header only names the app.
import { buildSettings } from '../core/env/buildSettings';
import { getSessionSafe } from '../backend/supabaseClient';

export { SUPPORT_MAX_FILE } from './supportLimits';
export const TICKET_LIST_LIMIT_MS = 4_000;
export const ASSISTANT_LIMIT_MS = 55_000;

export class SupportError extends Error {
  constructor(message: string, readonly status?: number) {
    super(message);
    this.name = 'SupportError';
  }
}

export interface SupportDeps {
  fetch: typeof fetch;
  base: () => string;
  appKey: () => string;
  accessToken: () => Promise<string | null>;
  now: () => number;
}

export const defaultSupportDeps: SupportDeps = {
  fetch: (...a) => fetch(...a),
  base: () => `${buildSettings.supportServerBase.replace(/\/+$/, '')}/wp-json/kestrova/v1`,
  appKey: () => buildSettings.supportAppKey,
  accessToken: async () => (await getSessionSafe())?.access_token ?? null,
  now: () => Date.now(),
};

let deps = defaultSupportDeps;
/** Tests speak to their own stand-in. */
export function setSupportDeps(next: Partial<SupportDeps> | null): void {
  deps = next ? { ...defaultSupportDeps, ...next } : defaultSupportDeps;
}

function headers(post: boolean): Record<string, string> {
  const h: Record<string, string> = { 'X-Kestrova-App': deps.appKey(), 'X-Kestrova-Time': String(deps.now()) };
  if (post) h['Content-Type'] = 'application/json';
  return h;
}

/** The answer rule every endpoint shares: JSON or empty, a failed status or `success: false` is an error. */
export async function readAnswer(res: Response): Promise<Record<string, unknown>> {
  const body = ((await res.json().catch(() => null)) ?? {}) as Record<string, unknown>;
  const text = (v: unknown) => (typeof v === 'string' && v ? v : '');
  if (!res.ok) throw new SupportError(text(body.message) || text(body.error) || `Request failed (${res.status})`, res.status);
  if (body.success === false) throw new SupportError(text(body.message) || 'Request failed', res.status);
  return body;
}

async function withLimit<T>(ms: number | undefined, run: (signal?: AbortSignal) => Promise<T>, limitMessage?: string): Promise<T> {
  if (!ms) return run();
  const ctl = new AbortController();
  const timer = setTimeout(() => ctl.abort(), ms);
  try {
    return await run(ctl.signal);
  } catch (error) {
    if (ctl.signal.aborted) throw new SupportError(limitMessage ?? 'Request timed out');
    throw error;
  } finally {
    clearTimeout(timer);
  }
}

export async function supportPost(path: string, body: Record<string, unknown>, fallback: string, ms?: number, limitMessage?: string): Promise<Record<string, unknown>> {
  const token = await deps.accessToken();
  try {
    return await withLimit(ms, async (signal) => {
      const res = await deps.fetch(`${deps.base()}${path}`, { method: 'POST', headers: headers(true), body: JSON.stringify(token ? { ...body, access_token: token } : body), signal });
      return readAnswer(res);
    }, limitMessage);
  } catch (error) {
    if (error instanceof SupportError && error.message) throw error;
    throw new SupportError(fallback, (error as { status?: number })?.status);
  }
}

export async function supportGet(path: string, fallback: string): Promise<Record<string, unknown>> {
  try {
    const res = await deps.fetch(`${deps.base()}${path}?t=${deps.now()}`, { headers: headers(false) });
    return await readAnswer(res);
  } catch (error) {
    if (error instanceof SupportError && error.message) throw error;
    throw new SupportError(fallback);
  }
}

export interface SupportTicket { id: number; subject: string; category: string; status: string; unread_count: number; created_at?: string; updated_at?: string }
export interface SupportMessage {
  id: number; message: string; sender_type: string; attachment_url: string | null; attachment_type: 'image' | 'audio' | null;
  playback_url: string | null; created_at?: string;
}
export interface Owner { email: string; storeName?: string }

export const ownerEmail = (email: unknown) => String(email ?? '').trim().toLowerCase();

export function createSupportTicket(owner: Owner, t: { subject: string; category: string; message: string }) {
  return supportPost('/support/create-ticket', { owner_email: ownerEmail(owner.email), store_name: owner.storeName || 'Kestrova Store', ...t }, 'Could not create ticket');
}
export function addSupportMessage(email: string, ticketId: number, message: string) {
  return supportPost('/support/add-message', { owner_email: ownerEmail(email), ticket_id: ticketId, message }, 'Could not send message');
}
export async function fetchSupportTickets(email: string): Promise<SupportTicket[]> {
  const body = await supportPost('/support/get-tickets', { owner_email: ownerEmail(email) }, 'Could not load tickets', TICKET_LIST_LIMIT_MS, 'Could not load tickets');
  return Array.isArray(body.tickets) ? (body.tickets as SupportTicket[]) : [];
}
export async function fetchTicketMessages(email: string, ticketId: number): Promise<{ ticket: SupportTicket | null; messages: SupportMessage[] }> {
  const body = await supportPost('/support/get-messages', { owner_email: ownerEmail(email), ticket_id: ticketId }, 'Could not load messages');
  return { ticket: (body.ticket as SupportTicket) ?? null, messages: Array.isArray(body.messages) ? (body.messages as SupportMessage[]) : [] };
}
export function uploadSupportMedia(email: string, ticketId: number, file: { filename?: string; mimeType: string; dataUrl: string }) {
  return supportPost('/support/upload-media', { owner_email: ownerEmail(email), ticket_id: ticketId, filename: file.filename || 'upload.bin', mime_type: file.mimeType, file_base64: file.dataUrl }, 'Could not upload file');
}
export function downloadSupportAudio(email: string, ticketId: number, messageId: number, attachmentUrl: string | null) {
  return supportPost('/support/download-audio', { owner_email: ownerEmail(email), ticket_id: ticketId, message_id: messageId, attachment_url: attachmentUrl ?? '' }, 'Could not load voice message');
}

/** Unread replies over all the owner's tickets. */
export async function supportUnreadCount(email: string): Promise<number> {
  return (await fetchSupportTickets(email)).reduce((n, t) => n + (Number(t.unread_count) || 0), 0);
}
