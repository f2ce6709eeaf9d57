// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { checkHostedLink, extractInvoiceShareToken, storeFolder, withClockSkewRetry } from './hostClient';
import { uploadPendingCampaignImages, type CampaignUploadPorts } from './campaignUploads';
import { deleteBackoffMs, mediaFileId, runCleanupPass, type CleanupEntry, type CleanupPorts } from './mediaCleanup';
import { blockedMessage, guardTemplateEdit, restoreRequiredTags } from './placeholders';
import { generateMailtoLink, generateSmsLink, sharePhone } from './settingsService';
import { buildShareMessage, couponTicket, fitWhatsAppPrefillText, WA_PREFILL_LIMIT } from './shareMessage';
import { sharePayments } from './sharePdf';
import { clearShareLocks, readDeviceLink, SHARE_GUARD_MS, takeShareGuard, writeDeviceLink, releaseShareGuard } from './InvoiceShareService';

const TOKEN = 'a'.repeat(32);
beforeEach(() => localStorage.clear());
afterEach(() => clearShareLocks());

describe('store folders and hosted links', () => {
  it.each([
    ['abc-1_2', 'store_abc-1_2'], ['', 'store_id is required for invoice PDF operations'], ['store 1', 'Invalid store_id'], ['../x', 'Invalid store_id'],
  ])('storeFolder(%j)', (id, out) => {
    if (!out.includes(' ')) expect(storeFolder(id)).toBe(out);
    else expect(() => storeFolder(id)).toThrow(out);
  });

  it.each([
    [`http://127.0.0.1:5/invoice/${TOKEN}`, 's1', null],
    ['https://h.in/x/invoices/store_s1/a.pdf', 's1', null],
    ['https://h.in/x/invoices/store_s2/a.pdf', 's1', 'PDF URL does not match store folder'],
    [`https://h.in/invoice/${TOKEN}0`, 's1', 'PDF URL does not match store folder'],
    ['javascript:alert(1)//invoices/store_s1/', 's1', 'Invalid PDF URL'],
    ['not a url', 's1', 'Invalid PDF URL'],
  ])('checkHostedLink(%s)', (link, store, error) => {
    if (error) expect(() => checkHostedLink(link, store)).toThrow(error);
    else expect(checkHostedLink(link, store)).toBe(link);
  });

  it('finds the token or the folder file of a link', () => {
    expect(extractInvoiceShareToken(`https://h.in/invoice/${TOKEN}`)).toBe(TOKEN);
    expect(extractInvoiceShareToken('https://h.in/invoices/store_s1/c_1.jpg?v=2')).toBe('c_1.jpg');
    expect(extractInvoiceShareToken('https://h.in/other/a.jpg')).toBeNull();
  });
});

describe('the clock retry', () => {
  const answer = (status: number, body: unknown) => new Response(JSON.stringify(body), { status });
  it('repeats once on a 401 "clock" with the server time, never twice', async () => {
    const calls: string[] = [];
    const f = vi.fn(async (url: string) => {
      calls.push(url);
      return answer(401, { error: 'clock', server_time: Date.now() / 1000 + 600 });
    }) as unknown as typeof fetch;
    const res = await withClockSkewRetry(() => ({}), f)('https://h/x');
    expect(res.status).toBe(401);
    expect(calls).toHaveLength(2);
  });
  it.each([[{ error: 'expired' }], [{ error: 'clock' }], [{ error: 'clock', server_time: 'soon' }]])('returns other 401s unchanged: %j', async (body) => {
    const f = vi.fn(async () => answer(401, body)) as unknown as typeof fetch;
    await withClockSkewRetry(() => ({}), f)('https://h/x');
    expect(f).toHaveBeenCalledTimes(1);
  });
});

