// A photo taken from the live camera where the browser has no camera picker of its own (desktop
// browsers and the desktop shell open a file dialog for a capture input).
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { isPermissionError } from './permissionError';
import './texts';

export function CameraSnapshot({ onPhoto, onClose }: { onPhoto: (file: File) => void; onClose: () => void }) {
  const { t } = useTranslation();
  const video = useRef<HTMLVideoElement>(null);
  const [problem, setProblem] = useState('');
  const [ready, setReady] = useState(false);
  useEffect(() => {
    let stream: MediaStream | null = null;
    let stopped = false;
    navigator.mediaDevices
      .getUserMedia({ video: { facingMode: 'environment', width: { ideal: 1920 }, height: { ideal: 1080 } } })
      .then((s) => {
        if (stopped) return s.getTracks().forEach((tr) => tr.stop());
        stream = s;
        if (video.current) {
          video.current.srcObject = s;
          void video.current.play().catch(() => {});
        }
        setReady(true);
      })
      .catch((error: unknown) => {
        console.warn('[CameraCapture] Camera failed:', error);
        setProblem(isPermissionError(error) ? t('scan.permissionDenied') : t('scan.noCamera'));
      });
    return () => {
      stopped = true;
      stream?.getTracks().forEach((tr) => tr.stop());
    };
  }, [t]);
  const snap = () => {
    const v = video.current;
    if (!v || !v.videoWidth) return;
    const canvas = document.createElement('canvas');
    canvas.width = v.videoWidth;
    canvas.height = v.videoHeight;
    canvas.getContext('2d')?.drawImage(v, 0, 0);
    canvas.toBlob((blob) => blob && onPhoto(new File([blob], `photo_${Date.now()}.jpg`, { type: 'image/jpeg' })), 'image/jpeg', 0.92);
  };
  return (
    <div role="dialog" aria-modal="true" aria-label={t('scan.takePhoto')} className="fixed inset-0 z-50 flex items-center justify-center bg-black/70 p-4">
      <div className="w-full max-w-xl space-y-2 rounded-xl bg-white p-3">
        <h2 className="font-semibold">{t('scan.takePhoto')}</h2>
        <video ref={video} className="w-full rounded bg-black" muted playsInline />
        {problem && <p role="alert" className="text-sm text-red-700">{problem}</p>}
        <div className="flex justify-end gap-2">
          <button type="button" className="rounded border px-3 py-1" onClick={onClose}>{t('scan.cancel')}</button>
          <button type="button" className="rounded bg-indigo-600 px-3 py-1 font-semibold text-white disabled:opacity-50" disabled={!ready} onClick={snap}>{t('scan.capture')}</button>
        </div>
      </div>
    </div>
  );
}
