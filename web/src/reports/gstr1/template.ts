// The GST Returns Offline Tool's Excel template for GSTR-1: its sheet names, the summary block of
// rows 1 to 3, the column titles of row 4 and the lists its cells are checked against. The tool
// finds a section by its sheet name, skips the first three rows and reads each row by these titles,
// so a title spelt otherwise is a column it never sees.
import { GST_STATE_CODES } from '../gstState';

/** A figure of the summary block: its label on row 2 and its value on row 3, above one column. */
export interface SummaryFigure {
  readonly label: string;
  /** The column title it sits above and adds up. */
  readonly under: string;
  /** `count`: distinct values; `sum`: the column's total; `sumOnce`: the total counting each `per` once. */
  readonly figure: 'count' | 'sum' | 'sumOnce';
  readonly per?: string;
}

export interface TemplateSheet {
  readonly name: string;
  readonly title: string;
  readonly columns: readonly string[];
  readonly summary: readonly SummaryFigure[];
}

const sum = (label: string, under: string): SummaryFigure => ({ label, under, figure: 'sum' });
const count = (label: string, under: string): SummaryFigure => ({ label, under, figure: 'count' });
const once = (label: string, under: string, per: string): SummaryFigure => ({ label, under, figure: 'sumOnce', per });

const HSN_COLUMNS = ['HSN', 'Description', 'UQC', 'Total Quantity', 'Total Value', 'Rate', 'Taxable Value', 'Integrated Tax Amount',
  'Central Tax Amount', 'State/UT Tax Amount', 'Cess Amount'] as const;
const HSN_SUMMARY = [count('No. of HSN', 'HSN'), sum('Total Value', 'Total Value'), sum('Total Taxable Value', 'Taxable Value'),
  sum('Total Integrated Tax', 'Integrated Tax Amount'), sum('Total Central Tax', 'Central Tax Amount'),
  sum('Total State/UT Tax', 'State/UT Tax Amount'), sum('Total Cess', 'Cess Amount')];
const HSN_TITLE = 'Summary For HSN(12)';

