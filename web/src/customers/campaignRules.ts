// WhatsApp campaigns: templates, the message for one customer, the risk of messaging someone again,
// the store-wide batch counter and its cooling pause. Pure: times are passed in.
/* eslint-disable @typescript-eslint/no-explicit-any -- campaigns are free-form settings JSON */
import type { Campaign } from '../sync/campaignLists';
import { t } from '../core/i18n';
import './campaignTexts';

export const BATCH_SIZE = 120;
export const COOLING_MS = 60 * 60 * 1000;
export const RECENT_MS = 48 * 60 * 60 * 1000;
export const SEPARATOR = '='.repeat(33);
export const NO_VOUCHER = '-- No Voucher Linked --';

export const CAMPAIGN_CATEGORIES = ['sales', 'favorites', 'service', 'wholesale', 'credit', 'shipping', 'custom'] as const;
export type CampaignCategory = (typeof CAMPAIGN_CATEGORIES)[number];

export const CAMPAIGN_TEMPLATES: Record<CampaignCategory, string> = {
  sales: ['Dear {customerName},', '', 'We have exciting deals and new arrivals waiting for you at *{storeName}*! 🛍️', '', 'Copy Code: *{couponCode}*', '📍 {storeAddress}', SEPARATOR].join('\n'),
  favorites: ['Dear {customerName},', '', 'As one of our most valued VIP customers at *{storeName}*, we have an exclusive special offer reserved just for you! 🌟', '', 'Copy Code: *{couponCode}*', '📍 {storeAddress}', SEPARATOR].join('\n'),
  service: ['Dear {customerName},', '', 'We hope your equipment/vehicle is running smoothly. For any checkups, spare parts, or updates, visit us at *{storeName}*!', '', '📍 {storeAddress}', SEPARATOR].join('\n'),
  wholesale: ['Hello {customerName},', '', 'Our latest price list for bulk wholesale orders is now ready. Contact us to receive the pricing details and place your bulk order at *{storeName}*!', '', '📍 {storeAddress}', SEPARATOR].join('\n'),
  credit: ['Dear {customerName},', '', 'This is a friendly reminder regarding your outstanding balance of *{balanceDue}* at *{storeName}*.', '', 'Please settle it at your convenience. Thank you!', '', '📍 {storeAddress}', SEPARATOR].join('\n'),
  shipping: ['Dear {customerName},', '', 'Your order from *{storeName}* has been shipped. We will share your tracking link shortly!', '', '📍 {storeAddress}', SEPARATOR].join('\n'),
  custom: ['Dear {customerName},', '', '[Type or paste your custom message and links here]', '', 'Regards,', '*{storeName}*'].join('\n'),
};

export const COUPON_HEADER = ['🎟️  *DISCOUNT COUPON TICKET*  🎟️', SEPARATOR, 'CODE: *{couponCode}*', 'DISCOUNT: *{discount} OFF*', 'FOR: *{applicableTarget}*', 'EXPIRY: *{expiryDate}*', SEPARATOR, ''].join('\n');

/** The template the editor offers for a category, with the coupon header when a coupon is linked. */
export function templateFor(category: string, hasCoupon: boolean): string {
  const body = CAMPAIGN_TEMPLATES[(CAMPAIGN_CATEGORIES as readonly string[]).includes(category) ? (category as CampaignCategory) : 'sales'];
  return hasCoupon ? COUPON_HEADER + body : body;
}

export const linkedVoucherCode = (c: Campaign) => {
  const code = String(c?.voucherCode ?? '').trim();
  return code && code !== NO_VOUCHER && code !== 'None' ? code : '';
};

// ---------------------------------------------------------------- risk

export interface SendRecord {
  count: number;
  lastSent: number | null;
  campaignName?: string;
  campaignId?: string;
}

export interface Risk {
  level: 'safe' | 'moderate' | 'high';
  skip: boolean;
  label: string;
  message: string;
  ago?: string;
  count?: number;
}

function readRecord(value: unknown): SendRecord | null {
  if (value === null || value === undefined) return null;
  if (typeof value === 'number') return { count: value, lastSent: null };
  const v = value as Record<string, any>;
  return { count: Number(v.count) || 0, lastSent: Number.isFinite(Number(v.lastSent)) && v.lastSent !== null ? Number(v.lastSent) : null, campaignName: v.campaignName, campaignId: v.campaignId };
}

