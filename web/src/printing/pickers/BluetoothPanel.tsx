// "Bluetooth printer": connect the roll printer bills go to over Bluetooth and test it. Where this
// device cannot reach one (the desktop window, Safari on iOS, a browser without Bluetooth) it says so.
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { bluetoothPrintService } from '../transport/bluetoothPrintService';
import {
  bluetoothProblem, bluetoothReach, bluetoothTestPrint, connectPairedPrinter, disconnectPairedPrinter, listPairedPrinters, openAppSettings,
  type BluetoothProblem, type BluetoothState, type PairedPrinter,
} from './bluetoothPanel';
import './deviceTexts';

type Patch = (fields: Record<string, unknown>) => void;
const button = 'rounded border border-gray-300 px-2 py-1 disabled:opacity-50';

export function BluetoothPanel({ settings, onPatch, storeName }: { settings: Record<string, unknown>; onPatch: Patch; storeName?: string }) {
  const { t } = useTranslation();
  const l = (k: string, o?: Record<string, unknown>) => t(`devicePrinters.bt.${k}`, o ?? {});
  const reach = bluetoothReach();
  const savedId = String(settings.btDeviceId ?? '');
  const savedName = String(settings.btDeviceName ?? '');
  const live = reach === 'web' && bluetoothPrintService.isConnected();
  const [state, setState] = useState<BluetoothState>(reach === 'android' || reach === 'web' ? (live ? 'connected' : savedId ? 'disconnected' : 'idle') : 'unsupported');
  const [paired, setPaired] = useState<PairedPrinter[]>([]);
  const [problem, setProblem] = useState<BluetoothProblem | null>(null);
  const [done, setDone] = useState('');

  useEffect(() => bluetoothPrintService.onStateChange((s) => {
    if (s === 'disconnected') setState((was) => (was === 'unsupported' ? was : 'disconnected'));
  }), []);

  // with the permission off, the list is asked again when the user comes back from the app settings
  useEffect(() => {
    if (!problem?.permission || reach !== 'android') return;
    const back = () => { if (document.visibilityState === 'visible') void find(); };
    document.addEventListener('visibilitychange', back);
    return () => document.removeEventListener('visibilitychange', back);
  });

  const failed = (err: unknown, next: BluetoothState) => {
    setProblem(bluetoothProblem(err));
    setState(next);
  };
  const keep = (name: string, id: string) => {
    onPatch({ btDeviceName: name, btDeviceId: id, printerConnection: 'bluetooth' });
    setState('connected');
  };

  async function find() {
    setProblem(null);
    setDone('');
    if (reach === 'android') {
      setState('finding');
      try {
        setPaired(await listPairedPrinters());
        setState(savedId ? 'disconnected' : 'idle');
      } catch (err) {
        failed(err, 'idle');
      }
      return;
    }
    setState('connecting');
    try {
      const info = await bluetoothPrintService.scanAndConnect();
      keep(info.name, info.id);
    } catch (err) {
      failed(err, savedId ? 'disconnected' : 'idle');
    }
  }

  async function connect(p: PairedPrinter) {
    setProblem(null);
    setState('connecting');
    try {
      await connectPairedPrinter(p.address);
      keep(p.name, p.address);
    } catch (err) {
      failed(err, 'disconnected');
    }
  }

  async function testPrint() {
    setProblem(null);
    setDone('');
    const before = state;
    setState('printing');
    try {
      await bluetoothTestPrint(reach, { storeName: storeName ?? '', printerName: savedName, paperWidth: settings.paperWidth, address: savedId, codePage: settings.codePage });
      setDone(l('testSent'));
      setState(before === 'printing' ? 'connected' : before);
    } catch (err) {
      setProblem({ message: err instanceof Error ? err.message : String(err), permission: false });
      setState(before);
    }
  }

  const disconnect = () => {
    if (reach === 'web') bluetoothPrintService.disconnect();
    else void disconnectPairedPrinter().catch(() => undefined);
    setState('disconnected');
  };

  if (reach !== 'android' && reach !== 'web') {
    return (
      <section aria-label={l('title')} className="space-y-1 rounded border border-amber-300 bg-amber-50 p-2 text-sm">
        <h4 className="font-medium">{reach === 'ios' ? l('iosTitle') : l('title')}</h4>
        <p role="status">{l(reach === 'ios' ? 'iosNote' : reach === 'desktop' ? 'desktopNote' : 'browserNote')}</p>
      </section>
    );
  }

  const busy = state === 'finding' || state === 'connecting' || state === 'printing';
  return (
    <section aria-label={l('title')} className="space-y-2 rounded border p-2 text-sm">
      <h4 className="font-medium">{l('title')}</h4>
      <p role="status" className="text-xs text-gray-700">
        {state === 'connected' ? l('connected', { name: savedName || '—' }) : state === 'disconnected' && savedName ? l('saved', { name: savedName }) : l(`state.${state}`)}
      </p>
      <div className="flex flex-wrap gap-2">
        <button type="button" className={button} disabled={busy} onClick={() => void find()}>{l('scan')}</button>
        {(state === 'connected' || (reach === 'android' && savedId)) && <button type="button" className={button} disabled={busy} onClick={() => void testPrint()}>{l('test')}</button>}
        {state === 'connected' && <button type="button" className={button} onClick={disconnect}>{l('disconnect')}</button>}
      </div>
      {reach === 'android' && paired.length > 0 && (
        <ul aria-label={l('paired')} className="space-y-1">
          {paired.map((p) => (
            <li key={p.address}>
              <button type="button" className={`${button} w-full text-left ${p.address === savedId ? 'border-indigo-600 bg-indigo-50' : ''}`} disabled={busy} onClick={() => void connect(p)}>
                {p.name} <span className="text-xs text-gray-500">{p.address}</span>
              </button>
            </li>
          ))}
        </ul>
      )}
      {problem && (
        <div role="alert" className="space-y-1 text-xs text-red-700">
          <p>{problem.message}</p>
          {problem.permission && reach === 'android' && <button type="button" className={button} onClick={() => void openAppSettings().catch(() => undefined)}>{l('openSettings')}</button>}
        </div>
      )}
      {done && <p className="text-xs text-green-700">{done}</p>}
    </section>
  );
}
