// Interface language: the translation library, the stored choice and its copy in the user's profile.
import i18next from 'i18next';
import { initReactI18next } from 'react-i18next';
import { emitWindowEvent } from '../events';
import { isBrowserOnline, safeLocalStorage } from '../env/browserEnv';
import { en, type LocalTable } from './locales/en';

export const SUPPORTED_LANGUAGES = [
  { code: 'en', name: 'English', nativeName: 'English', dateLocale: 'en-IN' },
  { code: 'hi', name: 'Hindi', nativeName: 'हिन्दी', dateLocale: 'hi-IN' },
  { code: 'kn', name: 'Kannada', nativeName: 'ಕನ್ನಡ', dateLocale: 'kn-IN' },
] as const;

export type LanguageCode = (typeof SUPPORTED_LANGUAGES)[number]['code'];

export const SUPPORTED_LANGUAGE_CODES: ReadonlySet<string> = new Set(SUPPORTED_LANGUAGES.map((l) => l.code));
export const LANGUAGE_STORAGE_KEY = 'kestrova_language';
export const PENDING_LANGUAGE_SYNC_KEY = 'kestrova_pending_language_sync';


/**
 * What the language switch needs of sign-in, the local database and the network monitor. The
 * modules that own those install their side with `configureLanguageSync`; until then the choice
 * stays on the device.
 */
export interface LanguageSyncPorts {
  /** The signed-in user's id, or null. */
  getCurrentUserId(): Promise<string | null>;
  /** Writes `profiles.app_language`; rejects when the write fails. */
  updateProfileLanguage(userId: string, code: LanguageCode): Promise<void>;
  /** Reads `profiles.app_language`; null for a missing row. */
  readProfileLanguage(userId: string): Promise<string | null>;
  /** The value of the local `params` row "seller", or null when there is none. */
  readSellerParams(): Promise<unknown>;
  /** Stores the `params` row "seller" with this value, marked unsynced. */
  writeSellerParams(value: Record<string, unknown>): Promise<void>;
  /** True when the network monitor holds cloud sync back (offline or cloud unreachable). */
  isCloudSyncBlocked(): boolean;
}

const noPorts: LanguageSyncPorts = {
  getCurrentUserId: async () => null,
  updateProfileLanguage: async () => {},
  readProfileLanguage: async () => null,
  readSellerParams: async () => null,
  writeSellerParams: async () => {},
  isCloudSyncBlocked: () => false,
};

let ports: LanguageSyncPorts = noPorts;

export function configureLanguageSync(next: Partial<LanguageSyncPorts> | null): void {
  ports = next ? { ...noPorts, ...next } : noPorts;
}

const storage = safeLocalStorage;

