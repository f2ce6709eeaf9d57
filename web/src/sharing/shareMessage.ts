// The customer's message for a shared bill: the shop's template filled in, the download lines only
// when there is a link, the shop's coupon ticket, and a text WhatsApp can carry in its link.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form bill rows */
import { safeLocalStorage } from '../core/env/browserEnv';
import { removeStrayFragments, restoreRequiredTags } from './placeholders';
import { formatCustomLinks, indianDate, readCustomLinks, type CustomLink } from './settingsService';

type Obj = Record<string, any>;

export const BUILT_IN_TEMPLATE = [
  'Hi {customerName},', '', 'Thank you for shopping with us! {storeName}', '', ' Invoice: {invoiceNo}', ' Amount: Rs.{amount}', '',
  ' Download your invoice:', '{link}', '', '(Link valid for 3 days)', '', 'Thank you!', '{customerName}', '', '{customLinks}',
].join('\n');
export const ATTACHMENT_TEXT = 'The invoice PDF is attached to this message.';
export const WA_PREFILL_LIMIT = 3000;

export const shareInvoiceNo = (r: Obj) => String(r.invoiceNo ?? r.invoice_number ?? r.number ?? '').trim();

export function buildShareMessage(bill: Obj, link: string | null, template: string, links: readonly CustomLink[], attachmentText?: string): string {
  let text = restoreRequiredTags(template, removeStrayFragments(template)).text.replace(/\uFFFD/g, '');
  const custom = formatCustomLinks(links);
  const amount = Number(bill.amount ?? bill.grandTotal ?? bill.total ?? 0);
  const values: Array<[string, string]> = [
    ['{customerName}', String(bill.customerName || 'Customer')], ['{invoiceNo}', shareInvoiceNo(bill)], ['{invoiceNumber}', shareInvoiceNo(bill)],
    ['{amount}', (Number.isFinite(amount) ? amount : 0).toFixed(2)], ['{date}', indianDate(bill.invoiceDate ?? bill.date)],
    ['{storeName}', String(bill.storeName || bill.seller?.storeName || bill.seller?.name || 'Our Store')], ['{customLinks}', custom],
  ];
  for (const [tag, v] of values) text = text.split(tag).join(v);
  const fill = link || attachmentText;
  if (fill) {
    text = text.split('{link}').join(fill);
    if (!text.includes(fill)) text = `${text}\n\nDownload your invoice:\n${fill}`;
  } else {
    text = text.split('\n').filter((l) => !/download|\{link\}|link valid/i.test(l)).join('\n').replace(/\n{3,}/g, '\n\n');
  }
  if (!template.includes('{customLinks}') && custom) text = `${text}\n\n${custom}`;
  return text.replace(/₹/g, 'Rs.');
}

export function storedTemplate(): string {
  return safeLocalStorage()?.getItem('wa_custom_message') || BUILT_IN_TEMPLATE;
}

export function buildWhatsAppMessageForInvoice(bill: Obj, link: string | null, attachmentMode = false): string {
  return buildShareMessage(bill, link, storedTemplate(), readCustomLinks(), attachmentMode && !link ? ATTACHMENT_TEXT : undefined);
}

const encodedLength = (s: string) => encodeURIComponent(s).length;
const fits = (s: string) => encodedLength(s) <= WA_PREFILL_LIMIT;

/** The link form starting from `start`: full message, short form, "Invoice N:" and the link, the link alone. */
export function linkForm(bill: Obj, link: string, start: 'full' | 'short'): string {
  const name = String(bill.customerName || 'Customer');
  const no = shareInvoiceNo(bill);
  const steps = [
    () => buildWhatsAppMessageForInvoice(bill, link),
    () => `Hi ${name.slice(0, 48)},\nInvoice ${no} — PDF:\n${link}\n\nThank you!`,
    () => `Invoice ${no}:\n${link}`,
  ];
  for (const step of steps.slice(start === 'full' ? 0 : 1)) {
    const text = step();
    if (fits(text)) return text;
  }
  return link;
}

export function textOnlyForm(bill: Obj): string {
  return `Hi ${String(bill.customerName || 'Customer').slice(0, 40)},\nInvoice ${shareInvoiceNo(bill)} — PDF attached. Thank you!`;
}

/** The message when it fits WhatsApp's prefill limit (3,000 encoded characters), else a shorter form. */
export function fitWhatsAppPrefillText(bill: Obj, link: string | null, message: string): string {
  if (fits(message)) return message;
  if (link) {
    const full = linkForm(bill, link, 'full');
    if (fits(full)) return full;
    const short = linkForm(bill, link, 'short');
    if (fits(short)) return short;
  }
  return textOnlyForm(bill);
}

// ---- the coupon ticket

export interface Voucher { code?: string; status?: string; type?: string; discountType?: string; value?: number | string; productName?: string; category?: string; target?: string; expiryDate?: string; expiry?: string }

function voucherValue(v: Voucher): string {
  const fixed = /fixed|flat|amount/i.test(String(v.discountType ?? v.type ?? ''));
  return fixed ? `Rs.${Number(v.value ?? 0)}` : `${Number(v.value ?? 0)}%`;
}

function expiryText(v: Voucher): string {
  const raw = v.expiryDate ?? v.expiry;
  if (!raw) return 'expiry';
  const m = /^(\d{4})-(\d{2})-(\d{2})/.exec(String(raw));
  return m ? `${m[3]}-${m[2]}-${m[1]}` : String(raw);
}

export function couponTicket(bill: Obj, vouchers: readonly Voucher[], storage: Pick<Storage, 'getItem'> | null = safeLocalStorage()): string {
  const category = String(bill.category ?? bill.invoiceType ?? '').toLowerCase();
  const key = category === 'service' || category === 'service jobs' ? 'wa_linked_service_voucher' : 'wa_linked_sales_voucher';
  const code = String(storage?.getItem(key) ?? '').trim();
  if (!code) return '';
  const v = vouchers.find((x) => String(x.code ?? '').toLowerCase() === code.toLowerCase() && String(x.status ?? '').toLowerCase() === 'active');
  if (!v) return '';
  const target = v.target === 'product' ? (v.productName || 'selected product') : v.target === 'category' ? (v.category || 'selected category') : 'all items';
  const rule = '='.repeat(33);
  return ['', '', '🎟️  *SPECIAL COUPON TICKET*  🎟️', rule, `Coupon Code: *${v.code}*`, `Discount: *${voucherValue(v)} OFF*`, `For: *${target}*`, `Expiry Date: *${expiryText(v)}*`, rule].join('\n');
}
