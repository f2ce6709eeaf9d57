// The rules of the owner's notes: the meta object, repeating reminders and snoozing, checklists in
// the text, reminder states in Indian time, filters and order. Pure.
import { IST_OFFSET_MS } from '../../core/utils';
import { addMonthsClamped } from '../schedule/cycleDates';

type Row = Record<string, unknown>;
export type NoteRepeat = 'none' | 'daily' | 'weekly' | 'monthly' | 'yearly';
export interface NoteMeta { kind?: string; request?: Row | null; done?: string | null; lastDoneAt?: string | null; pinned?: boolean; repeat?: NoteRepeat; [k: string]: unknown }
export type ReminderStatus = 'overdue' | 'dueToday' | 'dueTomorrow' | 'upcoming' | null;
export type NoteFilter = 'all' | 'overdue' | 'today' | 'upcoming' | 'pinned' | 'done';

const OPEN_REQUEST = new Set(['waiting', 'arrived', 'informed']);
const DAY_MS = 86_400_000;

export function parseNoteMeta(note: Row | null | undefined): NoteMeta {
  let meta = note?.meta;
  if (typeof meta === 'string') {
    try { meta = JSON.parse(meta); } catch { meta = null; }
  }
  return meta && typeof meta === 'object' && !Array.isArray(meta) ? (meta as NoteMeta) : {};
}

export const isRequestNote = (note: Row) => parseNoteMeta(note).kind === 'request';
export const isNotePinned = (note: Row) => !!parseNoteMeta(note).pinned;

export function isReminderDone(note: Row): boolean {
  const meta = parseNoteMeta(note);
  if (meta.kind === 'request') return !OPEN_REQUEST.has(String(meta.request?.status ?? 'waiting'));
  return !!meta.done;
}

const reminderOf = (note: Row) => String(note.reminderAt ?? note.reminder_at ?? '') || null;

/** `n` repeat steps after a time; months keep the day, clamped to the month's length. */
function stepped(at: Date, repeat: NoteRepeat, n: number): Date {
  if (repeat === 'daily') return new Date(at.getTime() + n * DAY_MS);
  if (repeat === 'weekly') return new Date(at.getTime() + 7 * n * DAY_MS);
  const months = repeat === 'monthly' ? n : 12 * n;
  const ist = new Date(at.getTime() + IST_OFFSET_MS);
  const day = ist.toISOString().slice(0, 10);
  const moved = addMonthsClamped(day, months);
  return new Date(Date.parse(`${moved}T${ist.toISOString().slice(11)}`) - IST_OFFSET_MS);
}

/** The first repeat step after now; null without a time or a repeat. */
export function nextReminderAt(reminderAt: string | null | undefined, repeat: NoteRepeat | null | undefined, now: Date): string | null {
  if (!reminderAt || !repeat || repeat === 'none') return null;
  const at = new Date(reminderAt);
  if (Number.isNaN(at.getTime())) return null;
  for (let n = 1; n <= 5000; n++) {
    const next = stepped(at, repeat, n);
    if (next.getTime() > now.getTime()) return next.toISOString();
  }
  return null;
}

/** Done: a repeating note moves to its next time and stays open; any other note is marked done. */
export function completeNote(note: Row, now: Date): { reminderAt?: string; meta: NoteMeta } {
  const meta = parseNoteMeta(note);
  const next = nextReminderAt(reminderOf(note), meta.repeat, now);
  if (next) return { reminderAt: next, meta: { ...meta, done: null, lastDoneAt: now.toISOString() } };
  return { meta: { ...meta, done: now.toISOString() } };
}

export const reopenNote = (note: Row): { meta: NoteMeta } => ({ meta: { ...parseNoteMeta(note), done: null } });

/** In an hour, tomorrow at 10:00 Indian time, in a week. */
export function getSnoozeOptions(now: Date): { key: 'hour' | 'tomorrow' | 'week'; at: string }[] {
  const istDay = new Date(now.getTime() + IST_OFFSET_MS).toISOString().slice(0, 10);
  const tomorrow = new Date(Date.parse(`${istDay}T10:00:00.000Z`) + DAY_MS - IST_OFFSET_MS);
  return [
    { key: 'hour', at: new Date(now.getTime() + 3_600_000).toISOString() },
    { key: 'tomorrow', at: tomorrow.toISOString() },
    { key: 'week', at: new Date(now.getTime() + 7 * DAY_MS).toISOString() },
  ];
}

