// Sends a saved bill to the customer on the channels the shop turned on (WhatsApp, SMS, e-mail),
// or queues the share while offline. Runs in the background; a failure never touches the bill.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */
import { emitToast } from '../core/toast';
import { t } from '../core/i18n';
import type { ToastType } from '../core/events';
import type { InvoiceItem, InvoiceRecord } from '../sales/invoiceRecord';
import type { BuyerState } from './invoiceBuild';
import './saveTexts';

export const PENDING_SHARES_KEY = 'pending_whatsapp_shares';

export interface ShareAnswer {
  success?: boolean;
  publicUrl?: string | null;
  error?: string;
}

/** What the sharing side provides; each answers and never throws at the screens. */
export interface ShareOperations {
  shareInvoiceInstant(payload: SharePayload): Promise<ShareAnswer>;
  shareInvoiceViaSms?(payload: SharePayload): Promise<ShareAnswer>;
  shareInvoiceViaEmail?(payload: SharePayload): Promise<ShareAnswer>;
  cacheInvoiceSharePublicUrl?(storeId: string, invoiceNo: string, phone: string, url: string, companyId: string): void;
  persistInvoicePdfUrl?(invoiceId: string, storeId: string, url: string): Promise<void>;
  pickInvoiceFieldsForPdfShare?(invoice: InvoiceRecord): Record<string, unknown>;
}

export interface AutoShareContext {
  user: { role?: string | null } | null;
  permissions?: Record<string, boolean>;
  storage: Pick<Storage, 'getItem' | 'setItem'> | null;
  isOnline: () => boolean;
  storeId: string;
  storeName?: string;
  /** The bill company's effective seller settings. */
  seller: Record<string, any>;
  templateSettings?: unknown;
  ops: ShareOperations;
  toast?: (message: string, type: ToastType) => void;
  /** Pause between channels, so the apps they open do not trip over each other. */
  channelGapMs?: number;
}

export type SharePayload = Record<string, unknown>;

const SELLER_TEXT_FIELDS = [
  'bankName', 'accountNo', 'accountNumber', 'ifsc', 'branch', 'upiId', 'upiName', 'paymentQr', 'whatsappQr', 'whatsappNumber',
  'instagramQr', 'instagramId', 'facebookQr', 'facebookId', 'facebookUrl', 'youtubeQr', 'youtubeChannel',
];

export function buildSharePayload(ctx: AutoShareContext, invoice: InvoiceRecord, totals: Record<string, any>, buyer: BuyerState, lines: InvoiceItem[], forceNewPdfUpload: boolean): SharePayload {
  const seller: Record<string, unknown> = { ...ctx.seller };
  seller.storeName = ctx.seller.storeName || ctx.seller.name || ctx.storeName || 'Kestrova Store';
  for (const key of SELLER_TEXT_FIELDS) if (seller[key] === undefined || seller[key] === null) seller[key] = '';
  const payload: SharePayload = {
    id: invoice.id,
    storeId: invoice.storeId,
    storeName: seller.storeName,
    invoiceNo: invoice.invoiceNo,
    date: new Date(invoice.createdAt || invoice.date).toISOString(),
    invoiceType: invoice.category,
    customerName: buyer.name || invoice.customerName || 'Customer',
    customerPhone: buyer.phone || invoice.customerPhone || '',
    customerEmail: buyer.email || invoice.customerEmail || '',
    customerAddress: buyer.address || invoice.customerAddress || '',
    customerGstin: buyer.gstin || invoice.customerGstin || '',
    amount: invoice.grandTotal,
    subTotal: totals.subTotal ?? invoice.subTotal,
    tax: totals.totalTax ?? invoice.totalTax,
    discount: totals.discount ?? invoice.discount,
    items: lines,
    paymentMethod: invoice.paymentMethod || 'Cash',
    paymentSplit: invoice.paymentSplit,
    payments: invoice.payments ?? [],
    seller,
    templateSettings: ctx.templateSettings ?? ctx.seller.templateSettings ?? {},
    ...(ctx.ops.pickInvoiceFieldsForPdfShare?.(invoice) ?? {}),
  };
  if (forceNewPdfUpload) payload.forceNewPdfUpload = true;
  return payload;
}

const enabled = (storage: AutoShareContext['storage'], key: string) => storage?.getItem(key) === 'true';
const pause = (ms: number) => new Promise((r) => setTimeout(r, ms));

export async function autoShareSavedInvoice(
  ctx: AutoShareContext,
  invoice: InvoiceRecord,
  totals: Record<string, any>,
  buyer: BuyerState,
  lines: InvoiceItem[],
  options: { forceNewPdfUpload?: boolean } = {},
): Promise<void> {
  const say = (key: string, type: ToastType) => (ctx.toast ?? emitToast)(t(`invoiceSave.${key}`), type);
  try {
    const owner = String(ctx.user?.role ?? '').trim().toLowerCase() === 'owner';
    if (!owner && !ctx.permissions?.invoicesShare) return;
    const phone = String(buyer.phone || invoice.customerPhone || '').trim();
    const email = String(buyer.email || invoice.customerEmail || '').trim();
    const channels = {
      wa: enabled(ctx.storage, 'wa_sharing_enabled') && !!phone,
      sms: enabled(ctx.storage, 'sms_sharing_enabled') && !!phone,
      email: enabled(ctx.storage, 'email_sharing_enabled') && !!email,
    };
    if (!channels.wa && !channels.sms && !channels.email) return;
    const payload = buildSharePayload(ctx, invoice, totals, buyer, lines, !!options.forceNewPdfUpload);

    if (!ctx.isOnline()) {
      say('shareQueued', 'info');
      let pending: unknown[] = [];
      try {
        const parsed = JSON.parse(ctx.storage?.getItem(PENDING_SHARES_KEY) ?? '[]');
        if (Array.isArray(parsed)) pending = parsed;
      } catch {
        pending = [];
      }
      pending.push({ payload, createdAt: new Date().toISOString(), pendingChannels: channels });
      ctx.storage?.setItem(PENDING_SHARES_KEY, JSON.stringify(pending));
      return;
    }

    let persisted = false;
    const keep = async (answer: ShareAnswer | undefined) => {
      const url = answer?.publicUrl;
      if (!url) return;
      ctx.ops.cacheInvoiceSharePublicUrl?.(invoice.storeId, invoice.invoiceNo, phone, url, invoice.companyId);
      if (!persisted) {
        persisted = true;
        await ctx.ops.persistInvoicePdfUrl?.(invoice.id, invoice.storeId, url);
      }
    };
    const gap = ctx.channelGapMs ?? 600;
    let first = true;
    const next = async () => {
      if (!first) await pause(gap);
      first = false;
    };
    if (channels.wa) {
      await next();
      await keep(await ctx.ops.shareInvoiceInstant(payload));
    }
    for (const [on, send] of [[channels.sms, ctx.ops.shareInvoiceViaSms], [channels.email, ctx.ops.shareInvoiceViaEmail]] as const) {
      if (!on || !send) continue;
      await next();
      try {
        await keep(await send(payload));
      } catch (error) {
        console.warn('[AutoShare] Channel failed:', error);
      }
    }
  } catch (error) {
    console.warn('[AutoShare] Failed:', error);
    say('shareFailed', 'warning');
  }
}
