// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { setPlatform } from '../core/platform';
import { createTestPlatform } from '../core/platform/testing';
import { pdfShareFileName, sharePdfWithWhatsApp, webShareAttempts } from './sharePdfWithWhatsApp';

afterEach(() => setPlatform(null));

describe('sharePdfWithWhatsApp', () => {
  it('on the desktop downloads the PDF and hands WhatsApp 91 and the ten digits', async () => {
    const p = createTestPlatform({ nativeShell: true });
    const opened: string[] = [];
    p.handle('plugin:opener|open_url', ({ url }) => void opened.push(String(url)));
    setPlatform(p);
    const clicks: string[] = [];
    const click = vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) { clicks.push(this.download); });
    const toast = vi.fn();
    const how = await sharePdfWithWhatsApp(new Blob(['%PDF-1.4'], { type: 'application/pdf' }), { invoiceNo: 'INV/7 A', customerPhone: '98765 43210', showToast: toast });
    click.mockRestore();
    expect(how).toBe('fallback');
    expect(clicks).toEqual(['Invoice_INV_7_A.pdf']);
    expect(toast).toHaveBeenCalledWith('PDF saved — open WhatsApp and attach the file from Downloads', 'info');
    expect(opened[0]).toMatch(/^whatsapp:\/\/send\?phone=919876543210&text=/);
    expect(decodeURIComponent(opened[0])).toContain('The invoice PDF is attached to this message.');
  });

  it('names files and cuts the Web Share text as the share sheets need', () => {
    expect(pdfShareFileName('')).toBe('Invoice_bill.pdf');
    const file = new File(['x'], 'a.pdf');
    const tries = webShareAttempts(file, '', 'y'.repeat(401));
    expect(tries.map((d) => Object.keys(d).join('+'))).toEqual(['files+title', 'files', 'files+title+text', 'files+text', 'files+text']);
    expect(tries[0].title).toBe('Invoice');
    expect(tries[2].text).toBe(`${'y'.repeat(380)}…`);
    expect(tries[4].text).toHaveLength(401);
  });
});