describe('hosted picture clean-up', () => {
  it.each([[0, 5], [1, 10], [2, 20], [3, 40], [6, 320], [7, 360], [30, 360]])('back-off after %i failures is %i min', (n, min) => {
    expect(deleteBackoffMs(n)).toBe(min * 60_000);
  });
  it.each([
    [`https://h/invoice/${TOKEN}`, TOKEN], ['https://h/invoices/store_s/x_1.JPG', 'x_1.JPG'], ['https://h/invoices/store_s/a.pdf', null],
    ['https://h/invoices/store_s/a b.png', null], ['', null],
  ])('file id of %s', (link, id) => expect(mediaFileId(link)).toBe(id));

  it('drops a picture still in use without deleting it, and puts a failed delete off by its back-off', async () => {
    let now = 1_000_000;
    const entries = new Map<string, CleanupEntry>([
      ['s:used.jpg', { key: 's:used.jpg', id: 'used.jpg', storeId: 's', attempts: 0, runAfter: 0 }],
      ['s:gone.jpg', { key: 's:gone.jpg', id: 'gone.jpg', storeId: 's', attempts: 0, runAfter: 0 }],
    ]);
    const deleted: string[] = [];
    const ports: CleanupPorts = {
      entries: async () => [...entries.values()],
      put: async (e) => void entries.set(e.key, e),
      remove: async (k) => void entries.delete(k),
      isReferenced: async (id) => id === 'used.jpg',
      deleteRemote: async (id) => { deleted.push(id); throw new Error('500'); },
      now: () => now,
    };
    expect(await runCleanupPass({ ...ports, isReferenced: async () => { throw new Error('local data not ready'); } })).toEqual({ deleted: 0, dropped: 0, retried: 0 });
    expect(deleted).toEqual([]);
    expect(await runCleanupPass(ports)).toEqual({ deleted: 0, dropped: 1, retried: 1 });
    expect(deleted).toEqual(['gone.jpg']);
    expect(entries.get('s:gone.jpg')).toMatchObject({ attempts: 1, runAfter: now + 10 * 60_000 });
    expect(await runCleanupPass(ports)).toEqual({ deleted: 0, dropped: 0, retried: 0 });
    now += 10 * 60_000;
    await runCleanupPass(ports);
    expect(entries.get('s:gone.jpg')).toMatchObject({ attempts: 2, runAfter: now + 20 * 60_000 });
  });
});

describe('campaign picture uploads', () => {
  it('applies an uploaded link, queues the replaced picture, and drops an upload whose slot changed meanwhile', async () => {
    const data = 'data:image/jpeg;base64,AAAA';
    let list: Record<string, unknown>[] = [
      { id: 'c1', image1: data, pendingImage1: true, image1Url: 'https://h/invoices/store_s/old.jpg' },
      { id: 'c2', image2: data, pendingImage2: true },
      { id: 'c3', image1: 'https://h/x.jpg' },
    ];
    const deleted: string[] = [];
    const events: string[] = [];
    const ports: CampaignUploadPorts = {
      online: () => true,
      readList: async () => list,
      writeList: async (next) => { list = next; },
      upload: async (_d, name) => {
        if (name.startsWith('campaign_c2_')) list = list.map((c) => (c.id === 'c2' ? { ...c, image2: 'data:image/jpeg;base64,BBBB' } : c));
        return { publicUrl: `https://h/invoices/store_s/${name}` };
      },
      queueDelete: async (url) => { deleted.push(url); return true; },
      emit: (name) => void events.push(name),
      now: () => 7,
    };
    expect(await uploadPendingCampaignImages('s', ports)).toEqual({ uploaded: 1, failed: 0, skipped: 1 });
    expect(list[0]).toMatchObject({ image1Url: 'https://h/invoices/store_s/campaign_c1_img1_7.jpg', pendingImage1: false });
    expect(deleted).toEqual(['https://h/invoices/store_s/old.jpg', 'https://h/invoices/store_s/campaign_c2_img2_7.jpg']);
    expect(events).toContain('campaigns-updated');
  });
});

