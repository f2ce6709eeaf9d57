// Joins this device to the shop's hub: scan the owner's pairing QR code, type the hub PIN, wait for
// the hub's answer. Only the derived key is kept afterwards; the PIN leaves with the dialog.
import { useEffect, useRef, useState } from 'react';
import { BrowserQRCodeReader, type IScannerControls } from '@zxing/browser';
import type { ToastType } from '../core/events';
import { digitsOnly, isStaffPin, joinProblem, parsePairingText, validPort, wrongNetworkText } from './hubRules';
import { LanSync } from './lanService';
import { DEFAULT_HUB_PORT, type LanStatus } from './lanSync';

type Step = 'intro' | 'scanning' | 'password' | 'connecting' | 'connected' | 'error';
const JOIN_WAIT_MS = 20_000;
const CAMERA_DENIED = 'Camera permission denied. Allow camera access in device settings, then try again.';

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
        if (isDenied(e)) return fail(CAMERA_DENIED);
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
        toast.current('Enter the Hub PIN shown on the owner device', 'info');
      };
      const attempts: MediaStreamConstraints[] = [{ video: { facingMode: 'environment' } }, { video: { facingMode: 'user' } }];
      for (const constraints of attempts) {
        try {
          controls = await reader.decodeFromConstraints(constraints, video.current, onResult);
          if (stopped) controls.stop();
          return;
        } catch (e) {
          if (isDenied(e)) return fail(CAMERA_DENIED);
        }
      }
      try {
        const devices = await BrowserQRCodeReader.listVideoInputDevices();
        if (devices.length === 0) return fail('No camera found on this device.');
        controls = await reader.decodeFromVideoDevice(devices[0].deviceId, video.current, onResult);
        if (stopped) controls.stop();
      } catch (e) {
        fail(e instanceof Error && e.message ? e.message : 'Could not start camera. Close other apps using the camera and try again.');
      }
    }, 250);
    return () => {
      stopped = true;
      clearTimeout(timer);
      controls?.stop();
    };
  }, [isOpen, step]);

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
        toast.current('Connected to shop hub!', 'success');
      } else if (s.status === 'auth_failed') {
        finish('error', reasonText(s.reason));
      } else if (s.status === 'wrong_network') {
        finish('error', wrongNetworkText(s.current, s.expected));
      } else if (s.status === 'connection_failed') {
        finish('error', typeof s.error === 'string' && s.error ? s.error : 'Could not reach the hub. Check IP, port, PC firewall, and same Wi‑Fi.');
      } else if (s.status === 'missing_params') {
        finish('error', typeof s.message === 'string' && s.message ? s.message : 'Missing IP, port, or PIN.');
      }
    };
    const timer = setTimeout(() => finish('error', 'Could not connect in time. Scan the current QR code from the owner device, use the Hub PIN shown under Hub Connection (6–10 digits, not the Wi‑Fi password), same shop Wi‑Fi, and keep Hub mode on on the PC.'), JOIN_WAIT_MS);
    LanSync.onStatus(onStatus);
    try {
      LanSync.connectToHubWithPin(ip.trim(), validPort(port)!, pin.trim());
    } catch (e) {
      finish('error', e instanceof Error && e.message ? e.message : 'Failed to connect. Please try again.');
    }
  }

  async function disconnect() {
    await LanSync.disconnectNode();
    showToast('Disconnected from shop hub', 'info');
    setStep('intro');
  }

  const shownIp = localStorage.getItem('trova_lan_hub_ip') || ip;
  const shownPort = localStorage.getItem('trova_lan_hub_port') || port || String(DEFAULT_HUB_PORT);
  return (
    <div role="dialog" aria-modal="true" aria-label="Connect to Hub" className={`fixed inset-0 z-50 flex items-center justify-center bg-black/60 ${isMobile ? '' : 'p-4'}`}>
      <div className={`flex flex-col gap-3 bg-white p-4 ${isMobile ? 'h-full w-full' : 'w-full max-w-md rounded-xl'}`}>
        <div className="flex items-center justify-between">
          <h2 className="text-lg font-semibold">Connect to Hub</h2>
          <button type="button" aria-label="Close" onClick={onClose}>✕</button>
        </div>
        {step === 'intro' && (
          <>
            <p className="text-sm text-gray-600">Scan the pairing QR code on the owner's computer, then enter the Hub PIN to sync bills on the shop network.</p>
            <button type="button" className="rounded-lg bg-indigo-600 px-4 py-2 text-white" onClick={() => setStep('scanning')}>Scan QR Code</button>
          </>
        )}
        {step === 'scanning' && (
          <>
            <div id="staff-hub-qr-reader" className="overflow-hidden rounded bg-black">
              <video ref={video} className="w-full" muted playsInline style={{ transform: 'none' }} />
            </div>
            <p role="status" className="text-sm text-gray-600">Point the camera at the owner's pairing QR code</p>
            <button type="button" className="rounded-lg border px-4 py-2" onClick={() => setStep('intro')}>Cancel</button>
          </>
        )}
        {step === 'password' && (
          <>
            <p className="text-sm">Hub: <span className="font-mono">{ip}:{port}</span></p>
            <label className="flex flex-col gap-1 text-sm">
              Hub PIN (6–10 digits)
              <input type="password" inputMode="numeric" autoComplete="off" className="rounded border px-3 py-2 font-mono" value={pin}
                onChange={(e) => setPin(digitsOnly(e.target.value))} />
            </label>
            <button type="button" className="rounded-lg bg-indigo-600 px-4 py-2 text-white disabled:opacity-50" disabled={!ip || !isStaffPin(pin)} onClick={connect}>Connect to Hub</button>
          </>
        )}
        {step === 'connecting' && <p role="status" className="text-sm">Connecting to hub…</p>}
        {step === 'connected' && (
          <>
            <p role="status" className="font-semibold text-green-700">Connected to shop hub</p>
            <p className="text-sm">Hub: <span className="font-mono">{shownIp}:{shownPort}</span></p>
            <div className="flex gap-2">
              <button type="button" className="rounded-lg bg-indigo-600 px-4 py-2 text-white" onClick={onClose}>Done</button>
              <button type="button" className="rounded-lg border px-4 py-2" onClick={() => void disconnect()}>Disconnect</button>
            </div>
          </>
        )}
        {step === 'error' && (
          <>
            <p role="alert" className="whitespace-pre-line text-sm text-red-700">{error}</p>
            <button type="button" className="rounded-lg border px-4 py-2" onClick={() => setStep('intro')}>Try Again</button>
          </>
        )}
      </div>
    </div>
  );
}

function reasonText(reason: unknown): string {
  if (reason === 'invalid_pin' || reason === 'missing_pin' || !reason) {
    return 'Invalid Hub PIN. Use the same digits as under Hub Connection on the owner PC (6–10 digits; not your Wi‑Fi password).';
  }
  return String(reason);
}

export default StaffConnectHub;
