// Cloud form of the selling records: invoices, quotations, products, customers, the credit
// ledger, stores, profiles and users. Pure.
import {
  type Row,
  applyDefaultCompany,
  cloudCompanyId,
  dataUrlRule,
  first,
  firstSet,
  conditional,
  cutDateKey,
  isUuidLike,
  nowIso,
  num,
  renameKeys,
  resolveCreatorId,
  snakeToCamel,
  storeRule,
  toUuidOrNull,
} from './rules';

const minStockToCloud = (v: unknown): number | null => (v === null || v === '' || !Number.isFinite(Number(v)) ? null : Number(v));

export interface MapperPair {
  toCloud: (row: Row, storeId?: string | null) => Row;
  fromCloud: (row: Row) => Row;
}

/** Renames a pulled column whose null means "not set": the key is dropped instead. */
function renameUnlessNull(row: Row, from: string, to: string) {
  if (!(from in row)) return;
  const v = row[from];
  delete row[from];
  if (v !== null && v !== undefined) row[to] = v;
}

const FULFILMENT = ['fulfillment_status', 'fulfillment_status_type', 'fulfillment_status_updated_at', 'fulfillment_status_updated_by'];

function fulfilmentToCloud(out: Row, row: Row) {
  for (const col of FULFILMENT) out[col] = first(row, [snakeToCamel(col), col], null);
  out.fulfillment_status_history = Array.isArray(row.fulfillmentStatusHistory)
    ? row.fulfillmentStatusHistory
    : Array.isArray(row.fulfillment_status_history) ? row.fulfillment_status_history : [];
}

function fulfilmentFromCloud(row: Row) {
  for (const col of FULFILMENT) renameKeys(row, { [col]: snakeToCamel(col) });
  renameKeys(row, { fulfillment_status_history: 'fulfillmentStatusHistory' });
  if (!Array.isArray(row.fulfillmentStatusHistory)) row.fulfillmentStatusHistory = [];
}

const HEX36 = /^[0-9a-f-]{36}$/i;

function creatorFromCloud(row: Row) {
  if ('created_by' in row) {
    const cb = row.created_by;
    delete row.created_by;
    if (typeof cb === 'string' && HEX36.test(cb)) {
      row.creatorId = row.creatorId || row.creator_id || cb;
      const keepName = typeof row.createdBy === 'string' && row.createdBy !== '' && !HEX36.test(row.createdBy);
      if (!keepName) row.createdBy = cb;
    } else if (cb !== null && cb !== undefined) {
      row.createdBy = cb;
    }
  }
  if ('creator_id' in row) {
    if (row.creatorId == null) row.creatorId = row.creator_id;
    delete row.creator_id;
  }
  renameKeys(row, { creator_role: 'creatorRole' });
}

const CUSTOMER_FIELDS = ['name', 'phone', 'email', 'address', 'gstin', 'street', 'city', 'state', 'pincode', 'group'];

function cleanInvoiceLine(line: unknown): unknown {
  if (!line || typeof line !== 'object') return line;
  const src = line as Row;
  const url = first(src, ['image', 'img', 'src'], null);
  const out: Row = { ...src };
  for (const key of ['img', 'src', 'picture', 'file', 'image']) delete out[key];
  if (typeof url === 'string' && url.startsWith('http')) out.image = url;
  return out;
}

const isCancelled = (status: unknown) => typeof status === 'string' && status.trim().toLowerCase() === 'cancelled';