export const TEMPLATE = {
  b2b: {
    name: 'b2b,sez,de', title: 'Summary For B2B(4)',
    columns: ['GSTIN/UIN of Recipient', 'Receiver Name', 'Invoice Number', 'Invoice date', 'Invoice Value', 'Place Of Supply',
      'Reverse Charge', 'Applicable % of Tax Rate', 'Invoice Type', 'E-Commerce GSTIN', 'Rate', 'Taxable Value', 'Cess Amount'],
    summary: [count('No. of Recipients', 'GSTIN/UIN of Recipient'), count('No. of Invoices', 'Invoice Number'),
      once('Total Invoice Value', 'Invoice Value', 'Invoice Number'), sum('Total Taxable Value', 'Taxable Value'), sum('Total Cess', 'Cess Amount')],
  },
  b2cl: {
    name: 'b2cl', title: 'Summary For B2CL(5)',
    columns: ['Invoice Number', 'Invoice date', 'Invoice Value', 'Place Of Supply', 'Applicable % of Tax Rate', 'Rate', 'Taxable Value',
      'Cess Amount', 'E-Commerce GSTIN'],
    summary: [count('No. of Invoices', 'Invoice Number'), once('Total Inv Value', 'Invoice Value', 'Invoice Number'),
      sum('Total Taxable Value', 'Taxable Value'), sum('Total Cess', 'Cess Amount')],
  },
  b2cs: {
    name: 'b2cs', title: 'Summary For B2CS(7)',
    columns: ['Type', 'Place Of Supply', 'Applicable % of Tax Rate', 'Rate', 'Taxable Value', 'Cess Amount', 'E-Commerce GSTIN'],
    summary: [sum('Total Taxable Value', 'Taxable Value'), sum('Total Cess', 'Cess Amount')],
  },
  cdnr: {
    name: 'cdnr', title: 'Summary For CDNR(9B)',
    columns: ['GSTIN/UIN of Recipient', 'Receiver Name', 'Note Number', 'Note Date', 'Note Type', 'Place Of Supply', 'Reverse Charge',
      'Note Supply Type', 'Note Value', 'Applicable % of Tax Rate', 'Rate', 'Taxable Value', 'Cess Amount'],
    summary: [count('No. of Recipients', 'GSTIN/UIN of Recipient'), count('No. of Notes', 'Note Number'),
      once('Total Note Value', 'Note Value', 'Note Number'), sum('Total Taxable Value', 'Taxable Value'), sum('Total Cess', 'Cess Amount')],
  },
  cdnur: {
    name: 'cdnur', title: 'Summary For CDNUR(9B)',
    columns: ['UR Type', 'Note Number', 'Note Date', 'Note Type', 'Place Of Supply', 'Note Value', 'Applicable % of Tax Rate', 'Rate',
      'Taxable Value', 'Cess Amount'],
    summary: [count('No. of Notes/Vouchers', 'Note Number'), once('Total Note Value', 'Note Value', 'Note Number'),
      sum('Total Taxable Value', 'Taxable Value'), sum('Total Cess', 'Cess Amount')],
  },
  exp: {
    name: 'exp', title: 'Summary For EXP(6)',
    columns: ['Export Type', 'Invoice Number', 'Invoice date', 'Invoice Value', 'Port Code', 'Shipping Bill Number', 'Shipping Bill Date',
      'Rate', 'Taxable Value', 'Cess Amount'],
    summary: [count('No. of Invoices', 'Invoice Number'), once('Total Invoice Value', 'Invoice Value', 'Invoice Number'),
      count('No. of Shipping Bill', 'Shipping Bill Number'), sum('Total Taxable Value', 'Taxable Value'), sum('Total Cess', 'Cess Amount')],
  },
  exemp: {
    name: 'exemp', title: 'Summary For Nil rated, exempted and non GST outward supplies (8)',
    columns: ['Description', 'Nil Rated Supplies', 'Exempted(other than nil rated/non GST supply)', 'Non-GST Supplies'],
    summary: [sum('Total Nil Rated Supplies', 'Nil Rated Supplies'), sum('Total Exempted Supplies', 'Exempted(other than nil rated/non GST supply)'),
      sum('Total Non-GST Supplies', 'Non-GST Supplies')],
  },
  hsn: { name: 'hsn', title: HSN_TITLE, columns: HSN_COLUMNS, summary: HSN_SUMMARY },
  hsnB2b: { name: 'hsn(b2b)', title: HSN_TITLE, columns: HSN_COLUMNS, summary: HSN_SUMMARY },
  hsnB2c: { name: 'hsn(b2c)', title: HSN_TITLE, columns: HSN_COLUMNS, summary: HSN_SUMMARY },
  docs: {
    name: 'docs', title: 'Summary of documents issued during the tax period (13)',
    columns: ['Nature of Document', 'Sr. No. From', 'Sr. No. To', 'Total Number', 'Cancelled'],
    summary: [sum('Total Number', 'Total Number'), sum('Total Cancelled', 'Cancelled')],
  },
} as const satisfies Record<string, TemplateSheet>;

export type TemplateKey = keyof typeof TEMPLATE;

/** From this return period the tool keeps the HSN summary in two sheets, registered buyers apart. */
export const SPLIT_HSN_FROM = '2025-05';

// The tool's own lists.
export const INVOICE_TYPES = ['Regular B2B', 'SEZ supplies with payment', 'SEZ supplies without payment', 'Deemed Exp',
  'Intra-State supplies attracting IGST'] as const;
export type InvoiceType = (typeof INVOICE_TYPES)[number];
export const UR_TYPES = ['B2CL', 'EXPWP', 'EXPWOP'] as const;
export type UrType = (typeof UR_TYPES)[number];
export const NIL_SUPPLIES = ['Inter-State supplies to registered persons', 'Intra-State supplies to registered persons',
  'Inter-State supplies to unregistered persons', 'Intra-State supplies to unregistered persons'] as const;
export const DOCUMENT_NATURES = { sales: 'Invoices for outward supply', notes: 'Credit Note' } as const;

export const UQC_LIST = ['BAG-BAGS', 'BAL-BALE', 'BDL-BUNDLES', 'BKL-BUCKLES', 'BOU-BILLION OF UNITS', 'BOX-BOX', 'BTL-BOTTLES',
  'BUN-BUNCHES', 'CAN-CANS', 'CBM-CUBIC METERS', 'CCM-CUBIC CENTIMETERS', 'CMS-CENTIMETERS', 'CTN-CARTONS', 'DOZ-DOZENS', 'DRM-DRUMS',
  'GGK-GREAT GROSS', 'GMS-GRAMMES', 'GRS-GROSS', 'GYD-GROSS YARDS', 'KGS-KILOGRAMS', 'KLR-KILOLITRE', 'KME-KILOMETRE', 'LTR-LITRES',
  'MLT-MILILITRE', 'MTR-METERS', 'MTS-METRIC TON', 'NOS-NUMBERS', 'PAC-PACKS', 'PCS-PIECES', 'PRS-PAIRS', 'QTL-QUINTAL', 'ROL-ROLLS',
  'SET-SETS', 'SQF-SQUARE FEET', 'SQM-SQUARE METERS', 'SQY-SQUARE YARDS', 'TBS-TABLETS', 'TGM-TEN GROSS', 'THD-THOUSANDS', 'TON-TONNES',
  'TUB-TUBES', 'UGS-US GALLONS', 'UNT-UNITS', 'YDS-YARDS', 'OTH-OTHERS'] as const;

