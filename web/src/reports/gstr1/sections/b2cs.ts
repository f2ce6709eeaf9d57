// Small unregistered sales: each bill's rate groups in the detail sheet, and their sums by place of
// supply, rate and supply type in the aggregated sheet that is filed.
import { roundMoney } from '../../money';
import { perRateGroup, type Gstr1Section, type SheetRow } from '../section';

export const B2CS_AGGREGATED_COLUMNS = ['Place Of Supply', 'Rate', 'Taxable Value', 'Integrated Tax', 'Central Tax',
  'State/UT Tax', 'Cess Amount'] as const;

export const B2CS_DETAIL_COLUMNS = ['Section', 'GSTIN/UIN of Recipient', 'Invoice Number', 'Invoice Date', 'Invoice Value',
  'Place Of Supply', 'Reverse Charge', 'Invoice Type', 'E-Commerce GSTIN', 'Rate', 'Taxable Value', 'Integrated Tax',
  'Central Tax', 'State/UT Tax', 'Cess Amount'] as const;

interface Aggregate { pos: string; rate: number; taxable: number; igst: number; cgst: number; sgst: number }

export function b2csAggregated(): Gstr1Section {
  const table = new Map<string, Aggregate>();
  return {
    sheet: 'B2CS_aggregated',
    columns: B2CS_AGGREGATED_COLUMNS,
    add(doc) {
      if (doc.kind !== 'b2cs') return;
      for (const g of doc.groups) {
        const key = `${doc.placeOfSupply}|${g.rate}|${doc.gst.inter ? 'inter' : 'intra'}`;
        let a = table.get(key);
        if (!a) table.set(key, (a = { pos: doc.placeOfSupply, rate: g.rate, taxable: 0, igst: 0, cgst: 0, sgst: 0 }));
        a.taxable = roundMoney(a.taxable + g.taxable);
        a.igst = roundMoney(a.igst + g.igst);
        a.cgst = roundMoney(a.cgst + g.cgst);
        a.sgst = roundMoney(a.sgst + g.sgst);
      }
    },
    rows(): SheetRow[] {
      return [...table.values()]
        .sort((x, y) => (x.pos < y.pos ? -1 : x.pos > y.pos ? 1 : x.rate - y.rate))
        .map((a) => ({ 'Place Of Supply': a.pos, Rate: a.rate, 'Taxable Value': a.taxable, 'Integrated Tax': a.igst,
          'Central Tax': a.cgst, 'State/UT Tax': a.sgst, 'Cess Amount': 0 }));
    },
  };
}

export const b2csDetail = perRateGroup('B2CS_invoice_detail', B2CS_DETAIL_COLUMNS, (d) => d.kind === 'b2cs', (d, g) => ({
  Section: 'B2CS', 'GSTIN/UIN of Recipient': '', 'Invoice Number': d.number, 'Invoice Date': d.date,
  'Invoice Value': d.value, 'Place Of Supply': d.placeOfSupply, 'Reverse Charge': 'N', 'Invoice Type': 'B2CS',
  'E-Commerce GSTIN': '', Rate: g.rate, 'Taxable Value': g.taxable, 'Integrated Tax': g.igst, 'Central Tax': g.cgst,
  'State/UT Tax': g.sgst, 'Cess Amount': 0,
}));
