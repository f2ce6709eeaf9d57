// Pieces both owner screens show: the hub switch, the PIN block and the device list. Session
// tokens are used to remove a device but never shown.
import { useState } from 'react';
import { digitsOnly, isOwnerPin, OWNER_PIN_RULE, relativeTime, type DeviceState } from './hubRules';
import type { HubDevice } from './lanSync';

export function HubSwitch({ on, disabled, hint, onToggle }: { on: boolean; disabled?: boolean; hint?: string; onToggle: (next: boolean) => void }) {
  return (
    <div className="flex items-center justify-between gap-3 rounded-lg border p-3">
      <div>
        <p className="font-semibold">Hub Mode</p>
        <p className="text-sm text-gray-600">Enable to make this device the shop hub for LAN sync</p>
        {hint && <p className="text-xs text-orange-700">{hint}</p>}
      </div>
      <button type="button" role="switch" aria-checked={on} aria-label="Hub Mode" aria-disabled={disabled || undefined}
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
  const [shown, setShown] = useState(false);
  const [draft, setDraft] = useState('');
  const [error, setError] = useState('');
  const bullets = '•'.repeat(Math.min(pin?.length || 8, 10));
  const save = async () => {
    if (!isOwnerPin(draft)) {
      setError(OWNER_PIN_RULE);
      return;
    }
    setError('');
    await onSave(draft);
    setDraft('');
    setEditing(false);
  };
  return (
    <section aria-label="Hub Connection PIN" className="flex flex-col gap-2 rounded-lg border p-3">
      <p className="font-semibold">Hub Connection PIN</p>
      <div className="flex items-center gap-2">
        <span className="font-mono text-lg tracking-widest" data-testid="hub-pin">{pin ? (shown ? pin : bullets) : bullets}</span>
        {pin && <button type="button" aria-label={shown ? 'Hide PIN' : 'Show PIN'} onClick={() => setShown((v) => !v)}>👁</button>}
        {!pin && <span className="text-sm text-orange-700">No PIN saved yet</span>}
      </div>
      {editing ? (
        <div className="flex flex-col gap-1">
          <label className="flex flex-col gap-1 text-sm">
            New Hub PIN
            <input type="password" inputMode="numeric" autoComplete="off" placeholder="8–10 digits" className="rounded border px-3 py-2 font-mono"
              value={draft} onChange={(e) => setDraft(digitsOnly(e.target.value))} />
          </label>
          {error && <p role="alert" className="text-sm text-red-700">{error}</p>}
          <div className="flex gap-2">
            <button type="button" className="rounded bg-indigo-600 px-3 py-1 text-white" onClick={() => void save()}>Save</button>
            <button type="button" className="rounded border px-3 py-1" onClick={() => { setEditing(false); setDraft(''); setError(''); }}>Cancel</button>
          </div>
        </div>
      ) : (
        <button type="button" className="self-start rounded border px-3 py-1 text-sm" onClick={() => setEditing(true)}>Change PIN</button>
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
  return (
    <section aria-label="Connected Devices" className="flex flex-col gap-2 rounded-lg border p-3">
      <div className="flex items-center justify-between">
        <h3 className="font-semibold">Connected Devices ({devices.length})</h3>
        <button type="button" className="rounded border px-2 py-1 text-sm" onClick={onRefresh}>Refresh</button>
      </div>
      {devices.length === 0 && <p className="text-sm text-gray-500">No devices yet.</p>}
      <ul className="flex flex-col gap-2">
        {devices.map((d, i) => {
          const s = stateOf(d.last_seen, now);
          return (
            <li key={`${d.staff_id}-${d.device_model}-${i}`} className="flex items-center justify-between gap-2 rounded border p-2">
              <div>
                <p className="font-medium">{d.staff_name || 'Unknown'}{d.role === 'owner' ? ' (this device)' : ''}</p>
                <p className="text-xs text-gray-500">{d.device_model || '—'} · {relativeTime(d.last_seen, now, justNow)}</p>
              </div>
              <span className="flex items-center gap-1 text-sm"><span className={`h-2 w-2 rounded-full ${DOT[s.state]}`} />{s.label}</span>
              <button type="button" className="rounded border px-2 py-1 text-sm text-red-700" aria-label={`Remove ${d.staff_name || 'device'}`} onClick={() => onRemove(d)}>Remove</button>
            </li>
          );
        })}
      </ul>
    </section>
  );
}