const ITEM = /^(\s*)\[( |x|X)\] ?(.*)$/;

export function parseChecklist(text: unknown): { line: number; done: boolean; text: string }[] {
  return String(text ?? '').split('\n').flatMap((l, line) => {
    const m = ITEM.exec(l);
    return m ? [{ line, done: m[2] !== ' ', text: m[3] }] : [];
  });
}

export function getChecklistProgress(text: unknown): { total: number; done: number } {
  const items = parseChecklist(text);
  return { total: items.length, done: items.filter((i) => i.done).length };
}

export function toggleChecklistItem(text: unknown, line: number): string {
  const lines = String(text ?? '').split('\n');
  const m = ITEM.exec(lines[line] ?? '');
  if (m) lines[line] = `${m[1]}[${m[2] === ' ' ? 'x' : ' '}] ${m[3]}`;
  return lines.join('\n');
}

export function toChecklist(text: unknown): string {
  return String(text ?? '').split('\n').map((l) => (!l.trim() || ITEM.test(l) ? l : `[ ] ${l.trim()}`)).join('\n');
}

const istDate = (ms: number) => new Date(ms + IST_OFFSET_MS).toISOString().slice(0, 10);

export function getReminderStatus(note: Row, now: Date): ReminderStatus {
  const at = reminderOf(note);
  if (!at || isReminderDone(note)) return null;
  const ms = Date.parse(at);
  if (Number.isNaN(ms)) return null;
  if (ms < now.getTime()) return 'overdue';
  const day = istDate(ms);
  const today = istDate(now.getTime());
  if (day === today) return 'dueToday';
  if (day === istDate(now.getTime() + DAY_MS)) return 'dueTomorrow';
  return 'upcoming';
}

export function matchesNoteFilter(note: Row, filter: NoteFilter, now: Date): boolean {
  const done = isReminderDone(note);
  if (filter === 'done') return done;
  if (done) return false;
  const status = getReminderStatus(note, now);
  if (filter === 'pinned') return isNotePinned(note);
  if (filter === 'overdue') return status === 'overdue';
  if (filter === 'today') return status === 'dueToday';
  if (filter === 'upcoming') return status === 'dueTomorrow' || status === 'upcoming';
  return true;
}

const RANK: Record<string, number> = { overdue: 1, dueToday: 2, dueTomorrow: 3, upcoming: 4 };

/** Open before done, pinned first, by reminder state, then the earliest reminder, else the newest note. */
export function sortNotes<T extends Row>(notes: readonly T[], now: Date): T[] {
  const key = (n: T) => ({ done: isReminderDone(n) ? 1 : 0, pin: isNotePinned(n) ? 0 : 1, rank: RANK[getReminderStatus(n, now) ?? ''] ?? 5, at: reminderOf(n) });
  return [...notes].sort((a, b) => {
    const x = key(a);
    const y = key(b);
    if (x.done !== y.done) return x.done - y.done;
    if (x.pin !== y.pin) return x.pin - y.pin;
    if (x.rank !== y.rank) return x.rank - y.rank;
    if (x.at && y.at && x.at !== y.at) return x.at < y.at ? -1 : 1;
    return String(b.createdAt ?? '').localeCompare(String(a.createdAt ?? ''));
  });
}

// ---- customer requests ----

export type RequestStatus = 'waiting' | 'arrived' | 'informed' | 'collected' | 'cancelled';
export const REQUEST_STATUSES: readonly RequestStatus[] = ['waiting', 'arrived', 'informed', 'collected', 'cancelled'];

export function getReminderRequest(note: Row): Row | null {
  const meta = parseNoteMeta(note);
  return meta.kind === 'request' && meta.request && typeof meta.request === 'object' ? meta.request : null;
}

export const isOpenRequest = (note: Row) => isRequestNote(note) && !isReminderDone(note);

