// Where a finished owner registration is announced (the advertising platform's sign-up event). The
// sign-in layer sits below the events client, which plugs itself in at start; nothing waits on it.
export interface RegistrationEvent { email?: string | null; phone?: string | null; method?: string | null }

let tracker: ((event: RegistrationEvent) => unknown) | null = null;

export function setRegistrationTracker(fn: ((event: RegistrationEvent) => unknown) | null): void {
  tracker = fn;
}

export function reportRegistration(event: RegistrationEvent): void {
  try {
    void Promise.resolve(tracker?.(event)).catch((error) => console.warn('[Auth] Registration event failed:', error));
  } catch (error) {
    console.warn('[Auth] Registration event failed:', error);
  }
}
