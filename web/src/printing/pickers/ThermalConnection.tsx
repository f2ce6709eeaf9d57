// How a roll printer is reached: Bluetooth (phones and PCs) or a USB cable (PCs), each with its own
// panel.
import { useTranslation } from 'react-i18next';
import { BluetoothPanel } from './BluetoothPanel';
import { UsbThermalPrinterPicker } from './UsbThermalPrinterPicker';
import './deviceTexts';

export function ThermalConnection({ settings, onUpdate, onPatch, storeName }: { settings: Record<string, unknown>; onUpdate: (key: string, value: unknown) => void; onPatch?: (fields: Record<string, unknown>) => void; storeName?: string }) {
  const { t } = useTranslation();
  const l = (k: string) => t(`devicePrinters.${k}`);
  const usb = settings.printerConnection === 'usb';
  return (
    <div className="space-y-2 text-sm">
      <div role="radiogroup" aria-label={l('connection')} className="flex flex-wrap gap-2">
        {([['bluetooth', 'bluetooth', 'mobilePc'], ['usb', 'usbCable', 'pcOnly']] as const).map(([id, name, note]) => (
          <label key={id} className={`cursor-pointer rounded border px-2 py-1 ${(id === 'usb') === usb ? 'border-indigo-600 bg-indigo-50' : 'border-gray-300'}`}>
            <input type="radio" className="mr-1" name="thermal-connection" checked={(id === 'usb') === usb} onChange={() => onUpdate('printerConnection', id)} />
            {l(name)} <span className="text-xs text-gray-500">({l(note)})</span>
          </label>
        ))}
      </div>
      {usb && <UsbThermalPrinterPicker settings={settings} onUpdate={onUpdate} onPatch={onPatch} />}
      {!usb && <BluetoothPanel settings={settings} onPatch={onPatch ?? ((fields) => Object.entries(fields).forEach(([k, v]) => onUpdate(k, v)))} storeName={storeName} />}
    </div>
  );
}
