// The bill's details card: its number and date, the location it is made at, the daily bill and
// exchange switches, and the scan box with the camera and the paste or photo imports.
import { useTranslation } from 'react-i18next';
import { SCAN_TARGET_ATTR } from '../../products/useHardwareScanner';
import { BarcodeScannerModal } from '../../products/BarcodeScannerModal';
import { InvoiceLocationSelect } from '../InvoiceLocationSelect';
import { BillingImports } from '../BillingImports';
import { Card } from '../BillingParts';
import type { BillingScreen } from './useBillingScreen';
import '../texts';
import '../billDocTexts';
import { DateField } from '../../core/ui/DateField';

export function InvoiceDetailsCard({ s }: { s: BillingScreen }) {
  const { t } = useTranslation();
  const { details, setDetails, mode, dailyMode, exchangeMode, setExchangeMode, scanBoxRef, scanIntoBill, isMobile, cameraOpen, setCameraOpen, closeCamera } = s;
  const { store } = s.data;
  return (
    <Card>
      <div className="flex flex-wrap items-end gap-3 text-sm">
        <span>{t('billing.invoiceNo')}: <strong data-testid="invoice-number">{details.number ? `#${details.number}` : t('billing.autoGenerate')}</strong></span>
        <label>
          {t('billing.invoiceDate')}{' '}
          <DateField label={t('billing.invoiceDate')} value={s.shownDate} onChange={(date) => setDetails((d) => ({ ...d, date }))} />
        </label>
        <InvoiceLocationSelect storeName={store.activeStore?.name} warehouses={store.warehouses} value={String(details.location ?? '')} onChange={(location) => setDetails((d) => ({ ...d, location }))} />
        {mode !== 'quote' && (
          <label className="flex items-center gap-1">
            <input type="checkbox" checked={dailyMode} onChange={(e) => s.daily.toggleDaily(e.target.checked)} />
            {t('billing.dailyBill')}
          </label>
        )}
        {mode === 'estimate' && <span className="text-xs text-gray-600" data-testid="estimate-stock-note">{dailyMode ? t('billdoc.reserveStock') : t('billdoc.deductsNow')}</span>}
        {mode === 'invoice' && (s.returns.canExchange || exchangeMode) && (
          <label className="flex items-center gap-1">
            <input type="checkbox" checked={exchangeMode} onChange={(e) => setExchangeMode(e.target.checked)} />
            {exchangeMode ? `${t('billing.exchangeOn')} (${t('billing.returnsDeducted')})` : t('billing.exchangeMode')}
          </label>
        )}
      </div>
      <form
        className="mt-2"
        onSubmit={(e) => {
          e.preventDefault();
          const v = scanBoxRef.current?.value ?? '';
          if (scanBoxRef.current) scanBoxRef.current.value = '';
          scanIntoBill(v);
        }}
      >
        {/* on a phone the box takes the whole row and its buttons wrap below it */}
        <div className="flex flex-wrap gap-2 sm:flex-nowrap">
          <input ref={scanBoxRef} {...{ [SCAN_TARGET_ATTR]: '1' }} className="min-w-0 basis-full rounded-lg border-2 border-indigo-300 px-3 py-2 sm:basis-auto sm:flex-1" aria-label={t('billing.scanLabel')} placeholder={t('billing.scanPlaceholder')} autoFocus={!isMobile} />
          <button type="button" className="whitespace-nowrap rounded-lg border px-3 py-1.5 text-sm" onClick={() => setCameraOpen(true)}>{t('billing.cameraScan')}</button>
          <BillingImports onAddLines={s.cart.importLines} knownProductNames={s.cart.productNames} />
        </div>
      </form>
      <BarcodeScannerModal isOpen={cameraOpen} onClose={closeCamera} onScan={scanIntoBill} />
    </Card>
  );
}
