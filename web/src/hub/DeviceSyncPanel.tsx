// The Settings tab "Devices & Sync": the hub controls of the owner's screen in a compact form,
// with the shop Wi-Fi (its password kept encrypted on this device) and the sync figures.
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { ToastType } from '../core/events';
import { isNativeShell } from '../core/platform';
import { isOwnerRole } from '../core/views/access';
import { DeviceList, HubSwitch, PinBlock } from './HubParts';
import { panelDeviceState } from './hubRules';
import { LanPairingQR } from './LanPairingQR';
import { lanSecrets, loadWifiPassword, saveWifiPassword } from './lanSecrets';
import { LanSync } from './lanService';
import { getLanErrorMessage, type HubDevice } from './lanSync';
import { useHubState } from './useHubState';
import './texts';

export const SHOP_WIFI_PASSWORD_KEY = 'trova_lan_shop_wifi_password';

export function DeviceSyncPanel({ currentUser, showToast }: { currentUser: { role?: string | null }; showToast: (message: string, type?: ToastType) => void }) {
  const { t } = useTranslation();
  const hub = useHubState();
  const [editingPin, setEditingPin] = useState(false);
  const [editingWifi, setEditingWifi] = useState(false);
  const [pairing, setPairing] = useState(false);
  const [ssid, setSsid] = useState(() => localStorage.getItem('trova_lan_shop_wifi') ?? '');
  const [password, setPassword] = useState('');
  const [savedPassword, setSavedPassword] = useState(false);
  const shell = isNativeShell();

  useEffect(() => {
    void loadWifiPassword(SHOP_WIFI_PASSWORD_KEY).then((p) => {
      setPassword(p);
      setSavedPassword(!!p);
    });
  }, []);

  if (!isOwnerRole(currentUser.role)) return null;

  async function toggle(next: boolean) {
    if (!shell) {
      showToast(t('hub.shellOnlyText'), 'info');
      return;
    }
    if (!next) {
      await LanSync.stopHub();
      hub.setRunning(false);
      showToast(t('hub.toast.panelDisabled'), 'success');
      return;
    }
    if (!hub.pin) {
      setEditingPin(true);
      return;
    }
    if (!savedPassword) {
      setEditingWifi(true);
      return;
    }
    try {
      await LanSync.startAsHub(hub.pin, ssid.trim() || null);
      hub.setRunning(true);
      showToast(t('hub.toast.panelEnabled'), 'success');
    } catch (error) {
      hub.setRunning(false);
      showToast(t('hub.toast.panelStartFailed', { error: getLanErrorMessage(error) }), 'error');
    }
  }

  async function savePin(pin: string) {
    try {
      await lanSecrets.saveOwnerPin(pin);
      hub.setPin(pin);
      if (LanSync.isHubRunning()) {
        await LanSync.restartHubWithNewPin(pin);
        showToast(t('hub.toast.pinChanged'), 'warning');
      } else {
        showToast(t('hub.toast.pinUpdated'), 'success');
      }
    } catch {
      showToast(t('hub.toast.pinFailed'), 'error');
    }
  }

  async function saveWifi() {
    const name = ssid.trim();
    if (name) localStorage.setItem('trova_lan_shop_wifi', name);
    else localStorage.removeItem('trova_lan_shop_wifi');
    LanSync.setShopWifi(name || null);
    await saveWifiPassword(SHOP_WIFI_PASSWORD_KEY, password);
    setSavedPassword(!!password);
    setEditingWifi(false);
    if (LanSync.isHubRunning() && hub.pin) {
      try {
        await LanSync.stopHub();
        await LanSync.startAsHub(hub.pin, name || null);
        showToast(t('hub.toast.wifiUpdated'), 'success');
      } catch {
        showToast(t('hub.toast.wifiFailed'), 'error');
      }
    }
  }

  function remove(device: HubDevice) {
    const name = device.staff_name || t('hub.devices.device');
    if (!window.confirm(t('hub.devices.removeAskPanel', { name }))) return;
    void LanSync.revokeDevice(device.session_token).then(
      () => {
        showToast(t('hub.toast.removedNamed', { name }), 'success');
        setTimeout(() => void hub.refresh(), 500);
      },
      () => showToast(t('hub.toast.removeFailed'), 'error'),
    );
  }

  const stats = LanSync.getSyncStats();
  return (
    <div className="flex flex-col gap-3">
      <HubSwitch on={hub.running} disabled={!shell} hint={shell ? undefined : t('hub.shellOnlyHint')} onToggle={(n) => void toggle(n)} />
      <PinBlock pin={hub.pin} editing={editingPin} setEditing={setEditingPin} onSave={savePin} />
      <section aria-label={t('hub.wifi.shopNetwork')} className="flex flex-col gap-2 rounded-lg border p-3">
        <p className="font-semibold">{t('hub.wifi.shopNetwork')}</p>
        {editingWifi ? (
          <>
            <label className="flex flex-col gap-1 text-sm">
              {t('hub.wifi.name')}
              <input className="rounded border px-3 py-2" value={ssid} onChange={(e) => setSsid(e.target.value)} />
            </label>
            <label className="flex flex-col gap-1 text-sm">
              {t('hub.wifi.password')}
              <input type="password" className="rounded border px-3 py-2" value={password} onChange={(e) => setPassword(e.target.value)} />
              <span className="text-xs text-gray-500">{t('hub.wifi.passwordNote')}</span>
            </label>
            <div className="flex gap-2">
              <button type="button" className="rounded bg-indigo-600 px-3 py-1 text-white" onClick={() => void saveWifi()}>{t('hub.save')}</button>
              <button type="button" className="rounded border px-3 py-1" onClick={() => setEditingWifi(false)}>{t('hub.cancel')}</button>
            </div>
          </>
        ) : (
          <div className="flex items-center justify-between text-sm">
            <div>
              <p>{ssid.trim() || t('hub.wifi.notConfigured')}</p>
              {savedPassword && <p className="text-xs text-green-700">{t('hub.wifi.passwordSaved')}</p>}
            </div>
            <button type="button" className="rounded border px-3 py-1" onClick={() => setEditingWifi(true)}>{t('hub.edit')}</button>
          </div>
        )}
      </section>
      <button type="button" className="rounded-lg bg-indigo-600 px-4 py-2 text-white disabled:opacity-50" disabled={!hub.running} onClick={() => setPairing(true)}>{t('hub.showPairing')}</button>
      {hub.running && (
        <>
          <DeviceList devices={hub.devices} now={hub.now} stateOf={panelDeviceState} justNow={t('hub.ago.JustNow')} onRemove={remove} onRefresh={() => void hub.refresh()} />
          <section aria-label={t('hub.stats.title')} className="rounded-lg border p-3 text-sm">
            <p className="font-semibold">{t('hub.stats.title')}</p>
            <p>{t('hub.stats.lastSync', { time: stats.lastSyncTime })}</p>
            <p>{t('hub.stats.sent', { n: stats.messagesSent })}</p>
          </section>
        </>
      )}
      {pairing && <LanPairingQR onClose={() => setPairing(false)} />}
    </div>
  );
}

export default DeviceSyncPanel;