export const invoices: MapperPair = {
  toCloud(row, storeId) {
    const subtotal = num(firstSet(row, ['subtotal', 'subTotal']), 0);
    const taxable = firstSet(row, ['taxableAmount', 'taxable_amount']);
    const out: Row = {
      id: row.id,
      store_id: storeRule(row, storeId),
      company_id: first(row, ['companyId', 'company_id'], null),
      customer_id: toUuidOrNull(firstSet(row, ['customerId', 'customer_id'])),
      invoice_number: first(row, ['invoiceNo', 'invoice_number'], null)
        ?? `INV-${Date.now()}-${Math.floor(Math.random() * 1000)}`,
      date: row.date,
      due_date: first(row, ['dueDate', 'due_date'], null),
      subtotal,
      taxable_amount: taxable !== null && taxable !== '' ? num(taxable, 0) : subtotal < 0 ? Math.abs(subtotal) : 0,
      tax_total: num(first(row, ['taxTotal', 'tax_total', 'totalTax'], 0)),
      discount_total: num(first(row, ['discountTotal', 'discount_total', 'discount'], 0)),
      grand_total: num(first(row, ['grandTotal', 'grand_total', 'total'], 0)),
      paid_amount: num(first(row, ['receivedAmount', 'paid_amount'], 0)),
      balance_due: num(first(row, ['balanceDue', 'balance_due'], 0)),
      // a cancelled bill stays cancelled whatever its payment state says
      status: isCancelled(row.status) ? row.status : first(row, ['paymentStatus', 'status'], 'paid'),
      document_status: String(first(row, ['documentStatus', 'document_status'], 'final')).toLowerCase(),
      service_workflow: ('serviceWorkflow' in row ? row.serviceWorkflow : row.service_workflow) ?? null,
      payment_status: first(row, ['paymentStatus', 'payment_status'], 'Paid'),
      payment_mode: first(row, ['paymentMethod', 'payment_mode'], 'cash'),
      payment_split: first(row, ['paymentSplit'], null),
      payments: first(row, ['payments'], []),
      notes: first(row, ['notes'], null),
      created_by: resolveCreatorId(row),
      creator_id: resolveCreatorId(row),
      creator_role: first(row, ['creatorRole', 'creator_role'], null),
    };
    for (const f of CUSTOMER_FIELDS) {
      const local = `customer${f[0].toUpperCase()}${f.slice(1)}`;
      out[`customer_${f}`] = first(row, [local, `customer_${f}`], null);
    }
    const cond = (col: string, keys: string[], fallback: unknown, asNumber = false) =>
      conditional(out, row, col, keys, () => {
        const v = firstSet(row, keys, fallback);
        return asNumber ? num(v, 0) : v;
      });
    cond('customer_district', ['customerDistrict', 'customer_district'], null);
    cond('customer_trade_name', ['customerTradeName', 'customer_trade_name'], null);
    cond('voucher_code', ['voucherCode', 'voucher_code'], null);
    cond('tds_rate', ['tdsRate', 'tds_rate'], 0, true);
    cond('tds_amount', ['tdsReceived', 'tds_amount'], 0, true);
    cond('tds_section', ['tdsSection', 'tds_section'], null);
    cond('tds_status', ['tdsStatus', 'tds_status'], 'pending');
    cond('tds_challan_id', ['tdsChallanId', 'tds_challan_id'], null);
    out.items = (Array.isArray(row.items) ? row.items : []).map(cleanInvoiceLine);
    out.category = first(row, ['category'], 'sales');
    if (row.type) out.type = row.type;
    const returnCondition = firstSet(row, ['returnCondition', 'return_condition']);
    if (returnCondition !== null) out.return_condition = returnCondition;
    for (const [col, keys] of [
      ['linked_invoice_id', ['linkedInvoiceId', 'linked_invoice_id']],
      ['original_invoice_id', ['originalInvoiceId', 'original_invoice_id']],
    ] as const) {
      const v = firstSet(row, [...keys]);
      if (isUuidLike(v)) out[col] = String(v).trim();
    }
    out.discount_value = num(first(row, ['discountValue', 'discount_value'], 0));
    out.discount_type = first(row, ['discountType', 'discount_type'], 'percentage');
    out.shipping_charges = num(first(row, ['shippingCharges', 'shipping_charges'], 0));
    out.additional_charges = num(first(row, ['additionalCharges', 'additional_charges'], 0));
    out.is_exchange_credit = first(row, ['isExchangeCredit', 'is_exchange_credit'], false);
    out.pdf_url = first(row, ['pdfUrl', 'pdf_url'], null);
    cond('eway_details', ['ewayDetails', 'eway_details'], null);
    out.location = first(row, ['location'], null);
    fulfilmentToCloud(out, row);
    out.updated_at = nowIso();
    return out;
  },
  fromCloud(cloud) {
    const row: Row = { ...cloud };
    renameKeys(row, {
      store_id: 'storeId', company_id: 'companyId', customer_id: 'customerId', invoice_number: 'invoiceNo',
      due_date: 'dueDate', subtotal: 'subTotal', taxable_amount: 'taxableAmount', tax_total: 'taxTotal',
      discount_total: 'discountTotal', grand_total: 'grandTotal', paid_amount: 'receivedAmount',
      balance_due: 'balanceDue', document_status: 'documentStatus', service_workflow: 'serviceWorkflow',
      payment_status: 'paymentStatus', payment_method: 'paymentMethod', payment_mode: 'paymentMethod',
      payment_split: 'paymentSplit', tds_rate: 'tdsRate', tds_amount: 'tdsReceived', tds_section: 'tdsSection',
      tds_status: 'tdsStatus', tds_challan_id: 'tdsChallanId', return_condition: 'returnCondition',
      linked_invoice_id: 'linkedInvoiceId', original_invoice_id: 'originalInvoiceId', discount_value: 'discountValue',
      discount_type: 'discountType', shipping_charges: 'shippingCharges', additional_charges: 'additionalCharges',
      is_exchange_credit: 'isExchangeCredit', pdf_url: 'pdfUrl', eway_details: 'ewayDetails',
    });
    for (const f of CUSTOMER_FIELDS) {
      renameKeys(row, { [`customer_${f}`]: `customer${f[0].toUpperCase()}${f.slice(1)}` });
    }
    renameUnlessNull(row, 'customer_district', 'customerDistrict');
    renameUnlessNull(row, 'customer_trade_name', 'customerTradeName');
    renameUnlessNull(row, 'voucher_code', 'voucherCode');
    if (row.location === null || row.location === '') delete row.location;
    if (!row.documentStatus) row.documentStatus = 'final';
    if (!row.category) {
      const lines = Array.isArray(row.items) ? row.items : [];
      const service = lines.some(
        (l: Row) => l && (l.category === 'Service' || l.category === 'service' || l.type === 'service'),
      );
      row.category = row.isExchangeCredit ? 'exchange' : service ? 'service' : 'sales';
    }
    fulfilmentFromCloud(row);
    creatorFromCloud(row);
    delete row.items_compressed;
    delete row.items_is_compressed;
    return row;
  },
};

