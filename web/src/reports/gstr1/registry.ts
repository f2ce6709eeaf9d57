// The GSTR-1 sections in the workbook's sheet order. The summary sheet is written from the others.
import type { Gstr1Section } from './section';
import { b2b } from './sections/b2b';
import { b2cl } from './sections/b2cl';
import { b2csAggregated, b2csDetail } from './sections/b2cs';
import { hsnSections } from './sections/hsn';
import { needsReview } from './sections/needsReview';
import { cdnr, cdnur } from './sections/notes';
import { docIssue } from './sections/docIssue';
import { exp } from './sections/exp';

export const SUMMARY_SHEET = 'Summary';

export function createGstr1Sections(): Gstr1Section[] {
  return [needsReview(), b2b(), b2cl(), b2csAggregated(), b2csDetail(), cdnr(), cdnur(), exp(), ...hsnSections(), docIssue()];
}

/** Sheet names in order, the summary first. */
export const GSTR1_SHEETS = [SUMMARY_SHEET, ...createGstr1Sections().map((s) => s.sheet)] as const;
