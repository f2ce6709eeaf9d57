// The tags a bill message must keep, and the guard that puts them back when an edit drops one.

export const REQUIRED_TAGS = ['{customerName}', '{invoiceNo}', '{amount}', '{storeName}', '{link}'] as const;
export const TAG_DESCRIPTIONS: Record<string, string> = {
  '{customerName}': 'the customer name', '{invoiceNo}': 'the invoice number', '{amount}': 'the amount',
  '{storeName}': 'the shop name', '{link}': 'the invoice link',
};
const DOWNLOAD_BLOCK = 'Download your invoice:\n{link}\n\n(Link valid for 3 days)';

/** Removes "{" + a true beginning of a required tag's name (e.g. "{custom") outside complete tags. */
export function removeStrayFragments(text: string): string {
  const names = REQUIRED_TAGS.map((t) => t.slice(1, -1));
  return String(text ?? '').replace(/\{([A-Za-z]*)(\}?)/g, (whole, word: string, close: string) => {
    if (close) return whole;
    const partial = word.length > 0 && names.some((n) => n.startsWith(word) && n !== word);
    return partial ? '' : whole;
  });
}

const trimEnd = (s: string) => s.replace(/\s+$/, '');

/** Puts back each required tag the new text lacks, where it stood in the previous text or at the end. */
export function restoreRequiredTags(previous: string, next: string): { text: string; restored: string[] } {
  const prev = String(previous ?? '');
  let text = String(next ?? '');
  const restored: string[] = [];
  const missing = REQUIRED_TAGS.filter((t) => t !== '{link}' && !text.includes(t));
  // later positions first, so earlier insertions do not shift them; tags the previous text lacked keep their order
  const placed = missing.map((t) => ({ t, at: prev.indexOf(t) })).sort((a, b) => b.at - a.at);
  const appended: string[] = [];
  for (const { t, at } of placed) {
    restored.push(t);
    if (at >= 0 && at <= text.length) text = text.slice(0, at) + t + text.slice(at);
    else appended.push(t);
  }
  for (const t of appended) text = `${trimEnd(text)}\n${t}`;
  if (!text.includes('{link}')) {
    restored.push('{link}');
    const at = prev.indexOf('{link}');
    if (at >= 0 && at <= text.length) text = text.slice(0, at) + '{link}' + text.slice(at);
    else text = `${trimEnd(text)}\n\n${DOWNLOAD_BLOCK}`;
  }
  return { text, restored };
}

/** An edit that removes a tag the previous text had is refused; otherwise the edit with the tags restored. */
export function guardTemplateEdit(previous: string, next: string): { text: string; blocked: string[] } {
  const had = removeStrayFragments(previous);
  const prev = restoreRequiredTags(had, had).text;
  const cleaned = removeStrayFragments(next);
  // only a tag the text really held counts as deleted; one the restore added is not the user's doing
  const blocked = REQUIRED_TAGS.filter((t) => had.includes(t) && !cleaned.includes(t));
  if (blocked.length) return { text: prev, blocked };
  return { text: restoreRequiredTags(prev, cleaned).text, blocked: [] };
}

/** "This cannot be deleted. It is the amount." and the like. */
export function blockedMessage(tags: readonly string[]): string {
  const d = tags.map((t) => TAG_DESCRIPTIONS[t] ?? t);
  const list = d.length <= 1 ? d.join('') : `${d.slice(0, -1).join(', ')} or ${d[d.length - 1]}`;
  return `This cannot be deleted. It is ${list}.`;
}