const QUOTE_CUSTOMER_FIELDS = ['address', 'email', 'street', 'city', 'state', 'pincode', 'district', 'gstin', 'group'];
const QUOTE_DEVICE_FIELDS = [
  ['category', 'category'], ['supply_type', 'type'], ['taxable_amount', 'taxableAmount'], ['discount_type', 'discountType'],
  ['discount_value', 'discountValue'], ['shipping_charges', 'shippingCharges'], ['additional_charges', 'additionalCharges'],
  ['is_daily_bill', 'isDailyBill'], ['converted_invoice_id', 'convertedInvoiceId'], ['converted_invoice_no', 'convertedInvoiceNo'],
  ['converted_at', 'convertedAt'], ['restock_category', 'restockCategory'],
] as const;
const nullableNum = (v: unknown) => (v === null || v === undefined || v === '' ? null : num(v));

export const quotations: MapperPair = {
  toCloud(row, storeId) {
    const store = storeRule(row, storeId);
    if (!store) console.warn('[QuotationMapper] store_id is NULL — RLS will reject this insert.');
    const out: Row = {
      id: row.id,
      store_id: store,
      company_id: first(row, ['companyId', 'company_id'], null),
      date: row.date,
      customer_name: first(row, ['customerName', 'customer_name'], null),
      customer_phone: first(row, ['customerPhone', 'customer_phone'], null),
      invoice_number: first(row, ['invoiceNo', 'invoice_no', 'invoice_number'], null),
      items: Array.isArray(row.items) ? row.items : [],
      total: num(firstSet(row, ['subtotal', 'total', 'grandTotal', 'grand_total'], 0)),
      grand_total: num(firstSet(row, ['grandTotal', 'grand_total', 'total'], row.total)),
      tax_total: num(first(row, ['taxTotal', 'tax_total'], 0)),
      discount_total: num(first(row, ['discountTotal', 'discount_total'], 0)),
      status: first(row, ['status'], 'draft'),
      notes: first(row, ['notes'], null),
      doc_type: first(row, ['docType', 'doc_type'], null),
      ready_by: first(row, ['readyBy', 'ready_by'], null),
      valid_until: first(row, ['validUntil', 'valid_until'], null),
      payment_status: first(row, ['paymentStatus', 'payment_status'], null),
      payment_method: first(row, ['paymentMethod', 'payment_method'], null),
      payment_split: firstSet(row, ['paymentSplit', 'payment_split'], null),
      advance_paid: num(firstSet(row, ['advancePaid', 'advance_paid'], 0)),
      balance_due: num(firstSet(row, ['balanceDue', 'balance_due'], 0)),
      stock_deducted: firstSet(row, ['stockDeducted', 'stock_deducted'], false),
      stock_status: first(row, ['stockStatus', 'stock_status'], null),
      show_ready_by: firstSet(row, ['showReadyBy', 'show_ready_by'], true),
      category: first(row, ['category'], null),
      supply_type: first(row, ['type', 'supply_type'], null),
      taxable_amount: nullableNum(firstSet(row, ['taxableAmount', 'taxable_amount'], null)),
      discount_type: first(row, ['discountType', 'discount_type'], null),
      discount_value: nullableNum(firstSet(row, ['discountValue', 'discount_value'], null)),
      shipping_charges: nullableNum(firstSet(row, ['shippingCharges', 'shipping_charges'], null)),
      additional_charges: nullableNum(firstSet(row, ['additionalCharges', 'additional_charges'], null)),
      is_daily_bill: firstSet(row, ['isDailyBill', 'is_daily_bill'], null),
      converted_invoice_id: first(row, ['convertedInvoiceId', 'converted_invoice_id'], null),
      converted_invoice_no: first(row, ['convertedInvoiceNo', 'converted_invoice_no'], null),
      converted_at: first(row, ['convertedAt', 'converted_at'], null),
      restock_category: first(row, ['restockCategory', 'restock_category'], null),
    };
    for (const f of QUOTE_CUSTOMER_FIELDS) out[`customer_${f}`] = first(row, [`customer${f[0].toUpperCase()}${f.slice(1)}`, `customer_${f}`], null);
    fulfilmentToCloud(out, row);
    out.created_by = resolveCreatorId(row);
    out.creator_name = first(row, ['createdBy', 'creator_name'], null);
    out.updated_at = nowIso();
    return out;
  },
  fromCloud(cloud) {
    const row: Row = { ...cloud };
    const pulledInvoiceNo = row.invoice_no;
    delete row.invoice_no;
    renameKeys(row, {
      store_id: 'storeId', company_id: 'companyId', customer_name: 'customerName', customer_phone: 'customerPhone',
      invoice_number: 'invoiceNo', grand_total: 'grandTotal', tax_total: 'taxTotal', discount_total: 'discountTotal',
      ready_by: 'readyBy', valid_until: 'validUntil', payment_status: 'paymentStatus',
      payment_method: 'paymentMethod', payment_split: 'paymentSplit', advance_paid: 'advancePaid',
      balance_due: 'balanceDue', stock_deducted: 'stockDeducted', stock_status: 'stockStatus',
      show_ready_by: 'showReadyBy', customer_id: 'customerId', creator_role: 'creatorRole',
    });
    if (!row.invoiceNo && pulledInvoiceNo) row.invoiceNo = pulledInvoiceNo;
    // a row written before these columns existed leaves the fields unset rather than null
    for (const [col, key] of QUOTE_DEVICE_FIELDS) renameUnlessNull(row, col, key);
    for (const f of QUOTE_CUSTOMER_FIELDS) renameUnlessNull(row, `customer_${f}`, `customer${f[0].toUpperCase()}${f.slice(1)}`);
    for (const key of ['taxableAmount', 'discountValue', 'shippingCharges', 'additionalCharges']) if (key in row) row[key] = num(row[key]);
    if ('total' in row) {
      if (!('subtotal' in row)) row.subtotal = row.total;
      delete row.total;
    }
    if ('doc_type' in row) {
      if (row.docType == null) row.docType = row.doc_type;
      delete row.doc_type;
    }
    if ('created_by' in row) {
      if (row.creatorId == null) row.creatorId = row.created_by;
      delete row.created_by;
    }
    if ('creator_id' in row) {
      if (row.creatorId == null) row.creatorId = row.creator_id;
      delete row.creator_id;
    }
    renameKeys(row, { creator_name: 'createdBy' });
    fulfilmentFromCloud(row);
    return row;
  },
};

