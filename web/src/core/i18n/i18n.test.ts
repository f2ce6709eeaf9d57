// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  applyLanguageFromServer,
  changeLanguage,
  configureLanguageSync,
  flushPendingLanguageSync,
  getStoredLanguage,
  i18n,
  LANGUAGE_STORAGE_KEY,
  PENDING_LANGUAGE_SYNC_KEY,
  t,
  watchPendingLanguageSync,
  type LanguageSyncPorts,
} from './index';
import { en as enTable } from './locales/en';
import { hi as hiTable } from './locales/hi';
import { kn as knTable } from './locales/kn';

const translationTables = { en: enTable, hi: hiTable, kn: knTable };

type Table = { [key: string]: string | Table };

function leaves(table: Table, prefix = ''): Map<string, string> {
  const out = new Map<string, string>();
  for (const [k, v] of Object.entries(table)) {
    if (typeof v === 'string') out.set(prefix + k, v);
    else for (const [kk, vv] of leaves(v, `${prefix}${k}.`)) out.set(kk, vv);
  }
  return out;
}

const placeholders = (text: string) => [...text.matchAll(/\{\{(\w+)\}\}/g)].map((m) => m[1]).sort();

describe('translation tables', () => {
  const en = leaves(translationTables.en as Table);

  it('hold 441 English keys and every one in Hindi and Kannada', () => {
    expect(en.size).toBe(441);
    for (const lang of ['hi', 'kn'] as const) {
      const local = leaves(translationTables[lang] as Table);
      const missing = [...en.keys()].filter((k) => !local.has(k));
      const extra = [...local.keys()].filter((k) => !en.has(k));
      expect({ lang, missing, extra }).toEqual({ lang, missing: [], extra: [] });
    }
  });

  it('keep the same placeholders in every language and leave no text empty', () => {
    for (const lang of ['hi', 'kn'] as const) {
      const local = leaves(translationTables[lang] as Table);
      for (const [key, text] of local) {
        expect(text.trim(), `${lang} ${key}`).not.toBe('');
        // A singular form may name the count that English writes as "1".
        const expected = key.endsWith('_one') ? placeholders(en.get(key.replace(/_one$/, ''))!) : placeholders(en.get(key)!);
        expect(placeholders(text), `${lang} ${key}`).toEqual(expected);
      }
    }
  });

  it('are written in their own script', () => {
    expect(t('common.save', { lng: 'hi' })).toBe('सहेजें');
    expect(t('navigation.newInvoice', { lng: 'kn' })).toBe('ಹೊಸ ಇನ್ವಾಯ್ಸ್');
    expect(t('localData.title', { lng: 'hi' })).toBe('इस डिवाइस पर किसी दूसरी दुकान का डेटा है');
    expect(t('mobile.backupMinutesAgo', { lng: 'kn', n: 5 })).toBe('5 ನಿಮಿಷಗಳ ಹಿಂದೆ');
    expect(t('settings.gstSlabs.removeLabel', { lng: 'hi', n: 2 })).toBe('GST स्लैब 2 हटाएँ');
  });
});

describe('lookup', () => {
  it('falls back to English, then to the default text, then to the key', () => {
    i18n.addResource('en', 'translation', 'lookupTest.englishOnly', 'English only');
    for (const lng of ['en', 'hi', 'kn']) expect(t('lookupTest.englishOnly', { lng })).toBe('English only');
    expect(t('navigation.collapseMenu', { lng: 'hi', defaultValue: 'Collapse menu' })).toBe('Collapse menu');
    expect(t('navigation.nothingHere', { lng: 'kn' })).toBe('navigation.nothingHere');
  });

  it('fills placeholders without escaping and picks the singular form', () => {
    expect(t('search.noResults', { lng: 'en', query: 'Tom & <Jerry>' })).toBe('No results found for "Tom & <Jerry>"');
    expect(t('loansPast.takenAgo', { lng: 'en', count: 1, n: 1 })).toBe('Taken 1 day ago');
    expect(t('loansPast.takenAgo', { lng: 'en', count: 4, n: 4 })).toBe('Taken 4 days ago');
    expect(t('notesPanel.templates.emi.title', { lng: 'en' })).toBe('EMI payment');
    // Hindi and Kannada take 0 as singular: the singular form must still say 0.
    expect(t('loansPast.takenAgo', { lng: 'hi', count: 0, n: 0 })).toBe('0 दिन पहले लिया');
    expect(t('loansPast.takenAgo', { lng: 'kn', count: 5, n: 5 })).toBe('5 ದಿನಗಳ ಹಿಂದೆ ತೆಗೆದುಕೊಂಡದ್ದು');
  });

  it('starts in English for an unsupported stored code', () => {
    localStorage.setItem(LANGUAGE_STORAGE_KEY, 'ta');
    expect(getStoredLanguage()).toBe('en');
    localStorage.setItem(LANGUAGE_STORAGE_KEY, 'kn');
    expect(getStoredLanguage()).toBe('kn');
  });
});

