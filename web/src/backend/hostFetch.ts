// The fetch wrapper for the maker's host (hosted files, scanning, support): a 401 that blames the
// device clock carries the host's time, so the offset is recorded and the request repeated once.

let clockOffsetMs = 0;
export const hostClockOffsetMs = () => clockOffsetMs;

export type HeaderProvider = () => Record<string, string> | Promise<Record<string, string>>;
/** This host needs no headers of its own. */
export const hostHeaders: HeaderProvider = () => ({});

/** A request function that repeats a request once when the host answers 401 "clock" with its time. */
export function withClockSkewRetry(headers: HeaderProvider = hostHeaders, doFetch: typeof fetch = (...a) => fetch(...a)) {
  return async (url: string, init: RequestInit = {}): Promise<Response> => {
    const first = await doFetch(url, { ...init, headers: { ...(init.headers as Record<string, string> | undefined), ...(await headers()) } });
    if (first.status !== 401) return first;
    let body: { error?: unknown; server_time?: unknown } | null;
    try {
      body = await first.clone().json();
    } catch {
      return first;
    }
    if (body?.error !== 'clock' || typeof body.server_time !== 'number') return first;
    clockOffsetMs = body.server_time * 1000 - Date.now();
    return doFetch(url, { ...init, headers: { ...(init.headers as Record<string, string> | undefined), ...(await headers()) } });
  };
}
