// The customer at the top of the cart: phone and M-PIN (either finds a known customer), name,
// address, GSTIN with its lookup, PIN code, city and state; then the price list, the daily bill
// switch, the supply type and the exchange switch.
import { useTranslation } from 'react-i18next';
import { Icon } from '../../core/ui/Icon';
import { STATE_OPTIONS } from '../../customers/gstin';
import { stateLabelKey } from '../../customers/stateTexts';
import { LocalityPicker } from '../../customers/LocalityPicker';
import { GstCustomerTypeSelect } from '../GstCustomerTypeSelect';
import { isWholesaleList } from './posCheckout';
import type { PosScreen } from './usePosScreen';

export function CustomerForm({ pos }: { pos: PosScreen }) {
  const { t } = useTranslation();
  const { s, customer } = pos;
  const { buyer, setBuyer, gstOn, priceList } = s;
  const { gstLookup, pinLookup } = customer;
  return (
    <div className="space-y-1 border-b p-2">
      <div className="flex gap-1">
        <input aria-label={t('pos.phone')} placeholder={t('pos.phone')} inputMode="tel" value={String(buyer.phone ?? '')} onChange={(e) => customer.onPhone(e.target.value)} className="min-w-0 flex-1 rounded border px-2 py-1" />
        <input aria-label={t('pos.mpin')} placeholder={t('pos.mpin')} inputMode="numeric" value={String(buyer.mPin ?? '')} onChange={(e) => customer.onMpin(e.target.value)} className="w-16 rounded border px-2 py-1" />
        {customer.contactsSupported ? <button type="button" aria-label={t('pos.pickContact')} title={t('pos.pickContact')} onClick={() => void customer.pickContact()} className="rounded border px-2"><Icon name="contacts" /></button> : null}
      </div>
      {s.returning ? <p className="text-xs font-semibold text-green-700">{t('pos.returning')}</p> : null}
      <input aria-label={t('pos.name')} placeholder={t('pos.name')} value={String(buyer.name ?? '')} onChange={(e) => setBuyer((b) => ({ ...b, name: e.target.value }))} className="w-full rounded border px-2 py-1" />
      <input aria-label={t('pos.address')} placeholder={t('pos.address')} value={String(buyer.address ?? '')} onChange={(e) => setBuyer((b) => ({ ...b, address: e.target.value }))} className="w-full rounded border px-2 py-1" />
      {gstOn ? <input aria-label={t('pos.gstin')} placeholder={t('pos.gstin')} value={String(buyer.gstin ?? '')} onChange={(e) => setBuyer((b) => ({ ...b, gstin: e.target.value.toUpperCase().replace(/[^A-Z0-9]/g, '').slice(0, 15) }))} className="w-full rounded border px-2 py-1" /> : null}
      <GstCustomerTypeSelect value={String(buyer.gstCustomerChoice ?? '')} gstin={String(buyer.gstin ?? '')} gstOn={gstOn} showChoice={!!s.tax.showGstCustomerType}
        onChange={(choice) => setBuyer((b) => ({ ...b, gstCustomerChoice: choice }))}
        note={(type) => t('pos.gstNote', { pricing: isWholesaleList(priceList) ? t('pos.wholesale') : t('pos.retail'), type })} />
      {gstOn && (gstLookup.gstinLookupStatus === 'loading' || gstLookup.gstinLookupStatus === 'error' || gstLookup.gstinRegStatus) ? (
        <p className="text-xs text-gray-600" role="status">
          {gstLookup.gstinLookupStatus === 'loading' ? t('pos.verifying') : gstLookup.gstinLookupStatus === 'error' ? t('pos.lookupFailed') : gstLookup.gstinLookupStatus === 'invalid' ? gstLookup.gstinRegStatus : t('pos.portalStatus', { status: gstLookup.gstinRegStatus })}
        </p>
      ) : null}
      <div className="flex gap-1">
        <input aria-label={t('pos.pincode')} placeholder={t('pos.pincode')} inputMode="numeric" value={String(buyer.pincode ?? '')} onChange={(e) => setBuyer((b) => ({ ...b, pincode: e.target.value.replace(/\D/g, '').slice(0, 6) }))} className="w-24 rounded border px-2 py-1" />
        <input aria-label={t('pos.city')} placeholder={t('pos.city')} list="pos-localities" value={String(buyer.city ?? '')} onChange={(e) => setBuyer((b) => ({ ...b, city: e.target.value }))} className="min-w-0 flex-1 rounded border px-2 py-1" />
        <select aria-label={t('pos.state')} value={String(buyer.state ?? '')} onChange={(e) => setBuyer((b) => ({ ...b, state: e.target.value }))} className="w-28 rounded border px-1 py-1">
          <option value="">{t('pos.selectState')}</option>
          {STATE_OPTIONS.map((st) => <option key={st} value={st}>{t(stateLabelKey(st), { defaultValue: st })}</option>)}
        </select>
        <datalist id="pos-localities">{pinLookup.localities.map((l) => <option key={l} value={l} />)}</datalist>
      </div>
      <LocalityPicker pin={String(buyer.pincode ?? '')} localities={pinLookup.localities} city={String(buyer.city ?? '')} onPick={pinLookup.pickLocality} />
      {pinLookup.hint && String(buyer.pincode ?? '').length === 6 ? <p className="text-xs text-gray-600" role="status">{pinLookup.hint}</p> : null}
      <BillOptions pos={pos} />
    </div>
  );
}

/** The price list, the daily bill switch, the supply type under GST, and Exchange where returns are allowed. */
function BillOptions({ pos }: { pos: PosScreen }) {
  const { t } = useTranslation();
  const { s, actions, customer, returns } = pos;
  const priceLists: [string, string][] = [['', t('pos.retail')], ['wholesale', t('pos.wholesale')], ['party', t('pos.party')]];
  if (s.bulkUnitsOn) priceLists.push(['bulk_retail', t('pos.bulkRetail')], ['bulk_wholesale', t('pos.bulkWholesale')]);
  return (
    <div className="flex flex-wrap items-center gap-2 text-sm">
      <label className="flex items-center gap-1">{t('pos.priceList')}
        <select aria-label={t('pos.priceList')} value={s.priceList} onChange={(e) => actions.choosePriceList(e.target.value)} className="rounded border px-1 py-0.5">
          {priceLists.map(([v, l]) => <option key={v} value={v}>{l}</option>)}
        </select>
      </label>
      <label className="flex items-center gap-1"><input type="checkbox" checked={s.dailyMode} onChange={customer.toggleDaily} />{t('pos.dailyBill')}</label>
      {s.gstOn ? (
        <select aria-label={t('pos.supplyType')} value={s.supplyType} onChange={(e) => s.setSupplyType(e.target.value === 'inter' ? 'inter' : 'intra')} className="rounded border px-1 py-0.5">
          <option value="intra">{t('pos.intra')}</option><option value="inter">{t('pos.inter')}</option>
        </select>
      ) : null}
      {returns.exchangeOffered || s.exchangeOn ? <label className="flex items-center gap-1"><input type="checkbox" checked={s.exchangeOn} onChange={returns.toggleExchange} />{t('pos.exchange')}</label> : null}
    </div>
  );
}
