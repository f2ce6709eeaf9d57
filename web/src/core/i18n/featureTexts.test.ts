// Every feature's own texts, loaded as the app loads them: a Hindi or Kannada user must not meet
// English on a screen because a feature left a key out of its table.
import { beforeAll, describe, expect, it } from 'vitest';
import { i18n, loadLanguage } from './index';

import.meta.glob('/src/**/*{texts,Texts}.ts', { eager: true });

type Table = { [k: string]: string | Table };
function leaves(t: Table, prefix = '', out = new Map<string, string>()): Map<string, string> {
  for (const [k, v] of Object.entries(t)) {
    if (typeof v === 'string') out.set(prefix + k, v);
    else leaves(v, `${prefix}${k}.`, out);
  }
  return out;
}
const placeholders = (text: string) => new Set([...text.matchAll(/\{\{\s*(\w+)/g)].map((m) => m[1]));

describe('feature texts', () => {
  // the first screen's tables bring their Hindi and Kannada with the language
  beforeAll(() => Promise.all([loadLanguage('hi'), loadLanguage('kn')]));

  const en = leaves(i18n.getResourceBundle('en', 'translation') as Table);

  it('are in Hindi and Kannada for every English key, keeping every placeholder', () => {
    for (const lang of ['hi', 'kn'] as const) {
      const local = leaves(i18n.getResourceBundle(lang, 'translation') as Table);
      const missing = [...en.keys()].filter((k) => !local.has(k));
      // a translation may name the count where English spells it out, but must keep every value English shows
      const placeholderMismatch = [...local]
        .filter(([k, v]) => en.has(k) && [...placeholders(en.get(k)!)].some((p) => !placeholders(v).has(p)))
        .map(([k]) => k);
      expect({ lang, missing, placeholderMismatch }).toEqual({ lang, missing: [], placeholderMismatch: [] });
    }
  });
});
