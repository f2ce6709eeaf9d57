// The shipping category of the print settings page: label style, colours and content beside a preview at label size.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form template settings */
import { useTranslation } from 'react-i18next';
import './printPageTexts';
import { SAMPLE_BUYER, SAMPLE_ITEMS, SAMPLE_SELLER, sampleInvoice } from '../templates/sample';
import { ShippingLabel } from '../templates/shipping/ShippingLabelModal';
import { DEFAULT_LABEL_CONTENT, SHIPPING_LABEL_STYLES, buildShippingLabel } from '../templates/shipping/shippingLabel';
import { Card, Toggle, inputClass } from './ui';

const LABEL_TOGGLES = ['showLogo', 'showShipFromPhone', 'showShipFromGstin', 'showBarcode', 'showTrackingQr', 'showPackageDetails', 'showServiceType',
  'showFragile', 'showCodBanner', 'showPrepaidBadge', 'showDeclaration'] as const;
const COLOUR_KEYS = [['primaryColor', 'primary'], ['secondaryColor', 'secondary'], ['accentColor', 'accent']] as const;

export function ShippingLabelSettings({ draft, onChange, seller }: { draft: any; onChange: (next: any) => void; seller: any }) {
  const { t } = useTranslation();
  const content = { ...DEFAULT_LABEL_CONTENT, ...(draft.shippingLabelContent ?? {}) };
  const colours = { primaryColor: '#003366', secondaryColor: '#ffcc00', accentColor: '#ffffff', ...(draft.shippingLabelColors ?? {}) };
  const setContent = (patch: Record<string, unknown>) => onChange({ ...draft, shippingLabelContent: { ...(draft.shippingLabelContent ?? {}), ...patch } });
  const sample = { ...sampleInvoice(), invoiceNo: 'INV-PREVIEW', grandTotal: 920, items: SAMPLE_ITEMS, paymentMethod: content.showCodBanner !== false ? 'cod' : 'upi', id: 'PREVIEW-TRK-001',
    customerName: SAMPLE_BUYER.name, customerAddress: SAMPLE_BUYER.address, customerPincode: SAMPLE_BUYER.pincode, customerPhone: SAMPLE_BUYER.phone };
  return (
    <div className="grid gap-4 lg:grid-cols-[minmax(320px,420px)_1fr]">
      <Card title={t('printPage.shipping.title')} subtitle={t('printPage.shipping.subtitle')}>
        <label className="block text-sm">{t('printPage.shipping.style')}
          <select className={inputClass} value={draft.shippingLabel ?? 'classic'} onChange={(e) => onChange({ ...draft, shippingLabel: e.target.value })}>
            {SHIPPING_LABEL_STYLES.map((st) => <option key={st.id} value={st.id}>{st.name} — {st.description}</option>)}
          </select>
        </label>
        <fieldset className="space-y-1 text-sm"><legend className="font-semibold">{t('printPage.shipping.colours')}</legend>
          {COLOUR_KEYS.map(([k, key]) => (
            <label key={k} className="flex items-center justify-between">{t(`printPage.shipping.${key}`)}
              <input type="color" aria-label={t('printPage.shipping.colourOf', { name: t(`printPage.shipping.${key}`) })} value={colours[k]}
                onChange={(e) => onChange({ ...draft, shippingLabelColors: { ...colours, [k]: e.target.value } })} />
            </label>
          ))}
        </fieldset>
        <fieldset className="space-y-1"><legend className="text-sm font-semibold">{t('printPage.shipping.content')}</legend>
          {LABEL_TOGGLES.map((k) => <Toggle key={k} label={t(`printPage.shipping.${k}`)} checked={k === 'showFragile' ? content[k] === true : (content as any)[k] !== false} onChange={(v) => setContent({ [k]: v })} />)}
        </fieldset>
        <label className="block text-sm">{t('printPage.shipping.serviceType')}
          <input className={inputClass} placeholder={t('printPage.shipping.servicePlaceholder')} value={content.serviceType} onChange={(e) => setContent({ serviceType: e.target.value })} />
        </label>
        <label className="block text-sm">{t('printPage.shipping.weight')}
          <input className={inputClass} inputMode="decimal" value={String(content.packageWeightKg)} onChange={(e) => setContent({ packageWeightKg: Number(e.target.value) || 0 })} />
        </label>
        <label className="block text-sm">{t('printPage.shipping.contents')}
          <input className={inputClass} value={content.contentsDescription} onChange={(e) => setContent({ contentsDescription: e.target.value })} />
        </label>
        <label className="block text-sm">{t('printPage.shipping.declaration')}
          <textarea className={inputClass} value={content.declarationText} onChange={(e) => setContent({ declarationText: e.target.value })} />
        </label>
      </Card>
      <section aria-label={t('printPage.livePreview')} className="overflow-x-auto rounded-xl border border-gray-200 bg-gray-100 p-2">
        <div style={{ width: '100mm', height: '148mm' }} className="mx-auto">
          <ShippingLabel label={buildShippingLabel(sample, { ...SAMPLE_SELLER, ...seller }, draft)} seller={{ ...SAMPLE_SELLER, ...seller }} />
        </div>
      </section>
    </div>
  );
}
