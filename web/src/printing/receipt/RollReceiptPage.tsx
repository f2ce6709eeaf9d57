// The roll layouts ("roll1" to "roll3") drawn on the page from the same receipt model the printer
// writes, so a preview, a thermal PDF and a receipt printed as a picture match the printed one.
import type { CSSProperties, ReactNode, Ref } from 'react';
import { formatDateTimeIN } from './dates';
import { buildReceiptModel, type ReceiptModel, type Row } from './receiptModel';
import type { InvoicePrintData, Rec } from './printData';

const CONTENT_MM: Record<string, number> = { '58mm': 56, '80mm': 78, '110mm': 104, '203mm': 198 };
const QR_PX: Record<string, number> = { '58mm': 75, '80mm': 100, '110mm': 120, '203mm': 140 };
const NAME_BUDGET: Record<string, number> = { '58mm': 16, '80mm': 24, '110mm': 34, '203mm': 48 };

/** Indian digit grouping, two decimals. */
export const rollMoney = (v: number) => new Intl.NumberFormat('en-IN', { minimumFractionDigits: 2, maximumFractionDigits: 2 }).format(v);

/** The store name's size factor: shrunk to the paper's budget once longer than 14 (58 mm) or 20 characters, never below 0.7. */
export function rollNameScale(name: string, paper: string): number {
  const limit = paper === '58mm' ? 14 : 20;
  if (name.length <= limit) return 1;
  return Math.max(0.7, Math.min(1, (NAME_BUDGET[paper] ?? 24) / name.length));
}

const qtyUnit = (qty: number, unit: string) => `${Number.isInteger(qty) ? qty : Math.round(qty * 1000) / 1000}${unit ? ` ${unit}` : ''}`;

export interface RollReceiptPageProps {
  data: InvoicePrintData;
  settings: Rec;
  blocks: { qr: (text: string, size: number) => ReactNode; barcode: ReactNode };
  innerRef?: Ref<HTMLDivElement>;
}

function Pairs({ rows, labelWidth = '38%' }: { rows: Row[]; labelWidth?: string }) {
  return (
    <>
      {rows.map((r) => (
        <div key={r.key} style={{ display: 'flex' }}>
          <span style={{ width: labelWidth, flexShrink: 0 }}>{r.label} :</span>
          <span style={{ flex: 1, wordBreak: 'break-word' }}>{r.value}</span>
        </div>
      ))}
    </>
  );
}

