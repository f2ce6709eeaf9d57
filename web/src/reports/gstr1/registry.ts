// The GSTR-1 sections in the workbook's sheet order: the tool's sheets, then the review list. The
// summary sheet is written from the others, last.
import type { Gstr1Section } from './section';
import { b2b } from './sections/b2b';
import { b2cl } from './sections/b2cl';
import { b2cs } from './sections/b2cs';
import { docIssue } from './sections/docIssue';
import { exemp } from './sections/exemp';
import { exp } from './sections/exp';
import { hsnSections } from './sections/hsn';
import { needsReview } from './sections/needsReview';
import { cdnr, cdnur } from './sections/notes';
import { SPLIT_HSN_FROM } from './template';

export const SUMMARY_SHEET = 'Summary';

/** The sections of a return period ("YYYY-MM"). */
export function createGstr1Sections(month: string): Gstr1Section[] {
  return [b2b(), b2cl(), b2cs(), cdnr(), cdnur(), exp(), exemp(), ...hsnSections(month >= SPLIT_HSN_FROM), docIssue(), needsReview()];
}

/** Sheet names in order for a return period, the summary last. */
export function gstr1SheetNames(month: string): string[] {
  return [...createGstr1Sections(month).map((s) => s.sheet.name), SUMMARY_SHEET];
}
