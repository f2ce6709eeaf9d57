import { describe, expect, it } from 'vitest';
import { MemoryStorage } from '../core/env/memoryStorage';
import { PENDING_SHARES_KEY, autoShareSavedInvoice, type AutoShareContext, type SharePayload } from './autoShare';
import type { InvoiceRecord } from '../sales/invoiceRecord';

const invoice = { id: 'i1', storeId: 's1', companyId: 'default', invoiceNo: 'INV-001', createdAt: '2026-03-01T10:00:00.000Z', date: '2026-03-01', category: 'sales', grandTotal: 90, customerName: 'Meena', customerPhone: '9876543210', customerEmail: 'm@x.in', paymentMethod: 'cash' } as unknown as InvoiceRecord;

function context(over: Partial<AutoShareContext> = {}) {
  const storage = new MemoryStorage();
  storage.setItem('wa_sharing_enabled', 'true');
  storage.setItem('email_sharing_enabled', 'true');
  const calls: string[] = [];
  const toasts: string[] = [];
  const ctx: AutoShareContext = {
    user: { role: ' Owner ' }, storage, isOnline: () => true, storeId: 's1', seller: { name: '' }, channelGapMs: 0,
    toast: (m) => toasts.push(m),
    ops: {
      shareInvoiceInstant: async (p: SharePayload) => (calls.push(`wa:${p.customerPhone}`), { success: true, publicUrl: 'https://x/1.pdf' }),
      shareInvoiceViaEmail: async (p: SharePayload) => (calls.push(`email:${p.customerEmail}`), { success: true, publicUrl: 'https://x/2.pdf' }),
      shareInvoiceViaSms: async () => (calls.push('sms'), { success: true }),
      persistInvoicePdfUrl: async (id, _s, url) => void calls.push(`persist:${id}:${url}`),
    },
    ...over,
  };
  return { ctx, storage, calls, toasts };
}

describe('automatic sharing of a saved bill', () => {
  it('sends on the enabled channels and keeps the first link once', async () => {
    const { ctx, calls } = context();
    await autoShareSavedInvoice(ctx, invoice, {}, { name: 'Meena', phone: '9876543210' }, []);
    expect(calls).toEqual(['wa:9876543210', 'persist:i1:https://x/1.pdf', 'email:m@x.in']);
  });

  it('staff without the share permission send nothing', async () => {
    const { ctx, calls } = context({ user: { role: 'staff' }, permissions: {} });
    await autoShareSavedInvoice(ctx, invoice, {}, {}, []);
    expect(calls).toEqual([]);
  });

  it('offline, the share waits in local storage with its channels', async () => {
    const { ctx, storage, calls, toasts } = context({ isOnline: () => false });
    await autoShareSavedInvoice(ctx, invoice, {}, { phone: '9876543210' }, [], { forceNewPdfUpload: true });
    expect(calls).toEqual([]);
    expect(toasts).toEqual(['Offline: bill share queued for when you are back online']);
    const [queued] = JSON.parse(storage.getItem(PENDING_SHARES_KEY)!);
    expect(queued.pendingChannels).toEqual({ wa: true, sms: false, email: true });
    expect(queued.payload).toMatchObject({ invoiceNo: 'INV-001', storeName: 'Kestrova Store', forceNewPdfUpload: true, customerName: 'Meena' });
  });

  it('a failing share is a warning, not an error of the bill', async () => {
    const { ctx, toasts } = context();
    ctx.ops.shareInvoiceInstant = async () => {
      throw new Error('no app');
    };
    await autoShareSavedInvoice(ctx, invoice, {}, {}, []);
    expect(toasts).toEqual(['Bill share failed, invoice saved']);
  });
});
