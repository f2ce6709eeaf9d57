// The owner's "Devices & Sync" screen: run the shop hub on this computer, keep its PIN, show the
// pairing QR code and watch and remove the staff devices.
import { useEffect, useState } from 'react';
import type { ToastType } from '../core/events';
import { isNativeShell } from '../core/platform';
import { isOwnerRole } from '../core/views/access';
import type { FrameViewProps } from '../core/views/viewProps';
import { DeviceList, HubSwitch, PinBlock } from './HubParts';
import { viewDeviceState } from './hubRules';
import { LanPairingQR } from './LanPairingQR';
import { lanSecrets } from './lanSecrets';
import { LanSync } from './lanService';
import { getLanErrorMessage, type HubDevice, type LanStatus } from './lanSync';
import { StaffConnectHub } from './StaffConnectHub';
import { useHubState } from './useHubState';

export const SHELL_ONLY_HINT = 'Enable Hub in the installed Kestrova app on a PC or Android device';
export const SHELL_ONLY_TEXT = 'Hub mode, IP address, and pairing QR require the installed Kestrova app on a PC or Android device. Cloud sync still works in the browser.';

const STATUS_LABELS: Partial<Record<LanStatus['status'], [string, string]>> = {
  hub_started: ['Hub Active', 'text-green-700'],
  connected: ['Connected to Hub', 'text-green-700'],
  disconnected: ['Disconnected', 'text-red-700'],
  wrong_network: ['Not on shop Wi-Fi', 'text-orange-700'],
  no_hub_configured: ['Cloud sync only', 'text-gray-500'],
  auth_failed: ['Connection rejected — re-scan QR', 'text-red-700'],
};

export interface DeviceSyncViewProps {
  currentUser: { role?: string | null };
  showToast: (message: string, type?: ToastType) => void;
  isMobile?: boolean;
  requestConfirm?: FrameViewProps['requestConfirm'];
}

function useNarrow(initial?: boolean) {
  const [narrow, setNarrow] = useState(() => !!initial || window.innerWidth < 768);
  useEffect(() => {
    const on = () => setNarrow(!!initial || window.innerWidth < 768);
    window.addEventListener('resize', on);
    return () => window.removeEventListener('resize', on);
  }, [initial]);
  return narrow;
}

