// The parcel label of a shipped bill: its model (sender, receiver, tracking, package, cash on
// delivery) from the invoice, the seller and the company's label settings. No React here.
import { formatCurrency } from '../../core/utils/money';

type Obj = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any -- free-form documents

export const SHIPPING_LABEL_STYLES: readonly { id: string; name: string; description: string }[] = [
  { id: 'classic', name: 'Classic', description: 'Customs / international style' },
  { id: 'modern', name: 'Modern', description: 'Brown border, icons' },
  { id: 'bold', name: 'Bold', description: 'High visibility yellow' },
  { id: 'minimal', name: 'Minimal', description: 'Rounded simple' },
  { id: 'detailed', name: 'Detailed', description: 'Grey industrial' },
  { id: 'courier', name: 'Courier AWB', description: 'India courier — PIN, barcode, COD strip' },
  { id: 'compact', name: 'Compact', description: 'Narrow roll — quick dispatch' },
];
export const labelStyleOf = (id: unknown) => (SHIPPING_LABEL_STYLES.some((s) => s.id === id) ? String(id) : 'classic');

export const DEFAULT_LABEL_CONTENT = Object.freeze({
  showLogo: true, showShipFromPhone: true, showShipFromGstin: true, showBarcode: true, showTrackingQr: true, showPackageDetails: true,
  showServiceType: true, showFragile: false, showCodBanner: true, showPrepaidBadge: true, showDeclaration: true, serviceType: 'Surface',
  packageWeightKg: 0.5, contentsDescription: 'General merchandise',
  declarationText: 'I certify that the particulars given in this declaration are correct. This item does not contain dangerous articles prohibited by regulations.',
});

const PALETTES: Record<string, [string, string, string]> = {
  minimal: ['#000000', '#f3f4f6', '#ffffff'], modern: ['#3e2723', '#d7ccc8', '#ffffff'], bold: ['#000000', '#fbbf24', '#fffbeb'],
  detailed: ['#374151', '#f3f4f6', '#ffffff'], courier: ['#1e3a5f', '#dc2626', '#ffffff'], compact: ['#111827', '#e5e7eb', '#ffffff'],
  classic: ['#003366', '#ffcc00', '#ffffff'],
};

export const LABEL_SIZES = {
  '4x6': { label: '4" x 6" (Standard Thermal)', format: [4, 6] as [number, number] },
  a6: { label: 'A6 (105 x 148 mm)', format: [105 / 25.4, 148 / 25.4] as [number, number] },
  'half-letter': { label: 'Half Letter (5.5" x 8.5")', format: [5.5, 8.5] as [number, number] },
} as const;
export type LabelSize = keyof typeof LABEL_SIZES;

export function isCashOnDelivery(inv: Obj): boolean {
  const m = String(inv.paymentMethod ?? '').toLowerCase().replace(/\s+/g, '_');
  if (m === 'cod' || m === 'cash_on_delivery' || m.includes('cod')) return true;
  const split = inv.paymentSplit ?? inv.splitPayment;
  return !!split && typeof split === 'object' && Object.keys(split).some((k) => k.toLowerCase().includes('cod'));
}

export function buildShippingLabel(invoice: Obj, seller: Obj, templates: Obj | null | undefined) {
  const inv = invoice ?? {};
  const s = seller ?? {};
  const content = { ...DEFAULT_LABEL_CONTENT, ...(templates?.shippingLabelContent ?? {}) };
  const flag = (k: keyof typeof DEFAULT_LABEL_CONTENT) => content[k] !== false;
  const tracking = String(inv.invoiceNo ?? inv.number ?? inv.id ?? '').trim();
  const display = tracking.replace(/[^A-Za-z0-9]/g, '') || tracking.replace(/\s/g, '') || 'SHIP';
  const date = new Date(inv.date ?? '');
  const weight = Number(content.packageWeightKg);
  const rawValue = [inv.grandTotal, inv.amount, inv.totalAmount, inv.totals?.grandTotal].find((v) => v != null && v !== '' && Number.isFinite(Number(v)));
  const value = rawValue == null ? '—' : formatCurrency(Number(rawValue));
  const cod = flag('showCodBanner') && isCashOnDelivery(inv);
  const colours = templates?.shippingLabelColors?.primaryColor
    ? [templates.shippingLabelColors.primaryColor, templates.shippingLabelColors.secondaryColor || '#f3f4f6', templates.shippingLabelColors.accentColor || '#ffffff']
    : PALETTES[labelStyleOf(templates?.shippingLabel)];
  return {
    style: labelStyleOf(templates?.shippingLabel),
    colours: { primary: colours[0], secondary: colours[1], accent: colours[2] },
    content, flag, tracking, trackingDisplay: display,
    dateLabel: (Number.isNaN(date.getTime()) ? new Date() : date).toLocaleDateString('en-IN'),
    itemCount: Math.max(1, (inv.items ?? []).length),
    weight: weight > 0 ? `${weight} kg` : '—',
    value, cod, codAmount: cod ? value : '', prepaid: flag('showPrepaidBadge') && !cod,
    from: {
      name: String(s.name || s.companyName || 'Sender'), phone: s.phone ?? '', gstin: s.gstin ?? '',
      lines: [s.address || s.street, s.street && s.street !== s.address ? s.street : '', [s.city, s.state, s.pincode].filter(Boolean).join(' ')].filter(Boolean) as string[],
    },
    to: {
      name: String(inv.customerName || inv.name || 'Customer'), phone: inv.customerPhone ?? inv.phone ?? '', pincode: inv.customerPincode ?? inv.pincode ?? '',
      lines: [inv.customerAddress || inv.address, inv.customerStreet, [inv.customerCity, inv.customerState].filter(Boolean).join(', ')].filter(Boolean) as string[],
    },
  };
}
export type ShippingLabelModel = ReturnType<typeof buildShippingLabel>;
