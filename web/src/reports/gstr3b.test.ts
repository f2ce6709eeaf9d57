import { describe, expect, it } from 'vitest';
import { bill, deepFreeze, line, SELLER } from './fixtures.test-helpers';
import { summarizeInputTaxCredit, summarizeOutwardGst } from './gstSummary';
import { buildGstr3bJson, returnPeriod } from './gstr3b';
import { JUNE_2025 } from './gstr1/month.test-helpers';
import { layoutErrors, type Layout } from './layout.test-helpers';

// The portal's GSTR-3B layout: its keys and nothing else.
const HEADS = { iamt: 'number', camt: 'number', samt: 'number', csamt: 'number' } as const;
const BY_STATE = [{ pos: /^\d{2}$/, txval: 'number', iamt: 'number' }] as const;
const GSTR3B_LAYOUT: Layout = {
  gstin: /^\d{2}[A-Z]{5}\d{4}[A-Z][1-9A-Z]Z[0-9A-Z]$/,
  ret_period: /^(0[1-9]|1[0-2])\d{4}$/,
  sup_details: {
    osup_det: { txval: 'number', ...HEADS },
    osup_zero: { txval: 'number', iamt: 'number', csamt: 'number' },
    osup_nil_exmp: { txval: 'number' },
    isup_rev: { txval: 'number', ...HEADS },
    osup_nongst: { txval: 'number' },
  },
  inter_sup: { unreg_details: BY_STATE, comp_details: BY_STATE, uin_details: BY_STATE },
  itc_elg: { itc_avl: 'any', itc_rev: 'any', itc_net: HEADS, itc_inelg: 'any' },
  inward_sup: { isup_details: [{ ty: ['GST', 'NONGST'], inter: 'number', intra: 'number' }] },
  intr_ltfee: { intr_details: HEADS, ltfee_details: { camt: 'number', samt: 'number' } },
};
// Rows of table 4 by their types; imports carry IGST and cess only.
const ITC_TYPES = { itc_avl: ['IMPG', 'IMPS', 'ISRC', 'ISD', 'OTH'], itc_rev: ['RUL', 'OTH'], itc_inelg: ['RUL', 'OTH'] } as const;

function itcErrors(json: ReturnType<typeof buildGstr3bJson>): string[] {
  return Object.entries(ITC_TYPES).flatMap(([table, types]) => {
    const rows = json.itc_elg[table as keyof typeof ITC_TYPES];
    if (rows.map((r) => r.ty).join() !== types.join()) return [`${table}: types ${rows.map((r) => r.ty).join()}`];
    return rows.flatMap((r, i) => layoutErrors(r, r.ty.startsWith('IMP') ? { ty: 'text', iamt: 'number', csamt: 'number' } : { ty: 'text', ...HEADS }, `${table}[${i}]`));
  });
}

const zeroOut = { taxableValue: 0, cgst: 0, sgst: 0, igst: 0, taxTotal: 0, zeroRated: { taxableValue: 0, igst: 0 }, nilExempt: 0, unregisteredInterState: [] };
const zeroItc = { taxableValue: 0, cgst: 0, sgst: 0, igst: 0, itcTotal: 0, unreviewed: 0, blocked: 0 };

describe('GSTR-3B draft', () => {
  const purchases = [deepFreeze({ id: 'p1', items: [{ qty: 10, buyRate: 100, gstRate: 18 }], ca: { purpose: 'business', itcStatus: 'eligible' } })];

  it('writes the June month in the portal layout, exports and nil-rated sales apart from 3.1(a)', () => {
    const json = buildGstr3bJson(summarizeOutwardGst(JUNE_2025, SELLER), summarizeInputTaxCredit(purchases, [], SELLER), SELLER, '2025-06', null);
    expect(layoutErrors(json, GSTR3B_LAYOUT)).toEqual([]);
    expect(itcErrors(json)).toEqual([]);
    expect(json.gstin).toBe(SELLER.gstin);
    expect(json.ret_period).toBe('062025');
    // Worked by hand: taxable sales 1,500 + 3,000 + 1,20,000 + 600 + 1,000 + 1,000 (the bill held for
    // review still owes its tax), less notes of 500, 10,000 and 200.
    expect(json.sup_details).toEqual({
      osup_det: { txval: 116400, iamt: 20310, camt: 228.5, samt: 228.5, csamt: 0 },
      osup_zero: { txval: 50000, iamt: 0, csamt: 0 },
      osup_nil_exmp: { txval: 100 },
      isup_rev: { txval: 0, iamt: 0, camt: 0, samt: 0, csamt: 0 },
      osup_nongst: { txval: 0 },
    });
    // Goa's small bill, and Kerala's large one less its note.
    expect(json.inter_sup.unreg_details).toEqual([{ pos: '30', txval: 1000, iamt: 50 }, { pos: '32', txval: 110000, iamt: 19800 }]);
    expect(json.itc_elg.itc_avl[4]).toEqual({ ty: 'OTH', iamt: 0, camt: 90, samt: 90, csamt: 0 });
    expect(json.itc_elg.itc_net).toEqual({ iamt: 0, camt: 90, samt: 90, csamt: 0 });
  });

  it('counts an export with IGST paid as zero-rated with its tax, and leaves a state whose notes outweigh its sales out of 3.2', () => {
    const exported = bill({ isExport: true, type: 'inter', exportType: 'WPAY', items: [line(1000)] });
    const noteOnly = deepFreeze({ id: 'n', type: 'credit_note', gstSupplyType: 'inter', customerState: 'Goa', items: [line(100)], taxableAmount: -100, totalTax: -18, grandTotal: -118, gstEnabledAtSave: true });
    const json = buildGstr3bJson(summarizeOutwardGst([exported, noteOnly], SELLER), zeroItc, SELLER, '2025-06');
    expect(json.sup_details.osup_zero).toEqual({ txval: 1000, iamt: 180, csamt: 0 });
    expect(json.sup_details.osup_det).toMatchObject({ txval: -100, iamt: -18 });
    expect(json.inter_sup.unreg_details).toEqual([]);
  });

  it('nets reversals and reclaims so each table agrees with its rows', () => {
    const itc = { ...zeroItc, cgst: 500, itcTotal: 500 };
    const json = buildGstr3bJson(zeroOut, itc, SELLER, '2025-03', { reversal_cgst: 100, reclaim_cgst: '40', reversal_igst: 'junk', rcm_igst: 12 });
    expect(json.ret_period).toBe('032025');
    expect(json.itc_elg.itc_rev[0]).toMatchObject({ ty: 'RUL', camt: 100, iamt: 0 });
    expect(json.itc_elg.itc_avl[4].camt).toBe(540);
    expect(json.itc_elg.itc_net.camt).toBe(440);
    expect(json.sup_details.isup_rev.iamt).toBe(12);
    const avl = json.itc_elg.itc_avl.reduce((s, r) => s + (r.camt ?? 0), 0);
    const rev = json.itc_elg.itc_rev.reduce((s, r) => s + (r.camt ?? 0), 0);
    expect(json.itc_elg.itc_net.camt).toBe(avl - rev);
  });

  it('refuses without a seller GSTIN', () => {
    expect(() => buildGstr3bJson(zeroOut, zeroItc, { ...SELLER, gstin: ' ' }, '2025-03')).toThrow('Business GSTIN is required to generate GSTR-3B.');
  });

  it('uses the device month without a chosen month', () => {
    expect(returnPeriod(undefined, new Date(2026, 0, 5))).toBe('012026');
  });
});