export function timeAgo(ms: number): string {
  if (ms < 3_600_000) return t('campaignRisk.minutes', { n: Math.max(1, Math.round(ms / 60_000)) });
  if (ms < 86_400_000) return t('campaignRisk.hours', { n: Math.round(ms / 3_600_000) });
  return t('campaignRisk.days', { n: Math.round(ms / 86_400_000) });
}

export function assessCampaignRisk(campaign: Campaign, customerId: string, globalHistory: Record<string, unknown> | null | undefined, now: number): Risk {
  const own = readRecord(campaign?.sendHistory?.[customerId]);
  const global = readRecord(globalHistory?.[customerId]);
  const isRecent = (r: SendRecord | null) => !!r && r.lastSent !== null && now - r.lastSent < RECENT_MS;
  const fromOther = !!global && global.campaignId !== campaign?.id;
  const rec = global && isRecent(global) && fromOther ? global : own ?? global;
  const usedOther = rec === global && fromOther;
  if (!rec || (!rec.count && rec.lastSent === null)) {
    return { level: 'safe', skip: false, label: t('campaignRisk.fresh'), message: t('campaignRisk.freshMsg') };
  }
  const count = Math.max(1, rec.count);
  const ago = rec.lastSent !== null ? timeAgo(now - rec.lastSent) : '';
  if (count >= 2 || isRecent(rec)) {
    return {
      level: count >= 2 ? 'high' : 'moderate', skip: true, ago, count,
      label: usedOther ? t('campaignRisk.other', { ago }) : t('campaignRisk.sentN', { n: count, ago }),
      message: usedOther
        ? t('campaignRisk.otherMsg', { name: rec.campaignName || t('campaignRisk.otherName'), ago })
        : t(count > 1 ? 'campaignRisk.repeatMany' : 'campaignRisk.repeatOne', { n: count, ago }),
    };
  }
  return { level: 'safe', skip: false, ago, count, label: t('campaignRisk.sentN', { n: count, ago }), message: t('campaignRisk.againMsg', { ago }) };
}

// ---------------------------------------------------------------- batches and cooling

export interface GlobalCooldown {
  lastBatchCompletedAt: number | null;
  totalSentInBatch: number;
}

export interface SendOutcome {
  campaign: Campaign;
  cooldown: GlobalCooldown;
  history: Record<string, SendRecord>;
  batchCompleted: boolean;
}

/** Records one send: the campaign's lists and history, the store-wide history and the batch counter. */
export function recordCampaignSend(campaign: Campaign, customerId: string, cooldown: GlobalCooldown | null | undefined, history: Record<string, unknown> | null | undefined, now: number): SendOutcome {
  const sent = [...new Set([...(campaign.sentCustIds ?? []), customerId])];
  const own = readRecord(campaign.sendHistory?.[customerId]);
  const prior = readRecord(history?.[customerId]);
  const next: Campaign = {
    ...campaign, sentCustIds: sent, sentCount: sent.length,
    sendHistory: { ...(campaign.sendHistory ?? {}), [customerId]: { count: (own?.count ?? 0) + 1, lastSent: now } },
  };
  const nextHistory = {
    ...(history as Record<string, SendRecord> ?? {}),
    [customerId]: { count: (prior?.count ?? 0) + 1, lastSent: now, campaignName: campaign.name || 'Marketing Campaign', campaignId: campaign.id },
  };
  const counted = (Number(cooldown?.totalSentInBatch) || 0) + 1;
  const batchCompleted = counted >= BATCH_SIZE || (sent.length > 0 && sent.length % BATCH_SIZE === 0);
  if (batchCompleted) next.lastBatchCompletedAt = now;
  return {
    campaign: next, history: nextHistory, batchCompleted,
    cooldown: batchCompleted ? { lastBatchCompletedAt: now, totalSentInBatch: 0 } : { lastBatchCompletedAt: cooldown?.lastBatchCompletedAt ?? null, totalSentInBatch: counted },
  };
}

/** Milliseconds left of the cooling pause; 0 when none runs. */
export function coolingRemaining(cooldown: GlobalCooldown | null | undefined, campaign: Campaign | null | undefined, now: number): number {
  const started = cooldown?.lastBatchCompletedAt ?? campaign?.lastBatchCompletedAt ?? null;
  if (started === null || started === undefined) return 0;
  return Math.max(0, COOLING_MS - (now - Number(started)));
}

