// Addresses built from the build settings: links on the product's web host, the support server.
import { buildSettings } from '../env/buildSettings';

/** Origin and path of an https address on the product's web host (or a subdomain); '' otherwise. */
export function sanitizeAppUrl(text: string | null | undefined, webHost: string = buildSettings.webHost): string {
  if (!text) return '';
  let url: URL;
  try {
    url = new URL(String(text).trim());
  } catch {
    return '';
  }
  const host = url.hostname.toLowerCase();
  const allowed = webHost.toLowerCase();
  if (url.protocol !== 'https:') return '';
  if (host !== allowed && !host.endsWith(`.${allowed}`)) return '';
  return `${url.origin}${url.pathname}`;
}

export function supportServerUrl(path: string, base: string = buildSettings.supportServerBase): string {
  const trimmed = base.replace(/\/+$/, '');
  const p = String(path ?? '');
  return `${trimmed}${p.startsWith('/') ? p : `/${p}`}`;
}

/** Where the shop's hosted files live now: the invoice hosting's origin, by default the back end's. */
export function currentMediaOrigin(): string {
  try {
    return new URL(buildSettings.invoicePdfUploadUrl || buildSettings.supabaseUrl).origin;
  } catch {
    return '';
  }
}

/**
 * A picture address on one of the former hosts (named exactly, no sub-domains) moved to the current
 * origin with its path and query kept; any other address comes back as it is.
 */
export function rewriteFormerHostUrl(url: string, formerHosts: string = buildSettings.formerMediaHosts, current: string = currentMediaOrigin()): string {
  const hosts = formerHosts.split(',').map((h) => h.trim().toLowerCase()).filter(Boolean);
  if (!hosts.length || !current || !/^https?:\/\//i.test(url)) return url;
  let u: URL;
  try {
    u = new URL(url);
  } catch {
    return url;
  }
  if (!hosts.includes(u.hostname.toLowerCase())) return url;
  return `${current.replace(/\/+$/, '')}${u.pathname}${u.search}${u.hash}`;
}
