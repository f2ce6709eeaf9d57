// The GSTR-1 workbook file and the draft GSTR-3B file, saved on the device.
import type { ProductLookup, SellerSettings } from '../gstBreakdown';
import type { InputTaxCreditSummary, OutwardGstSummary } from '../gstSummary';
import { buildGstr3bJson, returnPeriod } from '../gstr3b';
import type { Row } from '../records';
import { saveFileToDevice } from '../../core/files/saveFile';
import { XLSX_MIME } from '../../core/files/workbook';
import { buildGstr1Tables } from './buildGstr1Sheets';
import { writeGstr1Xlsx } from './xlsx';

type Toast = (message: string, kind?: string) => void;

export function gstr1Workbook(invoices: readonly Row[], seller?: SellerSettings | null, products?: ProductLookup, originals?: readonly Row[], month?: string | null): Promise<Uint8Array> {
  return writeGstr1Xlsx(buildGstr1Tables(invoices, seller, products, originals, month));
}

export async function downloadGstr1Workbook(invoices: readonly Row[], seller: SellerSettings | null | undefined, month: string, showToast?: Toast, products?: ProductLookup, originals?: readonly Row[]): Promise<void> {
  const bytes = await gstr1Workbook(invoices, seller, products, originals, month);
  await saveFileToDevice(`GSTR1_full_${month}.xlsx`, bytes, XLSX_MIME, { showToast });
}

export async function downloadGstr3bJson(outward: OutwardGstSummary, itc: InputTaxCreditSummary, seller: SellerSettings | null | undefined, month?: string | null, review?: Row | null): Promise<true> {
  try {
    const draft = buildGstr3bJson(outward, itc, seller, month, review);
    await saveFileToDevice(`DRAFT_GSTR3B_${draft.gstin}_${returnPeriod(month)}.json`, JSON.stringify(draft, null, 2), 'application/json');
    return true;
  } catch (error) {
    console.error('GSTR-3B export error:', error);
    throw error;
  }
}
