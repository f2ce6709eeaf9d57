// Settings fixed at build time (Vite `VITE_*` variables). Every module reads them from here so that
// one build can point at the local back end or a shop's hosted project without code changes.

const env = (import.meta as ImportMeta & { env?: Record<string, string | undefined> }).env ?? {};

function setting(name: string, fallback: string): string {
  const value = env[name];
  return typeof value === 'string' && value.trim() !== '' ? value.trim() : fallback;
}

/** The back end the desktop shell was started with, which takes the place of the build's. */
export function shellBackend(root: unknown): { url: string; publishableKey: string } | null {
  const b = (root as { __KESTROVA__?: { platform?: { backend?: { url?: unknown; publishableKey?: unknown } } } } | undefined)
    ?.__KESTROVA__?.platform?.backend;
  return b && typeof b.url === 'string' && b.url !== '' && typeof b.publishableKey === 'string' && b.publishableKey !== ''
    ? { url: b.url, publishableKey: b.publishableKey }
    : null;
}
const started = shellBackend(typeof window === 'undefined' ? undefined : window);
const backendUrl = started?.url ?? setting('VITE_SUPABASE_URL', 'http://127.0.0.1:54321');

export const PRODUCT_NAME = 'Kestrova';
export const APP_VERSION = '1.1.7';
export const BUILD_LABEL = 'Trova 260831';
export const APP_YEAR = '2026';
export const WINDOW_TITLE = `${PRODUCT_NAME} ${APP_VERSION}`;

export const buildSettings = {
  appVersion: APP_VERSION,
  gstinLookupMode: 'edge' as const,
  /** The back end; defaults to the local server that `make run` and the tests start. */
  supabaseUrl: backendUrl,
  supabasePublishableKey: started?.publishableKey ?? setting('VITE_SUPABASE_PUBLISHABLE_KEY', ''),
  /** Host of the product's own web application; sign-in return addresses must stay on it. */
  webHost: setting('VITE_KESTROVA_WEB_HOST', 'kestrova.app'),
  /** The support service ({base}/wp-json/kestrova/v1/...); the local back end serves it. */
  supportServerBase: setting('VITE_KESTROVA_SUPPORT_URL', backendUrl),
  /** Shared with the support server; configuration, never a built-in value. */
  supportAppKey: setting('VITE_KESTROVA_SUPPORT_APP_KEY', ''),
  invoicePdfUploadUrl: setting('VITE_KESTROVA_INVOICE_PDF_UPLOAD_URL', ''),
  invoicePdfDeleteUrl: setting('VITE_KESTROVA_INVOICE_PDF_DELETE_URL', ''),
  authBridgeUrl: setting('VITE_KESTROVA_AUTH_BRIDGE_URL', ''),
  /** Where customers open signing links; the local back end serves the page itself. */
  signHost: setting('VITE_KESTROVA_SIGN_HOST', backendUrl),
  /** Origin of the staff attendance links ({origin}/a/?t=...); the local back end serves the page. */
  attendanceLinkOrigin: setting('VITE_KESTROVA_ATTENDANCE_ORIGIN', backendUrl),
  /** The web map a staff submission's place opens in ({base}?q=<lat>,<lng>&z=18). */
  mapBase: setting('VITE_KESTROVA_MAP_URL', 'https://www.google.com/maps'),
  /** The PIN-code service ({base}/pincode/{pin}); the local back end answers from its own table. */
  pincodeBase: setting('VITE_KESTROVA_PINCODE_URL', backendUrl),
  /** The advertising platform's app-events host (e.g. https://graph.facebook.com); empty: no install events are sent. */
  metaEventsHost: setting('VITE_KESTROVA_META_EVENTS_HOST', ''),
  /** The two apps the events are reported to: "id:client-token,id:client-token"; configuration, never built in. */
  metaApps: setting('VITE_KESTROVA_META_APPS', ''),
  /** A media host whose pictures are never kept on the device (and its sub-domains); empty: none. */
  offlineImageExcludedHost: setting('VITE_KESTROVA_OFFLINE_IMAGE_EXCLUDED_HOST', ''),
  /** Hosts that once served the shop's pictures ("old.example,media.old.example"); their addresses point at the current hosting. Empty: none. */
  formerMediaHosts: setting('VITE_KESTROVA_FORMER_MEDIA_HOSTS', ''),
};

/** Where the Android build looks for newer versions; empty disables the offer. */
export const VERSION_FILE_URL = setting('VITE_KESTROVA_VERSION_URL', '');
export const DEFAULT_APK_URL = setting('VITE_KESTROVA_APK_URL', '');