export function formatMmSs(ms: number): string {
  const s = Math.ceil(ms / 1000);
  return `${String(Math.floor(s / 60)).padStart(2, '0')}:${String(s % 60).padStart(2, '0')}`;
}

/** Skipping the pause clears it for every campaign and restarts the counter. */
export function skipCooling(campaigns: readonly Campaign[]): { campaigns: Campaign[]; cooldown: GlobalCooldown } {
  return { campaigns: campaigns.map((c) => ({ ...c, lastBatchCompletedAt: null })), cooldown: { lastBatchCompletedAt: null, totalSentInBatch: 0 } };
}

/** The header toggle: clear when all shown are selected, else add up to a batch of the unsent shown. */
export function toggleShown(selected: readonly string[], shownIds: readonly string[], sent: readonly string[]): { selected: string[]; capped: boolean } {
  const sel = new Set(selected);
  if (shownIds.length > 0 && shownIds.every((id) => sel.has(id))) return { selected: selected.filter((id) => !shownIds.includes(id)), capped: false };
  const sentSet = new Set(sent);
  const unsent = shownIds.filter((id) => !sentSet.has(id));
  const pick = (unsent.length ? unsent : shownIds).slice(0, BATCH_SIZE);
  return { selected: [...new Set([...selected, ...pick])], capped: shownIds.length > BATCH_SIZE };
}

/** The next batch: the first customers not yet sent. */
export function nextBatch(customerIds: readonly string[], sent: readonly string[]): string[] {
  const s = new Set(sent);
  return customerIds.filter((id) => !s.has(id)).slice(0, BATCH_SIZE);
}

// ---------------------------------------------------------------- message

export interface CouponInfo {
  code: string;
  discount: string;
  expiry: string;
  target: string;
}

/** The coupon of a linked voucher, or null when there is none or it has expired (after its expiry day). */
export function campaignCoupon(voucher: Record<string, any> | null | undefined, todayYmd: string, productName?: string): CouponInfo | null {
  if (!voucher?.code) return null;
  const expiry = String(voucher.expiryDate ?? '').slice(0, 10);
  if (expiry && expiry < todayYmd) return null;
  const value = Number(voucher.value) || 0;
  const fixed = String(voucher.type ?? voucher.discountType ?? '').toLowerCase() !== 'percentage' && String(voucher.type ?? '').toLowerCase() !== 'percent';
  const [y, m, d] = expiry.split('-');
  const target = voucher.applicableTo === 'product' ? productName || String(voucher.productName ?? voucher.applicableValue ?? '')
    : voucher.applicableTo === 'category' ? String(voucher.category ?? voucher.applicableValue ?? '') : 'all items';
  return { code: String(voucher.code), discount: fixed ? `₹${value}` : `${value}%`, expiry: expiry ? `${d}-${m}-${y}` : '', target };
}

const COUPON_KEYS = /\{(couponCode|discount|expiryDate|applicableTarget)\}/i;

export interface MessageInput {
  template: string;
  customerName?: string;
  balanceDue: string;
  storeName: string;
  storeAddress: string;
  coupon: CouponInfo | null;
  image1Url?: string;
  image2Url?: string;
}

export function campaignMessage(input: MessageInput): string {
  let text = input.template ?? '';
  const c = input.coupon;
  if (!c) {
    text = text.split('\n').filter((line) => !COUPON_KEYS.test(line)).join('\n');
  } else if (!/\{couponCode\}/i.test(text)) {
    text += '\n\n' + ['🎟️  *SPECIAL COUPON TICKET*  🎟️', SEPARATOR, `Coupon Code: *${c.code}*`, `Discount: *${c.discount} OFF*`, `For: *${c.target}*`, `Expiry Date: *${c.expiry}*`, SEPARATOR].join('\n');
  }
  if (input.image1Url) text += `\n\n👉 See banner: ${input.image1Url}`;
  if (input.image2Url) text += `\n\n👉 See banner 2: ${input.image2Url}`;
  const values: Record<string, string> = {
    customername: input.customerName || 'Customer', balancedue: input.balanceDue, couponcode: c?.code ?? '', discount: c?.discount ?? '',
    expirydate: c?.expiry ?? '', applicabletarget: c?.target ?? '', storename: input.storeName, storeaddress: input.storeAddress,
  };
  return text.replace(/\{(\w+)\}/g, (whole, key: string) => values[key.toLowerCase()] ?? whole);
}