/** Services (SAC codes, chapter 99) carry no unit. */
export const SERVICE_UQC = 'NA';

const UQC_BY_CODE = new Map<string, string>(UQC_LIST.map((u) => [u.slice(0, 3), u]));

// The units the shop's screens offer, and common spellings, by their code.
const UNIT_ALIASES: Readonly<Record<string, string>> = {
  PC: 'PCS', PIECE: 'PCS', PIECES: 'PCS', NO: 'NOS', NUMBER: 'NOS', NUMBERS: 'NOS', KG: 'KGS', KILO: 'KGS', KILOGRAM: 'KGS',
  G: 'GMS', GM: 'GMS', GRAM: 'GMS', GRAMS: 'GMS', L: 'LTR', LITRE: 'LTR', LITRES: 'LTR', LITER: 'LTR', LTRS: 'LTR', ML: 'MLT',
  M: 'MTR', METER: 'MTR', METRE: 'MTR', METERS: 'MTR', METRES: 'MTR', BOXES: 'BOX', DOZEN: 'DOZ', PACK: 'PAC', PACKS: 'PAC',
  PKT: 'PAC', PACKET: 'PAC', PAIR: 'PRS', PAIRS: 'PRS', BOTTLE: 'BTL', BOTTLES: 'BTL', BAGS: 'BAG', ROLL: 'ROL', ROLLS: 'ROL',
  SQFT: 'SQF', SQM: 'SQM', TABLET: 'TBS', TABLETS: 'TBS', TON: 'TON', TONNE: 'TON', QUINTAL: 'QTL', UNIT: 'UNT', UNITS: 'UNT',
  CARTON: 'CTN', CARTONS: 'CTN', SETS: 'SET', TUBE: 'TUB', TUBES: 'TUB', CAN: 'CAN', CANS: 'CAN', DRUM: 'DRM', DRUMS: 'DRM',
};

const uqcByUnit = new Map<unknown, string>();

/** A line's unit as the tool's list writes it ("NOS-NUMBERS"); "OTH-OTHERS" for units it does not list. */
export function uqcOf(unit: unknown, hsn: string): string {
  if (hsn.startsWith('99')) return SERVICE_UQC;
  let uqc = uqcByUnit.get(unit);
  if (uqc === undefined) {
    const raw = String(unit ?? '').trim().toUpperCase().replace(/[\s.]/g, '');
    const code = raw.includes('-') ? raw.slice(0, raw.indexOf('-')) : raw;
    uqc = UQC_BY_CODE.get(UNIT_ALIASES[code] ?? code) ?? 'OTH-OTHERS';
    if (uqcByUnit.size < 1000) uqcByUnit.set(unit, uqc);
  }
  return uqc;
}

// The tool's place-of-supply list spells the territories its own way.
const POS_NAMES: Readonly<Record<string, string>> = {
  ...GST_STATE_CODES,
  '01': 'Jammu & Kashmir', '25': 'Daman & Diu', '26': 'Dadra & Nagar Haveli & Daman & Diu', '31': 'Lakshdweep',
  '35': 'Andaman & Nicobar Islands',
};

/** "29" → "29-Karnataka", as in the tool's list; '' for a code it does not list. */
export function placeOfSupplyLabel(code: string): string {
  const name = POS_NAMES[code];
  return name ? `${code}-${name}` : '';
}

const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];

/** 2025-06-02 → "02-Jun-2025": the tool misreads a month written as a number. */
export function templateDate(ymd: string): string {
  if (!/^\d{4}-\d{2}-\d{2}$/.test(ymd)) return '';
  return `${ymd.slice(8, 10)}-${MONTHS[Number(ymd.slice(5, 7)) - 1]}-${ymd.slice(0, 4)}`;
}
