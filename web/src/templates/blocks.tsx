// The blocks every template is built from: seller and buyer lines, bill meta, line details, GST rows,
// the payment summary, pay QR, barcode, hand-over and signature. Everything user-written is rendered
// as text; nothing here injects markup.
import { useRef, type CSSProperties, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
// @ts-expect-error the renderer's encoder modules ship without types
import { CODE128 } from 'jsbarcode/bin/barcodes/CODE128/index.js';
import { formatCurrency } from '../core/utils/money';
import { qrModules, qrSvgPath } from '../core/utils/qrModules';
import { buildGstSummaryLines, computeTaxableAndTax, formatRateNumber } from '../sales/supplyType';
import { breakLongLine, getSignatureLayout, paymentSummaryRows, signatureMoveFields, upiPaymentText } from './blockRules';
import './dialogTexts';
import { workflowSignatureImage, type PrintedWorkflow } from './documentRules';

type Obj = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any -- free-form documents

export const money = (n: unknown) => formatCurrency(Number(n) || 0);
const off = (s: Obj | null | undefined, k: string) => s?.[k] === false;
export const isGstOn = (seller: Obj | null | undefined): boolean => {
  const v = seller?.isGSTEnabled;
  return !(v === false || v === 'false' || v === 0 || v === '0' || !v);
};

export function QrSvg({ text, size, colour = '#000000', label }: { text: string; size: number; colour?: string; label?: string }) {
  const qr = text ? qrModules(text) : null;
  if (!qr) return null;
  const n = qr.size;
  const path = qrSvgPath(qr);
  return (
    <svg role="img" aria-label={label ?? 'QR code'} width={size} height={size} viewBox={`0 0 ${n} ${n}`} shapeRendering="crispEdges" data-qr="1">
      <rect width={n} height={n} fill="#ffffff" />
      <path d={path} fill={colour} />
    </svg>
  );
}

export function BarcodeSvg({ value, barWidth = 1.2, height = 38, fontSize = 8, margin = 2, showText = true }: {
  value: string; barWidth?: number; height?: number; fontSize?: number; margin?: number; showText?: boolean;
}) {
  let bits = '';
  try {
    const symbol = new CODE128(value, {});
    if (symbol.valid()) bits = String(symbol.encode().data);
  } catch {
    bits = '';
  }
  if (!value || !bits) return <div style={{ fontFamily: 'monospace', fontSize: 11 }}>*{value}*</div>;
  const w = bits.length * barWidth + margin * 2;
  const textH = showText ? fontSize + 2 : 0;
  const rects: ReactNode[] = [];
  for (let i = 0; i < bits.length; i++) if (bits[i] === '1') rects.push(<rect key={i} x={margin + i * barWidth} y={margin} width={barWidth} height={height} />);
  return (
    <svg role="img" aria-label={`Barcode ${value}`} width={w} height={height + margin * 2 + textH} data-barcode="1">
      <rect width="100%" height="100%" fill="#ffffff" />
      <g fill="#000000">{rects}</g>
      {showText && <text x={w / 2} y={height + margin + fontSize + 1} fontSize={fontSize} textAnchor="middle" fontFamily="monospace">{value}</text>}
    </svg>
  );
}

export function InvoiceBarcode({ value, settings, paperWidth }: { value: unknown; settings: Obj; paperWidth?: string }) {
  if (settings?.showInvoiceBarcode !== true) return null;
  const v = String(value ?? '').replace(/[^A-Za-z0-9]/g, '');
  if (!v) return null;
  return <div className="flex justify-center"><BarcodeSvg value={v} barWidth={paperWidth === '58mm' ? 1 : 1.2} height={paperWidth ? 30 : 38} /></div>;
}

export function SellerAddressLines({ seller, settings }: { seller: Obj; settings: Obj }) {
  const s = seller ?? {};
  const lines: string[] = [];
  if (!off(settings, 'showSellerStreet')) {
    if (s.address) lines.push(...breakLongLine(s.address));
    if (s.street && s.street !== s.address) lines.push(...breakLongLine(s.street));
  }
  const pin = !off(settings, 'showSellerPincode') ? s.pincode : '';
  if (!off(settings, 'showSellerState')) {
    if (s.city) lines.push(String(s.city));
    if (s.state || pin) lines.push([s.state, pin].filter(Boolean).join(' - '));
  } else if (pin) lines.push(String(pin));
  if (!off(settings, 'showSellerEmail') && s.email) lines.push(`Email: ${s.email}`);
  if (!off(settings, 'showSellerPhone') && s.phone) lines.push(String(s.phone));
  if (isGstOn(s) && s.gstin) lines.push(`GSTIN: ${s.gstin}${s.pan ? ` | PAN: ${s.pan}` : ''}`);
  return <>{lines.map((l, i) => <div key={i} data-field="seller-line">{l}</div>)}</>;
}

export function BillMetaLines({ doc, settings, layout = 'stack' }: { doc: Obj; settings: Obj; layout?: 'stack' | 'inline' }) {
  const time = settings?.showBillTime !== false ? String(doc?.billTimeText ?? '') : '';
  const by = settings?.showBillMadeBy !== false ? String(doc?.billCreatorLabel ?? '') : '';
  if (!time && !by) return null;
  const parts = [time && `Time: ${time}`, by && `Bill by: ${by}`].filter(Boolean) as string[];
  if (layout === 'inline') return <div className="text-xs" data-field="bill-meta">{parts.join(' | ')}</div>;
  return <div className="text-xs" data-field="bill-meta">{parts.map((p) => <div key={p}>{p}</div>)}</div>;
}

export function BuyerLines({ buyer, settings, seller, doc }: { buyer: Obj; settings: Obj; seller: Obj; doc?: Obj }) {
  const b = buyer ?? {};
  const gst = isGstOn(seller);
  return (
    <div data-field="buyer">
      {!off(settings, 'showBuyerName') && b.name && <div className="font-bold text-[1.1em]">{b.name}</div>}
      {!off(settings, 'showBuyerAddress') && b.address
        ? breakLongLine(b.address).map((l, i) => <div key={i}>{l}</div>)
        : !off(settings, 'showBuyerStreet') && b.street && <div>{b.street}</div>}
      {!off(settings, 'showBuyerAddress') && b.address && b.street && b.street !== b.address && <div>Street: {b.street}</div>}
      {!off(settings, 'showBuyerState') ? (b.city || b.state || b.pincode) && (
        <div>{[b.city, b.state && `State: ${b.state}`].filter(Boolean).join(', ')}{b.pincode && !off(settings, 'showBuyerPincode') ? ` - ${b.pincode}` : ''}</div>
      ) : b.pincode && !off(settings, 'showBuyerPincode') && <div>Pincode: {b.pincode}</div>}
      {!off(settings, 'showBuyerEmail') && b.email && <div>Email: {b.email}</div>}
      {!off(settings, 'showBuyerPhone') && b.phone && <div>{b.phone}</div>}
      {seller?.showGstCustomerType && gst && b.gstRecipientType && <div>Customer type: {b.gstRecipientType}</div>}
      {gst && b.gstin && <div>GSTIN: {b.gstin}</div>}
      {doc && <div className="mt-1 border-t border-gray-200 pt-1"><BillMetaLines doc={doc} settings={settings} /></div>}
    </div>
  );
}

export function CustomerPanel({ title = 'Customer Details', ...rest }: { title?: string; buyer: Obj; settings: Obj; seller: Obj; doc?: Obj }) {
  return <div data-block="customer"><div className="mb-1 text-xs font-bold uppercase">{title}</div><BuyerLines {...rest} /></div>;
}

export function BuySellPriceLine({ line, settings }: { line: Obj; settings: Obj }) {
  if (settings?.showItemBuySellPrice !== true) return null;
  const buy = [line.buyPrice, line.buyRate, line.cost, line.costPrice, line.purchasePrice].find((v) => v != null && Number.isFinite(Number(v)));
  const sell = [line.rate, line.sellPrice, line.price, line.mrp].find((v) => v != null && Number.isFinite(Number(v)));
  const parts = [buy != null && `Buy: ${money(buy)}`, sell != null && `Sell: ${money(sell)}`].filter(Boolean);
  return parts.length ? <div className="text-[0.8em] text-gray-600">{parts.join(' · ')}</div> : null;
}

const SERIAL_FIELDS: [string, string][] = [['imei', 'IMEI 1'], ['imei2', 'IMEI 2'], ['model', 'Model'], ['color', 'Colour'], ['serialNo', 'Serial No']];
export const serialAttributes = (line: Obj): [string, string][] =>
  SERIAL_FIELDS.filter(([k]) => line?.[k]).map(([k, label]) => [label, String(line[k])]);

export function LineDetails({ line, settings, credit }: { line: Obj; settings: Obj; credit?: boolean }) {
  const mark = Number(line.qty ?? line.quantity) < 0 || credit ? 'Return' : line.printLineMark;
  const variant = line.variation_data ?? {};
  return (
    <div className="text-[0.8em] text-gray-700">
      <BuySellPriceLine line={line} settings={settings} />
      {line.image && <img src={line.image} alt="" style={{ maxWidth: 64 }} />}
      {line.printedInclusive && <div>Price incl. GST {formatRateNumber(line.gstRate)}%</div>}
      {mark && <div className="font-bold uppercase text-red-600">{mark}</div>}
      {(line.dropoffChecklist ?? []).map((i: Obj) => <div key={i.id ?? i.label}>{i.label} {String(i.answer).toLowerCase() === 'yes' ? '✓' : '✗'}</div>)}
      {serialAttributes(line).map(([k, v]) => <div key={k}>{k}: {v}</div>)}
      {variant.size && <div>Size: {variant.size}</div>}
      {variant.shadeCode && <div>Shade code: {variant.shadeCode}</div>}
    </div>
  );
}

export function GstBreakdownLines({ lines, inter, totals }: { lines: Obj[]; inter: boolean; totals?: Obj }) {
  if (totals) {
    const g = buildGstSummaryLines({ items: lines, totals, supplyMode: inter ? 'inter' : 'intra' });
    return (
      <>
        {g.rows.map((r) => <Row key={r.label} label={`${r.label}:`} value={money(r.amount)} />)}
        {g.priceNote && <div className="text-right text-[0.75em] text-gray-500">({g.priceNote})</div>}
      </>
    );
  }
  const perRate = new Map<number, { taxable: number; tax: number }>();
  for (const l of lines) {
    const rate = Number(l.gstRate) || 0;
    if (rate <= 0) continue;
    const { taxable, tax } = computeTaxableAndTax((Number(l.qty) || 0) * (Number(l.rate) || 0), rate, !!l.isTaxInclusive);
    const cur = perRate.get(rate) ?? { taxable: 0, tax: 0 };
    perRate.set(rate, { taxable: cur.taxable + taxable, tax: cur.tax + tax });
  }
  return (
    <>
      {[...perRate.keys()].sort((a, b) => a - b).flatMap((rate) => {
        const { tax } = perRate.get(rate)!;
        return inter ? [<Row key={rate} label={`IGST @${formatRateNumber(rate)}%:`} value={money(tax)} />]
          : [<Row key={`c${rate}`} label={`CGST @${formatRateNumber(rate / 2)}%:`} value={money(tax / 2)} />,
            <Row key={`s${rate}`} label={`SGST @${formatRateNumber(rate / 2)}%:`} value={money(tax / 2)} />];
      })}
    </>
  );
}

export function Row({ label, value, style, className = '' }: { label: ReactNode; value: ReactNode; style?: CSSProperties; className?: string }) {
  return <div className={`flex justify-between gap-4 ${className}`} style={style}><span>{label}</span><span className="text-right">{value}</span></div>;
}

export function PaymentSummary({ doc, total, colours, totals }: { doc: Obj; total: number; colours?: Obj; totals?: Obj }) {
  const rows = paymentSummaryRows(doc, total, totals);
  if (!rows.length && !doc?.readyByValue) return null;
  return (
    <div className="mt-1 space-y-0.5 text-[0.85em]" data-block="payment-summary">
      {rows.map((r, i) => (
        <Row key={i} label={r.label} value={typeof r.value === 'number' ? money(r.value) : r.value}
          style={r.tone === 'red' ? { color: '#dc2626' } : r.tone === 'accent' ? { color: colours?.accentColor } : undefined} />
      ))}
      {doc?.readyByValue && (
        <div className="mt-1 border-t border-dashed border-gray-400 pt-1 font-bold text-red-600">{doc.readyByLabel || 'Ready By'}: {doc.readyByValue}</div>
      )}
    </div>
  );
}

export function PayAndFollowQrBlock({ seller, settings, total, cash, layout = 'col', colour }: {
  seller: Obj; settings: Obj; total: number; cash: number; layout?: 'col' | 'row'; colour?: string;
}) {
  if (settings?.showQR !== true || !total) return null;
  const s = seller ?? {};
  const payImage = s.isPaymentQrEnabled !== false && s.paymentQr ? String(s.paymentQr) : '';
  const upi = s.upiId ? upiPaymentText(s, cash) : '';
  const socials: [string, string, string][] = [
    ['WhatsApp', s.isWhatsappQrEnabled !== false ? s.whatsappQr : '', s.whatsappNumber],
    ['Instagram', s.isInstagramQrEnabled !== false ? s.instagramQr : '', s.instagramId ? `@${String(s.instagramId).replace(/@/g, '')}` : ''],
    ['Facebook', s.isFacebookQrEnabled !== false ? s.facebookQr : '', s.facebookId],
    ['YouTube', s.isYoutubeQrEnabled !== false ? s.youtubeQr : '', s.youtubeChannel],
  ];
  const hasPay = !!(payImage || upi);
  return (
    <div className={`flex ${layout === 'col' ? 'flex-col' : 'flex-row flex-wrap'} items-center gap-2 text-[0.75em]`} data-block="qr">
      {layout === 'col' && hasPay && <div className="font-bold">Scan to Pay</div>}
      {payImage ? <figure className="text-center"><img src={payImage} alt="Payment QR" width={115} height={115} /><figcaption>Pay via UPI</figcaption></figure>
        : upi && <figure className="text-center"><QrSvg text={upi} size={99} colour={colour} label="Pay via UPI" /><figcaption>Pay via UPI</figcaption></figure>}
      {socials.map(([label, image, id]) => (image
        ? <figure key={label} className="text-center"><img src={image} alt={`${label} QR`} width={76} height={76} /><figcaption>{label}</figcaption></figure>
        : id ? <div key={label}>{label}: {id}</div> : null))}
    </div>
  );
}

export function CustomerHandoverSection({ workflow, thermal }: { workflow: PrintedWorkflow | null; thermal?: boolean }) {
  if (!workflow) return null;
  const sig = workflowSignatureImage(workflow);
  const skipped = workflow.status === 'skipped';
  const list = workflow.checklistItems ?? [];
  if (!list.length && !workflow.conditionText && !workflow.acknowledgmentText && !sig && !skipped) return null;
  return (
    <section data-handover="1" className={`${thermal ? 'mt-1 border-t border-dashed pt-1 text-[0.85em]' : 'mt-3 border-t pt-2 text-xs'}`} style={{ breakInside: 'avoid' }}>
      {list.length > 0 && <div className="font-bold">Items received from customer</div>}
      {list.map((i) => <div key={i.id}>{i.label}: {i.answer === 'yes' ? 'Yes' : 'No'}</div>)}
      {workflow.conditionText && <div>{workflow.conditionLabel || 'Condition at drop-off'}: {workflow.conditionText}</div>}
      {workflow.acknowledgmentText && <div className="italic">{workflow.acknowledgmentText}</div>}
      {sig && <div><img src={sig} alt="Customer signature" data-signature="customer" data-layout-w={160} data-layout-h={44} style={{ maxHeight: 44 }} /><div>Signed {workflow.signedAt ? new Date(workflow.signedAt).toLocaleString('en-IN') : ''}</div></div>}
      {skipped && <div>Customer signature skipped.</div>}
    </section>
  );
}

export function SignatureBlock({ seller, settings, label = 'Authorized Signatory', onLayoutChange }: {
  seller: Obj; settings: Obj; label?: string | null; onLayoutChange?: (fields: Obj) => void;
}) {
  // only the settings screen's editing handles speak the screen's language; the printed page does not
  const { t } = useTranslation();
  const hostRef = useRef<HTMLDivElement>(null);
  if (settings?.showSignature === false) return label ? <div className="signature-block" data-signatory="1" /> : null;
  const src = seller?.signature;
  const thermal = settings?.printerType === 'thermal';
  const layout = getSignatureLayout(settings, { thermal, paperWidth: settings?.paperWidth });
  const editing = !!onLayoutChange;
  const positioned = settings?.__pdfCapture || (thermal ? editing : layout.custom || editing || settings?.__interactivePreview);
  const img = src ? (
    <img src={src} alt="Signature" data-signature="seller" data-layout-w={layout.width} data-layout-h={layout.height}
      style={{ maxWidth: layout.width, maxHeight: layout.height, objectFit: 'contain' }} />
  ) : null;
  const startDrag = (e: React.PointerEvent, mode: 'move' | 'resize') => {
    const host = hostRef.current;
    if (!host || !onLayoutChange) return;
    e.preventDefault();
    const rect = host.getBoundingClientRect();
    const start = { x: e.clientX, y: e.clientY };
    const cx0 = (layout.x / 100) * rect.width;
    const cy0 = (layout.y / 100) * rect.height;
    const move = (ev: PointerEvent) => {
      const box = mode === 'move'
        ? { cx: cx0 + ev.clientX - start.x, cy: cy0 + ev.clientY - start.y, width: layout.width, height: layout.height }
        : { cx: cx0, cy: cy0, width: Math.max(40, 2 * Math.abs(ev.clientX - rect.left - cx0)), height: Math.max(24, 2 * Math.abs(ev.clientY - rect.top - cy0)) };
      const fields = signatureMoveFields({ width: rect.width, height: rect.height }, box);
      if (fields) onLayoutChange(fields);
    };
    const up = () => { window.removeEventListener('pointermove', move); window.removeEventListener('pointerup', up); };
    window.addEventListener('pointermove', move);
    window.addEventListener('pointerup', up);
  };
  const align = layout.position === 'left' ? 'flex-start' : layout.position === 'right' ? 'flex-end' : 'center';
  return (
    <div className="signature-block" data-signatory="1" style={{ breakInside: 'avoid' }}>
      {positioned ? (
        <div ref={hostRef} data-signature-host="positioned" style={{ position: 'relative', width: '100%', height: layout.height + 8 + (editing ? 24 : 0) }}>
          {(img || editing) && (
            <div style={{ position: 'absolute', left: `${layout.x}%`, top: `${layout.y}%`, transform: 'translate(-50%, -50%)', width: layout.width, height: layout.height,
              display: 'flex', alignItems: 'center', justifyContent: 'center', outline: editing ? '2px dashed #ec4899' : undefined, touchAction: 'none' }}
              role={editing ? 'button' : undefined} aria-label={editing ? t('printDialogs.dragSignature') : undefined} title={editing ? t('printDialogs.dragSignatureHint') : undefined}
              onPointerDown={editing ? (e) => startDrag(e, 'move') : undefined}>
              {img}
              {editing && <span role="button" aria-label={t('printDialogs.resizeSignature')} onPointerDown={(e) => { e.stopPropagation(); startDrag(e, 'resize'); }}
                style={{ position: 'absolute', right: -6, bottom: -6, width: 12, height: 12, borderRadius: 6, background: '#ec4899', cursor: 'nwse-resize' }} />}
            </div>
          )}
        </div>
      ) : (img && <div data-signature-host="static" style={{ display: 'flex', justifyContent: align }}>{img}</div>)}
      {label && <div className="text-xs font-semibold" style={{ textAlign: layout.position === 'left' ? 'left' : layout.position === 'right' ? 'right' : 'center' }}>{label}</div>}
    </div>
  );
}