export function DeviceSyncView({ currentUser, showToast, isMobile, requestConfirm }: DeviceSyncViewProps) {
  const mobile = useNarrow(isMobile);
  const hub = useHubState();
  const [status, setStatus] = useState<LanStatus['status']>(() => (LanSync.isHubRunning() ? 'hub_started' : 'no_hub_configured'));
  const [editingPin, setEditingPin] = useState(false);
  const [pairing, setPairing] = useState(false);
  const [joining, setJoining] = useState(false);
  const [wifi, setWifi] = useState(() => localStorage.getItem('trova_lan_shop_wifi') ?? '');
  const shell = isNativeShell();

  useEffect(() => {
    const on = (s: LanStatus) => {
      if (STATUS_LABELS[s.status]) setStatus(s.status);
    };
    LanSync.onStatus(on);
    return () => LanSync.offStatus(on);
  }, []);

  if (!isOwnerRole(currentUser.role)) {
    return (
      <div className="p-6 text-center">
        <h2 className="text-lg font-semibold">Owner Access Required</h2>
        <p className="text-sm text-gray-600">Only the shop owner can configure device sync settings.</p>
      </div>
    );
  }

  async function toggle(next: boolean) {
    if (!shell) {
      showToast(SHELL_ONLY_TEXT, 'info');
      return;
    }
    if (next) {
      if (!hub.pin) {
        setEditingPin(true);
        return;
      }
      try {
        await LanSync.startHub(hub.pin);
        hub.setRunning(true);
        showToast('Hub mode enabled', 'success');
        void hub.refresh();
      } catch (error) {
        hub.setRunning(false);
        showToast(`Failed to start hub: ${getLanErrorMessage(error)}`, 'error');
      }
    } else {
      await LanSync.stopHub();
      hub.setRunning(false);
      showToast('Hub mode disabled', 'success');
    }
  }

  async function savePin(pin: string) {
    try {
      await lanSecrets.saveOwnerPin(pin);
      hub.setPin(pin);
      if (LanSync.isHubRunning()) {
        await LanSync.stopHub();
        await LanSync.startHub(pin);
        showToast('PIN updated and Hub restarted', 'success');
      } else {
        showToast('PIN updated', 'success');
      }
    } catch (error) {
      showToast(`Failed to start hub: ${getLanErrorMessage(error)}`, 'error');
    }
  }

  function remove(device: HubDevice) {
    const go = async () => {
      try {
        await LanSync.revokeDevice(device.session_token);
        showToast('Device removed', 'success');
        setTimeout(() => void hub.refresh(), 500);
      } catch {
        showToast('Failed to remove device', 'error');
      }
    };
    const text = `Remove ${device.staff_name || 'this device'}? They will need to scan again.`;
    if (requestConfirm) requestConfirm('Remove device', text, () => void go());
    else if (window.confirm(text)) void go();
  }

  const [label, tone] = STATUS_LABELS[status] ?? STATUS_LABELS.no_hub_configured!;
  return (
    <div className="mx-auto flex max-w-2xl flex-col gap-3 p-4" data-view="deviceSync">
      <div className="flex items-center justify-between">
        <h1 className="text-xl font-semibold">Devices &amp; Sync</h1>
        <span role="status" className={`text-sm font-semibold ${tone}`}>{label}</span>
      </div>
      <HubSwitch on={hub.running} disabled={!shell} hint={shell ? undefined : SHELL_ONLY_HINT} onToggle={(n) => void toggle(n)} />
      {hub.running && (
        <section aria-label="Hub IP Address (Share with Staff)" className="flex items-center justify-between rounded-lg border p-3">
          <div>
            <p className="text-sm text-gray-600">Hub IP Address (Share with Staff)</p>
            <p className="font-mono text-lg">{hub.ip ? `${hub.ip}:${hub.port}` : 'Starting...'}</p>
          </div>
          <button type="button" className="rounded border px-3 py-1" onClick={() => {
            void navigator.clipboard?.writeText(`${hub.ip}:${hub.port}`);
            showToast('IP address copied!', 'success');
          }}>Copy</button>
        </section>
      )}
      <PinBlock pin={hub.pin} editing={editingPin} setEditing={setEditingPin} onSave={savePin} />
      <section aria-label="Shop Network (Optional)" className="flex flex-col gap-1 rounded-lg border p-3">
        <label className="flex flex-col gap-1 text-sm font-semibold">
          Shop Network (Optional)
          <input className="rounded border px-3 py-2 font-normal" placeholder="Enter Wi-Fi name (for auto-check) or leave empty" value={wifi}
            onChange={(e) => {
              setWifi(e.target.value);
              LanSync.setShopWifi(e.target.value.trim() || null);
            }} />
        </label>
        {wifi.trim() && <p className="text-xs text-gray-600">LAN sync works only on "{wifi.trim()}" (Ethernet also works).</p>}
      </section>
      <button type="button" className="rounded-lg bg-indigo-600 px-4 py-2 text-white disabled:opacity-50" disabled={!hub.running} onClick={() => setPairing(true)}>Show Pairing QR Code</button>
      {hub.running && (
        <DeviceList devices={hub.devices} now={hub.now} stateOf={viewDeviceState} onRemove={remove} onRefresh={() => void hub.refresh()} />
      )}
      {!hub.running && (
        <section className="flex flex-col gap-2 rounded-lg border p-3">
          <p className="text-sm text-gray-600">Join another computer's hub instead</p>
          <button type="button" className="self-start rounded border px-3 py-1" onClick={() => setJoining(true)}>Scan Hub QR Code</button>
        </section>
      )}
      {pairing && <LanPairingQR onClose={() => setPairing(false)} isMobile={mobile} />}
      <StaffConnectHub isOpen={joining} onClose={() => setJoining(false)} showToast={showToast} isMobile={mobile} />
    </div>
  );
}

export default function DeviceSyncScreen(props: FrameViewProps) {
  return <DeviceSyncView currentUser={props.currentUser} showToast={props.showToast} isMobile={props.isMobile} requestConfirm={props.requestConfirm} />;
}