/** A waiting request of a product whose stock has grown since it was asked for. */
export function hasRequestedStockArrived(request: Row | null | undefined, stock: unknown): boolean {
  if (!request || String(request.status ?? 'waiting') !== 'waiting' || !request.productId) return false;
  return typeof stock === 'number' && Number.isFinite(stock) && stock > Math.max(0, Number(request.stockAtRequest) || 0);
}

export interface RequestGroup { key: string; item: string; productId: string | null; customers: number; qty: number; notes: Row[] }

/** Open requests by product, else by the item's words: most customers first, then by item. */
export function groupOpenRequests(notes: readonly Row[]): RequestGroup[] {
  const groups = new Map<string, RequestGroup>();
  for (const n of notes) {
    if (!isOpenRequest(n)) continue;
    const r = getReminderRequest(n) as Row;
    const productId = r.productId ? String(r.productId) : null;
    const key = productId ? `p:${productId}` : `t:${String(r.item ?? '').trim().toLowerCase()}`;
    const g = groups.get(key) ?? { key, item: String(r.productName || r.item || n.title || ''), productId, customers: 0, qty: 0, notes: [] };
    g.customers += 1;
    g.qty += Number.parseFloat(String(r.qty ?? '')) || 0;
    g.notes.push(n);
    groups.set(key, g);
  }
  return [...groups.values()].sort((a, b) => b.customers - a.customers || a.item.localeCompare(b.item));
}

/** The request merged with its changes; `statusAt` moves only when the status does. */
export function setRequestMeta(meta: NoteMeta, changes: Row, now: Date): NoteMeta {
  const old = (meta.request ?? {}) as Row;
  const merged: Row = { ...old, ...changes };
  for (const k of ['customerName', 'item', 'qty', 'productName']) if (typeof merged[k] === 'string') merged[k] = (merged[k] as string).trim();
  merged.scope = merged.scope === 'service' ? 'service' : 'sales';
  merged.advance = Number(merged.advance) || 0;
  const status = REQUEST_STATUSES.includes(changes.status as RequestStatus) ? changes.status : REQUEST_STATUSES.includes(old.status as RequestStatus) ? old.status : 'waiting';
  merged.status = status;
  merged.statusAt = status !== old.status ? now.toISOString() : old.statusAt ?? now.toISOString();
  return { ...meta, kind: 'request', request: merged };
}

export const setReminderRequestStatus = (note: Row, status: RequestStatus, now: Date): { meta: NoteMeta } => ({ meta: setRequestMeta(parseNoteMeta(note), { status }, now) });

const ARRIVAL: Record<string, { hello: (n: string) => string; body: (i: string, s: string) => string; thanks: string; sir: string; shop: string }> = {
  en: { hello: (n) => `Namaste ${n},`, body: (i, s) => `The ${i} you asked for has arrived at ${s}. Please come and collect it.`, thanks: 'Thank you!', sir: 'Sir/Madam', shop: 'our shop' },
  hi: { hello: (n) => `नमस्ते ${n},`, body: (i, s) => `आपने जो ${i} माँगा था, वह ${s} पर आ गया है। कृपया आकर ले जाएँ।`, thanks: 'धन्यवाद!', sir: 'ग्राहक जी', shop: 'our shop' },
  kn: { hello: (n) => `ನಮಸ್ತೆ ${n},`, body: (i, s) => `ನೀವು ಕೇಳಿದ ${i} ${s} ಗೆ ಬಂದಿದೆ. ದಯವಿಟ್ಟು ಬಂದು ತೆಗೆದುಕೊಳ್ಳಿ.`, thanks: 'ಧನ್ಯವಾದಗಳು!', sir: 'ಗ್ರಾಹಕರೇ', shop: 'our shop' },
};

export function buildArrivalMessage(a: { customerName?: unknown; item?: unknown; shopName?: unknown; lang?: string }): string {
  const words = ARRIVAL[String(a.lang ?? 'en').slice(0, 2)] ?? ARRIVAL.en;
  const name = String(a.customerName ?? '').trim() || words.sir;
  const shop = String(a.shopName ?? '').trim() || words.shop;
  return [words.hello(name), words.body(String(a.item ?? '').trim(), shop), words.thanks].join('\n');
}

