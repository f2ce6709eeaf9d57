// The frame's share service (queued bill shares sent when the device is back online), the share
// dialog of other documents for the screens on this floor, and the background clean-up of hosted
// pictures no record uses any more.
import { provideFrameServices } from '../core/views/frameServices';
import { localDb } from '../sync/localDb';
import { DocumentShareDialog } from './DocumentShareDialog';
import { shareInvoiceInstant, shareInvoiceViaEmail, shareInvoiceViaSms } from './InvoiceShareService';
import { startMediaDeleteLoop } from './mediaCleanup';
import { startCampaignUploadLoop } from './campaignUploads';
import { addStoreBackgroundWork } from '../stores/storeBackgroundWork';

let stopCleanup: (() => void) | null = null;

export function installShareServices(): void {
  provideFrameServices({
    shares: {
      whatsapp: async (share) => ({ success: (await shareInvoiceInstant(share)).whatsappOpened }),
      sms: (share) => shareInvoiceViaSms(share),
      email: (share) => shareInvoiceViaEmail(share),
    },
    documentShare: { Dialog: DocumentShareDialog },
  });
  stopCleanup ??= startMediaDeleteLoop(localDb);
  // the open store's campaign pictures, saved into its settings through the store context
  addStoreBackgroundWork(startCampaignUploadLoop);
}
