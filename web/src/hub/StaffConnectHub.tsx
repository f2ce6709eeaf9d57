// Joins this device to the shop's hub: scan the owner's pairing QR code, type the hub PIN, wait for
// the hub's answer. Only the derived key is kept afterwards; the PIN leaves with the dialog.
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { IScannerControls } from '@zxing/browser';
import type { ToastType } from '../core/events';
import { digitsOnly, isStaffPin, joinProblem, parsePairingText, validPort, wrongNetworkText } from './hubRules';
import { LanSync } from './lanService';
import { DEFAULT_HUB_PORT, type LanStatus } from './lanSync';
import './texts';

type Step = 'intro' | 'scanning' | 'password' | 'connecting' | 'connected' | 'error';
const JOIN_WAIT_MS = 20_000;

export interface StaffConnectHubProps {
  isOpen: boolean;
  onClose: () => void;
  showToast: (message: string, type?: ToastType) => void;
  isMobile?: boolean;
}

const isDenied = (e: unknown) => e instanceof DOMException && (e.name === 'NotAllowedError' || e.name === 'SecurityError');

export function StaffConnectHub(props: StaffConnectHubProps) {
  // a fresh dialog each time it opens: nothing typed survives a close
  return props.isOpen ? <JoinDialog {...props} /> : null;
}