/** Barcode aliases as a clean list of distinct trimmed texts. */
export function normalizeBarcodeAliases(value: unknown): string[] {
  let list: unknown = value;
  if (typeof value === 'string') {
    try {
      list = JSON.parse(value);
    } catch {
      list = [value];
    }
  }
  if (!Array.isArray(list)) return [];
  const out: string[] = [];
  for (const v of list) {
    const t = v == null ? '' : String(v).trim();
    if (t && !out.includes(t)) out.push(t);
  }
  return out;
}

const barcodeSource = (v: unknown) => (v === 'auto' ? 'auto' : 'manual');
const nullIfDefault = (v: unknown) => (v === undefined || v === null || v === '' || v === 'default' ? null : v);

export const products: MapperPair = {
  toCloud(row, storeId) {
    return {
      id: row.id,
      store_id: storeRule(row, storeId),
      company_id: cloudCompanyId(row),
      name: row.name,
      description: first(row, ['description'], null),
      sku: first(row, ['sku'], null),
      hsn_code: first(row, ['hsnCode', 'hsn_code', 'hsn'], null),
      category: first(row, ['category'], 'General'),
      sub_category: first(row, ['subCategory', 'sub_category'], null),
      product_type: first(row, ['type', 'product_type'], 'product'),
      purchase_price: num(first(row, ['buyPrice', 'purchase_price'], 0)),
      selling_price: num(first(row, ['sellPrice', 'selling_price'], 0)),
      wholesale_price: num(first(row, ['wholesalePrice', 'wholesale_price'], 0)),
      party_price: num(first(row, ['partyPrice', 'party_price'], 0)),
      stock_quantity: num(first(row, ['qty', 'stock_quantity'], 0)),
      // an unset minimum stays unset: 0 is a real choice (never alert)
      min_stock_alert: minStockToCloud(firstSet(row, ['minStock', 'min_stock_level', 'min_stock_alert'], null)),
      exchange_validity: minStockToCloud(firstSet(row, ['exchangeValidity', 'exchange_validity'], null)),
      unit: first(row, ['unit'], 'pcs'),
      tax_rate: num(first(row, ['gstRate', 'tax_rate'], 0)),
      image_url: dataUrlRule(first(row, ['imageUrl', 'image_url', 'image'], null)),
      barcode: first(row, ['barcode'], null),
      barcode_source: barcodeSource(firstSet(row, ['barcodeSource', 'barcode_source'])),
      barcode_aliases: normalizeBarcodeAliases(firstSet(row, ['barcodeAliases', 'barcode_aliases'])),
      imei1: firstSet(row, ['imei1'], null),
      imei2: firstSet(row, ['imei2'], null),
      model: firstSet(row, ['model'], null),
      colour: firstSet(row, ['colour'], null),
      serial_no: firstSet(row, ['serialNo', 'serial_no'], null),
      warehouse_id: nullIfDefault(first(row, ['warehouseId', 'warehouse_id'], null)),
      parent_id: nullIfDefault(first(row, ['parentId', 'parent_id'], null)),
      variation_data: first(row, ['variationData', 'variation_data'], null),
      vendor: first(row, ['vendor'], null),
      has_conversion: first(row, ['hasConversion'], false),
      conversion_rate: num(row.conversionRate, 1),
      bulk_unit: first(row, ['bulkUnit'], null),
      bulk_retail_price: num(row.bulkRetailPrice, 0),
      bulk_wholesale_price: num(row.bulkWholesalePrice, 0),
      bulk_min_stock: num(row.bulkMinStock, 0),
      // tracking choices decide what billing asks for on every device
      is_batch_tracked: first(row, ['isBatchTracked', 'is_batch_tracked'], false) === true,
      is_serialized: first(row, ['isSerialized', 'is_serialized'], false) === true,
      date_added: first(row, ['dateAdded', 'date_added'], null),
      updated_at: nowIso(),
    };
  },
  fromCloud(cloud) {
    const row: Row = { ...cloud };
    applyDefaultCompany(row);
    const minLevel = row.min_stock_level;
    delete row.min_stock_level;
    if (!('product_type' in row) && !row.type) row.type = 'product';
    renameKeys(row, {
      store_id: 'storeId', hsn_code: 'hsn', sub_category: 'subCategory', product_type: 'type',
      purchase_price: 'buyPrice', selling_price: 'sellPrice', wholesale_price: 'wholesalePrice',
      party_price: 'partyPrice', stock_quantity: 'qty', tax_rate: 'gstRate', serial_no: 'serialNo',
      warehouse_id: 'warehouseId', variation_data: 'variationData', has_conversion: 'hasConversion',
      conversion_rate: 'conversionRate', bulk_unit: 'bulkUnit', bulk_retail_price: 'bulkRetailPrice',
      bulk_wholesale_price: 'bulkWholesalePrice', bulk_min_stock: 'bulkMinStock', date_added: 'dateAdded',
      is_batch_tracked: 'isBatchTracked', is_serialized: 'isSerialized',
    });
    const minAlert = row.min_stock_alert;
    delete row.min_stock_alert;
    const min = minAlert ?? minLevel;
    if (min !== undefined && min !== null) row.minStock = min;
    if ('exchange_validity' in row) {
      if (row.exchange_validity !== null && row.exchange_validity !== undefined) row.exchangeValidity = Number(row.exchange_validity);
      delete row.exchange_validity;
    }
    if (!row.type) row.type = 'product';
    if ('image_url' in row) {
      row.image = row.image_url;
      row.imageUrl = row.image_url;
      delete row.image_url;
    }
    if ('barcode_source' in row || 'barcodeSource' in row) {
      row.barcodeSource = barcodeSource(firstSet(row, ['barcode_source', 'barcodeSource']));
      delete row.barcode_source;
    }
    if ('barcode_aliases' in row || 'barcodeAliases' in row) {
      row.barcodeAliases = normalizeBarcodeAliases(firstSet(row, ['barcode_aliases', 'barcodeAliases']));
      delete row.barcode_aliases;
    }
    if ('parent_id' in row) row.parentId = row.parent_id;
    else if ('parentId' in row) row.parent_id = row.parentId;
    if ('brand' in row) {
      const vendor = typeof row.vendor === 'string' ? row.vendor.trim() : '';
      const brand = typeof row.brand === 'string' ? row.brand.trim() : '';
      row.vendor = vendor || brand || '';
      delete row.brand;
    } else if (typeof row.vendor === 'string') {
      row.vendor = row.vendor.trim();
    }
    cutDateKey(row, 'dateAdded');
    return row;
  },
};

