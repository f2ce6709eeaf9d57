// GST figures of a printed bill: intra- or inter-state supply, per-rate sums, and the CGST/SGST or
// IGST rows. Each line's tax is rounded before it joins its rate, as the bill's own total was.
import { field, isGstEnabled, isSettledLine, lineAmount, num, round2, str, type InvoicePrintData, type ReceiptLineItem } from './printData';

export type SupplyMode = 'intra' | 'inter';

export function resolveSupplyMode(data: InvoicePrintData): SupplyMode {
  const given = str(field(data, 'gstSupplyType', 'gst_supply_type')).toLowerCase();
  if (given === 'inter' || given === 'intra') return given;
  const type = str(field(data, 'type')).toLowerCase();
  if (type === 'inter' || type === 'intra') return type;
  const b = str(data.buyer?.gstin).slice(0, 2);
  const s = str(data.seller?.gstin).slice(0, 2);
  if (/^\d\d$/.test(b) && /^\d\d$/.test(s)) return b === s ? 'intra' : 'inter';
  const bs = str(data.buyer?.state).toLowerCase();
  const ss = str(data.seller?.state).toLowerCase();
  return bs && ss && bs !== ss ? 'inter' : 'intra';
}

export function computeTaxableAndTax(amount: number, rate: number, inclusive: boolean): { taxable: number; tax: number } {
  if (!rate) return { taxable: amount, tax: 0 };
  if (inclusive) {
    const taxable = (amount * 100) / (100 + rate);
    return { taxable, tax: amount - taxable };
  }
  return { taxable: amount, tax: (amount * rate) / 100 };
}

export function sumTaxableAndTax(lines: ReceiptLineItem[], gstOn = true): { taxable: number; tax: number } {
  let taxable = 0;
  let tax = 0;
  for (const l of lines ?? []) {
    const amount = lineAmount(l);
    if (!gstOn) {
      taxable += amount;
      continue;
    }
    const part = computeTaxableAndTax(amount, num(l.gstRate), !!l.isTaxInclusive);
    taxable += part.taxable;
    tax += part.tax;
  }
  return { taxable, tax };
}

export function formatRate(n: number): string {
  const six = Math.round(n * 1e6) / 1e6;
  return Number.isInteger(six) ? String(six) : String(Number(six.toFixed(4)));
}

export interface RateSum {
  rate: number;
  taxable: number;
  tax: number;
}

export function perRateSums(lines: ReceiptLineItem[]): RateSum[] {
  const byRate = new Map<number, RateSum>();
  for (const l of lines) {
    const rate = num(l.gstRate);
    if (rate <= 0 || isSettledLine(l)) continue;
    const part = computeTaxableAndTax(lineAmount(l), rate, !!l.isTaxInclusive);
    const row = byRate.get(rate) ?? { rate, taxable: 0, tax: 0 };
    row.taxable += part.taxable;
    row.tax = round2(row.tax + round2(part.tax));
    byRate.set(rate, row);
  }
  return [...byRate.values()].sort((a, b) => a.rate - b.rate);
}

const half = (tax: number) => round2(tax / 2);

export function priceNote(lines: ReceiptLineItem[]): string {
  const taxed = lines.filter((l) => num(l.gstRate) > 0);
  const inclusive = taxed.filter((l) => !!l.isTaxInclusive).length;
  return taxed.length && inclusive === taxed.length ? 'Prices include GST' : inclusive ? 'Some prices include GST' : '';
}

/** The GST rows of the invoice: by rate when the per-rate sums match its tax, else one pair (or IGST row) at the effective rate. */
export function gstRows(lines: ReceiptLineItem[], totalTax: number, taxable: number, mode: SupplyMode): { label: string; amount: number }[] {
  if (totalTax <= 0) return [];
  const sums = perRateSums(lines);
  const sum = sums.reduce((a, r) => a + r.tax, 0);
  const rows: { label: string; amount: number }[] = [];
  if (sums.length && Math.abs(sum - totalTax) <= 0.05 + 1e-9) {
    for (const r of sums) {
      if (mode === 'inter') rows.push({ label: `IGST @${formatRate(r.rate)}%`, amount: r.tax });
      else rows.push({ label: `CGST @${formatRate(r.rate / 2)}%`, amount: half(r.tax) }, { label: `SGST @${formatRate(r.rate / 2)}%`, amount: round2(r.tax - half(r.tax)) });
    }
    return rows;
  }
  const eff = taxable > 0.005 ? (totalTax / taxable) * 100 : 0;
  if (mode === 'inter') return [{ label: eff ? `IGST @${formatRate(eff)}%` : 'IGST', amount: round2(totalTax) }];
  return [
    { label: eff ? `CGST @${formatRate(eff / 2)}%` : 'CGST', amount: half(totalTax) },
    { label: eff ? `SGST @${formatRate(eff / 2)}%` : 'SGST', amount: round2(round2(totalTax) - half(totalTax)) },
  ];
}

export { isGstEnabled };
