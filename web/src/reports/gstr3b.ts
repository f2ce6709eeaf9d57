// Draft GSTR-3B in the portal's JSON layout, from the month's outward and credit summaries and the
// owner's review of the month.
import type { InputTaxCreditSummary, OutwardGstSummary } from './gstSummary';
import type { SellerSettings } from './gstBreakdown';
import { round2 } from './money';
import type { Row } from './records';

export const GSTR3B_UNSUPPORTED = 'Zero-rated, nil/exempt, non-GST classifications, imports, ISD, cess and amendments are not derived here; zero placeholders do not establish a nil return.';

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
  const zero = { iamt: 0, camt: 0, samt: 0, csamt: 0 };
  // The net is worked from the rows as written, so the form adds up.
  const net: Heads = { iamt: round2(avl.iamt - rev.iamt), camt: round2(avl.camt - rev.camt), samt: round2(avl.samt - rev.samt), csamt: 0 };
  const interest = { iamt: round2(r('interest_igst')), camt: round2(r('interest_cgst')), samt: round2(r('interest_sgst')), csamt: 0 };
  const lateFee = { camt: round2(r('late_fee_cgst')), samt: round2(r('late_fee_sgst')) };
  return {
    gstin,
    fp: returnPeriod(month),
    filing_typ: 'GSTR3B',
    version: 'v1.0',
    sup_details: {
      osup_det: { txval: round2(outward.taxableValue), iamt: round2(outward.igst), camt: round2(outward.cgst), samt: round2(outward.sgst), csamt: 0 },
      osup_zero: { txval: 0, iamt: 0, csamt: 0 },
      osup_nil_exmp: { txval: 0 },
      isup_rev: { txval: 0, iamt: round2(r('rcm_igst')), camt: round2(r('rcm_cgst')), samt: round2(r('rcm_sgst')), csamt: 0 },
      osup_nongst: { txval: 0 },
    },
    itc_elg: {
      itc_avl: <ItcRow[]>[
        { ty: 'IMPG', iamt: 0, csamt: 0 },
        { ty: 'IMPS', iamt: 0, csamt: 0 },
        { ty: 'RCM', ...zero },
        { ty: 'ISD', iamt: 0, csamt: 0 },
        { ty: 'OTH', ...avl },
      ],
      itc_rev: [{ ty: 'RULE', ...rev }, { ty: 'OTH', ...zero }],
      itc_net: net,
      itc_inelg: [{ ty: 'R17', ...zero }, { ty: 'OTH', ...zero }],
    },
    intr_ltfee: { intr_details: interest, ltfee_details: lateFee },
    draft_review: {
      reviewed: !!review?.reviewed,
      gstr2bImported: !!review?.imported,
      unreviewedItc: itc.unreviewed,
      unsupported: [GSTR3B_UNSUPPORTED],
      filingReference: review?.filingReference ?? null,
      paymentReference: review?.paymentReference ?? null,
    },
  };
}

export type Gstr3bDraft = ReturnType<typeof buildGstr3bJson>;
