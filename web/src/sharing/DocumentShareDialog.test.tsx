// @vitest-environment happy-dom
import { act } from 'react';
import { createRoot } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import '../core/i18n';
import type { DocumentShareRequest } from '../core/views/frameServices';

const upload = vi.fn();
const opened: string[] = [];
vi.mock('./InvoiceShareService', () => ({ uploadInvoicePdfForShare: (...a: unknown[]) => upload(...a) }));
vi.mock('../core/platform/openExternal', () => ({ openExternalUrl: async (url: string) => (opened.push(url), true) }));
vi.mock('./settingsService', async (own) => ({
  ...(await own<typeof import('./settingsService')>()),
  getWhatsAppSettings: async () => ({ messageTemplate: 'Hi {customerName}, {invoiceNo} of Rs.{amount}: {link}', customLinks: [] }),
}));
const { DocumentShareDialog } = await import('./DocumentShareDialog');

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let host: HTMLDivElement;
beforeEach(() => {
  upload.mockReset();
  opened.length = 0;
});
afterEach(() => host?.remove());

const settle = () => act(async () => { for (let i = 0; i < 5; i++) await new Promise((r) => setTimeout(r, 0)); });

function mount() {
  host = document.createElement('div');
  document.body.append(host);
  const toasts: string[] = [];
  const makePdf = vi.fn(async () => new Blob(['%PDF']));
  const closed = vi.fn();
  const request: DocumentShareRequest = {
    storeId: 'st', storeName: 'Asha Traders', documentNo: 'AB12CD34', date: '2026-12-20', partyName: 'Star Traders', phone: '919812345670', amount: 1100,
    fileName: 'purchase_invoice_AB12CD34_1.pdf', title: 'Purchase Invoice AB12CD34', emailSubject: 'Purchase Invoice from Asha Traders', makePdf,
  };
  act(() => createRoot(host).render(<DocumentShareDialog request={request} onClose={closed} showToast={(m) => toasts.push(m)} />));
  const whatsapp = () => [...host.querySelectorAll('button')].find((b) => b.textContent?.includes('WhatsApp'))!;
  return { toasts, makePdf, closed, whatsapp };
}

describe('the share dialog of a purchase bill', () => {
  it('keeps the dialog after a failed upload, tries again with the same PDF, then opens WhatsApp with the hosted link in the shop\'s message', async () => {
    const d = mount();
    upload.mockRejectedValueOnce(new Error('network')).mockResolvedValueOnce({ publicUrl: 'https://files.example/invoice/abc', filePath: 'x' });
    act(() => d.whatsapp().click());
    await settle();
    expect(d.toasts).toEqual(['Generating PDF link...', 'WhatsApp share failed']);
    expect(d.closed).not.toHaveBeenCalled();
    act(() => d.whatsapp().click());
    await settle();
    expect([d.makePdf.mock.calls.length, upload.mock.calls.length]).toEqual([1, 2]);
    expect(upload.mock.calls[1].slice(1)).toEqual(['purchase_invoice_AB12CD34_1.pdf', 'st']);
    const url = new URL(opened.at(-1)!);
    expect(url.searchParams.get('text') ?? decodeURIComponent(url.search)).toContain('Hi Star Traders, AB12CD34 of Rs.1100.00: https://files.example/invoice/abc');
    expect(d.toasts.at(-1)).toBe('WhatsApp opened! Tap send to share.');
    expect(d.closed).toHaveBeenCalled();
  });

  it('says so when the upload gives no link', async () => {
    const d = mount();
    upload.mockResolvedValue({ publicUrl: '', filePath: '' });
    act(() => d.whatsapp().click());
    await settle();
    expect(d.toasts.at(-1)).toBe('Upload failed - no link generated');
    expect(opened).toEqual([]);
  });
});
