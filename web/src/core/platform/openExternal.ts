// Every link that leaves the app goes through here: the shell's opener on the desktop, else the
// browser's ways (app scheme, helper window, link click), ending in a banner with buttons when
// nothing opened. WhatsApp links on a computer follow the shop's chosen channel (app, API, Web).
// Only http(s), whatsapp, sms, smsto, mailto and tel links are handed over (the intent form only in
// the Android build): a `javascript:` or `file:` link from a template or a server answers false.
import { t } from '../i18n';
import { invoke, isAndroidShell, isNativeShell, platform } from './index';
import './openerTexts';
import {
  androidIntentLink, apiSendLink, appSchemeLink, chatLink, isWhatsAppLink, normalizeWhatsAppLink, parseWhatsAppLink,
  toWhatsAppNumber, webSendLink,
} from './whatsappLinks';

export { toWhatsAppNumber };

export type WaDesktopChannel = 'app' | 'api' | 'web';
export const WA_DESKTOP_CHANNEL_KEY = 'wa_desktop_channel';
export const WA_DESKTOP_CHANNEL_REV_KEY = 'wa_desktop_channel_rev';
const LOG = '[openExternalUrl]';

function store(): Storage | null {
  try {
    return typeof localStorage === 'undefined' ? null : localStorage;
  } catch {
    return null;
  }
}

// ---- the desktop channel

export function normalizeWaDesktopChannel(value: unknown): WaDesktopChannel | '' {
  const v = String(value ?? '').trim().toLowerCase();
  return v === 'app' || v === 'api' || v === 'web' ? v : '';
}

export function readWaDesktopChannel(): WaDesktopChannel {
  try {
    return normalizeWaDesktopChannel(store()?.getItem(WA_DESKTOP_CHANNEL_KEY)) || 'app';
  } catch {
    return 'app';
  }
}

function localRevision(): number | null {
  const raw = store()?.getItem(WA_DESKTOP_CHANNEL_REV_KEY);
  if (raw === null || raw === undefined || raw === '') return null;
  const n = Number(raw);
  return Number.isFinite(n) ? n : null;
}

export function rememberWaDesktopChannel(channel: unknown, revision?: unknown): WaDesktopChannel | '' {
  const c = normalizeWaDesktopChannel(channel);
  if (!c) return '';
  try {
    store()?.setItem(WA_DESKTOP_CHANNEL_KEY, c);
    const rev = Number(revision);
    if (revision !== undefined && revision !== null && revision !== '' && Number.isFinite(rev)) store()?.setItem(WA_DESKTOP_CHANNEL_REV_KEY, String(rev));
  } catch {
    /* storage full or blocked: the channel stays as it was */
  }
  return c;
}

export function shouldApplyWaDesktopChannel(revision: unknown): boolean {
  const local = localRevision();
  if (local === null) return true;
  const incoming = Number(revision);
  if (revision === undefined || revision === null || !Number.isFinite(incoming) || incoming === 0) return false;
  return incoming >= local;
}

export function applyIncomingWaDesktopChannel(settings: Record<string, unknown> | null | undefined): WaDesktopChannel | '' {
  const c = normalizeWaDesktopChannel(settings?.wa_desktop_channel);
  if (!c) return '';
  const rev = settings?.__settingsRev;
  if (shouldApplyWaDesktopChannel(rev)) return rememberWaDesktopChannel(c, rev);
  return readWaDesktopChannel();
}

export function withShopWaDesktopChannel<T extends Record<string, unknown>>(settings: T, shopSettings?: Record<string, unknown> | null): T {
  const local = normalizeWaDesktopChannel(store()?.getItem(WA_DESKTOP_CHANNEL_KEY));
  const channel = localRevision() !== null ? local : normalizeWaDesktopChannel(shopSettings?.wa_desktop_channel) || local;
  return channel ? { ...settings, wa_desktop_channel: channel } : settings;
}

// ---- where the page runs

const ua = () => platform().userAgent || (typeof navigator === 'undefined' ? '' : navigator.userAgent);
const isAndroid = () => /android/i.test(ua());
const isIos = () => /ipad|iphone|ipod/i.test(ua());
const isMobile = () => isAndroid() || isIos() || /mobile|tablet/i.test(ua());
const isAndroidWebView = () => isAndroid() && (/\bwv\b|webview/i.test(ua()) || !/chrome/i.test(ua()) || /version\/[\d.]+.*safari/i.test(ua()));
const isSmsOrMail = (l: string) => /^(sms|smsto|mailto):/i.test(l);
const hasDom = () => typeof document !== 'undefined';

