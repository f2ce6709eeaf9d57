// The three Tally files of a month, saved masters first.
import type { SellerSettings } from '../gstBreakdown';
import type { Row } from '../records';
import { isAndroidShell, saveFileToDevice } from '../../core/files/saveFile';
import { buildTallyMasters } from './masters';
import { withTallyDefaults, type TallyExportSettings } from './settings';
import { buildTallyInwardVouchers, buildTallyOutwardVouchers } from './vouchers';

const pause = (ms: number) => new Promise((r) => setTimeout(r, ms));

export async function downloadTallyXml(invoices: readonly Row[], purchases: readonly Row[], suppliers: readonly Row[], products: readonly Row[], expenses: readonly Row[],
  seller: SellerSettings | null | undefined, month: string, settingsIn: Partial<TallyExportSettings> | null | undefined, showToast?: (m: string, k?: string) => void): Promise<void> {
  const s = withTallyDefaults(settingsIn);
  try {
    const files: Array<[string, string]> = [
      [`Tally_masters_${month}.xml`, buildTallyMasters(invoices, purchases, suppliers, products, expenses, s)],
      [`Tally_vouchers_outward_${month}.xml`, buildTallyOutwardVouchers(invoices, seller, s)],
      [`Tally_vouchers_inward_${month}.xml`, buildTallyInwardVouchers(purchases, suppliers, seller, expenses, s)],
    ];
    const android = isAndroidShell();
    for (let i = 0; i < files.length; i++) {
      if (!android && i > 0) await pause(450);
      await saveFileToDevice(files[i][0], files[i][1], android ? 'application/xml' : 'application/xml;charset=utf-8');
    }
    showToast?.('Tally Data Exchange XML (3 files): Masters → Outward → Inward (purchases + expenses). Import in Tally with Alt+O.', 'success');
  } catch (error) {
    console.error('[Tally XML]', error);
    showToast?.('Tally XML export failed', 'error');
  }
}