describe('the placeholder guard', () => {
  const tpl = 'Hi {customerName}, bill {invoiceNo} of Rs.{amount} from {storeName}\n{link}';
  it('refuses an edit that deletes a required tag and says which', () => {
    const r = guardTemplateEdit(tpl, tpl.replace('{amount}', '{amoun}'));
    expect(r).toEqual({ text: tpl, blocked: ['{amount}'] });
    expect(blockedMessage(r.blocked)).toBe('This cannot be deleted. It is the amount.');
    expect(blockedMessage(['{amount}', '{link}', '{storeName}'])).toBe('This cannot be deleted. It is the amount, the invoice link or the shop name.');
  });
  it('names only the tag the edit removed when the text lacked another', () => {
    const noLink = 'Hi {customerName} {invoiceNo} {amount} {storeName}';
    expect(guardTemplateEdit(noLink, noLink.replace('{amount}', '{amount')).blocked).toEqual(['{amount}']);
  });
  it('takes other edits and drops stray tag fragments', () => {
    expect(guardTemplateEdit(tpl, tpl.replace('Hi', 'Hello')).text).toBe(tpl.replace('Hi', 'Hello'));
    expect(guardTemplateEdit(tpl, `${tpl} {custom`).text).toBe(`${tpl} `);
  });
  it('gives a template without {link} the download lines back', () => {
    const r = restoreRequiredTags('', 'Hi {customerName} {invoiceNo} {amount} {storeName}   ');
    expect(r.restored).toEqual(['{link}']);
    expect(r.text).toBe('Hi {customerName} {invoiceNo} {amount} {storeName}\n\nDownload your invoice:\n{link}\n\n(Link valid for 3 days)');
    expect(restoreRequiredTags('', 'Hello').text).toBe('Hello\n{customerName}\n{invoiceNo}\n{amount}\n{storeName}\n\nDownload your invoice:\n{link}\n\n(Link valid for 3 days)');
  });
});

describe('messages', () => {
  const bill = { invoiceNo: 'INV-7', customerName: 'Asha', amount: 1234.5, storeName: 'Kiran Stores', invoiceDate: '2026-12-19' };
  it('has no download lines without a link, and the link where {link} stands with one', () => {
    const tpl = 'Hi {customerName}\nBill {invoiceNo}: Rs.{amount} ₹\nDownload your invoice:\n{link}\n(Link valid for 3 days)\nThanks, {storeName}';
    const none = buildShareMessage(bill, null, tpl, []);
    expect(none).toBe('Hi Asha\nBill INV-7: Rs.1234.50 Rs.\nThanks, Kiran Stores');
    const withLink = buildShareMessage(bill, 'https://h/invoice/x', tpl, [{ label: 'Insta', url: 'https://i/k' }]);
    expect(withLink).toContain('Download your invoice:\nhttps://h/invoice/x');
    expect(withLink.endsWith('\n\nInsta:\nhttps://i/k')).toBe(true);
  });

  it('fits WhatsApp at 3,000 encoded characters: short form with a link, the greeting without', () => {
    const long = 'अ'.repeat(600);
    expect(encodeURIComponent(long).length).toBeGreaterThan(WA_PREFILL_LIMIT);
    expect(fitWhatsAppPrefillText(bill, null, 'short enough')).toBe('short enough');
    localStorage.setItem('wa_custom_message', `${long} {customerName} {invoiceNo} {amount} {storeName} {link}`);
    expect(fitWhatsAppPrefillText(bill, 'https://h/i', long)).toBe('Hi Asha,\nInvoice INV-7 — PDF:\nhttps://h/i\n\nThank you!');
    expect(fitWhatsAppPrefillText({ ...bill, customerName: 'N'.repeat(60) }, null, long)).toBe(`Hi ${'N'.repeat(40)},\nInvoice INV-7 — PDF attached. Thank you!`);
    const hugeLink = `https://h/${'x'.repeat(3000)}`;
    expect(fitWhatsAppPrefillText(bill, hugeLink, long)).toBe('Hi Asha,\nInvoice INV-7 — PDF attached. Thank you!');
  });

  it('appends the linked coupon of the bill kind only when the voucher is active', () => {
    const store = new Map([['wa_linked_sales_voucher', 'save10'], ['wa_linked_service_voucher', 'FIX50']]);
    const storage = { getItem: (k: string) => store.get(k) ?? null };
    const vouchers = [
      { code: 'SAVE10', status: 'active', discountType: 'percentage', value: 10, expiryDate: '2027-01-31' },
      { code: 'FIX50', status: 'expired', discountType: 'fixed', value: 50 },
    ];
    const ticket = couponTicket({ category: 'sales' }, vouchers, storage);
    expect(ticket.split('\n')).toEqual(['', '', '🎟️  *SPECIAL COUPON TICKET*  🎟️', '='.repeat(33), 'Coupon Code: *SAVE10*', 'Discount: *10% OFF*', 'For: *all items*', 'Expiry Date: *31-01-2027*', '='.repeat(33)]);
    expect(couponTicket({ category: 'service' }, vouchers, storage)).toBe('');
  });

  it.each([
    ['098765 43210', '919876543210'], ['919876543210', '919876543210'], ['19876543210', '919876543210'], ['12345', '12345'], ['0091 98765 43210 9', '918765432109'],
  ])('share phone %s → %s', (p, out) => expect(sharePhone(p)).toBe(out));

  it('cuts an SMS body over 900 characters to 868 and a mark', () => {
    const body = decodeURIComponent(generateSmsLink('9876543210', 'x'.repeat(1000)).split('?body=')[1]);
    expect(body).toBe(`${'x'.repeat(868)}\n...[truncated]`);
    expect(generateSmsLink('9876543210', 'hi')).toBe('sms:+919876543210?body=hi');
  });

  it('shortens a long mail in bounded steps with one notice at the end', () => {
    for (const text of ['y'.repeat(5000), 'ಕನ್ನಡ'.repeat(2000)]) {
      const link = generateMailtoLink(' a@b.in ', 'Invoice 1', text);
      const body = decodeURIComponent(link.split('&body=')[1]);
      expect(link.startsWith('mailto:a@b.in?subject=Invoice%201&body=')).toBe(true);
      expect(body.endsWith('\n\n[Message truncated — open PDF link above]')).toBe(true);
      expect(body.split('[Message truncated').length).toBe(2);
      expect(link.length <= 1900 || body.length - 45 <= 80).toBe(true);
    }
    expect(generateMailtoLink('a@b.in', '', 'short')).toBe('mailto:a@b.in?subject=Invoice&body=short');
  });
});

