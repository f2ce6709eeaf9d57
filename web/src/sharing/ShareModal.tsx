// The invoice share dialog of the bill screens: online links over WhatsApp, SMS and e-mail, the
// phone's share sheet, and the downloads (which work offline too). One action runs at a time.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Icon } from '../core/ui/Icon';
import { useOnlineStatus } from '../core/ui/useMedia';
import { canWebShare, useShareChannels } from './useShareChannels';
import './texts';

type Handler = () => unknown;
const cancelled = (r: unknown) => !!r && typeof r === 'object' && (r as { cancelled?: boolean }).cancelled === true;

export interface ShareModalProps {
  isOpen: boolean; onClose: () => void;
  /** the heading; an invoice's by default */
  title?: string;
  customerName?: string; customerPhone?: string; customerEmail?: string;
  onOnlineShare?: Handler; onDownloadShare?: Handler; onSmsOnlineShare?: Handler; onEmailOnlineShare?: Handler;
  onNativeOnlineShare?: Handler; onDownloadOnly?: Handler; onDownloadEway?: Handler;
}

export function ShareModal(p: ShareModalProps) {
  const { t } = useTranslation();
  const online = useOnlineStatus();
  const channels = useShareChannels();
  const [busy, setBusy] = useState<string | null>(null);
  if (!p.isOpen) return null;

  const rows: Array<{ key: string; label: string; hint: string; handler?: Handler; needsOnline: boolean; show: boolean; disabled?: boolean }> = [
    { key: 'native', label: t('sharing.quickShare'), hint: t('sharing.quickShareHint'), handler: p.onNativeOnlineShare, needsOnline: true, show: !!p.onNativeOnlineShare && canWebShare() },
    { key: 'wa', label: t('sharing.waOnline'), hint: t('sharing.waOnlineHint'), handler: p.onOnlineShare, needsOnline: true, show: !!p.onOnlineShare },
    { key: 'sms', label: t('sharing.smsOnline'), hint: t('sharing.smsOnlineHint'), handler: p.onSmsOnlineShare, needsOnline: true, show: !!p.onSmsOnlineShare && channels.sms },
    { key: 'email', label: t('sharing.emailOnline'), hint: p.customerEmail ? t('sharing.emailOnlineHint') : t('sharing.addEmailOnThis'), handler: p.onEmailOnlineShare, needsOnline: true, show: !!p.onEmailOnlineShare && channels.email, disabled: !p.customerEmail },
    { key: 'eway', label: t('sharing.ewayJson'), hint: t('sharing.ewayJsonHint'), handler: p.onDownloadEway, needsOnline: false, show: !!p.onDownloadEway },
    { key: 'download', label: t('sharing.downloadPdf'), hint: t('sharing.downloadPdfHint'), handler: p.onDownloadOnly, needsOnline: false, show: !!p.onDownloadOnly },
    { key: 'downloadShare', label: t('sharing.downloadShare'), hint: t('sharing.downloadShareHint'), handler: p.onDownloadShare, needsOnline: false, show: !!p.onDownloadShare },
  ];
  const run = async (key: string, handler: Handler | undefined, needsOnline: boolean) => {
    if (!handler || busy || (needsOnline && !online)) return;
    setBusy(key);
    try {
      const result = await handler();
      if (!cancelled(result)) p.onClose();
    } catch (error) {
      console.warn('[ShareModal]', error);
    } finally {
      setBusy(null);
    }
  };

  return (
    <div className="fixed inset-0 z-[9000] flex items-center justify-center bg-black/50 p-4" role="presentation" onClick={() => !busy && p.onClose()}>
      <div role="dialog" aria-modal="true" aria-label={p.title || t('sharing.shareInvoice')} className="w-full max-w-md rounded-xl bg-white p-5 shadow-2xl" onClick={(e) => e.stopPropagation()}>
        <div className="mb-3 flex items-start justify-between">
          <div>
            <h2 className="text-lg font-semibold">{p.title || t('sharing.shareInvoice')}</h2>
            <p className="text-sm text-gray-500">{p.customerName || t('sharing.customer')}</p>
          </div>
          <button type="button" aria-label={t('sharing.close')} disabled={!!busy} className="rounded px-2 text-xl text-gray-500" onClick={p.onClose}>×</button>
        </div>
        {!online && <p role="alert" className="mb-2 rounded bg-amber-50 p-2 text-sm text-amber-800">{t('sharing.offline')}</p>}
        <div className="space-y-2">
          {rows.filter((r) => r.show).map((r) => (
            <button key={r.key} type="button" disabled={!!busy || r.disabled || (r.needsOnline && !online)} onClick={() => void run(r.key, r.handler, r.needsOnline)}
              className="flex w-full items-center gap-3 rounded-lg border px-3 py-2 text-left hover:bg-gray-50 disabled:opacity-50">
              <Icon name={busy === r.key ? 'autorenew' : 'send'} className={`text-green-600 ${busy === r.key ? 'animate-spin' : ''}`} />
              <span className="flex flex-col"><span className="font-semibold">{r.label}</span><span className="text-xs text-gray-500">{r.hint}</span></span>
            </button>
          ))}
        </div>
      </div>
    </div>
  );
}
