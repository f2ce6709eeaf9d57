import { describe, expect, it } from 'vitest';
import { bill, creditNote, deepFreeze, line, SELLER } from './fixtures.test-helpers';
import { summarizeInputTaxCredit, summarizeOutwardGst } from './gstSummary';
import { buildGstr3bJson, returnPeriod } from './gstr3b';

describe('GSTR-3B draft', () => {
  const sale = bill({ items: [line(1000)] });
  const interSale = bill({ type: 'inter', customerState: 'Kerala', items: [line(500, 1, 12)] });
  const month = [sale, interSale, creditNote(sale), bill({ status: 'cancelled' })];
  const purchases = [deepFreeze({ id: 'p1', items: [{ qty: 10, buyRate: 100, gstRate: 18 }], ca: { purpose: 'business', itcStatus: 'eligible' } })];

  it('writes the fixture month in the portal layout', () => {
    const json = buildGstr3bJson(summarizeOutwardGst(month, SELLER), summarizeInputTaxCredit(purchases, [], SELLER), SELLER, '2024-09', null);
    expect(json.gstin).toBe(SELLER.gstin);
    expect(json.fp).toBe('092024');
    expect(json.sup_details.osup_det).toEqual({ txval: 1400, iamt: 60, camt: 81, samt: 81, csamt: 0 });
    expect(json.itc_elg.itc_avl.map((r) => r.ty)).toEqual(['IMPG', 'IMPS', 'RCM', 'ISD', 'OTH']);
    expect(json.itc_elg.itc_avl[4]).toEqual({ ty: 'OTH', iamt: 0, camt: 90, samt: 90, csamt: 0 });
    expect(json.itc_elg.itc_net).toEqual({ iamt: 0, camt: 90, samt: 90, csamt: 0 });
    expect(json.draft_review).toMatchObject({ reviewed: false, unreviewedItc: 0, filingReference: null });
  });

  it('nets reversals and reclaims so each table agrees with its rows', () => {
    const itc = { taxableValue: 0, cgst: 500, sgst: 0, igst: 0, itcTotal: 500, unreviewed: 0, blocked: 0 };
    const out = { taxableValue: 0, cgst: 0, sgst: 0, igst: 0, taxTotal: 0 };
    const json = buildGstr3bJson(out, itc, SELLER, '2025-03', { reversal_cgst: 100, reclaim_cgst: '40', reversal_igst: 'junk' });
    expect(json.fp).toBe('032025');
    expect(json.itc_elg.itc_rev[0]).toMatchObject({ ty: 'RULE', camt: 100, iamt: 0 });
    expect(json.itc_elg.itc_avl[4].camt).toBe(540);
    expect(json.itc_elg.itc_net.camt).toBe(440);
    const avl = json.itc_elg.itc_avl.reduce((s, r) => s + (r.camt ?? 0), 0);
    const rev = json.itc_elg.itc_rev.reduce((s, r) => s + r.camt, 0);
    expect(json.itc_elg.itc_net.camt).toBe(avl - rev);
  });

  it('refuses without a seller GSTIN', () => {
    const z = { taxableValue: 0, cgst: 0, sgst: 0, igst: 0, taxTotal: 0, itcTotal: 0, unreviewed: 0, blocked: 0 };
    expect(() => buildGstr3bJson(z, z, { ...SELLER, gstin: ' ' }, '2025-03')).toThrow('Business GSTIN is required to generate GSTR-3B.');
  });

  it('uses the device month without a chosen month', () => {
    expect(returnPeriod(undefined, new Date(2026, 0, 5))).toBe('012026');
  });
});
