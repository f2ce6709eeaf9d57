// Time limits for cloud requests. No back-end library is imported here.

function namedError(name: string, message: string): Error {
  const e = new Error(message);
  e.name = name;
  return e;
}

/** A fetch with its own abort signal that follows the caller's and fires after `ms`. */
export async function fetchWithTimeout(
  fetchFn: typeof fetch,
  input: RequestInfo | URL,
  init: RequestInit = {},
  ms = 10_000,
): Promise<Response> {
  const outer = init.signal ?? (typeof Request !== 'undefined' && input instanceof Request ? input.signal : undefined);
  const controller = new AbortController();
  let timedOut = false;
  const follow = () => controller.abort(outer?.reason);
  if (outer?.aborted) follow();
  else outer?.addEventListener('abort', follow, { once: true });
  const timer = setTimeout(() => {
    timedOut = true;
    controller.abort(namedError('TimeoutError', 'Cloud request timed out'));
  }, ms);
  try {
    return await fetchFn(input, { ...init, signal: controller.signal });
  } catch (error) {
    if (timedOut) throw namedError('TimeoutError', 'Cloud request timed out');
    throw error;
  } finally {
    clearTimeout(timer);
    outer?.removeEventListener('abort', follow);
  }
}

/** The promise's answer, unless the signal aborts first or `ms` pass. */
export function raceWithAbort<T>(promise: Promise<T>, signal?: AbortSignal | null, ms = 15_000): Promise<T> {
  return new Promise<T>((resolve, reject) => {
    if (signal?.aborted) {
      reject(namedError('AbortError', 'Recovery paused'));
      return;
    }
    const onAbort = () => {
      clearTimeout(timer);
      reject(namedError('AbortError', 'Recovery paused'));
    };
    const timer = setTimeout(() => {
      signal?.removeEventListener('abort', onAbort);
      reject(namedError('TimeoutError', 'Session recovery timed out'));
    }, ms);
    signal?.addEventListener('abort', onAbort, { once: true });
    promise.then(
      (v) => {
        clearTimeout(timer);
        signal?.removeEventListener('abort', onAbort);
        resolve(v);
      },
      (e) => {
        clearTimeout(timer);
        signal?.removeEventListener('abort', onAbort);
        reject(e);
      },
    );
  });
}

/** Time limit of a back-end URL: auth 10 s, tables 60 s, everything else none. */
export function cloudRequestLimitMs(url: string): number | null {
  if (url.includes('/auth/v1/')) return 10_000;
  if (url.includes('/rest/v1/') && !url.includes('/rest/v1/rpc/')) return 60_000;
  return null;
}

export interface CloudFetchReporter {
  reportTransportFailure(): void;
  sessionRejected(error: { code?: unknown }): void;
}

/**
 * The fetch every back-end request goes through: per-kind time limits, and transport
 * failures and refused sessions reported to the recovery controller.
 */
export function createCloudFetch(baseFetch: typeof fetch, reporter: () => CloudFetchReporter | null): typeof fetch {
  return async (input, init) => {
    const url = typeof input === 'string' ? input : input instanceof URL ? input.href : input.url;
    const limit = cloudRequestLimitMs(url);
    let response: Response;
    try {
      response = limit === null ? await baseFetch(input, init) : await fetchWithTimeout(baseFetch, input, init, limit);
    } catch (error) {
      const callerAborted = !!init?.signal?.aborted && (error as Error)?.name !== 'TimeoutError';
      if (!callerAborted) reporter()?.reportTransportFailure();
      throw error;
    }
    if (response.status >= 500 || response.status === 429) reporter()?.reportTransportFailure();
    if (!response.ok && url.includes('/auth/v1/token')) {
      try {
        const body = await response.clone().json();
        reporter()?.sessionRejected({ code: body?.code ?? body?.error_code ?? body?.error });
      } catch {
        // a body that is not JSON says nothing about the session
      }
    }
    return response;
  };
}
