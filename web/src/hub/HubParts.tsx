// Pieces both owner screens show: the hub switch, the PIN block and the device list. Session
// tokens are used to remove a device but never shown.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { digitsOnly, isOwnerPin, relativeTime, type DeviceState } from './hubRules';
import type { HubDevice } from './lanSync';
import './texts';

export function HubSwitch({ on, disabled, hint, onToggle }: { on: boolean; disabled?: boolean; hint?: string; onToggle: (next: boolean) => void }) {
  const { t } = useTranslation();
  return (
    <div className="flex items-center justify-between gap-3 rounded-lg border p-3">
      <div>
        <p className="font-semibold">{t('hub.mode')}</p>
        <p className="text-sm text-gray-600">{t('hub.modeHint')}</p>
        {hint && <p className="text-xs text-orange-700">{hint}</p>}
      </div>
      <button type="button" role="switch" aria-checked={on} aria-label={t('hub.mode')} aria-disabled={disabled || undefined}
        className={`h-7 w-12 rounded-full p-1 transition ${on ? 'bg-green-600' : 'bg-gray-300'} ${disabled ? 'opacity-50' : ''}`}
        onClick={() => onToggle(!on)}>
        <span className={`block h-5 w-5 rounded-full bg-white transition ${on ? 'translate-x-5' : ''}`} />
      </button>
    </div>
  );
}

/** The saved PIN shown masked, and the editor; `editing` opens it from outside (hub on without a PIN). */
export function PinBlock({ pin, editing, setEditing, onSave }: {
  pin: string | null;
  editing: boolean;
  setEditing: (v: boolean) => void;
  onSave: (pin: string) => Promise<void> | void;
}) {
  const { t } = useTranslation();
  const [shown, setShown] = useState(false);
  const [draft, setDraft] = useState('');
  const [error, setError] = useState('');
  const bullets = '•'.repeat(Math.min(pin?.length || 8, 10));
  const save = async () => {
    if (!isOwnerPin(draft)) {
      setError(t('hub.pin.rule'));
      return;
    }
    setError('');
    await onSave(draft);
    setDraft('');
    setEditing(false);
  };
  return (
    <section aria-label={t('hub.pin.title')} className="flex flex-col gap-2 rounded-lg border p-3">
      <p className="font-semibold">{t('hub.pin.title')}</p>
      <div className="flex items-center gap-2">
        <span className="font-mono text-lg tracking-widest" data-testid="hub-pin">{pin ? (shown ? pin : bullets) : bullets}</span>
        {pin && <button type="button" aria-label={shown ? t('hub.pin.hide') : t('hub.pin.show')} onClick={() => setShown((v) => !v)}>👁</button>}
        {!pin && <span className="text-sm text-orange-700">{t('hub.pin.none')}</span>}
      </div>
      {editing ? (
        <div className="flex flex-col gap-1">
          <label className="flex flex-col gap-1 text-sm">
            {t('hub.pin.new')}
            <input type="password" inputMode="numeric" autoComplete="off" placeholder={t('hub.pin.digits')} className="rounded border px-3 py-2 font-mono"
              value={draft} onChange={(e) => setDraft(digitsOnly(e.target.value))} />
          </label>
          {error && <p role="alert" className="text-sm text-red-700">{error}</p>}
          <div className="flex gap-2">
            <button type="button" className="rounded bg-indigo-600 px-3 py-1 text-white" onClick={() => void save()}>{t('hub.save')}</button>
            <button type="button" className="rounded border px-3 py-1" onClick={() => { setEditing(false); setDraft(''); setError(''); }}>{t('hub.cancel')}</button>
          </div>
        </div>
      ) : (
        <button type="button" className="self-start rounded border px-3 py-1 text-sm" onClick={() => setEditing(true)}>{t('hub.pin.change')}</button>
      )}
    </section>
  );
}

const DOT: Record<DeviceState, string> = { live: 'bg-green-500', recent: 'bg-yellow-500', offline: 'bg-gray-400', unknown: 'bg-gray-300' };

export function DeviceList({ devices, now, stateOf, justNow, onRemove, onRefresh }: {
  devices: HubDevice[];
  now: number;
  stateOf: (lastSeen: number | undefined, now: number) => { state: DeviceState; label: string };
  justNow?: string;
  onRemove: (device: HubDevice) => void;
  onRefresh: () => void;
}) {
  const { t } = useTranslation();
  return (
    <section aria-label={t('hub.devices.region')} className="flex flex-col gap-2 rounded-lg border p-3">
      <div className="flex items-center justify-between">
        <h3 className="font-semibold">{t('hub.devices.title', { n: devices.length })}</h3>
        <button type="button" className="rounded border px-2 py-1 text-sm" onClick={onRefresh}>{t('hub.refresh')}</button>
      </div>
      {devices.length === 0 && <p className="text-sm text-gray-500">{t('hub.devices.none')}</p>}
      <ul className="flex flex-col gap-2">
        {devices.map((d, i) => {
          const s = stateOf(d.last_seen, now);
          return (
            <li key={`${d.staff_id}-${d.device_model}-${i}`} className="flex items-center justify-between gap-2 rounded border p-2">
              <div>
                <p className="font-medium">{d.staff_name || t('hub.devices.unknown')}{d.role === 'owner' ? t('hub.devices.thisDevice') : ''}</p>
                <p className="text-xs text-gray-500">{d.device_model || '—'} · {relativeTime(d.last_seen, now, justNow)}</p>
              </div>
              <span className="flex items-center gap-1 text-sm"><span className={`h-2 w-2 rounded-full ${DOT[s.state]}`} />{s.label}</span>
              <button type="button" className="rounded border px-2 py-1 text-sm text-red-700" aria-label={t('hub.devices.removeNamed', { name: d.staff_name || t('hub.devices.device') })} onClick={() => onRemove(d)}>{t('hub.remove')}</button>
            </li>
          );
        })}
      </ul>
    </section>
  );
}
