// The paired Bluetooth printers of the Android app for the printer being edited, with the Nearby
// devices permission watched while this list is shown.
import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { invoke, isAndroidShell, isDesktopShell, hasFacility } from '../../core/platform';
import { BT_NO_PAIRED, BT_PERMISSION_HELP, getBluetoothErrorMessage, isBluetoothPermissionError } from '../engine/bluetoothMessages';
import { androidPrinterBridge, bluetoothPermissionOf, watchPrinterStatus } from '../engine/transports';
import { toPairedPrinters, type PairedPrinter } from '../pickers/bluetoothPanel';
import './managerTexts';

const field = 'mt-1 block w-full rounded border px-2 py-1';
const host = { androidShell: isAndroidShell, desktopShell: isDesktopShell, hasFacility, invoke };

interface Note { text: string; permission: boolean; ok?: boolean }

export function AndroidDevices({ address, onPick }: { address: string; onPick: (address: string, name: string) => void }) {
  const { t } = useTranslation();
  const m = (key: string) => t(`printerManager.${key}`);
  const bridge = useRef(androidPrinterBridge(host)).current;
  const [devices, setDevices] = useState<PairedPrinter[]>([]);
  const [finding, setFinding] = useState(false);
  const [note, setNote] = useState<Note | null>(null);
  const permissionOff = useRef(false);

  async function scan() {
    setFinding(true);
    setNote(null);
    try {
      const list = toPairedPrinters(await bridge.listDevices());
      setDevices(list);
      if (!list.length) setNote({ text: BT_NO_PAIRED, permission: false });
    } catch (err) {
      setDevices([]);
      setNote({ text: getBluetoothErrorMessage(err), permission: isBluetoothPermissionError(err) });
    } finally {
      setFinding(false);
    }
  }

  useEffect(() => {
    const first = setTimeout(() => void scan(), 0);
    const stop = watchPrinterStatus(bridge.getStatus, (status) => {
      const granted = bluetoothPermissionOf(status);
      if (granted === false) {
        permissionOff.current = true;
        setDevices([]);
        setNote({ text: `Bluetooth permission is off. ${BT_PERMISSION_HELP}`, permission: true });
      } else if (granted === true && permissionOff.current) {
        permissionOff.current = false;
        setNote({ text: m('permissionBack'), permission: false, ok: true });
      }
    });
    return () => { clearTimeout(first); stop(); };
    // once for the list shown; the watch keeps it current
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  return (
    <div className="space-y-1">
      <label className="block">{m('paired')}
        <select className={field} value={address} onChange={(e) => {
          const d = devices.find((x) => x.address === e.target.value);
          if (d) onPick(d.address, d.name);
        }}>
          <option value="">—</option>
          {address && !devices.some((d) => d.address === address) && <option value={address}>{address}</option>}
          {devices.map((d) => <option key={d.address} value={d.address}>{d.name} ({d.address})</option>)}
        </select>
      </label>
      <button type="button" className="rounded border border-gray-300 px-2 py-1 disabled:opacity-50" disabled={finding} onClick={() => void scan()}>{finding ? m('finding') : m('scanConnect')}</button>
      <p className="text-xs text-gray-600">{m('pairFirst')}</p>
      {note && (
        <div role={note.ok ? 'status' : 'alert'} className={`space-y-1 text-xs ${note.ok ? 'text-green-700' : 'text-red-700'}`}>
          <p>{note.text}</p>
          {note.permission && <button type="button" className="rounded border border-gray-300 px-2 py-1" onClick={() => void bridge.openAppSettings().catch(() => undefined)}>{m('openAppSettings')}</button>}
        </div>
      )}
    </div>
  );
}
