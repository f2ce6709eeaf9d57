// What both owner screens share: whether this computer runs the hub, its address, the connected
// devices (refreshed every 5 s while it runs, and at once when the hub reports a device coming or
// going) and the saved PIN, read from the shell's credential store.
import { useCallback, useEffect, useState } from 'react';
import { isNativeShell } from '../core/platform';
import { lanSecrets } from './lanSecrets';
import { LanSync } from './lanService';
import { DEFAULT_HUB_PORT, type HubDevice, type LanStatus } from './lanSync';

const POLL_MS = 5000;
const FIRST_LOOK_MS = 1500;

export function useHubState() {
  const [running, setRunning] = useState(() => LanSync.isHubRunning());
  const [ip, setIp] = useState<string | null>(null);
  const [port, setPort] = useState(DEFAULT_HUB_PORT);
  const [devices, setDevices] = useState<HubDevice[]>([]);
  const [pin, setPin] = useState<string | null>(null);
  const [now, setNow] = useState(() => Date.now());

  const refresh = useCallback(async () => {
    const info = await LanSync.getHubInfo();
    setDevices(LanSync.isHubRunning() ? info.devices : []);
    if (info.ip) setIp(info.ip);
    setPort(info.port || DEFAULT_HUB_PORT);
    setNow(Date.now());
  }, []);

  useEffect(() => {
    void lanSecrets.loadOwnerPin().then(setPin, () => setPin(null));
    const first = isNativeShell()
      ? setTimeout(() => {
        if (LanSync.isHubRunning()) {
          setRunning(true);
          void refresh();
        }
      }, FIRST_LOOK_MS)
      : null;
    const onStatus = (s: LanStatus) => {
      if (s.status === 'hub_started') {
        setRunning(true);
        setIp(typeof s.ip === 'string' ? s.ip : null);
        setPort(Number(s.port) || DEFAULT_HUB_PORT);
      } else if (s.status === 'hub_stopped') {
        setRunning(false);
        setDevices([]);
      } else if (s.status === 'device_update') {
        void refresh();
      }
    };
    LanSync.onStatus(onStatus);
    return () => {
      if (first) clearTimeout(first);
      LanSync.offStatus(onStatus);
    };
  }, [refresh]);

  useEffect(() => {
    if (!running) return;
    const first = setTimeout(() => void refresh(), 0);
    const t = setInterval(() => void refresh(), POLL_MS);
    return () => {
      clearTimeout(first);
      clearInterval(t);
    };
  }, [running, refresh]);

  return { running, setRunning, ip, port, devices, pin, setPin, now, refresh };
}