function JoinDialog({ isOpen, onClose, showToast, isMobile }: StaffConnectHubProps) {
  const { t } = useTranslation();
  const [step, setStep] = useState<Step>(() => (LanSync.isNodeConnected() ? 'connected' : 'intro'));
  const [error, setError] = useState('');
  const [ip, setIp] = useState('');
  const [port, setPort] = useState(String(DEFAULT_HUB_PORT));
  const [pin, setPin] = useState('');
  const video = useRef<HTMLVideoElement>(null);
  const toast = useRef(showToast);
  useEffect(() => {
    toast.current = showToast;
  });

  useEffect(() => {
    if (LanSync.isNodeConnected() || LanSync.getRole() !== 'node') return;
    const onStatus = (s: LanStatus) => {
      if (s.status === 'connected') setStep('connected');
    };
    LanSync.onStatus(onStatus);
    const t = setTimeout(() => LanSync.offStatus(onStatus), 3000);
    return () => {
      clearTimeout(t);
      LanSync.offStatus(onStatus);
    };
  }, []);

  useEffect(() => {
    if (!isOpen || step !== 'scanning') return;
    let stopped = false;
    let controls: IScannerControls | null = null;
    const fail = (message: string) => {
      if (stopped) return;
      setError(message);
      setStep('error');
    };
    const timer = setTimeout(async () => {
      try {
        const probe = await navigator.mediaDevices.getUserMedia({ video: { facingMode: 'environment' } });
        probe.getTracks().forEach((t) => t.stop());
      } catch (e) {
        if (isDenied(e)) return fail(t('hub.join.cameraDenied'));
      }
      if (stopped || !video.current) return;
      // the code reader comes with the camera, not with the screen
      let BrowserQRCodeReader: typeof import('@zxing/browser').BrowserQRCodeReader;
      try {
        ({ BrowserQRCodeReader } = await import('@zxing/browser'));
      } catch {
        return fail(t('hub.join.cameraFailed'));
      }
      if (stopped || !video.current) return;
      const reader = new BrowserQRCodeReader(undefined, { delayBetweenScanAttempts: 100 });
      const onResult = (result: { getText(): string } | undefined) => {
        if (!result || stopped) return;
        stopped = true;
        controls?.stop();
        const scanned = parsePairingText(result.getText());
        if (!scanned.ok) return fail(scanned.error);
        setIp(scanned.ip);
        setPort(scanned.port);
        setStep('password');
        toast.current(t('hub.join.enterPin'), 'info');
      };
      const attempts: MediaStreamConstraints[] = [{ video: { facingMode: 'environment' } }, { video: { facingMode: 'user' } }];
      for (const constraints of attempts) {
        try {
          controls = await reader.decodeFromConstraints(constraints, video.current, onResult);
          if (stopped) controls.stop();
          return;
        } catch (e) {
          if (isDenied(e)) return fail(t('hub.join.cameraDenied'));
        }
      }
      try {
        const devices = await BrowserQRCodeReader.listVideoInputDevices();
        if (devices.length === 0) return fail(t('hub.join.noCamera'));
        controls = await reader.decodeFromVideoDevice(devices[0].deviceId, video.current, onResult);
        if (stopped) controls.stop();
      } catch (e) {
        fail(e instanceof Error && e.message ? e.message : t('hub.join.cameraFailed'));
      }
    }, 250);
    return () => {
      stopped = true;
      clearTimeout(timer);
      controls?.stop();
    };
  }, [isOpen, step, t]);

  function connect() {
    const problem = joinProblem(ip, port, pin);
    if (problem) {
      setError(problem);
      setStep('error');
      return;
    }
    setStep('connecting');
    let done = false;
    const finish = (next: Step, message = '') => {
      if (done) return;
      done = true;
      clearTimeout(timer);
      LanSync.offStatus(onStatus);
      setPin('');
      setError(message);
      setStep(next);
    };
    const onStatus = (s: LanStatus) => {
      if (s.status === 'connected') {
        finish('connected');
        toast.current(t('hub.join.connectedToast'), 'success');
      } else if (s.status === 'auth_failed') {
        finish('error', reasonText(s.reason, t('hub.join.invalidPin')));
      } else if (s.status === 'wrong_network') {
        finish('error', wrongNetworkText(s.current, s.expected));
      } else if (s.status === 'connection_failed') {
        finish('error', typeof s.error === 'string' && s.error ? s.error : t('hub.join.unreachable'));
      } else if (s.status === 'missing_params') {
        finish('error', typeof s.message === 'string' && s.message ? s.message : t('hub.join.missing'));
      }
    };
    const timer = setTimeout(() => finish('error', t('hub.join.timeout')), JOIN_WAIT_MS);
    LanSync.onStatus(onStatus);
    try {
      LanSync.connectToHubWithPin(ip.trim(), validPort(port)!, pin.trim());
    } catch (e) {
      finish('error', e instanceof Error && e.message ? e.message : t('hub.join.failed'));
    }
  }

  async function disconnect() {
    await LanSync.disconnectNode();
    showToast(t('hub.join.disconnected'), 'info');
    setStep('intro');
  }

  const shownIp = localStorage.getItem('trova_lan_hub_ip') || ip;
  const shownPort = localStorage.getItem('trova_lan_hub_port') || port || String(DEFAULT_HUB_PORT);
  return (
    <div role="dialog" aria-modal="true" aria-label={t('hub.join.title')} className={`fixed inset-0 z-50 flex items-center justify-center bg-black/60 ${isMobile ? '' : 'p-4'}`}>
      <div className={`flex flex-col gap-3 bg-white p-4 ${isMobile ? 'h-full w-full' : 'w-full max-w-md rounded-xl'}`}>
        <div className="flex items-center justify-between">
          <h2 className="text-lg font-semibold">{t('hub.join.title')}</h2>
          <button type="button" aria-label={t('hub.close')} onClick={onClose}>✕</button>
        </div>
        {step === 'intro' && (
          <>
            <p className="text-sm text-gray-600">{t('hub.join.intro')}</p>
            <button type="button" className="rounded-lg bg-indigo-600 px-4 py-2 text-white" onClick={() => setStep('scanning')}>{t('hub.join.scan')}</button>
          </>
        )}
        {step === 'scanning' && (
          <>
            <div id="staff-hub-qr-reader" className="overflow-hidden rounded bg-black">
              <video ref={video} className="w-full" muted playsInline style={{ transform: 'none' }} />
            </div>
            <p role="status" className="text-sm text-gray-600">{t('hub.join.point')}</p>
            <button type="button" className="rounded-lg border px-4 py-2" onClick={() => setStep('intro')}>{t('hub.cancel')}</button>
          </>
        )}
        {step === 'password' && (
          <>
            <p className="text-sm">{t('hub.join.hub')} <span className="font-mono">{ip}:{port}</span></p>
            <label className="flex flex-col gap-1 text-sm">
              {t('hub.join.pin')}
              <input type="password" inputMode="numeric" autoComplete="off" className="rounded border px-3 py-2 font-mono" value={pin}
                onChange={(e) => setPin(digitsOnly(e.target.value))} />
            </label>
            <button type="button" className="rounded-lg bg-indigo-600 px-4 py-2 text-white disabled:opacity-50" disabled={!ip || !isStaffPin(pin)} onClick={connect}>{t('hub.join.connect')}</button>
          </>
        )}
        {step === 'connecting' && <p role="status" className="text-sm">{t('hub.join.connecting')}</p>}
        {step === 'connected' && (
          <>
            <p role="status" className="font-semibold text-green-700">{t('hub.join.connected')}</p>
            <p className="text-sm">{t('hub.join.hub')} <span className="font-mono">{shownIp}:{shownPort}</span></p>
            <div className="flex gap-2">
              <button type="button" className="rounded-lg bg-indigo-600 px-4 py-2 text-white" onClick={onClose}>{t('hub.done')}</button>
              <button type="button" className="rounded-lg border px-4 py-2" onClick={() => void disconnect()}>{t('hub.join.disconnect')}</button>
            </div>
          </>
        )}
        {step === 'error' && (
          <>
            <p role="alert" className="whitespace-pre-line text-sm text-red-700">{error}</p>
            <button type="button" className="rounded-lg border px-4 py-2" onClick={() => setStep('intro')}>{t('hub.join.tryAgain')}</button>
          </>
        )}
      </div>
    </div>
  );
}

function reasonText(reason: unknown, invalidPin: string): string {
  if (reason === 'invalid_pin' || reason === 'missing_pin' || !reason) return invalidPin;
  return String(reason);
}

export default StaffConnectHub;