describe('language switch', () => {
  let profile: Map<string, string>;
  let cloudBlocked: boolean;
  let failWrites: boolean;
  let seller: Record<string, unknown> | null;
  let ports: LanguageSyncPorts & { updateProfileLanguage: ReturnType<typeof vi.fn> };

  beforeEach(() => {
    localStorage.clear();
    profile = new Map();
    cloudBlocked = false;
    failWrites = false;
    seller = null;
    ports = {
      getCurrentUserId: async () => 'user-1',
      updateProfileLanguage: vi.fn(async (id: string, code: string) => {
        if (failWrites) throw new Error('Failed to fetch');
        profile.set(id, code);
      }),
      readProfileLanguage: async (id: string) => profile.get(id) ?? null,
      readSellerParams: async () => seller,
      writeSellerParams: async (value: Record<string, unknown>) => {
        seller = value;
      },
      isCloudSyncBlocked: () => cloudBlocked,
    };
    configureLanguageSync(ports);
  });

  afterEach(async () => {
    configureLanguageSync(null);
    await i18n.changeLanguage('en');
  });

  it('switches the interface, stores the code, tells the screens and writes the profile', async () => {
    const seen: string[] = [];
    const onChange = (e: Event) => seen.push((e as CustomEvent).detail.language);
    window.addEventListener('language-changed', onChange);
    seller = { name: 'Asha Stores', language: 'en' };
    await changeLanguage('hi');
    window.removeEventListener('language-changed', onChange);

    expect(i18n.language).toBe('hi');
    expect(t('common.cancel')).toBe('रद्द करें');
    expect(localStorage.getItem(LANGUAGE_STORAGE_KEY)).toBe('hi');
    expect(seen).toEqual(['hi']);
    expect(seller).toEqual({ name: 'Asha Stores', language: 'hi' });
    expect(JSON.parse(localStorage.getItem('seller')!)).toEqual({ name: 'Asha Stores', language: 'hi' });
    expect(profile.get('user-1')).toBe('hi');
    expect(localStorage.getItem(PENDING_LANGUAGE_SYNC_KEY)).toBeNull();
  });

  it('normalises an unsupported code to English', async () => {
    await changeLanguage('ta');
    expect(localStorage.getItem(LANGUAGE_STORAGE_KEY)).toBe('en');
    expect(profile.get('user-1')).toBe('en');
  });

  it('keeps an offline choice pending and flushes the latest one when back online', async () => {
    const stop = watchPendingLanguageSync(window);
    try {
      cloudBlocked = true;
      failWrites = true;
      await changeLanguage('kn');
      expect(JSON.parse(localStorage.getItem(PENDING_LANGUAGE_SYNC_KEY)!)).toMatchObject({ code: 'kn' });
      await changeLanguage('hi');
      expect(JSON.parse(localStorage.getItem(PENDING_LANGUAGE_SYNC_KEY)!)).toMatchObject({ code: 'hi' });
      expect(profile.has('user-1')).toBe(false);

      cloudBlocked = false;
      failWrites = false;
      window.dispatchEvent(new Event('online'));
      await vi.waitFor(() => expect(localStorage.getItem(PENDING_LANGUAGE_SYNC_KEY)).toBeNull());
      expect(profile.get('user-1')).toBe('hi');
    } finally {
      stop();
    }
  });

  it('keeps the pending choice when the flush fails, and does not record an online refusal', async () => {
    localStorage.setItem(PENDING_LANGUAGE_SYNC_KEY, JSON.stringify({ code: 'kn', ts: 1 }));
    failWrites = true;
    await flushPendingLanguageSync();
    expect(localStorage.getItem(PENDING_LANGUAGE_SYNC_KEY)).not.toBeNull();

    localStorage.clear();
    await changeLanguage('kn');
    expect(localStorage.getItem(PENDING_LANGUAGE_SYNC_KEY)).toBeNull();
  });

  it('leaves the profile and the pending mark with the latest switch when an earlier write is slow', async () => {
    let releaseFirst!: () => void;
    ports.updateProfileLanguage.mockImplementationOnce(async (id: string, code: string) => {
      await new Promise<void>((r) => (releaseFirst = r));
      profile.set(id, code);
    });
    const first = changeLanguage('hi');
    await vi.waitFor(() => expect(ports.updateProfileLanguage).toHaveBeenCalledTimes(1));
    const second = changeLanguage('kn');
    await new Promise((r) => setTimeout(r, 20)); // room for the later write to overtake
    releaseFirst();
    await Promise.all([first, second]);
    expect(profile.get('user-1')).toBe('kn');

    // an offline switch made while an online write is under way stays pending
    ports.updateProfileLanguage.mockImplementationOnce(async (id: string, code: string) => {
      await new Promise<void>((r) => (releaseFirst = r));
      profile.set(id, code);
    });
    const online = changeLanguage('hi');
    await vi.waitFor(() => expect(ports.updateProfileLanguage).toHaveBeenCalledTimes(3));
    cloudBlocked = true;
    failWrites = true;
    const offline = changeLanguage('en');
    await new Promise((r) => setTimeout(r, 20));
    releaseFirst();
    await Promise.all([online, offline]);
    expect(JSON.parse(localStorage.getItem(PENDING_LANGUAGE_SYNC_KEY)!)).toMatchObject({ code: 'en' });
    expect(localStorage.getItem(LANGUAGE_STORAGE_KEY)).toBe('en');
  });

  it('keeps a switch under way when a profile read before it arrives', async () => {
    let release!: () => void;
    ports.updateProfileLanguage.mockImplementationOnce(async (id: string, code: string) => {
      await new Promise<void>((r) => (release = r));
      profile.set(id, code);
    });
    const switching = changeLanguage('kn');
    await vi.waitFor(() => expect(ports.updateProfileLanguage).toHaveBeenCalledTimes(1));
    await applyLanguageFromServer({ app_language: 'hi' }, 'user-1');
    release();
    await switching;
    expect(i18n.language).toBe('kn');
    expect(localStorage.getItem(LANGUAGE_STORAGE_KEY)).toBe('kn');
    expect(profile.get('user-1')).toBe('kn');
  });

  it('drops a corrupted pending value without a cloud call', async () => {
    localStorage.setItem(PENDING_LANGUAGE_SYNC_KEY, '{not json');
    await flushPendingLanguageSync();
    expect(localStorage.getItem(PENDING_LANGUAGE_SYNC_KEY)).toBeNull();
    expect(ports.updateProfileLanguage).not.toHaveBeenCalled();
  });

  it('takes the language of the signed-in profile', async () => {
    await changeLanguage('kn');
    await applyLanguageFromServer({ app_language: 'hi' }, 'user-1');
    expect(i18n.language).toBe('hi');
    expect(localStorage.getItem(LANGUAGE_STORAGE_KEY)).toBe('hi');

    await applyLanguageFromServer({}, 'user-1');
    expect(i18n.language).toBe('en');

    profile.set('user-2', 'kn');
    await applyLanguageFromServer(null, 'user-2');
    expect(i18n.language).toBe('kn');

    await applyLanguageFromServer({ app_language: 'hi' }, null);
    expect(i18n.language).toBe('kn');
  });
});

