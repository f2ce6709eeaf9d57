import { describe, expect, it, vi } from 'vitest';
import { MemoryStorage } from '../core/env/memoryStorage';
import { createMetaAppEvents, parseApps, sha256Hex } from './metaAppEvents';

function setup(host = 'https://graph.example') {
  const storage = new MemoryStorage();
  const sent: Array<{ url: string; form: URLSearchParams }> = [];
  const fetch = vi.fn(async (url: string, init: RequestInit) => {
    sent.push({ url, form: new URLSearchParams(String(init.body)) });
    return new Response(JSON.stringify({ success: true }));
  });
  const meta = createMetaAppEvents({
    host: () => host, apps: () => parseApps(`111:${'a'.repeat(33)},222:${'b'.repeat(32)}`), fetch: fetch as unknown as typeof globalThis.fetch,
    storage: () => storage, now: () => 1_700_000_000_000,
  });
  return { meta, sent, storage };
}

describe('install and sign-up events', () => {
  it('sends the install once per device storage and the activation on every start, to both apps', async () => {
    vi.spyOn(console, 'info').mockImplementation(() => {});
    const { meta, sent } = setup();
    await meta.initialize();
    expect(sent.map((s) => [s.url, s.form.get('event')])).toEqual([
      ['https://graph.example/v19.0/111/activities', 'MOBILE_APP_INSTALL'], ['https://graph.example/v19.0/222/activities', 'MOBILE_APP_INSTALL'],
      ['https://graph.example/v19.0/111/activities', 'CUSTOM_APP_EVENTS'], ['https://graph.example/v19.0/222/activities', 'CUSTOM_APP_EVENTS'],
    ]);
    expect(sent[0].form.get('anon_id')).toMatch(/^XZ[0-9a-f]{32}$/);
    expect(JSON.parse(sent[0].form.get('extinfo')!)).toHaveLength(16);
    sent.length = 0;
    await meta.initialize();
    expect(sent.map((s) => s.form.get('event'))).toEqual(['CUSTOM_APP_EVENTS', 'CUSTOM_APP_EVENTS']);
    expect(JSON.parse(sent[0].form.get('custom_events')!)).toEqual([{ _eventName: 'fb_mobile_activate_app', _logTime: 1_700_000_000 }]);
  });

  it('a registration goes once per e-mail and carries only the hash of the trimmed, lower-cased address', async () => {
    vi.spyOn(console, 'info').mockImplementation(() => {});
    const { meta, sent } = setup();
    await meta.trackRegistration({ email: ' Asha@Shop.IN ' });
    await meta.trackRegistration({ email: ' Asha@Shop.IN ' });
    expect(sent).toHaveLength(2);
    const body = sent.map((s) => s.form.toString()).join('&');
    expect(body.toLowerCase()).not.toContain('asha');
    expect(JSON.parse(sent[0].form.get('user_data')!)).toEqual({ em: await sha256Hex('asha@shop.in') });
    expect(await sha256Hex('abc')).toBe('ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad');
  });

  it('sends nothing without a configured host', async () => {
    const { meta, sent } = setup('');
    await meta.initialize();
    await meta.trackRegistration({ email: 'a@b.in' });
    expect(sent).toEqual([]);
  });
});
