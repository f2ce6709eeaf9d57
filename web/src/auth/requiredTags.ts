// Placeholders a message template must keep: an edit that deletes one is refused, and the refusal
// is announced at most once a second so holding Backspace does not flood the screen.

export interface TagGuardResult { text: string; blocked: string[] }

export function guardRequiredTags(previous: string, next: string, required: readonly string[]): TagGuardResult {
  const before = String(previous ?? '');
  let text = String(next ?? '');
  const blocked = required.filter((tag) => before.includes(tag) && !text.includes(tag));
  if (blocked.length) return { text: before, blocked };
  const missing = required.filter((tag) => !text.includes(tag));
  if (missing.length) text = `${text}${text && !text.endsWith('\n') ? '\n' : ''}${missing.join(' ')}`;
  return { text, blocked: [] };
}

let lastShown = -Infinity;

export function getProtectedTagMessage(tags: readonly string[], now = Date.now()): string {
  if (!tags.length || now - lastShown < 1000) return '';
  lastShown = now;
  const named = tags.length === 1 ? tags[0] : `${tags.slice(0, -1).join(', ')} or ${tags[tags.length - 1]}`;
  return `This cannot be deleted. It is ${named || 'a required tag'}.`;
}