export const customers: MapperPair = {
  toCloud(row, storeId) {
    const out: Row = {
      id: row.id,
      store_id: storeRule(row, storeId),
      company_id: cloudCompanyId(row),
      name: row.name,
      phone: first(row, ['phone'], null),
      email: first(row, ['email'], null),
      gstin: first(row, ['gstin'], null),
      address: first(row, ['address'], null),
      balance: num(row.balance, 0),
    };
    conditional(out, row, 'points', ['points'], () => num(row.points, 0));
    for (const key of ['street', 'city', 'state', 'district', 'pincode']) {
      conditional(out, row, key, [key], () => first(row, [key], null));
    }
    conditional(out, row, 'trade_name', ['tradeName', 'trade_name'], () => firstSet(row, ['tradeName', 'trade_name'], null));
    conditional(out, row, 'group_name', ['group', 'group_name'], () => firstSet(row, ['group', 'group_name'], null));
    // the customer's PIN stays on this device
    out.updated_at = nowIso();
    return out;
  },
  fromCloud(cloud) {
    const row: Row = { ...cloud };
    applyDefaultCompany(row);
    renameKeys(row, { store_id: 'storeId' });
    for (const key of ['points', 'street', 'city', 'state', 'district', 'pincode']) {
      if (key in row && row[key] === null) delete row[key];
    }
    renameUnlessNull(row, 'trade_name', 'tradeName');
    renameUnlessNull(row, 'group_name', 'group');
    renameUnlessNull(row, 'm_pin', 'mPin');
    return row;
  },
};

