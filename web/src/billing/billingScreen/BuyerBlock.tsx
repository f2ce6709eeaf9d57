// The customer block: phone and M-PIN (which find a returning customer), name, GSTIN, address
// with the PIN code's localities, and the supply type while GST is on.
import { useTranslation } from 'react-i18next';
import { STATE_OPTIONS } from '../../customers/gstin';
import { stateLabelKey } from '../../customers/stateTexts';
import { LocalityPicker } from '../../customers/LocalityPicker';
import { Card, FIELD_CLASS as input } from '../BillingParts';
import '../texts';

type Buyer = Record<string, string | undefined>;

export function BuyerBlock({ buyer, onPhone, onMpin, onField, returning, gstOn, gstStatus, gstReg, pinHint, localities, onPickLocality, supply, onSupply, online, contact, markEmpty }: {
  markEmpty?: boolean;
  buyer: Buyer;
  onPhone(v: string): void;
  onMpin(v: string): void;
  onField(field: string, v: string): void;
  returning: boolean;
  gstOn: boolean;
  gstStatus: string;
  gstReg: string;
  pinHint: string;
  localities: string[];
  onPickLocality(name: string): void;
  supply: string;
  onSupply(v: 'intra' | 'inter'): void;
  online: boolean;
  contact?: () => void;
}) {
  const { t } = useTranslation();
  const field = (name: string, label: string, props: Record<string, unknown> = {}) => (
    <label className="block text-xs text-gray-600">
      {label}
      <input className={input} aria-label={label} value={buyer[name] ?? ''} onChange={(e) => onField(name, e.target.value)} {...props} />
    </label>
  );
  return (
    <Card title={t('billing.customer')}>
      <div className="grid grid-cols-2 gap-2">
        <label className="block text-xs text-gray-600">
          {t('billing.phone')}
          <input className={input} aria-label={t('billing.phone')} inputMode="tel" value={buyer.phone ?? ''} onChange={(e) => onPhone(e.target.value)} />
          {returning && <span className="text-xs font-semibold text-emerald-700">{t('billing.returning')}</span>}
          {contact && <button type="button" className="ml-1 text-xs text-indigo-700" onClick={contact}>{t('billing.pickContact')}</button>}
        </label>
        <label className="block text-xs text-gray-600">
          {t('billing.mpin')}
          <input className={input} aria-label={t('billing.mpin')} inputMode="numeric" value={buyer.mPin ?? ''} onChange={(e) => onMpin(e.target.value)} />
        </label>
        {field('name', t('billing.customerName'), markEmpty && !String(buyer.name ?? '').trim() ? { 'aria-invalid': true, className: `${input} border-red-500 bg-red-50` } : {})}
        {gstOn && field('tradeName', t('billing.tradeName'))}
        <label className="block text-xs text-gray-600">
          {t('billing.gstin')}
          <input className={input} aria-label={t('billing.gstin')} value={buyer.gstin ?? ''} onChange={(e) => onField('gstin', e.target.value.toUpperCase())} />
          <span className="text-xs text-gray-500">
            {gstStatus === 'loading' ? t('billing.verifying') : gstStatus === 'error' ? t('billing.lookupFailed') : gstStatus === 'invalid' ? gstReg : gstReg ? t('billing.portalStatus', { status: gstReg }) : ''}
          </span>
        </label>
        <label className="block text-xs text-gray-600">
          {t('billing.pincode')}
          <input className={input} aria-label={t('billing.pincode')} inputMode="numeric" value={buyer.pincode ?? ''} onChange={(e) => onField('pincode', e.target.value.replace(/\D/g, '').slice(0, 6))} />
          <span className="text-xs text-gray-500" role="status">{pinHint}</span>
        </label>
        {field('street', t('billing.street'))}
        <div>
          <label className="block text-xs text-gray-600">
            {t('billing.city')}
            <input className={input} aria-label={t('billing.city')} list="billing-localities" value={buyer.city ?? ''} onChange={(e) => onField('city', e.target.value)} />
            <datalist id="billing-localities">{localities.map((l) => <option key={l} value={l} />)}</datalist>
          </label>
          <LocalityPicker pin={buyer.pincode ?? ''} localities={localities} city={buyer.city ?? ''} onPick={onPickLocality} />
        </div>
        {field('district', t('billing.district'))}
        <label className="block text-xs text-gray-600">
          {t('billing.state')}
          <select className={input} aria-label={t('billing.state')} value={buyer.state ?? ''} onChange={(e) => onField('state', e.target.value)}>
            <option value="">{t('billing.selectState')}</option>
            {STATE_OPTIONS.map((s) => <option key={s} value={s}>{t(stateLabelKey(s), { defaultValue: s })}</option>)}
          </select>
        </label>
        {field('address', t('billing.area'))}
        {field('email', t('billing.email'), { type: 'email', inputMode: 'email' })}
        {field('group', t('billing.group'))}
      </div>
      {gstOn && (
        <div className="mt-2 flex gap-3 text-sm" role="radiogroup">
          {(['intra', 'inter'] as const).map((v) => (
            <label key={v} className="flex items-center gap-1">
              <input type="radio" name="supply" checked={supply === v} onChange={() => onSupply(v)} />
              {t(`billing.${v}`)}
            </label>
          ))}
          {!online && <p className="text-xs text-amber-700">{t('billing.offlineSupply')}</p>}
        </div>
      )}
    </Card>
  );
}
