// The LAN part of the sync status: this device's role, the hub and its devices, the last status and
// message of the LAN client, and the shop Wi-Fi check. Device entries are shown by name and model;
// their session tokens never reach the screen.
import { useCallback, useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { safeLocalStorage } from '../core/env/browserEnv';
import { LanSync } from '../hub/lanService';
import { K, type HubInfo, type LanStatus } from '../hub/lanSync';
import { agoParts, lanDot, wifiCheckText } from './diagnostics';
import './diagnosticsTexts';

const POLL_MS = 10_000;
const DOT = { live: 'bg-emerald-500 animate-pulse', waiting: 'bg-yellow-400', off: 'bg-gray-400' } as const;

export function LanDiagnostics({ onLog }: { onLog?: (line: string) => void }) {
  const { t } = useTranslation();
  const [role, setRole] = useState(() => LanSync.getRole());
  const [hub, setHub] = useState<HubInfo | null>(null);
  const [shopWifi, setShopWifi] = useState<string | null>(null);
  const [status, setStatus] = useState<{ status: string; at: number } | null>(null);
  const [message, setMessage] = useState<{ what: string; at: number } | null>(null);
  const [count, setCount] = useState(0);
  const [wifi, setWifi] = useState<string | null>(null);
  const [now, setNow] = useState(() => Date.now());

  const read = useCallback(async () => {
    setRole(LanSync.getRole());
    setShopWifi(safeLocalStorage()?.getItem(K.shopWifi) ?? null);
    setHub(await LanSync.getHubInfo().catch(() => null));
  }, []);

  useEffect(() => {
    const first = setTimeout(() => void read(), 0);
    const poll = setInterval(() => void read(), POLL_MS);
    const tick = setInterval(() => setNow(Date.now()), 1_000);
    const onStatus = (s: LanStatus) => {
      setStatus({ status: String(s.status), at: Date.now() });
      onLog?.(`LAN ${String(s.status)}`);
    };
    const onMessage = (m: { event?: unknown; type?: unknown }) => {
      setMessage({ what: String(m?.event ?? m?.type ?? '?'), at: Date.now() });
      setCount((n) => n + 1);
    };
    LanSync.onStatus(onStatus);
    LanSync.onMessage(onMessage);
    return () => {
      clearTimeout(first);
      clearInterval(poll);
      clearInterval(tick);
      LanSync.offStatus(onStatus);
      LanSync.offMessage(onMessage);
    };
  }, [read, onLog]);

  const ago = (at: number | null | undefined) => {
    const p = agoParts(at, now);
    return p ? t(`syncDiag.${p.unit}`, { n: p.n }) : t('syncDiag.never');
  };
  const checkWifi = async () => {
    let shown;
    try {
      shown = wifiCheckText({ matched: await LanSync.checkWifiSSID() });
    } catch (e) {
      shown = wifiCheckText({ error: (e as Error)?.message ?? '' });
    }
    setWifi(t(`syncDiag.${shown.key}`, { message: shown.message }));
  };

  const dot = lanDot(role, status?.status ?? null);
  const badge = role === 'hub' ? t('syncDiag.roleHub') : role === 'node' ? t('syncDiag.roleNode') : t('syncDiag.roleOff');
  const button = 'rounded border px-3 py-1 text-sm';
  return (
    <details className="rounded border p-2" aria-label={t('syncDiag.lanTitle')}>
      <summary className="flex cursor-pointer items-center gap-2 font-medium">
        <span aria-hidden className={`inline-block h-2.5 w-2.5 rounded-full ${DOT[dot]}`} />
        {t('syncDiag.lanTitle')}
        <span className="rounded bg-gray-100 px-1.5 text-xs font-semibold">{badge}</span>
      </summary>
      <div className="mt-2 space-y-1">
        <p>{t('syncDiag.lastStatus', { status: status ? `${status.status} · ${ago(status.at)}` : t('syncDiag.never') })}</p>
        <p>{t('syncDiag.lastMessage', { what: message?.what ?? t('syncDiag.never'), ago: ago(message?.at) })} · {t('syncDiag.messages', { n: count })}</p>
        <p>{hub?.ip ? t('syncDiag.hubAddress', { ip: hub.ip, port: hub.port }) : t('syncDiag.noHub')}</p>
        {shopWifi ? <p>{t('syncDiag.shopWifi', { name: shopWifi })}</p> : null}
        {role === 'hub' && hub?.devices.length ? (
          <ul aria-label={t('syncDiag.devices')} className="list-disc pl-5">
            {hub.devices.map((d, i) => (
              <li key={`${d.staff_id ?? ''}-${i}`}>{[d.staff_name, d.device_model, d.role].filter(Boolean).join(' · ')} · {ago(d.last_seen)}</li>
            ))}
          </ul>
        ) : null}
        <div className="flex flex-wrap gap-2">
          <button type="button" className={button} onClick={() => void read()}>{t('syncDiag.lanRefresh')}</button>
          <button type="button" className={button} onClick={() => void checkWifi()}>{t('syncDiag.checkWifi')}</button>
        </div>
        {wifi ? <p role="status">{wifi}</p> : null}
      </div>
    </details>
  );
}