describe('feature texts', () => {
  it('add new keys in every language without overriding shared ones', async () => {
    const { addTranslations } = await import('./index');
    addTranslations({
      en: { featureProbe: { title: 'Probe' }, common: { save: 'Overridden' } },
      hi: { featureProbe: { title: 'जाँच' } },
      kn: {},
    });
    expect(t('featureProbe.title', { lng: 'en' })).toBe('Probe');
    expect(t('featureProbe.title', { lng: 'hi' })).toBe('जाँच');
    expect(t('featureProbe.title', { lng: 'kn' })).toBe('Probe');
    expect(t('common.save', { lng: 'en' })).toBe('Save');
  });
});

describe('tables loaded on a switch', () => {
  it('start with English only and load a language before switching to it, shared texts winning', async () => {
    vi.resetModules();
    const fresh = await import('./index');
    expect(fresh.t('common.save', { lng: 'hi' })).toBe('Save');
    fresh.addTranslations({ en: { featureProbe: { title: 'Probe' }, common: { save: 'Overridden' } }, hi: { featureProbe: { title: 'जाँच' }, common: { save: 'बदला हुआ' } }, kn: {} });
    await fresh.i18n.changeLanguage('hi');
    expect(fresh.i18n.language).toBe('hi');
    expect(fresh.t('common.save')).toBe('सहेजें');
    expect(fresh.t('featureProbe.title')).toBe('जाँच');
    expect(fresh.t('common.save', { lng: 'kn' })).toBe('Save');
    await fresh.changeLanguage('kn');
    expect(fresh.t('navigation.newInvoice')).toBe('ಹೊಸ ಇನ್ವಾಯ್ಸ್');
  });

  it("bring a feature's tables given as loaders with the language, trying a failed one again", async () => {
    vi.resetModules();
    const fresh = await import('./index');
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    let offline = true;
    fresh.addTranslations({
      en: { laterProbe: { title: 'Later' } },
      hi: async () => ({ laterProbe: { title: 'बाद में' } }),
      kn: async () => {
        if (offline) throw new Error('offline');
        return { laterProbe: { title: 'ನಂತರ' } };
      },
    });
    expect(fresh.t('laterProbe.title', { lng: 'hi' })).toBe('Later');
    await fresh.i18n.changeLanguage('hi');
    expect(fresh.t('laterProbe.title')).toBe('बाद में');
    await fresh.i18n.changeLanguage('kn');
    expect(fresh.i18n.language).toBe('kn');
    expect(fresh.t('laterProbe.title')).toBe('Later');
    offline = false;
    await fresh.loadLanguage('kn');
    expect(fresh.t('laterProbe.title')).toBe('ನಂತರ');
    warn.mockRestore();
  });
});
