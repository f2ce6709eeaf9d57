import { describe, expect, it } from 'vitest';
import type { Campaign } from '../sync/campaignLists';
import { assessCampaignRisk, campaignCoupon, campaignMessage, coolingRemaining, recordCampaignSend, skipCooling, toggleShown, type GlobalCooldown } from './campaignRules';

const H = 3_600_000;
const NOW = Date.parse('2026-05-01T10:00:00Z');

describe('campaign risk', () => {
  it.each([
    ['never sent', {}, {}, 'safe', false, 'Fresh (0 sent)'],
    ['sent once 47 hours ago', { c1: { count: 1, lastSent: NOW - 47 * H } }, {}, 'moderate', true, 'Sent 1x (2d ago)'],
    ['sent once 49 hours ago', { c1: { count: 1, lastSent: NOW - 49 * H } }, {}, 'safe', false, 'Sent 1x (2d ago)'],
    ['sent twice long ago', { c1: { count: 2, lastSent: NOW - 900 * H } }, {}, 'high', true, 'Sent 2x (38d ago)'],
    ['another campaign 2 hours ago', {}, { c1: { count: 1, lastSent: NOW - 2 * H, campaignId: 'other', campaignName: 'Diwali' } }, 'moderate', true, 'Sent other campaign (2h ago)'],
    ['a bare count without time', { c1: 3 }, {}, 'high', true, 'Sent 3x ()'],
  ])('%s', (_, sendHistory, global, level, skip, label) => {
    const risk = assessCampaignRisk({ id: 'camp', name: 'Spring', sendHistory }, 'c1', global, NOW);
    expect([risk.level, risk.skip, risk.label]).toEqual([level, skip, label]);
  });

  it('names the other campaign in the warning', () => {
    const risk = assessCampaignRisk({ id: 'camp' }, 'c1', { c1: { count: 1, lastSent: NOW - 2 * H, campaignId: 'x', campaignName: 'Diwali' } }, NOW);
    expect(risk.message).toBe('Messaged with campaign "Diwali" 2h ago. High risk of recipient reporting spam!');
  });
});

describe('batches and the cooling pause', () => {
  it('the 120th send across two campaigns starts a 60-minute pause on both; skipping clears it', () => {
    let cooldown: GlobalCooldown = { lastBatchCompletedAt: null, totalSentInBatch: 0 };
    let history = {};
    const a = { id: 'a', sentCustIds: [] as string[] };
    const b = { id: 'b', sentCustIds: [] as string[] };
    let camps: Campaign[] = [a, b];
    let t = NOW;
    for (let i = 0; i < 120; i++) {
      const idx = i % 2;
      const out = recordCampaignSend(camps[idx], `c${i}`, cooldown, history, (t += 1000));
      camps = camps.map((c, j) => (j === idx ? out.campaign : c));
      cooldown = out.cooldown;
      history = out.history;
      expect(out.batchCompleted).toBe(i === 119);
    }
    expect(cooldown).toEqual({ lastBatchCompletedAt: t, totalSentInBatch: 0 });
    for (const c of camps) expect(coolingRemaining(cooldown, c, t + 10 * 60_000)).toBe(50 * 60_000);
    expect(coolingRemaining(cooldown, camps[0], t + 61 * 60_000)).toBe(0);
    // sending during the pause is recorded and counts towards the next batch
    const during = recordCampaignSend(camps[0], 'late', cooldown, history, t + 1000);
    expect(during.campaign.sentCustIds).toContain('late');
    expect(during.cooldown).toEqual({ lastBatchCompletedAt: t, totalSentInBatch: 1 });
    const skipped = skipCooling(camps);
    expect(skipped.cooldown).toEqual({ lastBatchCompletedAt: null, totalSentInBatch: 0 });
    for (const c of skipped.campaigns) expect(coolingRemaining(skipped.cooldown, c, t + 1000)).toBe(0);
  });

  it('a campaign reaching 120 sent completes a batch even when the store counter was reset', () => {
    const sent = Array.from({ length: 119 }, (_, i) => `c${i}`);
    const out = recordCampaignSend({ id: 'a', sentCustIds: sent }, 'x', { lastBatchCompletedAt: null, totalSentInBatch: 3 }, {}, NOW);
    expect(out.batchCompleted).toBe(true);
    expect(out.campaign.lastBatchCompletedAt).toBe(NOW);
  });

  it('select-all among 300 shown picks a batch of 120 and says so', () => {
    const shown = Array.from({ length: 300 }, (_, i) => `c${i}`);
    const r = toggleShown([], shown, ['c0']);
    expect(r.selected).toHaveLength(120);
    expect(r.selected).not.toContain('c0');
    expect(r.capped).toBe(true);
    expect(toggleShown(shown.slice(0, 5), shown.slice(0, 5), []).selected).toEqual([]);
  });
});

describe('campaign message', () => {
  const base = { balanceDue: '₹250.00', storeName: 'Anand Stores', storeAddress: 'MG Road', customerName: 'Ravi' };
  const voucher = { code: 'SAVE10', value: 10, type: 'percentage', expiryDate: '2026-05-01', applicableTo: 'all' };

  it('an expired coupon drops the coupon lines and adds no block', () => {
    const coupon = campaignCoupon(voucher, '2026-05-02');
    expect(coupon).toBeNull();
    expect(campaignMessage({ ...base, template: 'Hi {customerName}\nCode: {couponCode}\n{storeName}', coupon })).toBe('Hi Ravi\nAnand Stores');
  });

  it('a valid coupon without a code placeholder appends the coupon ticket', () => {
    const coupon = campaignCoupon(voucher, '2026-05-01');
    const text = campaignMessage({ ...base, template: 'Hi {CUSTOMERNAME}, owe {balanceDue}', coupon, image1Url: 'https://x/b.png' });
    expect(text).toBe(['Hi Ravi, owe ₹250.00', '', '🎟️  *SPECIAL COUPON TICKET*  🎟️', '='.repeat(33), 'Coupon Code: *SAVE10*', 'Discount: *10% OFF*', 'For: *all items*', 'Expiry Date: *01-05-2026*', '='.repeat(33), '', '👉 See banner: https://x/b.png'].join('\n'));
  });
});
