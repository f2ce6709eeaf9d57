// The owner's pairing dialog: the hub's address as a QR code for staff to scan, a one-time pairing
// code renewed when a device joins, and optionally a Wi-Fi join code for the shop network.
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import QRCode from 'qrcode';
import { invoke, isNativeShell } from '../core/platform';
import { pairingPayload, wifiPayload } from './hubRules';
import { loadWifiPassword, saveWifiPassword } from './lanSecrets';
import { LanSync } from './lanService';
import { DEFAULT_HUB_PORT, type LanStatus } from './lanSync';
import './texts';

export const PAIRING_WIFI_PASSWORD_KEY = 'trova_lan_wifi_password';

function useQr(text: string | null, width: number): string | null {
  const [made, setMade] = useState<{ key: string; src: string } | null>(null);
  const key = text ? `${width}|${text}` : '';
  useEffect(() => {
    let live = true;
    if (text) void QRCode.toDataURL(text, { width, errorCorrectionLevel: 'M', margin: 2 }).then((src) => live && setMade({ key: `${width}|${text}`, src }));
    return () => {
      live = false;
    };
  }, [text, width]);
  return made && made.key === key ? made.src : null;
}

export function LanPairingQR({ onClose, isMobile }: { onClose: () => void; isMobile?: boolean }) {
  const { t } = useTranslation();
  const [ip, setIp] = useState<string | null>(null);
  const [port, setPort] = useState(DEFAULT_HUB_PORT);
  const [code, setCode] = useState<string | null>(null);
  const [joined, setJoined] = useState(false);
  const [password, setPassword] = useState('');
  const [showPassword, setShowPassword] = useState(false);
  const ssid = localStorage.getItem('trova_lan_shop_wifi') ?? '';

  useEffect(() => {
    let live = true;
    let renew: ReturnType<typeof setTimeout> | null = null;
    const newCode = async () => {
      setCode(null);
      if (!isNativeShell()) return;
      try {
        const c = await invoke<string>('generate_pairing_token');
        if (live) setCode(c);
      } catch (error) {
        console.warn('[Pairing] No pairing code:', error);
      }
    };
    void LanSync.getHubInfo().then((info) => {
      if (!live) return;
      setIp(info.ip || localStorage.getItem('trova_lan_hub_ip'));
      setPort(info.port || Number(localStorage.getItem('trova_lan_hub_port')) || DEFAULT_HUB_PORT);
    });
    void loadWifiPassword(PAIRING_WIFI_PASSWORD_KEY).then((p) => live && setPassword(p));
    const onStatus = (s: LanStatus) => {
      if (s.status === 'device_update' && s.type === 'device_joined') {
        setJoined(true);
        renew = setTimeout(() => void newCode(), 2000);
      }
    };
    LanSync.onStatus(onStatus);
    void newCode();
    return () => {
      live = false;
      if (renew) clearTimeout(renew);
      LanSync.offStatus(onStatus);
    };
  }, []);

  const withWifi = !!ssid && !!password;
  const pairSrc = useQr(ip ? pairingPayload(ip, port, ssid) : null, withWifi ? 200 : 280);
  const wifiSrc = useQr(withWifi ? wifiPayload(ssid, password) : null, 160);

  return (
    <div role="dialog" aria-modal="true" aria-label={t('hub.pair.dialog')} className={`fixed inset-0 z-50 flex items-center justify-center bg-black/60 ${isMobile ? '' : 'p-4'}`}>
      <div className={`flex flex-col gap-3 overflow-auto bg-white p-4 ${isMobile ? 'h-full w-full' : 'max-h-full w-full max-w-lg rounded-xl'}`}>
        <div className="flex items-center justify-between">
          <h2 className="text-lg font-semibold">{t('hub.pair.title')}</h2>
          <button type="button" aria-label={t('hub.close')} onClick={onClose}>✕</button>
        </div>
        {joined && <p role="status" className="font-semibold text-green-700">{t('hub.pair.joined')}</p>}
        <div className="flex items-center gap-2 text-sm">
          <span className="font-mono">{ip ? `${ip}:${port}` : t('hub.starting')}</span>
          {ip && <button type="button" className="rounded border px-2" onClick={() => void navigator.clipboard?.writeText(`${ip}:${port}`)}>{t('hub.copy')}</button>}
          <span className="text-gray-500">{t('hub.pair.share')}</span>
        </div>
        <div className="flex flex-wrap items-start justify-center gap-4">
          {withWifi && (
            <figure className="flex flex-col items-center gap-1">
              <figcaption className="text-sm font-semibold">{t('hub.pair.step1')}</figcaption>
              {wifiSrc && <img src={wifiSrc} alt={t('hub.pair.wifiQr')} width={160} height={160} />}
              <span className="text-xs">{ssid}</span>
            </figure>
          )}
          <figure className="flex flex-col items-center gap-1">
            {withWifi && <figcaption className="text-sm font-semibold">{t('hub.pair.step2')}</figcaption>}
            {pairSrc ? <img src={pairSrc} alt={t('hub.pair.pairQr')} width={withWifi ? 200 : 280} height={withWifi ? 200 : 280} /> : <span className="text-sm">{t('hub.pair.waiting')}</span>}
          </figure>
        </div>
        {isNativeShell() && <p className="text-center text-xs text-gray-500">{code ? t('hub.pair.code', { code }) : t('hub.pair.newCode')}</p>}
        <label className="flex flex-col gap-1 text-sm">
          {t('hub.pair.wifiPassword')}
          <span className="flex gap-2">
            <input type={showPassword ? 'text' : 'password'} className="flex-1 rounded border px-3 py-2" value={password}
              onChange={(e) => {
                setPassword(e.target.value);
                void saveWifiPassword(PAIRING_WIFI_PASSWORD_KEY, e.target.value);
              }} />
            <button type="button" aria-label={showPassword ? t('hub.pair.hidePassword') : t('hub.pair.showPassword')} onClick={() => setShowPassword((v) => !v)}>👁</button>
          </span>
        </label>
        <ol className="list-decimal pl-5 text-sm text-gray-600">
          <li>{t('hub.pair.how1')}</li>
          <li>{t('hub.pair.how2')}</li>
          <li>{t('hub.pair.how3')}</li>
        </ol>
      </div>
    </div>
  );
}

export default LanPairingQR;
