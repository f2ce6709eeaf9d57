// The photo source picker: a button that checks camera permission, then takes a photo with the
// rear camera or picks one from the gallery, and hands the image file on.
import { useRef, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { isMobileDevice } from '../core/utils';
import { checkCameraPermission } from './cameraPermission';
import { CameraSnapshot } from './CameraSnapshot';
import './texts';

/** What `onCapture` receives: shaped like an input's change event, with the file itself beside it. */
export interface CaptureEvent { target: { files: File[] }; file: File }

export function CameraCapture({ onCapture, mode = 'both', title, children, className }: {
  onCapture: (e: CaptureEvent) => void;
  mode?: 'both' | 'camera' | 'gallery';
  title?: string;
  children: ReactNode;
  className?: string;
}) {
  const { t } = useTranslation();
  const camera = useRef<HTMLInputElement>(null);
  const gallery = useRef<HTMLInputElement>(null);
  const [choosing, setChoosing] = useState(false);
  const [denied, setDenied] = useState(false);
  const [notImage, setNotImage] = useState(false);
  const [live, setLive] = useState(false);
  // phones open their camera for a capture input; elsewhere the photo comes from the live camera
  const takePhoto = () => {
    setChoosing(false);
    if (isMobileDevice() || !navigator.mediaDevices?.getUserMedia) camera.current?.click();
    else setLive(true);
  };

  const start = async () => {
    setNotImage(false);
    if (!(await checkCameraPermission())) return setDenied(true);
    if (mode === 'camera') takePhoto();
    else if (mode === 'gallery') gallery.current?.click();
    else setChoosing(true);
  };
  const picked = (input: HTMLInputElement) => {
    const file = input.files?.[0];
    // cleared so that choosing the same file again still counts as a choice
    input.value = '';
    setChoosing(false);
    if (!file) return;
    if (!file.type.startsWith('image/')) return setNotImage(true);
    onCapture({ target: { files: [file] }, file });
  };
  return (
    <>
      <button type="button" className={className} onClick={() => void start()}>{children}</button>
      <input ref={camera} type="file" accept="image/*" capture="environment" hidden aria-label={t('scan.takePhoto')} onChange={(e) => picked(e.currentTarget)} />
      <input ref={gallery} type="file" accept="image/*" hidden aria-label={t('scan.gallery')} onChange={(e) => picked(e.currentTarget)} />
      {notImage && <span role="alert" className="ml-2 text-sm text-red-700">{t('scan.notImage')}</span>}
      {choosing && (
        <div role="dialog" aria-modal="true" aria-label={title || t('scan.source')} className="fixed inset-0 z-50 flex items-center justify-center bg-black/40" onClick={() => setChoosing(false)}>
          <div className="w-72 space-y-3 rounded-xl bg-white p-4 shadow-xl" onClick={(e) => e.stopPropagation()}>
            <h2 className="font-semibold">{title || t('scan.source')}</h2>
            <div className="grid grid-cols-2 gap-2">
              <button type="button" className="rounded-lg border px-3 py-3" onClick={takePhoto}>📷 {t('scan.takePhoto')}</button>
              <button type="button" className="rounded-lg border px-3 py-3" onClick={() => gallery.current?.click()}>🖼 {t('scan.gallery')}</button>
            </div>
            <button type="button" className="w-full rounded border px-3 py-1 text-sm" onClick={() => setChoosing(false)}>{t('scan.cancel')}</button>
          </div>
        </div>
      )}
      {live && (
        <CameraSnapshot
          onClose={() => setLive(false)}
          onPhoto={(file) => {
            setLive(false);
            onCapture({ target: { files: [file] }, file });
          }}
        />
      )}
      {denied && (
        <div role="alertdialog" aria-modal="true" aria-label={t('scan.permission')} className="fixed inset-0 z-50 flex items-center justify-center bg-black/40">
          <div className="w-72 space-y-3 rounded-xl bg-white p-4 shadow-xl">
            <h2 className="font-semibold">{t('scan.permission')}</h2>
            <p className="text-sm">{t('scan.permissionDenied')}</p>
            <button type="button" className="w-full rounded bg-indigo-600 px-3 py-1 text-white" onClick={() => setDenied(false)}>{t('scan.okay')}</button>
          </div>
        </div>
      )}
    </>
  );
}