export function RollReceiptPage({ data, settings, blocks, innerRef }: RollReceiptPageProps) {
  const paper = String(settings.paperWidth ?? '80mm');
  const m: ReceiptModel = buildReceiptModel(data, settings, paper);
  const R = m.preset;
  const narrow = m.narrow;
  const dashed: CSSProperties = { borderTop: '1px dashed #000', margin: '4px 0' };
  const thick: CSSProperties = { borderTop: '2px solid #000', margin: '3px 0' };
  const box: CSSProperties = { border: '1px solid #000', borderRadius: 4, padding: '2px 4px', margin: '3px 0' };
  const name = m.header.name.toUpperCase();
  const wideLogo = R === 3 && !narrow && !!m.header.logo;
  const headerText = (
    <div style={{ textAlign: 'center', flex: 1 }}>
      {name && <div style={{ fontWeight: 800, fontSize: `${(narrow ? 1.25 : 1.55) * rollNameScale(name, paper)}em`, lineHeight: 1.15 }}>{name}</div>}
      {m.header.tagline && <div style={{ letterSpacing: '0.12em', fontSize: '0.85em' }}>{m.header.tagline.toUpperCase()}</div>}
      {m.header.address.map((a) => <div key={a}>{a}</div>)}
      {m.header.phone && <div>Ph: {m.header.phone}</div>}
      {m.header.email && <div>{m.header.email}</div>}
      {m.header.gstin && <div>GSTIN : {m.header.gstin}</div>}
    </div>
  );
  const metaBlock = R === 2
    ? <><div style={box}><Pairs rows={m.meta} /></div>{m.buyer.length > 0 && <div style={box}><Pairs rows={m.buyer} /></div>}</>
    : R === 3
      ? <><div style={dashed} /><Pairs rows={[...m.meta, ...m.buyer]} /><div style={dashed} /></>
      : <><div style={dashed} /><Pairs rows={m.meta} />{m.buyer.length > 0 && <><div style={dashed} /><Pairs rows={m.buyer} /></>}<div style={dashed} /></>;
  const cell: CSSProperties = R === 2 ? { border: '1px solid #000', padding: '1px 2px' } : { padding: '1px 2px' };
  const head: CSSProperties = R === 2 ? { ...cell, fontWeight: 700 } : { ...cell, fontWeight: 700, background: '#e5e7eb' };
  const showHsn = m.cols.hsn;
  const showGst = m.cols.gst;

  return (
    <div ref={innerRef} data-trova-roll={R} data-paper={paper} data-thermal-receipt="1" data-paper-width={paper} data-zero-value={m.zeroValue ? '1' : '0'}
      style={{ width: `${CONTENT_MM[paper] ?? 78}mm`, padding: narrow ? '4px 3px' : '6px 5px', boxSizing: 'border-box', background: '#fff', color: '#000',
        fontFamily: 'Arial, Helvetica, sans-serif', fontSize: narrow ? 10.5 : 12, lineHeight: 1.3, printColorAdjust: 'exact', WebkitPrintColorAdjust: 'exact' }}>
      {wideLogo ? (
        <div style={{ display: 'flex', alignItems: 'center', gap: 6 }}>
          <img src={m.header.logo} alt="Logo" style={{ maxHeight: 54, maxWidth: '28%' }} />
          {headerText}
        </div>
      ) : (
        <div style={{ textAlign: 'center' }}>
          {m.header.logo && <img src={m.header.logo} alt="Logo" style={{ maxHeight: narrow ? 46 : 60, maxWidth: '70%' }} />}
          {headerText}
        </div>
      )}
      <div style={dashed} />
      {R === 3
        ? <div style={{ textAlign: 'center', fontWeight: 700 }}>{m.title}</div>
        : <><div style={thick} /><div style={{ textAlign: 'center', fontWeight: 700 }}>{m.title}</div><div style={thick} /></>}
      {metaBlock}

      {narrow ? (
        <div>
          <div style={{ display: 'flex', justifyContent: 'space-between', fontWeight: 700 }}><span>Item</span><span>Qty x Rate = Amount</span></div>
          {m.items.map((it) => (
            <div key={it.no} className="invoice-item-row" style={{ borderTop: '1px dotted #000', padding: '2px 0' }}>
              <div style={{ fontWeight: 700 }}>{R === 3 ? `${it.no}. ` : ''}{it.name}</div>
              {it.mark && <div style={{ fontWeight: 700 }}>{it.mark}</div>}
              {it.sub.map((t) => <div key={t} style={{ fontSize: '0.9em' }}>{t}</div>)}
              {m.zeroValue
                ? <div>Qty: {qtyUnit(it.qty, it.unit)}</div>
                : <div style={{ display: 'flex', justifyContent: 'space-between' }}><span>{qtyUnit(it.qty, it.unit)} x {rollMoney(it.rate)}</span><span>{it.settled ? '' : rollMoney(it.amount)}</span></div>}
            </div>
          ))}
        </div>
      ) : (
        <table style={{ width: '100%', borderCollapse: 'collapse', tableLayout: 'fixed' }}>
          <thead>
            <tr>
              {R === 3 && <th style={{ ...head, width: '5%' }}>#</th>}
              <th style={{ ...head, textAlign: 'left' }}>Item</th>
              {showHsn && <th style={{ ...head, width: '11%' }}>HSN</th>}
              <th style={{ ...head, width: m.zeroValue ? '22%' : '7%' }}>Qty</th>
              {!m.zeroValue && <th style={{ ...head, width: '17%', textAlign: 'right' }}>Rate</th>}
              {showGst && <th style={{ ...head, width: '9%' }}>GST%</th>}
              {!m.zeroValue && <th style={{ ...head, width: '16%', textAlign: 'right' }}>Amount</th>}
            </tr>
          </thead>
          <tbody>
            {m.items.map((it) => (
              <tr key={it.no} className="invoice-item-row" style={{ verticalAlign: 'top' }}>
                {R === 3 && <td style={cell}>{it.no}</td>}
                <td style={{ ...cell, wordBreak: 'break-word' }}>
                  {it.name}
                  {it.mark && <div style={{ fontWeight: 700 }}>{it.mark}</div>}
                  {it.sub.map((t) => <div key={t} style={{ fontSize: '0.9em' }}>{t}</div>)}
                </td>
                {showHsn && <td style={{ ...cell, textAlign: 'center' }}>{it.hsn}</td>}
                <td style={{ ...cell, textAlign: 'center' }}>{qtyUnit(it.qty, it.unit)}</td>
                {!m.zeroValue && <td style={{ ...cell, textAlign: 'right' }}>{rollMoney(it.rate)}</td>}
                {showGst && <td style={{ ...cell, textAlign: 'center' }}>{it.gstRate ? `${it.gstRate}%` : ''}</td>}
                {!m.zeroValue && <td style={{ ...cell, textAlign: 'right' }}>{it.settled ? '' : rollMoney(it.amount)}</td>}
              </tr>
            ))}
          </tbody>
        </table>
      )}

      <div style={dashed} />
      {R === 3 && m.taxSummary && (
        <div>
          <div style={{ textAlign: 'center', fontWeight: 700 }}>TAX SUMMARY (GST)</div>
          <table style={{ width: '100%', borderCollapse: 'collapse' }}>
            <thead><tr><th style={head}>GST %</th><th style={{ ...head, textAlign: 'right' }}>Taxable</th>
              {m.taxSummary.inter ? <th style={{ ...head, textAlign: 'right' }}>IGST</th> : <><th style={{ ...head, textAlign: 'right' }}>CGST</th><th style={{ ...head, textAlign: 'right' }}>SGST</th></>}</tr></thead>
            <tbody>
              {m.taxSummary.rows.map((r) => (
                <tr key={r.rate}><td style={{ ...cell, textAlign: 'center' }}>{r.rate}%</td><td style={{ ...cell, textAlign: 'right' }}>{rollMoney(r.taxable)}</td>
                  {m.taxSummary!.inter ? <td style={{ ...cell, textAlign: 'right' }}>{rollMoney(r.tax)}</td> : <><td style={{ ...cell, textAlign: 'right' }}>{rollMoney(r.cgst)}</td><td style={{ ...cell, textAlign: 'right' }}>{rollMoney(r.sgst)}</td></>}</tr>
              ))}
            </tbody>
          </table>
          <div style={dashed} />
        </div>
      )}

      {!m.zeroValue && (
        <div style={R === 2 ? box : undefined}>
          {m.itemCount > 0 && <div style={{ display: 'flex', justifyContent: 'space-between' }}><span>Items</span><span>{m.itemCount}</span></div>}
          {m.money.map((r) => <div key={r.key} style={{ display: 'flex', justifyContent: 'space-between' }}><span>{r.label}</span><span>{rollMoney(r.value)}</span></div>)}
          {m.priceNote && <div style={{ textAlign: 'right', fontSize: '0.9em' }}>({m.priceNote})</div>}
          <div style={dashed} />
          <div data-grand-total="1" style={{ display: 'flex', justifyContent: 'space-between', fontWeight: 700, padding: '2px 3px',
            fontSize: `${narrow ? (m.grand >= 100000 ? 1 : 1.1) : 1.2}em`, background: R === 2 ? undefined : '#e5e7eb' }}>
            <span>{m.credit ? 'CREDIT TOTAL' : 'GRAND TOTAL'}</span><span>₹ {rollMoney(m.grand)}</span>
          </div>
        </div>
      )}

      {m.payment.length > 0 && <><Pairs rows={m.payment} labelWidth="44%" /><div style={dashed} /></>}

      <div style={{ textAlign: 'center' }}>
        {m.amountInWords && <div style={{ textAlign: 'left' }}>Amount in Words: {m.amountInWords}</div>}
        {m.bank && (
          <div>
            <div style={{ fontWeight: 700 }}>BANK DETAILS</div>
            {m.bank.bankName && <div>{m.bank.bankName}</div>}
            {m.bank.accountNo && <div>A/c: {m.bank.accountNo}</div>}
            {m.bank.ifsc && <div>IFSC: {m.bank.ifsc}</div>}
          </div>
        )}
        {m.qr.on && (
          <div style={{ display: 'flex', flexDirection: 'column', alignItems: 'center', margin: '4px 0' }}>
            {m.qr.image
              ? <img src={m.qr.image} alt="Scan & Pay" style={{ width: QR_PX[paper] ?? 100, height: QR_PX[paper] ?? 100, objectFit: 'contain' }} />
              : blocks.qr(m.qr.upiUri, QR_PX[paper] ?? 100)}
            <div style={{ fontWeight: 700 }}>Scan &amp; Pay</div>
            {m.qr.upiId && <div>UPI: {m.qr.upiId}</div>}
          </div>
        )}
        {m.social.map((r) => <div key={r.key}>{r.label}: {r.value}</div>)}
        {(m.terms.length > 0 || m.exchangeDays) && (
          <div style={{ textAlign: 'left' }}>
            <div style={{ fontWeight: 700 }}>Terms &amp; Conditions:</div>
            {m.exchangeDays && <div>Exchange valid within {m.exchangeDays} days.</div>}
            {m.terms.map((t) => <div key={t}>{t}</div>)}
          </div>
        )}
        {m.thankYou && <div style={{ fontWeight: 700, marginTop: 3 }}>{m.thankYou}</div>}
        {blocks.barcode}
        {m.handover && (
          <div style={{ textAlign: 'left', marginTop: 4 }}>
            {m.handover.checklist.length > 0 && <div style={{ fontWeight: 700 }}>Items received from customer</div>}
            {m.handover.checklist.map((c) => <div key={c.id}>{c.text}: {/^yes$/i.test(c.answer) ? 'Yes' : 'No'}</div>)}
            {m.handover.condition && <div>{m.handover.conditionLabel}: {m.handover.condition}</div>}
            {m.handover.acknowledgment && <div>{m.handover.acknowledgment}</div>}
            {m.handover.signature && <img src={m.handover.signature} alt="Customer signature" style={{ maxHeight: 44 }} />}
            {m.handover.signature && <div>Signed {formatDateTimeIN(m.handover.signedAt)}</div>}
            {m.handover.skipped && <div style={{ fontWeight: 700 }}>Customer signature skipped.</div>}
          </div>
        )}
        {m.signatureLines && (
          <div style={{ display: 'flex', justifyContent: 'space-between', gap: 8, marginTop: 14, alignItems: 'flex-end' }}>
            <div style={{ flex: 1, textAlign: 'center' }}><div style={{ borderTop: '1px solid #000' }} />Customer Signature</div>
            <div style={{ flex: 1, textAlign: 'center' }}>
              {m.signatureImage && <img src={m.signatureImage} alt="Authorised signature" style={{ maxHeight: 40, maxWidth: '100%' }} />}
              <div style={{ borderTop: '1px solid #000' }} />Authorised Signatory
            </div>
          </div>
        )}
      </div>
    </div>
  );
}
