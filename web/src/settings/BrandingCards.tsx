// Logo, signature and QR images of the General tab. Every image is made small first, then uploaded
// into the store's own folder; offline (or when the upload fails) the small copy itself is kept and
// the sync service uploads it later.
/* eslint-disable @typescript-eslint/no-explicit-any -- the seller block is a free-form document */
import { useState, type ClipboardEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { supabase } from '../backend/supabaseClient';
import { SignaturePad } from '../billing/SignaturePad';
import '../billing/texts';
import { isBrowserOnline } from '../core/env/browserEnv';
import type { ToastType } from '../core/events';
import { compressSettingsImage, compressSignatureDataUrl } from '../core/images';
import { uploadMedia } from '../sync/media/mediaStorage';
import { Card, TextField, Toggle, quietButton } from './ui';

type Obj = Record<string, any>;
type Edit = (key: string, value: unknown) => void;
type Toast = (m: string, type?: ToastType) => void;

const switchOf = (field: string) => `is${field[0].toUpperCase()}${field.slice(1)}Enabled`;

function useImageUpload(storeId: string | null, edit: Edit, showToast: Toast) {
  const { t } = useTranslation();
  const [busy, setBusy] = useState<string | null>(null);

  const keep = async (field: string, small: string, label: 'logo' | 'signature' | 'image') => {
    if (!storeId) {
      showToast(t('settingsCards.savedLocally'), 'info');
      return small;
    }
    showToast(t(label === 'signature' ? 'settingsCards.uploadingSignature' : 'settingsCards.uploadingLogo'), 'info');
    try {
      if (!isBrowserOnline()) throw new Error('offline');
      const url = await uploadMedia({ client: supabase, storeId, folder: 'branding', prefix: field, picture: small });
      showToast(t(label === 'signature' ? 'settingsCards.signatureUploaded' : 'settingsCards.logoUploaded'), 'success');
      return url;
    } catch (err) {
      console.warn('[Settings] image upload deferred:', err);
      showToast(t('settingsCards.savedOffline'), 'warning');
      return small;
    }
  };

  const fromFile = async (field: string, file: Blob | null | undefined) => {
    if (!file || !file.type.startsWith('image/') || busy) return;
    setBusy(field);
    try {
      const value = await keep(field, await compressSettingsImage(file), field === 'logo' ? 'logo' : 'image');
      edit(field, value);
      edit(switchOf(field), true);
      showToast(t('settingsCards.imageReady'), 'success');
    } catch (err) {
      console.warn('[Settings] image failed:', err);
      showToast(t('settingsCards.imageFailed'), 'error');
    } finally {
      setBusy(null);
    }
  };

  const fromSignature = async (dataUrl: string) => {
    setBusy('signature');
    try {
      edit('signature', await keep('signature', await compressSignatureDataUrl(dataUrl, 640), 'signature'));
      showToast(t('settingsCards.signatureReady'), 'success');
    } catch (err) {
      console.warn('[Settings] signature failed:', err);
      showToast(t('settingsCards.signatureFailed'), 'error');
    } finally {
      setBusy(null);
    }
  };

  const onPaste = (field: string) => (e: ClipboardEvent) => {
    if (busy) return;
    const item = [...e.clipboardData.items].find((i) => i.kind === 'file' && i.type.startsWith('image/'));
    if (!item) return;
    e.preventDefault();
    void fromFile(field, item.getAsFile());
  };

  return { busy, fromFile, fromSignature, onPaste };
}

function ImageBox({ field, label, value, busy, onFile, onPaste, onRemove }: {
  field: string; label: string; value: unknown; busy: boolean; onFile: (f: File | undefined) => void; onPaste: (e: ClipboardEvent) => void; onRemove: () => void;
}) {
  const { t } = useTranslation();
  return (
    <div className="flex items-center gap-3">
      <div tabIndex={0} role="group" aria-label={label} onPaste={onPaste}
        className="flex h-16 w-16 items-center justify-center rounded border bg-gray-50 text-center text-[10px] text-gray-500">
        {busy ? t('settingsCards.processing') : value ? <img src={String(value)} alt={label} className="h-full w-full object-contain" /> : t('settingsCards.pasteHere')}
      </div>
      <label className={quietButton}>
        {t('settingsCards.chooseImage')}
        <input type="file" accept="image/*" className="sr-only" aria-label={`${label} file`} data-field={field}
          onChange={(e) => { const f = e.target.files?.[0]; e.target.value = ''; onFile(f); }} />
      </label>
      {!!value && <button type="button" className={quietButton} aria-label={`${t('settingsCards.remove')} ${label}`} onClick={onRemove}>×</button>}
    </div>
  );
}

export function BrandingCard({ form, edit, storeId, showToast }: { form: Obj; edit: Edit; storeId: string | null; showToast: Toast }) {
  const { t } = useTranslation();
  const img = useImageUpload(storeId, edit, showToast);
  return (
    <Card title={t('settingsCards.brandingTitle')} subtitle={t('settingsCards.brandingSubtitle')}>
      <p className="text-xs text-gray-500">{t('settingsCards.brandingTip')}</p>
      <ImageBox field="logo" label={t('settingsCards.logo')} value={form.logo} busy={img.busy === 'logo'}
        onFile={(f) => void img.fromFile('logo', f)} onPaste={img.onPaste('logo')} onRemove={() => edit('logo', null)} />
      <div className="space-y-2">
        <p className="text-sm font-medium">{t('settingsCards.signature')}</p>
        {form.signature ? (
          <div className="flex items-center gap-3">
            <img src={String(form.signature)} alt={t('settingsCards.signature')} className="h-16 max-w-[240px] rounded border bg-white object-contain" />
            <button type="button" className={quietButton} onClick={() => edit('signature', null)}>{t('settingsCards.remove')}</button>
          </div>
        ) : (
          <SignaturePad disabled={img.busy === 'signature'} saveLabel={t('settingsCards.saveSignature')}
            onEmpty={() => showToast(t('settingsCards.drawFirst'), 'warning')} onSave={(d) => void img.fromSignature(d)} />
        )}
        <ImageBox field="signature" label={t('settingsCards.signaturePhoto')} value={null} busy={img.busy === 'signature'}
          onFile={(f) => void img.fromFile('signature', f)} onPaste={img.onPaste('signature')} onRemove={() => edit('signature', null)} />
      </div>
    </Card>
  );
}

const QR_ROWS = [
  { image: 'paymentQr', label: 'qrPayment', text: 'upiId', field: 'qrPaymentField', placeholder: 'UPI ID or link', hint: 'qrPaymentHint' },
  { image: 'whatsappQr', label: 'qrWhatsapp', text: 'whatsappNumber', field: 'qrWhatsappField', placeholder: '+91 98765 43210' },
  { image: 'facebookQr', label: 'qrFacebook', text: 'facebookId', field: 'qrFacebookField', placeholder: 'Facebook ID or URL' },
  { image: 'instagramQr', label: 'qrInstagram', text: 'instagramId', field: 'qrInstagramField', placeholder: '@username' },
  { image: 'youtubeQr', label: 'qrYoutube', text: 'youtubeChannel', field: 'qrYoutubeField', placeholder: '@channel or URL' },
] as const;

export function QrCodesCard({ form, edit, storeId, showToast }: { form: Obj; edit: Edit; storeId: string | null; showToast: Toast }) {
  const { t } = useTranslation();
  const img = useImageUpload(storeId, edit, showToast);
  return (
    <Card title={t('settingsCards.qrTitle')} subtitle={t('settingsCards.qrSubtitle')}>
      <p className="text-xs text-gray-500">{t('settingsCards.qrIntro')}</p>
      {QR_ROWS.map((row) => {
        const label = t(`settingsCards.${row.label}`);
        return (
          <div key={row.image} className="grid items-center gap-2 rounded-lg border border-gray-100 p-2 md:grid-cols-[auto_1fr]">
            <ImageBox field={row.image} label={label} value={form[row.image]} busy={img.busy === row.image}
              onFile={(f) => void img.fromFile(row.image, f)} onPaste={img.onPaste(row.image)} onRemove={() => edit(row.image, null)} />
            <div className="space-y-1">
              <Toggle label={label} hint={'hint' in row ? t(`settingsCards.${row.hint}`) : undefined} checked={form[switchOf(row.image)] === true}
                onChange={(v) => edit(switchOf(row.image), v)} />
              <TextField label={t(`settingsCards.${row.field}`)} value={form[row.text]} placeholder={row.placeholder}
                onChange={(v) => edit(row.text, v)} />
            </div>
          </div>
        );
      })}
    </Card>
  );
}
