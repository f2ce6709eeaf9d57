// GST figures of a printed bill, from the billing rules: the supply mode, the GST rows and the
// price note come from there; the per-rate summary adds each rate's taxable value.
import { buildGstSummaryLines, computeTaxableAndTax, formatRateNumber, resolveSupplyMode as billingSupplyMode, sumTaxableAndTax as billingSum } from '../../sales/supplyType';
import { isSettledReturnLine, lineAmount, type InvoiceItem } from '../../sales/invoiceRecord';
import { roundMoney } from '../../sales/money';
import { num, type InvoicePrintData, type ReceiptLineItem } from './printData';

export type SupplyMode = 'intra' | 'inter';

type TaxLine = Partial<InvoiceItem>;
const asTaxLines = (lines: ReceiptLineItem[]) => lines as unknown as TaxLine[];

export function resolveSupplyMode(data: InvoicePrintData): SupplyMode {
  return billingSupplyMode(data as Parameters<typeof billingSupplyMode>[0]);
}

export function sumTaxableAndTax(lines: ReceiptLineItem[], gstOn = true): { taxable: number; tax: number } {
  return billingSum(asTaxLines(lines ?? []), gstOn);
}

export const formatRate = formatRateNumber;

export interface RateSum {
  rate: number;
  taxable: number;
  tax: number;
}

/** Taxable value and tax per GST rate, each line's tax rounded before it joins its rate as the bill's was. */
export function perRateSums(lines: ReceiptLineItem[]): RateSum[] {
  const byRate = new Map<number, RateSum>();
  for (const l of asTaxLines(lines)) {
    const rate = num(l.gstRate);
    if (rate <= 0 || isSettledReturnLine(l)) continue;
    const part = computeTaxableAndTax(lineAmount(l), rate, !!l.isTaxInclusive);
    const row = byRate.get(rate) ?? { rate, taxable: 0, tax: 0 };
    row.taxable += part.taxable;
    row.tax = roundMoney(row.tax + roundMoney(part.tax));
    byRate.set(rate, row);
  }
  return [...byRate.values()].sort((a, b) => a.rate - b.rate);
}

export function priceNote(lines: ReceiptLineItem[]): string {
  return buildGstSummaryLines({ items: asTaxLines(lines), totals: { totalTax: 0 } }).priceNote;
}

/** The GST rows of the invoice: by rate when the per-rate sums match its tax, else one pair (or IGST row) at the effective rate. */
export function gstRows(lines: ReceiptLineItem[], totalTax: number, taxable: number, mode: SupplyMode): { label: string; amount: number }[] {
  return buildGstSummaryLines({ items: asTaxLines(lines), totals: { totalTax, taxableAmount: taxable }, supplyMode: mode }).rows;
}
