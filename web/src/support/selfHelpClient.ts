// The assistant's endpoints and the FAQ and tutorial lists, kept for 3 minutes on the device.
import { safeLocalStorage } from '../core/env/browserEnv';
import type { ChatMessage, FaqEntry, Tutorial } from './assistantRules';
import { ASSISTANT_LIMIT_MS, ownerEmail, supportGet, supportPost } from './supportClient';

export const FAQ_CACHE_KEY = 'kestrova_faqs_cache';
export const TUTORIAL_CACHE_KEY = 'kestrova_tutorials_cache';
export const LIST_CACHE_MS = 180_000;

function cached<T>(key: string): { data: T[]; ts: number } | null {
  try {
    const v = JSON.parse(safeLocalStorage()?.getItem(key) ?? 'null') as { data?: unknown; ts?: unknown } | null;
    return v && Array.isArray(v.data) && typeof v.ts === 'number' ? { data: v.data as T[], ts: v.ts } : null;
  } catch {
    return null;
  }
}

async function list<T>(key: string, path: string, field: string, failed: string, force: boolean): Promise<T[]> {
  const kept = cached<T>(key);
  if (!force && kept && Date.now() - kept.ts < LIST_CACHE_MS) return kept.data;
  try {
    const body = await supportGet(path, failed);
    const data = (Array.isArray(body[field]) ? body[field] : Array.isArray(body.data) ? body.data : []) as T[];
    try {
      safeLocalStorage()?.setItem(key, JSON.stringify({ data, ts: Date.now(), ...(body.revision ? { revision: body.revision } : {}) }));
    } catch {
      // only the cache is lost
    }
    return data;
  } catch (error) {
    if (kept) return kept.data;
    throw new Error(failed, { cause: error });
  }
}

export const fetchFaqs = (force = false) => list<FaqEntry>(FAQ_CACHE_KEY, '/faqs', 'faqs', 'Could not load FAQ', force);
export const fetchTutorials = (force = false) => list<Tutorial>(TUTORIAL_CACHE_KEY, '/tutorials', 'tutorials', 'Could not load tutorials', force);

export async function voteFaq(faqId: number, email: string, name: string, vote: 'helpful' | 'not' | ''): Promise<string | null> {
  const body = await supportPost('/faqs/vote', { faq_id: faqId, owner_email: ownerEmail(email), owner_name: name, vote }, 'Could not save vote');
  return typeof body.my_vote === 'string' ? body.my_vote : null;
}

export async function sendAssistantMessage(message: string, email: string, name: string): Promise<{ reply: string; escalate: boolean }> {
  const body = await supportPost('/support/ai-chat', { message, owner_email: ownerEmail(email), owner_name: name }, 'Sorry, I could not connect. Please try again or contact support directly.',
    ASSISTANT_LIMIT_MS, 'AI is taking too long. Please try again in a moment.');
  return { reply: String(body.reply ?? ''), escalate: body.escalate === true };
}

export async function fetchAssistantHistory(email: string): Promise<ChatMessage[]> {
  const body = await supportPost('/support/ai-history', { owner_email: ownerEmail(email) }, 'Could not load chat');
  return Array.isArray(body.messages) ? (body.messages as ChatMessage[]).map((m) => ({ role: m.role === 'user' ? 'user' : 'assistant', content: String(m.content ?? ''), id: String(m.id) })) : [];
}

export const resetAssistantChat = (email: string) => supportPost('/support/ai-clear', { owner_email: ownerEmail(email) }, 'Could not clear chat');
