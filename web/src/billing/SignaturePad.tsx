// The drawing pad: pointer strokes on a canvas, then trimmed and saved as a small WebP image.
import { useCallback, useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { encodeWithin, hasInk, inkBox, trimmedSize } from './signaturePadRules';
import { checkReason } from './signOff';

const COLOURS: [string, string][] = [['Black', '#111827'], ['Blue', '#1d4ed8'], ['Navy', '#1e3a8a'], ['Red', '#dc2626'], ['Green', '#059669'], ['Purple', '#7c3aed']];

export function SignaturePad({ onSave, onEmpty, saveLabel = 'Save signature', disabled }: { onSave: (dataUrl: string) => void; onEmpty: () => void; saveLabel?: string; disabled?: boolean }) {
  const { t } = useTranslation();
  const ref = useRef<HTMLCanvasElement>(null);
  const drawing = useRef(false);
  const [colour, setColour] = useState(COLOURS[0][1]);
  const [width, setWidth] = useState(2.5);
  const ratio = Math.min(2, window.devicePixelRatio || 1);

  const resize = useCallback(() => {
    const c = ref.current;
    if (!c) return;
    const w = Math.max(240, c.parentElement?.clientWidth || 280);
    const h = window.innerWidth <= 640 ? 112 : 156;
    c.width = w * ratio;
    c.height = h * ratio;
    c.style.width = `${w}px`;
    c.style.height = `${h}px`;
  }, [ratio]);

  useEffect(() => {
    resize();
    window.addEventListener('resize', resize);
    return () => window.removeEventListener('resize', resize);
  }, [resize]);

  const point = (e: React.PointerEvent<HTMLCanvasElement>) => {
    const b = e.currentTarget.getBoundingClientRect();
    return [(e.clientX - b.left) * ratio, (e.clientY - b.top) * ratio] as const;
  };

  const save = () => {
    const c = ref.current;
    const ctx = c?.getContext('2d');
    if (!c || !ctx) return;
    const img = ctx.getImageData(0, 0, c.width, c.height);
    const box = hasInk(img.data) ? inkBox(img.data, c.width, c.height) : null;
    if (!box) return onEmpty();
    const size = trimmedSize(box.w, box.h);
    const out = document.createElement('canvas');
    out.width = size.width;
    out.height = size.height;
    out.getContext('2d')?.drawImage(c, box.x, box.y, box.w, box.h, 6, 6, Math.round(box.w * size.scale), Math.round(box.h * size.scale));
    onSave(encodeWithin((q) => out.toDataURL('image/webp', q)));
  };

  return (
    <div className="space-y-2">
      <p className="text-sm font-medium">{t('billing.drawSignature')}</p>
      <p className="text-xs text-gray-500">{t('billing.padHint')}</p>
      <div className="relative w-full rounded-lg border-2 border-dashed border-gray-300 bg-white">
        <canvas
          ref={ref}
          aria-label={t('billing.drawSignature')}
          className="touch-none"
          onPointerDown={(e) => {
            if (disabled) return;
            drawing.current = true;
            e.currentTarget.setPointerCapture(e.pointerId);
            const ctx = e.currentTarget.getContext('2d');
            const [x, y] = point(e);
            if (!ctx) return;
            ctx.strokeStyle = colour;
            ctx.lineWidth = width * ratio;
            ctx.lineCap = 'round';
            ctx.lineJoin = 'round';
            ctx.beginPath();
            ctx.moveTo(x, y);
          }}
          onPointerMove={(e) => {
            if (!drawing.current) return;
            const ctx = e.currentTarget.getContext('2d');
            const [x, y] = point(e);
            ctx?.lineTo(x, y);
            ctx?.stroke();
          }}
          onPointerUp={() => (drawing.current = false)}
        />
        <span className="pointer-events-none absolute bottom-1 right-2 text-xs text-gray-400">{t('billing.signHere')}</span>
      </div>
      <div className="flex flex-wrap items-center gap-2 text-sm">
        <span>{t('billing.colour')}</span>
        {COLOURS.map(([name, hex]) => (
          <button key={hex} type="button" aria-label={name} onClick={() => setColour(hex)} className={`h-6 w-6 rounded-full border-2 ${colour === hex ? 'border-gray-900' : 'border-transparent'}`} style={{ background: hex }} />
        ))}
        <label className="flex items-center gap-1" title={t('billing.penStrokeHint')}>
          {t('billing.penStroke')}
          <input type="range" min={1.5} max={5} step={0.5} value={width} onChange={(e) => setWidth(Number(e.target.value))} />
        </label>
      </div>
      <div className="flex gap-2">
        <button type="button" className="rounded border px-3 py-1" onClick={() => { const c = ref.current; c?.getContext('2d')?.clearRect(0, 0, c.width, c.height); }}>{t('billing.clear')}</button>
        <button type="button" disabled={disabled} className="rounded bg-emerald-600 px-3 py-1 font-semibold text-white" onClick={save}>{saveLabel}</button>
      </div>
    </div>
  );
}

export function ReasonDialog({ open, title, hint, confirmLabel = 'Save reason', onCancel, onConfirm }: { open: boolean; title: string; hint: string; confirmLabel?: string; onCancel: () => void; onConfirm: (reason: string) => void }) {
  const { t } = useTranslation();
  const [text, setText] = useState('');
  const [error, setError] = useState('');
  if (!open) return null;
  return (
    <div role="dialog" aria-label={title} className="fixed inset-0 z-[60] flex items-center justify-center bg-black/40 p-4">
      <div className="w-full max-w-md space-y-3 rounded-xl bg-white p-4 shadow-xl">
        <h2 className="text-lg font-semibold">{title}</h2>
        <p className="text-sm text-gray-600">{hint}</p>
        <textarea aria-label={title} className="w-full rounded border p-2" rows={3} maxLength={400} placeholder={t('billing.reasonPlaceholder')} value={text} onChange={(e) => setText(e.target.value.slice(0, 400))} />
        {error && <p className="text-sm text-red-600">{error}</p>}
        <div className="flex justify-end gap-2">
          <button type="button" className="rounded border px-3 py-1" onClick={() => { setText(''); setError(''); onCancel(); }}>{t('billing.cancel')}</button>
          <button
            type="button"
            className="rounded bg-indigo-600 px-3 py-1 font-semibold text-white"
            onClick={() => {
              const checked = checkReason(text);
              if (!checked.ok) return setError(t('billing.signMsg.reasonShort'));
              setText('');
              setError('');
              onConfirm(checked.reason);
            }}
          >
            {confirmLabel}
          </button>
        </div>
      </div>
    </div>
  );
}