/** Up to six products of the request's scope whose name holds the typed words: spare parts for service, the rest for sales. */
export function requestProductSuggestions(products: readonly Row[], typed: string, scope: 'sales' | 'service'): Row[] {
  const words = typed.trim().toLowerCase().split(/\s+/).filter(Boolean);
  if (!words.length) return [];
  return products
    .filter((p) => (scope === 'service' ? p.type === 'spare' : p.type !== 'spare'))
    .filter((p) => {
      const name = String(p.name ?? '').toLowerCase();
      return words.every((w) => name.includes(w));
    })
    .slice(0, 6);
}

/** The phone as a "tel:" address: its digits and a leading plus only. */
export const telLink = (phone: unknown) => `tel:${String(phone ?? '').replace(/[^0-9+]/g, '')}`;

export type RequestScopeFilter = 'all' | 'sales' | 'service';
/** A request's scope: anything but "service" is a sales request. */
export const requestScope = (note: Row): 'sales' | 'service' => (getReminderRequest(note)?.scope === 'service' ? 'service' : 'sales');
export const matchesRequestScope = (note: Row, scope: RequestScopeFilter) => scope === 'all' || requestScope(note) === scope;

/** An ISO time as the date and HH:MM an Indian wall clock shows; empty texts for a bad time. */
export function splitIstDateTime(iso: unknown): { date: string; time: string } {
  const ms = Date.parse(String(iso ?? ''));
  if (!iso || Number.isNaN(ms)) return { date: '', time: '' };
  const shown = new Date(ms + IST_OFFSET_MS).toISOString();
  return { date: shown.slice(0, 10), time: shown.slice(11, 16) };
}

/** A date and an Indian wall-clock time as ISO; a missing or bad time is 10:00, a bad date none. */
export function joinIstDateTime(date: unknown, time: unknown): string | null {
  const day = String(date ?? '');
  if (!/^\d{4}-\d{2}-\d{2}$/.test(day)) return null;
  const clock = /^([01]\d|2[0-3]):[0-5]\d$/.test(String(time ?? '')) ? String(time) : '10:00';
  const ms = Date.parse(`${day}T${clock}:00.000Z`);
  return Number.isNaN(ms) ? null : new Date(ms - IST_OFFSET_MS).toISOString();
}

export interface NoteTemplate { key: string; category: string; repeat: NoteRepeat; checklist?: boolean }
/** The quick templates of a new note; their titles and bodies are the screen's texts. */
export const NOTE_TEMPLATES: readonly NoteTemplate[] = [
  { key: 'supplierPayment', category: 'Supplier', repeat: 'none' },
  { key: 'shopRent', category: 'Personal', repeat: 'monthly' },
  { key: 'clientFollowUp', category: 'Follow-up', repeat: 'none' },
  { key: 'stockReorder', category: 'Order', repeat: 'none', checklist: true },
  { key: 'machineService', category: 'General', repeat: 'none' },
  { key: 'salary', category: 'General', repeat: 'monthly' },
  { key: 'gstFiling', category: 'General', repeat: 'monthly' },
  { key: 'electricityBill', category: 'Personal', repeat: 'monthly' },
  { key: 'emi', category: 'Personal', repeat: 'monthly' },
  { key: 'licenceRenewal', category: 'General', repeat: 'yearly' },
  { key: 'insuranceRenewal', category: 'General', repeat: 'yearly' },
];

/** A template's title, body, category and repeat on the note being written (a repeat takes effect once a reminder is set). */
export function applyNoteTemplate(note: Row, template: NoteTemplate, texts: { title: string; body: string }): Row {
  return { ...note, title: texts.title, body: template.checklist ? toChecklist(texts.body) : texts.body, category: template.category, meta: { ...parseNoteMeta(note), repeat: template.repeat } };
}

/**
 * The note as stored: a pulled note carries `reminder_at` and `image_url` beside the screen's keys, and the
 * push reads those first, so they follow every change (a snoozed reminder or a removed photo would go back otherwise).
 */
export const noteRecord = <T extends Row>(note: T): T => ({ ...note, reminder_at: note.reminderAt ?? null, image_url: note.image ?? null });