/** The schemes this app hands to anything outside it. */
export function isOpenableLink(link: string): boolean {
  const l = String(link ?? '').trim();
  if (/^intent:/i.test(l)) return isAndroidShell();
  if (/^(https?):\/\//i.test(l)) return true;
  return /^(whatsapp|sms|smsto|mailto|tel):/i.test(l);
}

/** True once the page is hidden or (unless hiding is required) loses the focus; false after `ms`. */
export function waitForAppSwitch(ms: number, requireHidden = false): Promise<boolean> {
  if (!hasDom()) return Promise.resolve(false);
  if (document.visibilityState === 'hidden') return Promise.resolve(true);
  return new Promise((resolve) => {
    const done = (v: boolean) => {
      clearTimeout(timer);
      document.removeEventListener('visibilitychange', onVis);
      window.removeEventListener('blur', onBlur);
      resolve(v);
    };
    const onVis = () => document.visibilityState === 'hidden' && done(true);
    const onBlur = () => !requireHidden && done(true);
    const timer = setTimeout(() => done(false), ms);
    document.addEventListener('visibilitychange', onVis);
    window.addEventListener('blur', onBlur);
  });
}

function clickLink(href: string, newTab = false): boolean {
  if (!hasDom()) return false;
  try {
    const a = document.createElement('a');
    a.href = href;
    if (newTab) {
      a.target = '_blank';
      a.rel = 'noopener noreferrer';
    }
    a.style.display = 'none';
    document.body.appendChild(a);
    a.click();
    a.remove();
    return true;
  } catch (e) {
    console.warn(LOG, 'link click failed', e);
    return false;
  }
}

function hiddenFrame(href: string, removeAfter = 3000): boolean {
  if (!hasDom()) return false;
  try {
    const f = document.createElement('iframe');
    f.style.display = 'none';
    f.src = href;
    document.body.appendChild(f);
    setTimeout(() => f.remove(), removeAfter);
    return true;
  } catch (e) {
    console.warn(LOG, 'frame failed', e);
    return false;
  }
}

function navigate(href: string): boolean {
  try {
    window.location.href = href;
    return true;
  } catch (e) {
    console.warn(LOG, 'navigation failed', e);
    return false;
  }
}

async function shellOpen(href: string): Promise<boolean> {
  try {
    await invoke('plugin:opener|open_url', { url: href });
    return true;
  } catch (e) {
    console.warn(LOG, 'shell opener failed', href.split('?')[0], e);
    return false;
  }
}

const hasUserGesture = () => {
  const ua = (navigator as Navigator & { userActivation?: { isActive?: boolean } }).userActivation;
  return !!ua?.isActive;
};

/** A small dark card at the bottom right that fades after 6 s. */
export function showOpenerNotice(title: string, line?: string): void {
  if (!hasDom()) return;
  document.getElementById('whatsapp-desktop-notice-toast')?.remove();
  const card = document.createElement('div');
  card.id = 'whatsapp-desktop-notice-toast';
  card.setAttribute('role', 'status');
  card.style.cssText = 'position:fixed;right:16px;bottom:16px;z-index:99999;max-width:320px;background:#111827;color:#fff;border-radius:10px;padding:12px 36px 12px 14px;font:13px system-ui,sans-serif;box-shadow:0 8px 24px rgba(0,0,0,.3);transition:opacity .4s';
  const h = document.createElement('div');
  h.style.fontWeight = '600';
  h.textContent = title;
  card.appendChild(h);
  if (line) {
    const p = document.createElement('div');
    p.style.cssText = 'margin-top:4px;opacity:.85';
    p.textContent = line;
    card.appendChild(p);
  }
  const x = document.createElement('button');
  x.type = 'button';
  x.textContent = '×';
  x.title = t('opener.dismiss');
  x.setAttribute('aria-label', t('opener.dismiss'));
  x.style.cssText = 'position:absolute;top:6px;right:8px;background:none;border:0;color:#fff;font-size:18px;cursor:pointer';
  x.onclick = () => card.remove();
  card.appendChild(x);
  document.body.appendChild(card);
  setTimeout(() => {
    card.style.opacity = '0';
    setTimeout(() => card.remove(), 400);
  }, 6000);
}

function copy(text: string): void {
  try {
    void navigator.clipboard?.writeText(text).catch(() => {});
  } catch {
    /* best effort */
  }
}

function fallbackBanner(link: string, wa: { phone: string; text: string } | null): boolean {
  copy(link);
  if (!hasDom()) return true;
  const waLink = isWhatsAppLink(link);
  const buttons: Array<[string, () => void]> = [];
  if (waLink && wa) {
    if (isAndroidWebView()) {
      buttons.push([t('opener.appButton'), () => navigate(appSchemeLink(wa.phone, wa.text))]);
      buttons.push([t('opener.chatButton'), () => navigate(chatLink(wa.phone, wa.text))]);
    } else if (isMobile()) {
      buttons.push([t('opener.appButton'), () => clickLink(appSchemeLink(wa.phone, wa.text))]);
      buttons.push([t('opener.chatButton'), () => void window.open(chatLink(wa.phone, wa.text), '_blank', 'noopener')]);
    } else {
      buttons.push([t('opener.webButton'), () => void window.open(webSendLink(wa.phone, wa.text), '_blank', 'noopener')]);
      buttons.push([t('opener.chatButton'), () => void window.open(chatLink(wa.phone, wa.text), '_blank', 'noopener')]);
    }
  }
  try {
    document.getElementById('whatsapp-share-toast')?.remove();
    const box = document.createElement('div');
    box.id = 'whatsapp-share-toast';
    box.setAttribute('role', 'alert');
    box.style.cssText = 'position:fixed;top:16px;left:50%;transform:translateX(-50%);z-index:99999;background:#111827;color:#fff;border-radius:12px;padding:12px 16px;font:14px system-ui,sans-serif;max-width:92vw;box-shadow:0 8px 24px rgba(0,0,0,.3)';
    const title = document.createElement('div');
    title.style.fontWeight = '600';
    title.textContent = !waLink ? t('opener.linkCopied') : isAndroidWebView() ? t('opener.linkReady') : !isMobile() ? t('opener.openWhatsApp') : t('opener.shareOnWhatsApp');
    box.appendChild(title);
    if (waLink) {
      const hint = document.createElement('div');
      hint.style.cssText = 'opacity:.85;margin:4px 0 8px';
      hint.textContent = t('opener.readyHint');
      box.appendChild(hint);
      for (const [label, act] of [...buttons, [t('opener.close'), () => box.remove()] as [string, () => void]]) {
        const b = document.createElement('button');
        b.type = 'button';
        b.textContent = label;
        b.style.cssText = 'margin:4px 6px 0 0;padding:6px 10px;border-radius:8px;border:0;background:#25d366;color:#062;cursor:pointer';
        b.onclick = act;
        box.appendChild(b);
      }
    }
    document.body.appendChild(box);
    setTimeout(() => box.remove(), waLink ? 10_000 : 3000);
    return true;
  } catch (e) {
    console.warn(LOG, 'banner failed', e);
    return true;
  }
}

async function openWhatsAppOnComputer(link: string, wa: { phone: string; text: string } | null): Promise<boolean | null> {
  const channel = readWaDesktopChannel();
  const app = wa ? appSchemeLink(wa.phone, wa.text) : link;
  const channelLink = wa ? (channel === 'web' ? webSendLink(wa.phone, wa.text) : apiSendLink(wa.phone, wa.text)) : link;
  const preferApp = channel === 'app';
  if (isNativeShell()) {
    if (preferApp && (await shellOpen(app))) {
      showOpenerNotice(t('opener.desktopOpened'), t('opener.desktopDirect'));
      return true;
    }
    if (await shellOpen(channelLink)) {
      showOpenerNotice(t('opener.browserOpened'), t('opener.browserHint'));
      return true;
    }
  }
  if (preferApp && hasDom() && hasUserGesture()) {
    for (const tryOpen of [() => clickLink(app), () => hiddenFrame(app)]) {
      // an app link without the user's tap is refused by the browser; the first try may use it up
      if (!hasUserGesture()) break;
      if (tryOpen() && (await waitForAppSwitch(900, true))) {
        showOpenerNotice(t('opener.desktopOpened'), t('opener.desktopApp'));
        return true;
      }
    }
  }
  let helper: Window | null = null;
  try {
    helper = window.open(channelLink, '_blank', 'width=800,height=650,left=150,top=150');
  } catch (e) {
    console.warn(LOG, 'helper window failed', e);
  }
  if (helper) {
    if (channel !== 'web') setTimeout(() => { try { helper?.close(); } catch { /* gone already */ } }, 4500);
    showOpenerNotice(t('opener.opened'), channel === 'web' ? t('opener.webTab') : t('opener.helperCloses'));
    return true;
  }
  if (clickLink(channelLink, true)) {
    showOpenerNotice(t('opener.opened'), t('opener.helperStays'));
    return true;
  }
  return navigate(channelLink);
}

/** Opens a link outside the app. False for an empty link or one of a scheme this app never hands over. */
export async function openExternalUrl(url: string): Promise<boolean> {
  let link = String(url ?? '').trim();
  if (!link) return false;
  if (!isOpenableLink(link)) {
    console.warn(LOG, 'Refused a link of another scheme:', link.split(':')[0]);
    return false;
  }
  const wa = isWhatsAppLink(link);
  if (wa) link = normalizeWhatsAppLink(link);
  console.info(LOG, 'Opening:', link.split('?')[0]);
  const parsed = wa ? parseWhatsAppLink(link) : null;
  const mobile = isMobile();

  if (wa && !mobile) {
    const done = await openWhatsAppOnComputer(link, parsed);
    if (done) return true;
  }
  const smsMail = isSmsOrMail(link);
  const variants = smsMail && /^sms:/i.test(link) ? [link, link.replace(/^sms:/i, 'smsto:')] : [link];
  if (smsMail && !isNativeShell() && (isAndroid() || isIos())) {
    for (const v of isIos() ? [link] : variants) {
      for (const tryOpen of [() => clickLink(v), () => hiddenFrame(v), () => navigate(v)]) {
        if (tryOpen() && (await waitForAppSwitch(2200))) return true;
      }
    }
  }
  if (smsMail && isNativeShell()) {
    for (const v of isAndroid() ? [...variants].reverse() : variants) if (await shellOpen(v)) return true;
  }
  if (isNativeShell()) {
    const target = wa && mobile && parsed?.phone && parsed.text ? appSchemeLink(parsed.phone, parsed.text) : link;
    if (await shellOpen(target)) {
      if (!mobile || !(wa || smsMail)) return true;
      if (await waitForAppSwitch(smsMail ? 2600 : 1500)) return true;
      if (target.startsWith('whatsapp:') || smsMail) return true;
    }
  }
  if (wa && mobile && parsed) {
    const app = appSchemeLink(parsed.phone, parsed.text);
    for (const tryOpen of [() => clickLink(app), () => hiddenFrame(app)]) if (tryOpen() && (await waitForAppSwitch(900))) return true;
    if (isAndroid()) {
      const intent = androidIntentLink(parsed.phone, parsed.text);
      if (isAndroidWebView()) {
        if (navigate(intent) && (await waitForAppSwitch(2000))) return true;
        if (navigate(link) && (await waitForAppSwitch(2000))) return true;
      } else if (clickLink(intent) && (await waitForAppSwitch(1500))) return true;
    }
  }
  if (clickLink(link, true)) {
    if (!(mobile && (wa || smsMail))) return true;
    if (await waitForAppSwitch(1200)) return true;
  }
  try {
    if (window.open(link, '_blank', 'noopener,noreferrer')) return true;
  } catch (e) {
    console.warn(LOG, 'window.open failed', e);
  }
  if (mobile && hiddenFrame(link)) {
    if (!wa) return true;
    if (await waitForAppSwitch(1500)) return true;
  }
  return fallbackBanner(link, parsed);
}

/** For click handlers: opens at once, without waiting for an app switch. */
export function openExternalUrlNow(url: string): boolean {
  let link = String(url ?? '').trim();
  if (!link || !isOpenableLink(link)) return false;
  const wa = isWhatsAppLink(link);
  if (wa) link = normalizeWhatsAppLink(link);
  if (isSmsOrMail(link)) {
    if (isNativeShell()) void openExternalUrl(link);
    else clickLink(link);
    return true;
  }
  if (!wa) {
    if (isNativeShell()) {
      void openExternalUrl(link);
      return true;
    }
    if (!window.open(link, '_blank', 'noopener,noreferrer')) clickLink(link, true);
    return true;
  }
  const parsed = parseWhatsAppLink(link);
  const chat = parsed ? chatLink(parsed.phone, parsed.text) : link;
  if (isNativeShell()) {
    void openExternalUrl(chat);
    return true;
  }
  if (isMobile()) {
    if (!window.open(chat, '_blank', 'noopener')) clickLink(chat, true);
    return true;
  }
  const channel = readWaDesktopChannel();
  const target = parsed ? (channel === 'web' ? webSendLink(parsed.phone, parsed.text) : apiSendLink(parsed.phone, parsed.text)) : link;
  const helper = window.open(target, '_blank', 'width=800,height=650,left=150,top=150');
  if (helper) {
    if (channel !== 'web') setTimeout(() => { try { helper.close(); } catch { /* gone already */ } }, 4500);
  } else clickLink(target, true);
  return true;
}

export default openExternalUrl;
