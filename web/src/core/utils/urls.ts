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