const LEDGER_PACKED = [
  'partyName', 'partyPhone', 'accountType', 'caAction', 'tdsKind', 'snapshot', 'allocations', 'voided', 'voidedAt',
  'paymentMode', 'note', 'linkedExpenseId',
];

export const ledger_entries: MapperPair = {
  toCloud(row, storeId) {
    const packed: Row = {};
    for (const key of LEDGER_PACKED) {
      if (row[key] !== null && row[key] !== undefined && row[key] !== '') packed[key] = row[key];
    }
    return {
      id: row.id,
      store_id: storeRule(row, storeId),
      company_id: cloudCompanyId(row),
      customer_id: toUuidOrNull(firstSet(row, ['customerId', 'customer_id'])),
      invoice_id: toUuidOrNull(firstSet(row, ['invoiceId', 'invoice_id'])),
      type: row.type === 'GOT' || row.type === 'credit' ? 'credit' : 'debit',
      amount: num(row.amount, 0),
      balance: num(row.balance, 0),
      date: row.date,
      description: Object.keys(packed).length ? JSON.stringify(packed) : null,
    };
  },
  fromCloud(cloud) {
    const row: Row = { ...cloud };
    applyDefaultCompany(row);
    renameKeys(row, { store_id: 'storeId', customer_id: 'customerId', invoice_id: 'invoiceId' });
    if (row.type === 'credit') row.type = 'GOT';
    else if (row.type === 'debit') row.type = 'GAVE';
    const d = row.description;
    if (typeof d === 'string' && d.startsWith('{')) {
      try {
        const parsed = JSON.parse(d);
        Object.assign(row, parsed);
        row.note = parsed.note ?? '';
        row.description = parsed.note ?? null;
      } catch {
        // an unreadable description stays as it is
      }
    } else if (d !== null && d !== undefined && !row.note) {
      row.note = d;
    }
    return row;
  },
};

