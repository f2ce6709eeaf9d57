// The parcel label of a shipped bill, drawn in the company's label style, and the dialog that
// previews it at a chosen size and saves it as a PDF of that page size.
import { useRef, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import '../dialogTexts';
import { BarcodeSvg, QrSvg } from '../blocks';
import { safePdfName } from '../pdf/paging';
import { generatePdf } from '../pdf/pdfGenerator';
import { LABEL_SIZES, buildShippingLabel, type LabelSize, type ShippingLabelModel } from './shippingLabel';

type Obj = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any -- free-form documents

const ORDER: Record<string, string[]> = {
  courier: ['cod', 'header', 'prepaid', 'to', 'from', 'barcode', 'package', 'qr', 'fragile'],
  compact: ['logo', 'cod', 'deliver', 'barcode', 'date', 'weightValue', 'prepaid', 'fragile'],
  classic: ['cod', 'logoService', 'prepaid', 'to', 'from', 'package', 'declaration', 'qr', 'barcode', 'fragile'],
  modern: ['cod', 'logo', 'qr', 'to', 'from', 'package', 'fragile', 'prepaid', 'barcode'],
  bold: ['cod', 'from', 'logo', 'to', 'package', 'barcode', 'fragile'],
  minimal: ['cod', 'nameService', 'qr', 'sendTo', 'barcode'],
  detailed: ['cod', 'consignee', 'shipment', 'shipper', 'qr', 'fragile', 'prepaid', 'barcode'],
};
const BAR: Record<string, [number, number]> = { courier: [1.3, 40], compact: [1, 28], bold: [1.2, 36] };

export function ShippingLabel({ label, seller }: { label: ShippingLabelModel; seller: Obj }) {
  const { flag, colours } = label;
  const logo = flag('showLogo') && seller?.logo ? <img src={seller.logo} alt="Logo" style={{ maxHeight: 40 }} /> : null;
  const to = (title = 'To:') => (
    <div><div className="text-xs font-bold">{title}</div><div className="text-lg font-bold uppercase">{label.to.name}</div>
      {label.to.lines.map((l, i) => <div key={i} className="text-sm">{l}</div>)}
      {label.to.pincode && <div className="text-xl font-bold tracking-widest">PIN: {label.to.pincode}</div>}
      {label.to.phone && <div className="text-sm">{label.to.phone}</div>}</div>
  );
  const from = (title = 'From:') => (
    <div className="text-xs"><div className="font-bold">{title}</div><div className="font-bold uppercase">{label.from.name}</div>
      {label.from.lines.map((l, i) => <div key={i}>{l}</div>)}
      {flag('showShipFromPhone') && label.from.phone && <div>Ph: {label.from.phone}</div>}
      {flag('showShipFromGstin') && label.from.gstin && <div>GSTIN: {label.from.gstin}</div>}</div>
  );
  const pkg = flag('showPackageDetails') ? (
    <table className="w-full text-xs"><tbody>
      {([['Invoice:', label.tracking], ['Date:', label.dateLabel], ['Qty:', label.itemCount], ['Weight:', label.weight], ['Value:', label.value],
        ...(flag('showServiceType') ? [['Service:', label.content.serviceType]] : []), ['Contents:', label.content.contentsDescription]] as [string, ReactNode][])
        .map(([k, v]) => <tr key={k}><td className="font-semibold">{k}</td><td>{v}</td></tr>)}
    </tbody></table>
  ) : null;
  const [bw, bh] = BAR[label.style] ?? [1.2, 28];
  const blocks: Record<string, ReactNode> = {
    cod: label.cod ? <div style={{ background: '#dc2626', color: '#fff' }} className="p-1 text-center font-bold">Cash on Delivery {label.codAmount}</div> : null,
    prepaid: label.prepaid ? <div className="inline-block border px-1 text-xs font-bold">Prepaid</div> : null,
    fragile: label.content.showFragile === true ? <div className="font-bold">Fragile — Handle with care</div> : null,
    barcode: flag('showBarcode') ? <BarcodeSvg value={label.trackingDisplay} barWidth={bw} height={bh} fontSize={9} /> : null,
    qr: flag('showTrackingQr') ? <QrSvg text={label.tracking} size={64} colour={colours.primary} label="Tracking QR" /> : null,
    header: <div className="flex items-center gap-2">{logo}<b>{seller?.name}</b><span className="ml-auto text-xs">AWB / Invoice</span></div>,
    logo: <div className="flex items-center gap-2">{logo}<b>{seller?.name}</b></div>,
    logoService: <div className="flex items-center justify-between">{logo}<b>{flag('showServiceType') ? label.content.serviceType : ''}</b></div>,
    nameService: <div className="flex justify-between"><b>{seller?.name}</b><span>{label.content.serviceType || 'SHIPMENT'}</span></div>,
    to: to(), from: from(), sendTo: to('Send to:'), consignee: to('Consignee'), shipper: from('Shipper'),
    shipment: <div><div className="text-xs font-bold">Shipment</div>{pkg}</div>,
    deliver: to('Deliver to'), package: pkg, date: <div className="text-xs">{label.dateLabel}</div>,
    weightValue: <div className="text-xs">{label.weight} · {label.value}</div>,
    declaration: flag('showDeclaration') ? <div className="text-[10px]"><b>Declaration</b><div>{label.content.declarationText}</div></div> : null,
  };
  return (
    <div data-shipping-label={label.style} className="flex h-full flex-col gap-2 bg-white p-3 text-black" style={{ border: `3px solid ${colours.primary}` }}>
      {(ORDER[label.style] ?? ORDER.classic).map((k) => blocks[k] ? <div key={k}>{blocks[k]}</div> : null)}
    </div>
  );
}

export function ShippingLabelModal({ invoice, seller, templates, onClose }: { invoice: Obj; seller: Obj; templates: Obj; onClose: () => void }) {
  const { t } = useTranslation();
  const [size, setSize] = useState<LabelSize>('4x6');
  const [busy, setBusy] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  const label = buildShippingLabel(invoice, seller, templates);
  const [w, h] = LABEL_SIZES[size].format;
  const save = async () => {
    if (!box.current) return;
    setBusy(true);
    try {
      await generatePdf(box.current, { filename: safePdfName('ShippingLabel_', invoice.invoiceNo ?? invoice.number ?? ''), margin: 0, imageQuality: 0.98, scale: 2,
        unit: 'in', format: [w, h], orientation: 'portrait', onePage: true });
    } finally {
      setBusy(false);
    }
  };
  return (
    <div role="dialog" aria-modal="true" aria-label={t('printDialogs.shipping.title')} className="fixed inset-0 z-[70] flex items-center justify-center bg-black/50">
      <div className="max-h-[94vh] overflow-auto rounded-lg bg-white p-4 shadow-xl">
        <h2 className="mb-2 font-bold"> {t('printDialogs.shipping.title')}</h2>
        <label className="block text-sm">{t('printDialogs.shipping.size')}
          <select className="ml-2 rounded border px-2 py-1" value={size} onChange={(e) => setSize(e.target.value as LabelSize)}>
            {(Object.keys(LABEL_SIZES) as LabelSize[]).map((k) => <option key={k} value={k}>{LABEL_SIZES[k].label}</option>)}
          </select>
        </label>
        <p className="text-xs text-gray-500">{t('printDialogs.shipping.sizeHint')}</p>
        <div ref={box} className="mt-2" style={{ width: `${w}in`, height: `${h}in` }}><ShippingLabel label={label} seller={seller} /></div>
        <div className="mt-3 flex justify-end gap-2">
          <button type="button" className="rounded bg-indigo-600 px-3 py-1.5 text-white disabled:opacity-50" disabled={busy} onClick={() => void save()}>{t('printDialogs.shipping.download')}</button>
          <button type="button" className="rounded border px-3 py-1.5" onClick={onClose}>{t('printDialogs.shipping.close')}</button>
        </div>
      </div>
    </div>
  );
}
