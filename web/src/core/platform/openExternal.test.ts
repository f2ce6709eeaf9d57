// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setPlatform } from './index';
import { createTestPlatform } from './testing';
import {
  applyIncomingWaDesktopChannel, isOpenableLink, openExternalUrl, readWaDesktopChannel, rememberWaDesktopChannel,
  withShopWaDesktopChannel,
} from './openExternal';
import { normalizeWhatsAppLink, parseWhatsAppLink, toWhatsAppNumber } from './whatsappLinks';

beforeEach(() => localStorage.clear());
afterEach(() => {
  setPlatform(null);
  vi.restoreAllMocks();
});

describe('WhatsApp numbers and links', () => {
  it.each([
    ['+91 98765 43210', '919876543210'], ['09876543210', '919876543210'], ['98765 43210', '919876543210'],
    ['19876543210', '919876543210'], ['987654321', ''], ['', ''], [null, ''],
  ])('toWhatsAppNumber(%j) = %j', (phone, out) => expect(toWhatsAppNumber(phone)).toBe(out));

  it.each([
    ['https://wa.me/09876543210?text=Hi', 'https://wa.me/919876543210?text=Hi'],
    ['https://wa.me/987654321?text=Hi', 'https://wa.me/987654321?text=Hi'],
    ['https://api.whatsapp.com/send?phone=9876543210&text=a%26b', 'https://api.whatsapp.com/send?phone=919876543210&text=a%26b'],
    ['https://example.com/9876543210', 'https://example.com/9876543210'],
  ])('normalises %s', (link, out) => expect(normalizeWhatsAppLink(link)).toBe(out));

  it('parses the phone and text of each web form', () => {
    expect(parseWhatsAppLink('https://wa.me/919876543210?text=a%26b%20c')).toEqual({ phone: '919876543210', text: 'a&b c' });
    expect(parseWhatsAppLink('https://web.whatsapp.com/send?phone=919876543210&text=x')).toEqual({ phone: '919876543210', text: 'x' });
    expect(parseWhatsAppLink('https://example.com/send?phone=1')).toBeNull();
  });
});

describe('the desktop channel', () => {
  it.each([
    // local channel/rev, incoming rev, channel after
    [{ c: 'web', rev: '3' }, 5, 'api'],
    [{ c: 'web', rev: '7' }, 5, 'web'],
    [{ c: 'web', rev: '5' }, 5, 'api'],
    [{ c: 'web', rev: null }, 1, 'api'],
    [{ c: 'web', rev: '3' }, 0, 'web'],
    [{ c: 'web', rev: '3' }, undefined, 'web'],
  ])('local %j, incoming revision %j → %s', (local, rev, out) => {
    localStorage.setItem('wa_desktop_channel', local.c);
    if (local.rev !== null) localStorage.setItem('wa_desktop_channel_rev', local.rev);
    applyIncomingWaDesktopChannel({ wa_desktop_channel: 'api', __settingsRev: rev });
    expect(readWaDesktopChannel()).toBe(out);
  });

  it('defaults to the app, ignores unknown channels, and gives the shop copy only when the device has no revision', () => {
    expect(readWaDesktopChannel()).toBe('app');
    expect(rememberWaDesktopChannel('fax', 1)).toBe('');
    expect(applyIncomingWaDesktopChannel({ wa_desktop_channel: 'fax' })).toBe('');
    expect(withShopWaDesktopChannel({ a: 1 }, { wa_desktop_channel: 'web' })).toEqual({ a: 1, wa_desktop_channel: 'web' });
    expect(withShopWaDesktopChannel({ a: 1 }, {})).toEqual({ a: 1 });
    rememberWaDesktopChannel('api', 4);
    expect(withShopWaDesktopChannel({}, { wa_desktop_channel: 'web' })).toEqual({ wa_desktop_channel: 'api' });
  });
});

describe('openExternalUrl', () => {
  it.each([
    ['https://x.in', true], ['http://x.in', true], ['whatsapp://send?phone=1', true], ['sms:+91?body=x', true],
    ['smsto:+91', true], ['mailto:a@b.in', true], ['tel:+91', true],
    ['javascript:alert(1)', false], ['JavaScript:alert(1)', false], ['file:///etc/passwd', false], ['data:text/html,x', false],
    ['intent://send/#Intent;scheme=whatsapp;end', false], ['', false],
  ])('hands over %s: %s', (link, ok) => expect(isOpenableLink(link)).toBe(ok));

  it('answers false for an empty link or a refused scheme, without touching the shell', async () => {
    const p = createTestPlatform({ nativeShell: true });
    setPlatform(p);
    expect(await openExternalUrl('')).toBe(false);
    expect(await openExternalUrl('javascript:alert(1)')).toBe(false);
    expect(await openExternalUrl('file:///home/a.pdf')).toBe(false);
    expect(p.calls).toEqual([]);
  });

  it('on the desktop with channel "app" hands over the app link, then the API link when that fails', async () => {
    const p = createTestPlatform({ nativeShell: true });
    const opened: string[] = [];
    p.handle('plugin:opener|open_url', ({ url }) => {
      opened.push(String(url));
      if (String(url).startsWith('whatsapp:')) throw new Error('no handler');
    });
    setPlatform(p);
    expect(await openExternalUrl('https://wa.me/09876543210?text=Bill%20%231')).toBe(true);
    expect(opened).toEqual([
      'whatsapp://send?phone=919876543210&text=Bill%20%231',
      'https://api.whatsapp.com/send?phone=919876543210&text=Bill%20%231',
    ]);
    expect(document.getElementById('whatsapp-desktop-notice-toast')?.textContent).toContain('WhatsApp Opened in Browser');
  });

  it('in a computer browser the helper window closes after 4.5 s for "api" and stays for "web"', async () => {
    vi.useFakeTimers();
    try {
      setPlatform(createTestPlatform({ nativeShell: false }));
      for (const [channel, closed] of [['api', true], ['web', false]] as const) {
        localStorage.setItem('wa_desktop_channel', channel);
        const helper = { close: vi.fn() };
        const open = vi.spyOn(window, 'open').mockReturnValue(helper as unknown as Window);
        expect(await openExternalUrl('https://wa.me/919876543210?text=hi')).toBe(true);
        expect(String(open.mock.calls[0][0])).toBe(`https://${channel === 'web' ? 'web' : 'api'}.whatsapp.com/send?phone=919876543210&text=hi`);
        vi.advanceTimersByTime(4600);
        expect(helper.close).toHaveBeenCalledTimes(closed ? 1 : 0);
        open.mockRestore();
      }
    } finally {
      vi.useRealTimers();
    }
  });
});
