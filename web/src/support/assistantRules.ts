// The assistant's own rules: which FAQ entries and videos a question suggests (a word score), and
// when a message is the customer's phone number for a call back.
export const SUGGEST_SCORE = 0.28;

const STOP = new Set([
  'the', 'is', 'a', 'an', 'to', 'of', 'in', 'on', 'and', 'or', 'for', 'my', 'me', 'i', 'it', 'do', 'does', 'how', 'what', 'can', 'with', 'from',
  'this', 'that', 'be', 'are', 'was', 'at', 'by', 'you', 'your', 'we', 'our', 'please', 'want', 'need',
  'कैसे', 'का', 'की', 'के', 'है', 'में', 'और', 'को', 'से', 'मैं', 'क्या',
  'ಹೇಗೆ', 'ಮತ್ತು', 'ನಾನು', 'ಏನು',
]);

/** Lower-case words of two or more characters (letters, digits, Devanagari and Kannada), stop words left out. */
export function words(text: string): string[] {
  return String(text ?? '').toLowerCase().replace(/[^\p{L}\p{N}\p{M}]+/gu, ' ').split(' ')
    .filter((w) => [...w].length >= 2 && !STOP.has(w));
}

/** Each question word's best pair (1.5 equal, 0.75 one starting with the other), over √(question words), at most 1. */
export function wordScore(question: string, text: string): number {
  const q = words(question);
  if (!q.length) return 0;
  const item = words(text);
  let sum = 0;
  for (const w of q) {
    let best = 0;
    for (const x of item) best = Math.max(best, x === w ? 1.5 : x.startsWith(w) || w.startsWith(x) ? 0.75 : 0);
    sum += best;
  }
  return Math.min(1, sum / Math.sqrt(q.length));
}

export interface FaqEntry {
  id: number; question: string; answer: string; question_hi?: string; answer_hi?: string; question_kn?: string; answer_kn?: string;
  category?: string; helpful?: number; not_helpful?: number;
}
export interface Tutorial { id: number; title: string; description?: string; category?: string; url: string; thumbnail?: string; sort_order?: number }

export function suggestionsFor(question: string, faqs: readonly FaqEntry[], tutorials: readonly Tutorial[]) {
  const pick = <T,>(list: readonly T[], text: (x: T) => string) =>
    list.map((x) => ({ x, s: wordScore(question, text(x)) })).filter((c) => c.s >= SUGGEST_SCORE).sort((a, b) => b.s - a.s).slice(0, 2).map((c) => c.x);
  return {
    faqs: pick(faqs, (f) => [f.question, f.answer, f.question_hi, f.answer_hi, f.question_kn, f.answer_kn, f.category].join(' ')),
    tutorials: pick(tutorials, (v) => [v.title, v.description, v.category].join(' ')),
  };
}

/** The last 10 digits when the text holds a mobile number (at least 10 digits, starting 6 to 9). */
export function phoneIn(text: string): string | null {
  const digits = String(text ?? '').replace(/\D/g, '');
  if (digits.length < 10) return null;
  const last = digits.slice(-10);
  return /^[6-9]/.test(last) ? last : null;
}

const ASKS_PHONE = /phone|mobile|number|contact|call you|reach you|specialist|support team|whatsapp|फ़ोन|फोन|नंबर|संपर्क|ಫೋನ್|ನಂಬರ್|ಸಂಖ್ಯೆ|ಸಂಪರ್ಕ/i;

/** The number to escalate with, when the message is one the chat should take as a call-back request. */
export function escalationPhone(text: string, lastAssistant: string, escalating: boolean): string | null {
  const phone = phoneIn(text);
  if (!phone) return null;
  const bare = String(text).replace(/[\s+()\-.]/g, '').replace(/^91(?=\d{10}$)/, '');
  return escalating || ASKS_PHONE.test(lastAssistant) || /^\d{10}$/.test(bare) ? phone : null;
}

export interface ChatMessage { role: 'user' | 'assistant'; content: string; id: string }

export function escalationTicketMessage(phone: string, messages: readonly ChatMessage[]): string {
  const lines = messages.filter((m) => m.id !== 'greeting').map((m) => `${m.role === 'user' ? 'Customer' : 'AI'}: ${m.content}`);
  return `Customer Phone: ${phone}\n\n${lines.join('\n')}`;
}

/** The category chips of the tutorials: each distinct trimmed category, in first-seen order. */
export function tutorialCategories(list: readonly Tutorial[]): string[] {
  return [...new Set(list.map((v) => String(v.category ?? '').trim()).filter(Boolean))];
}

/** Tutorials of the category ('' for all) whose title, category or description holds the search, by their order (missing: 99). */
export function filterTutorials(list: readonly Tutorial[], category: string, search: string): Tutorial[] {
  const q = search.trim().toLowerCase();
  return list
    .filter((v) => !category || String(v.category ?? '').trim() === category)
    .filter((v) => !q || [v.title, v.category, v.description].some((x) => String(x ?? '').toLowerCase().includes(q)))
    .sort((a, b) => (a.sort_order ?? 99) - (b.sort_order ?? 99));
}
