// One change message to the shop's other devices over the LAN hub; a failure is only logged.
import { frameService } from './frameServices';

export function lanSend(event: string, payload: unknown): void {
  try {
    const sent = frameService('lan')?.send?.(event, payload);
    if (sent instanceof Promise) sent.catch((error) => console.warn('[LAN] Send failed:', error));
  } catch (error) {
    console.warn('[LAN] Send failed:', error);
  }
}