describe('the share guard and the link cache', () => {
  it('refuses a second share of one bill within 90 s and frees at once when the first ends', () => {
    vi.useFakeTimers();
    try {
      const key = 's_default_INV-1_987';
      expect(takeShareGuard(key)).toBe(true);
      vi.advanceTimersByTime(SHARE_GUARD_MS - 1);
      expect(takeShareGuard(key, Date.now())).toBe(false);
      expect(takeShareGuard('s_default_INV-2_987')).toBe(true);
      vi.advanceTimersByTime(1);
      expect(takeShareGuard(key, Date.now())).toBe(true);
      releaseShareGuard(key);
      expect(takeShareGuard(key)).toBe(true);
    } finally {
      vi.useRealTimers();
    }
  });

  it('keeps links 3 days for real bill numbers only, and forgets expired or unusable ones', () => {
    const now = 1_000;
    writeDeviceLink(localStorage, 's', 'i1', 'INV-1', 'a4:x:1', 'https://h/invoice/t', now);
    expect(readDeviceLink(localStorage, 's', 'i1', 'INV-1', 'a4:x:1', now + 259_199_999)).toBe('https://h/invoice/t');
    expect(readDeviceLink(localStorage, 's', 'i1', 'INV-1', 'a4:y:2', now)).toBeNull();
    expect(readDeviceLink(localStorage, 's', 'i1', 'INV-1', 'a4:x:1', now + 259_200_000)).toBeNull();
    expect(localStorage.length).toBe(0);
    for (const no of ['draft', 'TEMP', 'n/a', '']) {
      writeDeviceLink(localStorage, 's', 'i1', no, 'k', 'https://h/invoice/t', now);
    }
    writeDeviceLink(localStorage, 's', 'i1', 'INV-1', 'k', 'https://h/sign.php?id=1', now);
    expect(localStorage.length).toBe(0);
  });
});

describe('share PDFs', () => {
  it.each([
    [{ amount: 1000, paymentMethod: 'Split', paymentSplit: { cash: 60, upi: 40 } }, [{ method: 'Cash', amount: 600 }, { method: 'UPI', amount: 400 }]],
    [{ amount: 1000, paymentMethod: 'Credit' }, []],
    [{ amount: 500 }, [{ method: 'Cash', amount: 500 }]],
    [{ amount: 500, payments: [{ method: 'Card', amount: 500 }] }, [{ method: 'Card', amount: 500 }]],
  ])('payments of %j', (r, out) => expect(sharePayments(r)).toEqual(out));
});
