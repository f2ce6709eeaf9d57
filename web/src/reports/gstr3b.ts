// Draft GSTR-3B in the portal's JSON layout, from the month's outward and credit summaries and the
// owner's review of the month. Only keys the portal defines are written.
import type { InputTaxCreditSummary, OutwardGstSummary } from './gstSummary';
import type { SellerSettings } from './gstBreakdown';
import { round2 } from './money';
import type { Row } from './records';

export const GSTR3B_UNSUPPORTED = 'Non-GST supplies, imports, ISD credit, cess, inward exempt supplies and amendments are not derived here; zero placeholders do not establish a nil return.';

export interface Heads { iamt: number; camt: number; samt: number; csamt: number }

/** A row of table 4: imports carry no central or state tax, so those heads are absent there. */
export interface ItcRow { ty: string; iamt: number; camt?: number; samt?: number; csamt: number }

function reviewNum(review: Row | null | undefined, key: string): number {
  const v = Number(review?.[key]);
  return Number.isFinite(v) ? v : 0;
}

/** MMYYYY of a YYYY-MM month; the device's current month without one. */
export function returnPeriod(month?: string | null, now: Date = new Date()): string {
  const m = /^(\d{4})-(\d{2})/.exec(month ?? '');
  if (m) return `${m[2]}${m[1]}`;
  return `${String(now.getMonth() + 1).padStart(2, '0')}${now.getFullYear()}`;
}

export function buildGstr3bJson(outward: OutwardGstSummary, itc: InputTaxCreditSummary, seller: SellerSettings | null | undefined, month?: string | null, review?: Row | null) {
  const gstin = String(seller?.gstin ?? '').trim().toUpperCase();
  if (!gstin) throw new Error('Business GSTIN is required to generate GSTR-3B.');
  const r = (k: string) => reviewNum(review, k);
  const avl: Heads = { iamt: round2(itc.igst + r('reclaim_igst')), camt: round2(itc.cgst + r('reclaim_cgst')), samt: round2(itc.sgst + r('reclaim_sgst')), csamt: 0 };
  const rev: Heads = { iamt: round2(r('reversal_igst')), camt: round2(r('reversal_cgst')), samt: round2(r('reversal_sgst')), csamt: 0 };
  const zero = () => ({ iamt: 0, camt: 0, samt: 0, csamt: 0 });
  // The net is worked from the rows as written, so the form adds up.
  const net: Heads = { iamt: round2(avl.iamt - rev.iamt), camt: round2(avl.camt - rev.camt), samt: round2(avl.samt - rev.samt), csamt: 0 };
  const interest = { iamt: round2(r('interest_igst')), camt: round2(r('interest_cgst')), samt: round2(r('interest_sgst')), csamt: 0 };
  const lateFee = { camt: round2(r('late_fee_cgst')), samt: round2(r('late_fee_sgst')) };
  // 3.1(a) is what is left of the month's supplies once the zero-rated and nil-rated ones are apart.
  const zeroRated = outward.zeroRated;
  return {
    gstin,
    ret_period: returnPeriod(month),
    sup_details: {
      osup_det: {
        txval: round2(outward.taxableValue - zeroRated.taxableValue - outward.nilExempt), iamt: round2(outward.igst - zeroRated.igst),
        camt: round2(outward.cgst), samt: round2(outward.sgst), csamt: 0,
      },
      osup_zero: { txval: round2(zeroRated.taxableValue), iamt: round2(zeroRated.igst), csamt: 0 },
      osup_nil_exmp: { txval: round2(outward.nilExempt) },
      isup_rev: { txval: 0, iamt: round2(r('rcm_igst')), camt: round2(r('rcm_cgst')), samt: round2(r('rcm_sgst')), csamt: 0 },
      osup_nongst: { txval: 0 },
    },
    inter_sup: {
      // A state whose notes outweigh its sales has nothing to show here.
      unreg_details: outward.unregisteredInterState.filter((u) => u.taxableValue > 0)
        .map((u) => ({ pos: u.pos, txval: round2(u.taxableValue), iamt: round2(u.igst) })),
      comp_details: <Array<{ pos: string; txval: number; iamt: number }>>[],
      uin_details: <Array<{ pos: string; txval: number; iamt: number }>>[],
    },
    itc_elg: {
      itc_avl: <ItcRow[]>[
        { ty: 'IMPG', iamt: 0, csamt: 0 },
        { ty: 'IMPS', iamt: 0, csamt: 0 },
        { ty: 'ISRC', ...zero() },
        { ty: 'ISD', ...zero() },
        { ty: 'OTH', ...avl },
      ],
      itc_rev: <ItcRow[]>[{ ty: 'RUL', ...rev }, { ty: 'OTH', ...zero() }],
      itc_net: net,
      itc_inelg: <ItcRow[]>[{ ty: 'RUL', ...zero() }, { ty: 'OTH', ...zero() }],
    },
    inward_sup: {
      isup_details: [{ ty: 'GST', inter: 0, intra: 0 }, { ty: 'NONGST', inter: 0, intra: 0 }],
    },
    intr_ltfee: { intr_details: interest, ltfee_details: lateFee },
  };
}

export type Gstr3bDraft = ReturnType<typeof buildGstr3bJson>;
