// Supplier pictures: the payment QR, payment proofs and the bills of a day. A picked picture is made
// small, then uploaded into the store's folder; offline (or when the upload fails) the small copy is
// kept on the device and the background upload takes it up later.
import { t } from '../core/i18n';
import { supabase } from '../backend/supabaseClient';
import { isBrowserOnline } from '../core/env/browserEnv';
import type { ToastType } from '../core/events';
import { compressImage } from '../core/images';
import { uploadMedia } from '../sync/media/mediaStorage';
import './supplierImageTexts';

export type SupplierImageKind = 'qr' | 'proof' | 'bill';
export const MAX_DAY_BILLS = 3;

const TEXTS: Record<SupplierImageKind, { uploading: string; uploaded: string; failed: string }> = {
  qr: { uploading: 'supplierImages.uploadingQr', uploaded: 'supplierImages.qrUploaded', failed: 'supplierImages.qrFailed' },
  proof: { uploading: 'supplierImages.uploadingProof', uploaded: 'supplierImages.proofUploaded', failed: 'supplierImages.proofFailed' },
  bill: { uploading: 'supplierImages.uploadingBill', uploaded: 'supplierImages.billUploaded', failed: 'supplierImages.billFailed' },
};

/** The storage name's start: "vendor_qr_<id>", "vendor_payout_proof_<id>[_<day>]", "vendor_bill_<id>_<day>". */
export function supplierImagePrefix(kind: SupplierImageKind, supplierId: string | null | undefined, day?: string): string {
  const id = supplierId || crypto.randomUUID();
  const base = kind === 'qr' ? `vendor_qr_${id}` : kind === 'proof' ? `vendor_payout_proof_${id}` : `vendor_bill_${id}`;
  return day && kind !== 'qr' ? `${base}_${day}` : base;
}

/** "purchase-bill_<day>_<i>.<ext>", the extension from the picture's type ("jpeg" as "jpg"). */
export function billImageFileName(day: string, position: number, picture: string, type?: string): string {
  const m = /^data:image\/([a-z0-9.+-]+)[;,]/i.exec(picture) ?? (type ? /^image\/([a-z0-9.+-]+)/i.exec(type) : null) ?? /\.([a-z0-9]{3,4})(?:[?#]|$)/i.exec(picture);
  const ext = (m?.[1] ?? 'jpg').toLowerCase().replace(/^jpeg$/, 'jpg');
  return `purchase-bill_${day}_${position}.${/^[a-z0-9]+$/.test(ext) ? ext : 'jpg'}`;
}

/** The day's bills with one more, or an error once the day holds three. */
export function withDayBill(bills: readonly string[] | null | undefined, picture: string): { bills: string[] } | { error: 'max' } {
  const list = (bills ?? []).filter((b) => typeof b === 'string' && b);
  if (list.length >= MAX_DAY_BILLS) return { error: 'max' };
  return { bills: [...list, picture] };
}

export interface KeepImageArgs {
  file: Blob; kind: SupplierImageKind; storeId: string | null | undefined; supplierId?: string | null; day?: string;
  toast: (message: string, type?: ToastType) => void;
}

/** The picture to store: its hosted address, or the small copy kept here. Throws with the kind's failure text when it cannot be read. */
export async function keepSupplierImage(a: KeepImageArgs): Promise<string> {
  const texts = TEXTS[a.kind];
  let small: string;
  try {
    if (!a.file.type.startsWith('image/')) throw new Error('not a picture');
    small = await compressImage(a.file);
  } catch (error) {
    console.warn('[SupplierImages] could not read the picture:', error);
    throw new Error(t(texts.failed), { cause: error });
  }
  if (!a.storeId) {
    a.toast(t('supplierImages.local'), 'info');
    return small;
  }
  a.toast(t(texts.uploading), 'info');
  try {
    if (!isBrowserOnline()) throw new Error('offline');
    const url = await uploadMedia({ client: supabase, storeId: a.storeId, folder: 'payouts', prefix: supplierImagePrefix(a.kind, a.supplierId, a.day), picture: small });
    a.toast(t(texts.uploaded), 'success');
    return url;
  } catch (error) {
    console.warn('[SupplierImages] upload deferred:', error);
    a.toast(t('supplierImages.offline'), 'warning');
    return small;
  }
}

/** The first picture of a paste, if any. */
export function pastedImage(data: DataTransfer | null | undefined): File | null {
  for (const item of Array.from(data?.items ?? [])) {
    if (item.kind === 'file' && item.type.startsWith('image/')) return item.getAsFile();
  }
  return null;
}