function storageGet(key: string): string | null {
  try {
    return storage()?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

function storageSet(key: string, value: string): void {
  try {
    storage()?.setItem(key, value);
  } catch {
    // A full or blocked storage must not stop the switch.
  }
}

function storageRemove(key: string): void {
  try {
    storage()?.removeItem(key);
  } catch {
    // ignored as above
  }
}

export function normalizeLanguage(code: unknown): LanguageCode {
  return typeof code === 'string' && SUPPORTED_LANGUAGE_CODES.has(code) ? (code as LanguageCode) : 'en';
}

export function getStoredLanguage(): LanguageCode {
  return normalizeLanguage(storageGet(LANGUAGE_STORAGE_KEY));
}

export function dateLocaleFor(code: unknown): string {
  const c = normalizeLanguage(code);
  return SUPPORTED_LANGUAGES.find((l) => l.code === c)!.dateLocale;
}

export const i18n = i18next.createInstance();

void i18n.use(initReactI18next).init({
  resources: { en: { translation: en } },
  lng: getStoredLanguage(),
  fallbackLng: 'en',
  supportedLngs: ['en', 'hi', 'kn'],
  ns: ['translation'],
  defaultNS: 'translation',
  interpolation: { escapeValue: false },
  initAsync: false,
  returnNull: false,
});

export const t = i18n.t.bind(i18n);

// Hindi and Kannada come with the first switch to them, so the first screen carries English only.
type LaterLanguage = Exclude<LanguageCode, 'en'>;
const tableLoaders: Record<LaterLanguage, () => Promise<LocalTable>> = {
  hi: () => import('./locales/hi').then((m) => m.hi),
  kn: () => import('./locales/kn').then((m) => m.kn),
};
const tablesLoaded = new Map<LanguageCode, Promise<void>>([['en', Promise.resolve()]]);
// Feature tables given as loaders: waiting for their language, or on their way.
const featuresWaiting: Record<LaterLanguage, Array<() => Promise<object>>> = { hi: [], kn: [] };
const featuresLoading: Record<LaterLanguage, Set<Promise<void>>> = { hi: new Set(), kn: new Set() };

function loadFeature(lang: LaterLanguage, loader: () => Promise<object>): void {
  const loading = loader().then((table) => {
    i18n.addResourceBundle(lang, 'translation', table, true, false);
  });
  featuresLoading[lang].add(loading);
  loading.then(
    () => featuresLoading[lang].delete(loading),
    () => {
      featuresLoading[lang].delete(loading);
      featuresWaiting[lang].push(loader);
    },
  );
}

/**
 * Loads a language's tables into the library: the shared one once, and the feature tables given as
 * loaders (a failed load is tried again next time). The shared texts win over a feature's key of
 * the same name, as when both were bundled.
 */
export function loadLanguage(code: unknown): Promise<void> {
  const c = normalizeLanguage(code);
  if (c === 'en') return Promise.resolve();
  let shared = tablesLoaded.get(c);
  if (!shared) {
    shared = tableLoaders[c]().then((table) => {
      i18n.addResourceBundle(c, 'translation', table, true, true);
    });
    shared.catch(() => tablesLoaded.delete(c));
    tablesLoaded.set(c, shared);
  }
  for (const loader of featuresWaiting[c].splice(0)) loadFeature(c, loader);
  return Promise.all([shared, ...featuresLoading[c]]).then(() => {});
}

// Every switch, whoever asks for it, waits for the language's table first.
const libraryChangeLanguage = i18n.changeLanguage.bind(i18n);
i18n.changeLanguage = (async (lng?: string, callback?: Parameters<typeof libraryChangeLanguage>[1]) => {
  if (lng) {
    try {
      await loadLanguage(lng);
    } catch (err) {
      // English stands in for the shared texts until a later switch loads them
      console.warn('[i18n] Could not load the language table:', err);
    }
  }
  return libraryChangeLanguage(lng, callback);
}) as typeof i18n.changeLanguage;

/** The stored language's table, loaded before the first screen draws. */
export function loadStartLanguage(): Promise<void> {
  return loadLanguage(i18n.language).catch((err) => console.warn('[i18n] Could not load the language table:', err));
}

/** The page's language tag: the chosen language as written in India (dates, digits, the date fields). */
export function pageLocale(code: unknown): string {
  return `${normalizeLanguage(code)}-IN`;
}

/**
 * A feature's own texts: English in full, Hindi and Kannada key by key (English fills gaps). A table
 * the first screen shows may give Hindi and Kannada as loaders, so they come with that language.
 */
export interface FeatureTexts<T extends object> {
  en: T;
  hi: LanguageTable<T> | (() => Promise<LanguageTable<T>>);
  kn: LanguageTable<T> | (() => Promise<LanguageTable<T>>);
}

export type LanguageTable<T> = DeepPartialStrings<T>;
type DeepPartialStrings<T> = { [K in keyof T]?: T[K] extends string ? string : DeepPartialStrings<T[K]> };

/**
 * Adds a feature's texts to the shared tables, so each screen keeps its texts in its own folder.
 * Keys already in the tables win: a feature cannot change a shared text by accident.
 */
export function addTranslations<T extends object>(texts: FeatureTexts<T>): void {
  i18n.addResourceBundle('en', 'translation', texts.en, true, false);
  for (const lang of ['hi', 'kn'] as const) {
    const table = texts[lang];
    if (typeof table !== 'function') i18n.addResourceBundle(lang, 'translation', table, true, false);
    else if (tablesLoaded.has(lang)) loadFeature(lang, table);
    else featuresWaiting[lang].push(table);
  }
}

async function switchLibrary(code: LanguageCode): Promise<void> {
  try {
    await i18n.changeLanguage(code);
  } catch {
    // The stored choice still applies at the next start.
  }
  if (typeof document !== 'undefined') document.documentElement.lang = pageLocale(code);
}

function isOffline(): boolean {
  return !isBrowserOnline();
}

/** Copies the code into the signed-in user's profile. */
async function writeProfileLanguage(c: LanguageCode): Promise<'written' | 'no-user' | 'failed'> {
  let userId: string | null;
  try {
    userId = await ports.getCurrentUserId();
  } catch {
    return 'no-user';
  }
  if (!userId) return 'no-user';
  try {
    await ports.updateProfileLanguage(userId, c);
    return 'written';
  } catch {
    return 'failed';
  }
}

// Profile writes run one at a time in the order of the switches, so a slow earlier write cannot
// land after a later one, nor clear the pending mark a later offline switch left.
let profileWrites: Promise<void> = Promise.resolve();
let latestSwitch = 0;
// Switches not yet settled in the profile; a profile read meanwhile predates them.
let switchesInProgress = 0;

function inProfileOrder(step: () => Promise<void>): Promise<void> {
  const run = profileWrites.then(step);
  profileWrites = run.catch(() => {});
  return run;
}

export async function changeLanguage(code: unknown): Promise<void> {
  const c = normalizeLanguage(code);
  const mine = ++latestSwitch;
  switchesInProgress++;
  try {
    await switchTo(c, mine);
  } finally {
    switchesInProgress--;
  }
}

async function switchTo(c: LanguageCode, mine: number): Promise<void> {
  storageSet(LANGUAGE_STORAGE_KEY, c);
  await switchLibrary(c);

  try {
    const seller = await ports.readSellerParams();
    if (seller && typeof seller === 'object' && !Array.isArray(seller)) {
      const next = { ...(seller as Record<string, unknown>), language: c };
      await ports.writeSellerParams(next);
      storageSet('seller', JSON.stringify(next));
    }
  } catch (err) {
    console.warn('[i18n] Could not copy the language into the seller settings:', err);
  }

  emitWindowEvent('language-changed', { language: c });

  await inProfileOrder(async () => {
    // a later switch writes its own choice
    if (mine !== latestSwitch) return;
    const result = await writeProfileLanguage(c);
    if (result === 'written') {
      storageRemove(PENDING_LANGUAGE_SYNC_KEY);
    } else if (result === 'failed' && (ports.isCloudSyncBlocked() || isOffline())) {
      // Only an offline failure is kept for later; an online failure is a refusal, not a delay.
      storageSet(PENDING_LANGUAGE_SYNC_KEY, JSON.stringify({ code: c, ts: Date.now() }));
    }
  });
}

export function flushPendingLanguageSync(): Promise<void> {
  return inProfileOrder(async () => {
    const raw = storageGet(PENDING_LANGUAGE_SYNC_KEY);
    if (raw === null) return;
    let pending: { code?: unknown };
    try {
      pending = JSON.parse(raw);
      if (!pending || typeof pending !== 'object') throw new Error('not an object');
    } catch {
      storageRemove(PENDING_LANGUAGE_SYNC_KEY);
      return;
    }
    if ((await writeProfileLanguage(normalizeLanguage(pending.code))) !== 'written') return;
    if (storageGet(PENDING_LANGUAGE_SYNC_KEY) === raw) storageRemove(PENDING_LANGUAGE_SYNC_KEY);
  });
}

export async function applyLanguageFromServer(profile: { app_language?: unknown } | null | undefined, userId: string | null | undefined): Promise<void> {
  if (!userId) return;
  try {
    let code: LanguageCode;
    if (profile) {
      code = normalizeLanguage(profile.app_language);
    } else {
      try {
        code = normalizeLanguage(await ports.readProfileLanguage(userId));
      } catch {
        code = 'en';
      }
    }
    // the user's own switch under way is newer than what the profile said
    if (switchesInProgress > 0) return;
    storageSet(LANGUAGE_STORAGE_KEY, code);
    await switchLibrary(code);
  } catch (err) {
    console.warn('[i18n] applyLanguageFromServer:', err);
  }
}

/**
 * Flushes a language choice made offline whenever the browser comes back online. Returns the
 * function that stops watching.
 */
export function watchPendingLanguageSync(target: EventTarget | undefined = typeof window === 'undefined' ? undefined : window): () => void {
  if (!target) return () => {};
  const onOnline = () => {
    void flushPendingLanguageSync();
  };
  target.addEventListener('online', onOnline);
  return () => target.removeEventListener('online', onOnline);
}