function cloudSafeSettings(settings: unknown): unknown {
  if (!settings || typeof settings !== 'object') return settings ?? null;
  const s: Row = { ...(settings as Row) };
  for (const key of ['logo', 'signature']) if (typeof s[key] === 'string' && s[key].startsWith('data:')) s[key] = null;
  if (Array.isArray(s.whatsapp_campaigns)) {
    s.whatsapp_campaigns = s.whatsapp_campaigns.map((c: Row) => {
      if (!c || typeof c !== 'object') return c;
      const out: Row = { ...c };
      for (const img of ['image1', 'image2']) {
        if (typeof out[img] === 'string' && out[img].startsWith('data:')) {
          out[img] = null;
          out[`${img}Url`] = null;
        }
      }
      out.selectedCount ??= Array.isArray(c.selectedCustIds) ? c.selectedCustIds.length : 0;
      out.sentCount ??= Array.isArray(c.sentCustIds) ? c.sentCustIds.length : 0;
      out.selectedCustIds = [];
      out.sentCustIds = [];
      return out;
    });
  }
  return s;
}

export const stores: MapperPair = {
  toCloud(row) {
    return {
      id: row.id,
      name: row.name,
      address: row.address,
      phone: row.phone,
      email: row.email,
      currency: row.currency,
      logo_url: dataUrlRule(first(row, ['logoUrl', 'logo_url'], null)),
      updated_at: row.updated_at,
      owner_id: first(row, ['ownerId', 'owner_id'], null),
      settings: cloudSafeSettings(row.settings),
    };
  },
  fromCloud(cloud) {
    return renameKeys({ ...cloud }, { owner_id: 'ownerId' });
  },
};

