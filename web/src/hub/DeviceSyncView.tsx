// The owner's "Devices & Sync" screen: run the shop hub on this computer, keep its PIN, show the
// pairing QR code and watch and remove the staff devices.
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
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
import './texts';

// the status keys double as text keys (hub.status.*)
const STATUS_TONES: Partial<Record<LanStatus['status'], string>> = {
  hub_started: 'text-green-700',
  connected: 'text-green-700',
  disconnected: 'text-red-700',
  wrong_network: 'text-orange-700',
  no_hub_configured: 'text-gray-500',
  auth_failed: 'text-red-700',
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
  const { t } = useTranslation();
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
      if (STATUS_TONES[s.status]) setStatus(s.status);
    };
    LanSync.onStatus(on);
    return () => LanSync.offStatus(on);
  }, []);

  if (!isOwnerRole(currentUser.role)) {
    return (
      <div className="p-6 text-center">
        <h2 className="text-lg font-semibold">{t('hub.ownerOnly')}</h2>
        <p className="text-sm text-gray-600">{t('hub.ownerOnlyText')}</p>
      </div>
    );
  }

  async function toggle(next: boolean) {
    if (!shell) {
      showToast(t('hub.shellOnlyText'), 'info');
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
        showToast(t('hub.toast.enabled'), 'success');
        void hub.refresh();
      } catch (error) {
        hub.setRunning(false);
        showToast(t('hub.toast.startFailed', { error: getLanErrorMessage(error) }), 'error');
      }
    } else {
      await LanSync.stopHub();
      hub.setRunning(false);
      showToast(t('hub.toast.disabled'), 'success');
    }
  }

  async function savePin(pin: string) {
    try {
      await lanSecrets.saveOwnerPin(pin);
      hub.setPin(pin);
      if (LanSync.isHubRunning()) {
        await LanSync.stopHub();
        await LanSync.startHub(pin);
        showToast(t('hub.toast.pinRestarted'), 'success');
      } else {
        showToast(t('hub.toast.pinUpdated'), 'success');
      }
    } catch (error) {
      showToast(t('hub.toast.startFailed', { error: getLanErrorMessage(error) }), 'error');
    }
  }

  function remove(device: HubDevice) {
    const go = async () => {
      try {
        await LanSync.revokeDevice(device.session_token);
        showToast(t('hub.toast.removed'), 'success');
        setTimeout(() => void hub.refresh(), 500);
      } catch {
        showToast(t('hub.toast.removeFailed'), 'error');
      }
    };
    const text = t('hub.devices.removeAsk', { name: device.staff_name || t('hub.devices.thisDeviceName') });
    if (requestConfirm) requestConfirm(t('hub.devices.removeTitle'), text, () => void go());
    else if (window.confirm(text)) void go();
  }

  const shown = STATUS_TONES[status] ? status : 'no_hub_configured';
  const label = t(`hub.status.${shown}`);
  const tone = STATUS_TONES[shown];
  return (
    <div className="mx-auto flex max-w-2xl flex-col gap-3 p-4" data-view="deviceSync">
      <div className="flex items-center justify-between">
        <h1 className="text-xl font-semibold">{t('hub.title')}</h1>
        <span role="status" className={`text-sm font-semibold ${tone}`}>{label}</span>
      </div>
      <HubSwitch on={hub.running} disabled={!shell} hint={shell ? undefined : t('hub.shellOnlyHint')} onToggle={(n) => void toggle(n)} />
      {hub.running && (
        <section aria-label={t('hub.ipAddress')} className="flex items-center justify-between rounded-lg border p-3">
          <div>
            <p className="text-sm text-gray-600">{t('hub.ipAddress')}</p>
            <p className="font-mono text-lg">{hub.ip ? `${hub.ip}:${hub.port}` : t('hub.starting')}</p>
          </div>
          <button type="button" className="rounded border px-3 py-1" onClick={() => {
            void navigator.clipboard?.writeText(`${hub.ip}:${hub.port}`);
            showToast(t('hub.ipCopied'), 'success');
          }}>{t('hub.copy')}</button>
        </section>
      )}
      <PinBlock pin={hub.pin} editing={editingPin} setEditing={setEditingPin} onSave={savePin} />
      <section aria-label={t('hub.shopNetworkOptional')} className="flex flex-col gap-1 rounded-lg border p-3">
        <label className="flex flex-col gap-1 text-sm font-semibold">
          {t('hub.shopNetworkOptional')}
          <input className="rounded border px-3 py-2 font-normal" placeholder={t('hub.wifiPlaceholder')} value={wifi}
            onChange={(e) => {
              setWifi(e.target.value);
              LanSync.setShopWifi(e.target.value.trim() || null);
            }} />
        </label>
        {wifi.trim() && <p className="text-xs text-gray-600">{t('hub.lanOnlyOn', { wifi: wifi.trim() })}</p>}
      </section>
      <button type="button" className="rounded-lg bg-indigo-600 px-4 py-2 text-white disabled:opacity-50" disabled={!hub.running} onClick={() => setPairing(true)}>{t('hub.showPairing')}</button>
      {hub.running && (
        <DeviceList devices={hub.devices} now={hub.now} stateOf={viewDeviceState} onRemove={remove} onRefresh={() => void hub.refresh()} />
      )}
      {!hub.running && (
        <section className="flex flex-col gap-2 rounded-lg border p-3">
          <p className="text-sm text-gray-600">{t('hub.joinInstead')}</p>
          <button type="button" className="self-start rounded border px-3 py-1" onClick={() => setJoining(true)}>{t('hub.scanHubQr')}</button>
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
