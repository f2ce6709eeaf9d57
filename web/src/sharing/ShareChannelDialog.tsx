// The billing screen's share chooser: the PDF link over WhatsApp, SMS, e-mail or the share sheet,
// or, without the network, saving the PDF or pasting the bill's text into WhatsApp.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { PanelDialog } from '../core/ui/PanelDialog';
import { useOnlineStatus } from '../core/ui/useMedia';
import { openExternalUrlNow } from '../core/platform/openExternal';
import { generateWhatsAppLink } from './settingsService';
import { canWebShare, useShareChannels } from './useShareChannels';
import './texts';

type Handler = () => unknown;
const cancelled = (r: unknown) => !!r && typeof r === 'object' && (r as { cancelled?: boolean }).cancelled === true;

export function ShareChannelDialog({ isOpen, onClose, data, customerEmail, onAutoShare, onSmsPdfShare, onEmailPdfShare, onNativePdfShare, onSavePdf }: {
  isOpen: boolean; onClose: () => void;
  data: { phone?: string; message?: string; customerName?: string };
  customerEmail?: string;
  onAutoShare?: Handler; onSmsPdfShare?: Handler; onEmailPdfShare?: Handler; onNativePdfShare?: Handler;
  /** "Save PDF": the print dispatcher's save, else the page's print dialog. */
  onSavePdf?: Handler;
}) {
  const { t } = useTranslation();
  const online = useOnlineStatus();
  const channels = useShareChannels();
  const [busy, setBusy] = useState<string | null>(null);
  if (!isOpen) return null;

  const run = (key: string, handler: Handler | undefined) => async () => {
    if (!handler || !online || busy) return;
    setBusy(key);
    try {
      const result = await handler();
      if (!(key === 'native' && cancelled(result))) onClose();
    } catch (error) {
      console.warn('[ShareChannelDialog] share failed:', error);
    } finally {
      setBusy(null);
    }
  };
  const action = (key: string, label: string, handler: Handler | undefined, extra: { disabled?: boolean; hint?: string } = {}) => (
    <button key={key} type="button" disabled={!online || !!busy || extra.disabled} onClick={run(key, handler)}
      className="flex w-full flex-col items-start rounded-lg border px-3 py-2 text-left hover:bg-green-50 disabled:opacity-50">
      <span className="font-semibold">{busy === key ? t('sharing.preparing') : label}</span>
      {extra.hint && <span className="text-xs text-gray-500">{extra.hint}</span>}
    </button>
  );

  return (
    <PanelDialog title={t('sharing.shareInvoice')} subtitle={`${t('sharing.sendBillTo')}${data.customerName || t('sharing.customer')}`} onClose={() => !busy && onClose()}>
      {!online && <p role="alert" className="mb-2 rounded bg-amber-50 p-2 text-sm text-amber-800">{t('sharing.offline')}</p>}
      <div className="space-y-2">
        {onNativePdfShare && canWebShare() && action('native', t('sharing.quickShareApps'), onNativePdfShare)}
        {action('wa', t('sharing.waPdfLink'), onAutoShare)}
        {channels.sms && onSmsPdfShare && action('sms', t('sharing.smsPdfLink'), onSmsPdfShare)}
        {channels.email && onEmailPdfShare && action('email', t('sharing.emailPdfLink'), onEmailPdfShare, { disabled: !customerEmail, hint: customerEmail ? undefined : t('sharing.addEmailFirst') })}
        <p className="py-1 text-center text-xs uppercase text-gray-400">{t('sharing.or')}</p>
        <button type="button" className="w-full rounded-lg border px-3 py-2 text-left" onClick={() => {
          onClose();
          setTimeout(() => {
            Promise.resolve(onSavePdf ? onSavePdf() : window.print()).catch(() => window.print());
          }, 500);
        }}>{t('sharing.savePdf')}</button>
        <button type="button" className="w-full rounded-lg border px-3 py-2 text-left" onClick={() => {
          openExternalUrlNow(generateWhatsAppLink(data.phone, data.message ?? ''));
          onClose();
        }}>{t('sharing.waPasteText')}</button>
      </div>
    </PanelDialog>
  );
}