// Profile columns a device may write; PINs, password hashes and re-auth state never leave it.
const PROFILE_LISTS: [string, string][] = [
  ['permission_scope', 'permissionScope'], ['allowed_categories', 'allowedCategories'],
  ['allowed_products', 'allowedProducts'], ['excluded_categories', 'excludedCategories'],
  ['excluded_products', 'excludedProducts'], ['allowed_companies', 'allowedCompanies'],
];

function profileColumns(row: Row, out: Row) {
  for (const [snake, camelKey] of PROFILE_LISTS) {
    if (camelKey in row || snake in row) out[snake] = firstSet(row, [camelKey, snake], null);
  }
  for (const key of ['monthly_salary', 'working_days', 'deduct_absent']) if (key in row) out[key] = row[key];
  return out;
}

export const profiles: MapperPair = {
  toCloud(row, storeId) {
    const out: Row = {
      id: row.id,
      store_id: storeId ?? row.store_id ?? row.storeId ?? null,
      full_name: first(row, ['full_name', 'name'], null),
      phone: first(row, ['phone'], null),
      role: first(row, ['role'], null),
      permissions: row.permissions ?? null,
    };
    profileColumns(row, out);
    out.updated_at = first(row, ['updated_at', 'updatedAt'], nowIso());
    return out;
  },
  fromCloud(cloud) {
    return renameKeys({ ...cloud }, { store_id: 'storeId', full_name: 'name', avatar_url: 'avatarUrl' });
  },
};

// The cloud's users table keeps the device's key names; the list is explicit so that a
// PIN hash or re-auth state on the local row stays on the device.
const USER_COLUMNS = [
  'username', 'phone', 'name', 'role', 'permissions', 'active', 'isLocal', 'permissionScope', 'allowedCategories',
  'allowedProducts', 'excludedCategories', 'excludedProducts', 'monthly_salary', 'working_days', 'deduct_absent',
];

export const users: MapperPair = {
  toCloud(row, storeId) {
    const out: Row = { id: row.id, store_id: storeId ?? row.storeId ?? row.store_id ?? null };
    for (const key of USER_COLUMNS) if (key in row) out[key] = row[key];
    if ('allowedCompanies' in row || 'allowed_companies' in row) {
      const companies = firstSet(row, ['allowedCompanies', 'allowed_companies'], null);
      out.allowedCompanies = companies;
      out.allowed_companies = companies;
    }
    out.created_at = first(row, ['createdAt', 'created_at'], null);
    out.updated_at = first(row, ['updatedAt', 'updated_at'], null);
    return out;
  },
  fromCloud(cloud) {
    return renameKeys({ ...cloud }, { store_id: 'storeId' });
  },
};
