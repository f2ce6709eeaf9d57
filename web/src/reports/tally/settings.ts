// Ledger names and options of the Tally export, kept per device.
export const TALLY_SETTINGS_KEY = 'tally_xml_export_settings';

export const DEFAULT_TALLY_SETTINGS = Object.freeze({
  partyParent: 'Sundry Debtors',
  supplierParent: 'Sundry Creditors',
  salesLedger: 'Sales GST',
  purchaseLedger: 'Purchase - GST',
  cgstLedger: 'Output CGST',
  sgstLedger: 'Output SGST',
  igstLedger: 'Output IGST',
  inputCgstLedger: 'Input CGST',
  inputSgstLedger: 'Input SGST',
  inputIgstLedger: 'Input IGST',
  voucherTypeName: 'Sales',
  creditNoteVoucherType: 'Credit Note',
  purchaseVoucherType: 'Purchase',
  stockGroupName: 'Kestrova Stock',
  stockItemUnit: 'Nos',
  roundOffLedger: 'Round Off',
  expenseParentGroup: 'Indirect Expenses',
  expenseVoucherType: 'Payment',
  cashLedger: 'Cash',
  bankLedger: 'Bank',
  digitalPaymentLedger: 'Bank',
  companyName: '',
  tallySkipPersonalExpenses: true,
  exportAllProductMasters: false,
  includeSalesInventoryLines: false,
});

export type TallyExportSettings = { -readonly [K in keyof typeof DEFAULT_TALLY_SETTINGS]: (typeof DEFAULT_TALLY_SETTINGS)[K] extends boolean ? boolean : string };

type KeyValueStore = Pick<Storage, 'getItem' | 'setItem'>;

function read(store: KeyValueStore): Partial<TallyExportSettings> {
  try {
    const v = JSON.parse(store.getItem(TALLY_SETTINGS_KEY) ?? 'null');
    return v && typeof v === 'object' ? v : {};
  } catch {
    return {};
  }
}

export function loadTallySettings(store: KeyValueStore = localStorage): TallyExportSettings {
  return { ...DEFAULT_TALLY_SETTINGS, ...read(store) };
}

export function saveTallySettings(partial: Partial<TallyExportSettings>, store: KeyValueStore = localStorage): TallyExportSettings {
  const next = { ...DEFAULT_TALLY_SETTINGS, ...read(store), ...partial };
  store.setItem(TALLY_SETTINGS_KEY, JSON.stringify(next));
  return next;
}

/** Any stored or partial settings filled up with the defaults. */
export function withTallyDefaults(s?: Partial<TallyExportSettings> | null): TallyExportSettings {
  return { ...DEFAULT_TALLY_SETTINGS, ...(s ?? {}) };
}
