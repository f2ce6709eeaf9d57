// "Connect printer": the label printer picked when none is saved — a paired Bluetooth printer or
// an installed USB printer (or a name typed for one), kept in the labels print settings.
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { isAndroidShell } from '../../core/platform';
import { PanelDialog } from '../../core/ui/PanelDialog';
import { PHONE_MAX_WIDTH } from '../../core/ui/useMedia';
import { connectPairedPrinter, getPairedBluetoothPrinters, ShellPrint } from '../../printing';
import { pickBluetooth, pickUsb, usbKind, type PickedLabelPrinter } from './designerRules';
import './designerTexts';

type Mode = 'bluetooth' | 'usb' | null;
interface Row { id: string; name: string; kind: 'thermal' | 'laser'; isDefault?: boolean }
const btn = 'rounded border border-gray-300 px-3 py-1 text-sm disabled:opacity-50';

const narrow = () => typeof window !== 'undefined' && window.innerWidth < PHONE_MAX_WIDTH;
const isIos = () => typeof navigator !== 'undefined' && /iphone|ipad|ipod/i.test(navigator.userAgent);

interface BluetoothNavigator { bluetooth?: { requestDevice(o: { acceptAllDevices: boolean }): Promise<{ id: string; name?: string }> } }

export function LabelPrinterPicker({ onClose, onPick }: { onClose: () => void; onPick: (p: PickedLabelPrinter) => void }) {
  const { t } = useTranslation();
  const d = (k: string, o?: Record<string, unknown>) => t(`labelDesigner.${k}`, o ?? {});
  const [mode, setMode] = useState<Mode>(() => (narrow() || isAndroidShell() ? 'bluetooth' : null));
  const [rows, setRows] = useState<Row[]>([]);
  const [error, setError] = useState('');
  const [query, setQuery] = useState('');
  const [chosen, setChosen] = useState<Row | null>(null);
  const [typed, setTyped] = useState('');
  const [typedKind, setTypedKind] = useState<'thermal' | 'laser'>('thermal');

  useEffect(() => {
    let live = true;
    if (mode === 'usb') {
      Promise.all([ShellPrint.getPrinters(), ShellPrint.getDefaultPrinter().catch(() => '')])
        .then(([list, def]) => live && setRows(list.map((p) => ({ id: p.name, name: p.name, kind: usbKind(p.name), isDefault: p.name === def }))))
        .catch(() => live && setError(d('listUsbFailed')));
    }
    if (mode === 'bluetooth' && isAndroidShell()) {
      getPairedBluetoothPrinters()
        .then((list) => live && setRows((list as Record<string, unknown>[]).map((p) => {
          const id = String(p.address ?? p.macAddress ?? p.id ?? '');
          return { id, name: String(p.name ?? p.deviceName ?? id), kind: 'thermal' as const };
        }).filter((r) => r.id)))
        .catch(() => live && setError(d('listBtFailed')));
    }
    return () => { live = false; };
    // d reads the current language only
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [mode]);

  const chooseMode = (next: Mode) => {
    setRows([]);
    setChosen(null);
    setError('');
    setMode(next);
  };

  async function scan() {
    setError('');
    try {
      const device = await (navigator as unknown as BluetoothNavigator).bluetooth!.requestDevice({ acceptAllDevices: true });
      const row: Row = { id: device.id, name: device.name || device.id, kind: 'thermal' };
      setRows([row]);
      setChosen(row);
    } catch {
      setError(d('scanFailed'));
    }
  }

  const shown = rows.filter((r) => r.name.toLowerCase().includes(query.trim().toLowerCase()));
  const canScan = mode === 'bluetooth' && !isAndroidShell() && !isIos() && !!(navigator as unknown as BluetoothNavigator).bluetooth;
  const empty = mode === 'bluetooth' ? (isAndroidShell() ? d('noPaired') : d('tapScan')) : d('typeUsbName');
  const [connecting, setConnecting] = useState(false);
  const use = async () => {
    if (!chosen) return;
    if (mode !== 'bluetooth') return onPick(pickUsb(chosen.name, chosen.kind));
    // the Android app connects to the paired printer first, so the labels go to one that answers
    if (isAndroidShell()) {
      setError('');
      setConnecting(true);
      try {
        await connectPairedPrinter(chosen.id);
      } catch (err) {
        console.warn('[LabelPrinterPicker] connect failed:', err);
        setError(d('connectFailed'));
        return;
      } finally {
        setConnecting(false);
      }
    }
    onPick(pickBluetooth(chosen.id, chosen.name));
  };
  return (
    <PanelDialog title={d('connectPrinter')} onClose={onClose}>
      <div className="space-y-3 text-sm">
        {!narrow() && (
          <div className="flex gap-2">
            <button type="button" className={`${btn} ${mode === 'bluetooth' ? 'border-indigo-600 bg-indigo-50' : ''}`} onClick={() => chooseMode('bluetooth')}>{d('bluetooth')}</button>
            <button type="button" className={`${btn} ${mode === 'usb' ? 'border-indigo-600 bg-indigo-50' : ''}`} onClick={() => chooseMode('usb')}>{d('usb')}</button>
          </div>
        )}
        {mode && <input aria-label={d('searchPrinters')} placeholder={d('searchPrinters')} className="w-full rounded border px-2 py-1" value={query} onChange={(e) => setQuery(e.target.value)} />}
        {canScan && <button type="button" className={btn} onClick={() => void scan()}>{d('scanBluetooth')}</button>}
        {error && <p role="alert" className="text-red-700">{error}</p>}
        {mode && (shown.length ? (
          <ul role="listbox" aria-label={d('connectPrinter')} className="max-h-60 space-y-1 overflow-y-auto">
            {shown.map((r) => (
              <li key={r.id} role="option" aria-selected={chosen?.id === r.id}>
                <button type="button" onClick={() => setChosen(r)} className={`w-full rounded border px-3 py-2 text-left ${chosen?.id === r.id ? 'border-indigo-600 bg-indigo-50' : 'border-gray-200'}`}>
                  <span className="font-medium">{r.name}</span>{r.isDefault && d('windowsDefault')}
                  <span className="block text-xs text-gray-500">{mode === 'bluetooth' ? d('pairedBluetooth') : d(r.kind === 'thermal' ? 'kindThermal' : 'kindLaser')}</span>
                </button>
              </li>
            ))}
          </ul>
        ) : !error && <p className="text-gray-600">{empty}</p>)}
        {mode === 'usb' && (
          <div className="space-y-2 rounded border p-2">
            <input aria-label={d('usbName')} placeholder={d('usbName')} className="w-full rounded border px-2 py-1" value={typed} onChange={(e) => setTyped(e.target.value)} />
            <div className="flex flex-wrap items-center gap-3">
              <label className="flex items-center gap-1"><input type="radio" name="typed-kind" checked={typedKind === 'thermal'} onChange={() => setTypedKind('thermal')} />{d('kindThermal')}</label>
              <label className="flex items-center gap-1"><input type="radio" name="typed-kind" checked={typedKind === 'laser'} onChange={() => setTypedKind('laser')} />{d('kindLaser')}</label>
              <button type="button" className={btn} disabled={!typed.trim()} onClick={() => onPick(pickUsb(typed.trim(), typedKind))}>{d('useUsbName')}</button>
            </div>
          </div>
        )}
        <div className="flex justify-end">
          <button type="button" className="rounded bg-indigo-600 px-4 py-1.5 font-semibold text-white disabled:opacity-50" disabled={!chosen || connecting} onClick={() => void use()}>{connecting ? d('connecting') : d('usePrinter')}</button>
        </div>
      </div>
    </PanelDialog>
  );
}
