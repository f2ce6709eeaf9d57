// Cloud form of the stock, purchase, expense, staff and owner tables. Pure.
import {
  type Row,
  applyDefaultCompany,
  cloudCompanyId,
  dataUrlRule,
  first,
  firstSet,
  conditional,
  cutDateKey,
  nowIso,
  num,
  renameKeys,
  resolveCreatorId,
  snakeToCamel,
  storeRule,
  toUuidOrNull,
} from './rules';
import type { MapperPair } from './selling';

const companyOrDefault = (row: Row, chain = first) => chain(row, ['companyId', 'company_id'], 'default');

/** Pull mapper that renames the listed columns and applies the company on pull. */
const renamingPull = (pairs: Record<string, string>, withCompany = true) => (cloud: Row) => {
  const row: Row = { ...cloud };
  if (withCompany) applyDefaultCompany(row);
  return renameKeys(row, pairs);
};

// ---- stock and loyalty: the main company travels as the text "default" ----

export const product_stock: MapperPair = {
  toCloud(row, storeId) {
    const out: Row = {
      id: row.id,
      store_id: storeRule(row, storeId),
      company_id: companyOrDefault(row),
      product_id: first(row, ['productId', 'product_id'], null),
    };
    const details = firstSet(row, ['productDetails', 'product_details']);
    if (details !== null) out.product_details = details;
    Object.assign(out, {
      qty: num(firstSet(row, ['qty', 'stock_quantity'], 0)),
      purchase_qty: num(firstSet(row, ['purchaseQty', 'purchase_qty'], 0)),
      purchase_history: firstSet(row, ['purchaseHistory', 'purchase_history'], []),
      stock_baseline_qty: num(firstSet(row, ['stockBaselineQty', 'stock_baseline_qty'], 0)),
      stock_value: num(firstSet(row, ['stockValue', 'stock_value'], 0)),
      updated_at: nowIso(),
    });
    return out;
  },
  fromCloud: renamingPull({
    store_id: 'storeId', product_id: 'productId', product_details: 'productDetails', purchase_qty: 'purchaseQty',
    purchase_history: 'purchaseHistory', stock_baseline_qty: 'stockBaselineQty', stock_value: 'stockValue',
  }),
};

export const stock_adjustments: MapperPair = {
  toCloud(row, storeId) {
    return {
      id: row.id,
      store_id: storeRule(row, storeId),
      company_id: companyOrDefault(row),
      product_id: first(row, ['productId', 'product_id'], null),
      qty_change: num(firstSet(row, ['qtyChange', 'qty_change'], 0)),
      reason: first(row, ['reason'], null),
      created_by: resolveCreatorId(row),
      updated_at: nowIso(),
    };
  },
  fromCloud: renamingPull({ store_id: 'storeId', product_id: 'productId', qty_change: 'qtyChange', created_by: 'createdBy' }),
};

export const customer_loyalty_points: MapperPair = {
  toCloud(row, storeId) {
    return {
      id: row.id,
      store_id: storeRule(row, storeId),
      company_id: companyOrDefault(row),
      customer_id: toUuidOrNull(firstSet(row, ['customerId', 'customer_id'])),
      points: num(firstSet(row, ['points'], 0)),
      updated_at: nowIso(),
    };
  },
  fromCloud: renamingPull({ store_id: 'storeId', customer_id: 'customerId' }),
};

export const exchange_transactions: MapperPair = {
  toCloud(row, storeId) {
    const numOrNull = (v: unknown) => (v === undefined || v === null ? null : num(v, 0));
    return {
      id: row.id,
      store_id: storeRule(row, storeId),
      company_id: companyOrDefault(row, firstSet),
      invoice_id: firstSet(row, ['invoiceId', 'invoice_id']),
      type: row.type,
      condition: firstSet(row, ['condition'], null),
      refund_mode: firstSet(row, ['refundMode', 'refund_mode'], null),
      amount: num(row.amount, 0),
      return_value: numOrNull(row.returnValue),
      new_items_value: numOrNull(row.newItemsValue),
      items: firstSet(row, ['items'], []),
      return_items: firstSet(row, ['returnItems'], []),
      new_items: firstSet(row, ['newItems'], []),
      date: row.date,
      updated_at: nowIso(),
    };
  },
  fromCloud(cloud) {
    const row: Row = {
      id: cloud.id,
      storeId: cloud.store_id,
      companyId: cloud.company_id || 'default',
      invoiceId: cloud.invoice_id,
      type: cloud.type,
      condition: cloud.condition,
      refundMode: cloud.refund_mode,
      amount: num(cloud.amount, 0),
      items: cloud.items ?? [],
      returnItems: cloud.return_items ?? [],
      newItems: cloud.new_items ?? [],
      date: cloud.date,
      synced: 1,
    };
    if (cloud.return_value != null) row.returnValue = cloud.return_value;
    if (cloud.new_items_value != null) row.newItemsValue = cloud.new_items_value;
    return row;
  },
};

// ---- batches, serials, damaged goods, warehouses, price lists, labels, service jobs ----

const inwardDate = (row: Row) => first(row, ['inwardDate', 'inward_date', 'dateAdded'], null);

export const product_batches: MapperPair = {
  toCloud: (row, storeId) => ({
    id: row.id,
    store_id: storeRule(row, storeId),
    company_id: cloudCompanyId(row),
    product_id: first(row, ['productId', 'product_id'], null),
    batch_number: first(row, ['batchNumber', 'batch_number'], ''),
    quantity: num(firstSet(row, ['quantity', 'qty'], 0)),
    expiry_date: first(row, ['expiryDate', 'expiry_date'], null),
    inward_date: inwardDate(row),
    updated_at: nowIso(),
  }),
  fromCloud: renamingPull({
    store_id: 'storeId', product_id: 'productId', batch_number: 'batchNumber', expiry_date: 'expiryDate',
    inward_date: 'inwardDate',
  }),
};

export const product_serials: MapperPair = {
  toCloud: (row, storeId) => ({
    id: row.id,
    store_id: storeRule(row, storeId),
    company_id: cloudCompanyId(row),
    product_id: first(row, ['productId', 'product_id'], null),
    imei: first(row, ['imei', 'serial'], ''),
    status: first(row, ['status'], 'available'),
    inward_date: inwardDate(row),
    sold_invoice_id: first(row, ['soldInvoiceId', 'sold_invoice_id'], null),
    updated_at: nowIso(),
  }),
  fromCloud: renamingPull({
    store_id: 'storeId', product_id: 'productId', inward_date: 'inwardDate', sold_invoice_id: 'soldInvoiceId',
  }),
};

export const damaged_products: MapperPair = {
  toCloud: (row, storeId) => ({
    id: row.id,
    store_id: storeRule(row, storeId),
    company_id: cloudCompanyId(row),
    product_id: first(row, ['productId', 'product_id'], null),
    name: first(row, ['name'], null),
    hsn: first(row, ['hsn'], null),
    reason: first(row, ['reason'], null),
    qty: num(row.qty, 0),
    value: num(row.value, 0),
    original_invoice_id: first(row, ['originalInvoiceId', 'original_invoice_id'], null),
    original_invoice_no: first(row, ['originalInvoiceNo', 'original_invoice_no'], null),
    customer_name: first(row, ['customerName', 'customer_name'], null),
    customer_phone: first(row, ['customerPhone', 'customer_phone'], null),
    buy_price: num(first(row, ['buyPrice', 'buy_price'], 0)),
    date_added: first(row, ['dateAdded', 'date_added'], nowIso()),
    updated_at: nowIso(),
  }),
  fromCloud: renamingPull({
    store_id: 'storeId', product_id: 'productId', original_invoice_id: 'originalInvoiceId',
    original_invoice_no: 'originalInvoiceNo', customer_name: 'customerName', customer_phone: 'customerPhone',
    buy_price: 'buyPrice', date_added: 'dateAdded',
  }),
};

export const warehouses: MapperPair = {
  toCloud: (row, storeId) => ({
    id: row.id,
    store_id: storeRule(row, storeId),
    name: row.name,
    address: first(row, ['address'], null),
    is_primary: ('isPrimary' in row ? row.isPrimary : row.is_primary) ?? false,
    is_active: 'isActive' in row ? row.isActive : row.is_active !== false,
    updated_at: nowIso(),
  }),
  fromCloud: renamingPull(
    { store_id: 'storeId', manager_id: 'managerId', is_primary: 'isPrimary', is_active: 'isActive' },
    false,
  ),
};

export const price_lists: MapperPair = {
  toCloud: (row, storeId) => ({
    id: row.id,
    store_id: storeRule(row, storeId),
    name: row.name,
    items: first(row, ['items'], []),
    created_at: first(row, ['createdAt', 'created_at'], nowIso()),
    updated_at: nowIso(),
  }),
  fromCloud: renamingPull({ store_id: 'storeId' }, false),
};

export const label_templates: MapperPair = {
  toCloud(row, storeId) {
    const out: Row = { ...row, store_id: storeRule(row, storeId) };
    delete out.synced;
    delete out.storeId;
    return out;
  },
  fromCloud: renamingPull({ store_id: 'storeId', template_data: 'templateData' }, false),
};

const SERVICE_TEXT = ['customer_name', 'customer_phone', 'device_type', 'device_model'];
const SERVICE_MONEY = ['estimated_cost', 'final_cost', 'advance_paid'];

export const service_jobs: MapperPair = {
  toCloud(row, storeId) {
    const out: Row = {
      id: row.id,
      store_id: storeRule(row, storeId),
      customer_id: toUuidOrNull(firstSet(row, ['customerId', 'customer_id'])),
    };
    for (const col of SERVICE_TEXT) out[col] = first(row, [snakeToCamel(col), col], null);
    out.imei = first(row, ['imei'], null);
    out.issue = first(row, ['issue'], null);
    out.status = first(row, ['status'], 'pending');
    for (const col of SERVICE_MONEY) out[col] = num(first(row, [snakeToCamel(col), col], 0));
    out.technician_id = toUuidOrNull(firstSet(row, ['technicianId', 'technician_id']));
    out.notes = first(row, ['notes'], null);
    out.parts_used = first(row, ['partsUsed', 'parts_used'], []);
    out.date_received = first(row, ['dateReceived', 'date_received'], null);
    out.date_completed = first(row, ['dateCompleted', 'date_completed'], null);
    out.updated_at = nowIso();
    return out;
  },
  fromCloud: (cloud) => {
    const cols = ['store_id', 'customer_id', ...SERVICE_TEXT, ...SERVICE_MONEY, 'technician_id', 'parts_used', 'date_received', 'date_completed'];
    return renameKeys({ ...cloud }, Object.fromEntries(cols.map((c) => [c, snakeToCamel(c)])));
  },
};

// ---- vouchers ----

const VOUCHER_SCOPE_DEFAULTS: Row = {
  scope: 'all', applicableTo: 'all', applicableProductId: '', applicableProductName: '', applicableCategory: '',
};

export const vouchers: MapperPair = {
  toCloud(row, storeId) {
    const maxUses = row.maxUses === undefined || row.maxUses === null || row.maxUses === '' ? null : num(row.maxUses, 0);
    const details: Row = {};
    for (const [key, fallback] of Object.entries(VOUCHER_SCOPE_DEFAULTS)) details[key] = row[key] ?? fallback;
    details.maxUses = maxUses;
    const out: Row = {
      id: row.id,
      store_id: storeRule(row, storeId),
      company_id: cloudCompanyId(row),
      details,
      max_uses: maxUses,
      code: row.code,
      type: first(row, ['type'], 'percentage'),
      status: first(row, ['status'], 'active'),
    };
    conditional(out, row, 'value', ['value'], () => num(row.value, 0));
    out.expiry_date = first(row, ['expiryDate', 'expiry_date'], null);
    out.created_at = first(row, ['createdAt', 'created_at'], nowIso());
    out.updated_at = nowIso();
    return out;
  },
  fromCloud(cloud) {
    const row: Row = { ...cloud };
    renameKeys(row, {
      store_id: 'storeId', expiry_date: 'expiryDate', min_order: 'minOrder', usage_limit: 'usageLimit',
      used_count: 'usedCount',
    });
    if (row.value === null) delete row.value;
    if ('company_id' in row) applyDefaultCompany(row);
    if (row.details && typeof row.details === 'object') {
      const d = row.details as Row;
      for (const [key, fallback] of Object.entries(VOUCHER_SCOPE_DEFAULTS)) row[key] = d[key] ?? fallback;
      row.maxUses = d.maxUses ?? null;
    }
    delete row.details;
    delete row.max_uses;
    return row;
  },
};

/** A pulled voucher completed with what only this device knows. */
export function keepLocalVoucherFields(pulled: Row, local: Row | null | undefined): Row {
  if (!local) return pulled;
  const out: Row = { ...pulled };
  if (out.companyId === undefined && local.companyId !== undefined) out.companyId = local.companyId;
  if (out.scope === undefined) {
    for (const key of [...Object.keys(VOUCHER_SCOPE_DEFAULTS), 'maxUses']) if (key in local) out[key] = local[key];
  }
  return out;
}

// ---- suppliers, purchases, supplier payouts, TDS challans, expenses ----

export const suppliers: MapperPair = {
  toCloud(row, storeId) {
    const out: Row = {
      id: row.id,
      store_id: storeRule(row, storeId),
      company_id: cloudCompanyId(row),
      name: row.name,
      phone: first(row, ['phone'], null),
      email: first(row, ['email'], null),
      address: first(row, ['address'], null),
      gstin: first(row, ['gstin'], null),
    };
    for (const col of ['contact_person', 'shop_name', 'bank_name', 'account_no', 'upi_id', 'vendor_type']) {
      out[col] = first(row, [snakeToCamel(col), col], null);
    }
    out.ifsc_code = first(row, ['ifsc', 'ifsc_code'], null);
    out.qr_code_url = dataUrlRule(first(row, ['paymentQr', 'qrCodeUrl', 'qr_code_url'], null));
    out.daily_payments = first(row, ['dailyPayments', 'daily_payments'], {});
    out.daily_bills = first(row, ['dailyBills', 'daily_bills'], {});
    out.whatsapp = first(row, ['whatsapp'], null);
    out.updated_at = nowIso();
    return out;
  },
  fromCloud(cloud) {
    const row = renamingPull({
      store_id: 'storeId', contact_person: 'contactPerson', vendor_type: 'vendorType', shop_name: 'shopName',
      bank_name: 'bankName', account_no: 'accountNo', ifsc_code: 'ifsc', upi_id: 'upiId',
      daily_payments: 'dailyPayments', daily_bills: 'dailyBills',
    })(cloud);
    if ('qr_code_url' in row) {
      row.paymentQr = row.qr_code_url;
      row.qrCodeUrl = row.qr_code_url;
      delete row.qr_code_url;
    }
    return row;
  },
};

const PURCHASE_REMARK_KEYS = [
  'ca', 'supplierName', 'gstin', 'supplierAddress', 'ownerGstin', 'ownerName', 'ownerAddress', 'ownerPhone',
  'ownerState', 'ownerPincode', 'scope', 'invoiceKind', 'isVariantInvoice', 'taxable', 'tax', 'paymentSource',
  'paymentMode', 'paymentSplits', 'paidItemNames', 'paidAmount', 'stockAdded', 'stockAddedAt', 'stockApplied',
  'personalExpenseMirrorId', 'isDailyMode', 'tdsRate', 'tdsAmount', 'tdsSection', 'tdsStatus', 'tdsChallanId',
];

const isPaymentRow = (row: Row) => row.type === 'payment_out' || row.invoiceNo === 'PAYMENT';

export const purchases: MapperPair = {
  toCloud(row, storeId) {
    const out: Row = {
      id: row.id,
      store_id: storeRule(row, storeId),
      company_id: cloudCompanyId(row),
      supplier_id: first(row, ['supplierId', 'supplier_id'], null),
      date: row.date,
      status: first(row, ['status'], 'completed'),
      items: first(row, ['items'], []),
      total: num(first(row, ['total', 'amount'], 0)),
      payment_status: first(row, ['paymentStatus', 'payment_status'], 'paid'),
      payment_method: first(row, ['paymentMethod', 'payment_method', 'mode'], 'cash'),
      updated_at: nowIso(),
      invoice_no: first(row, ['invoiceNo'], null),
      amount: num(first(row, ['amount', 'total'], 0)),
      paid: num(row.paid, 0),
      type: first(row, ['type'], 'purchase_invoice'),
      mode: first(row, ['mode', 'paymentMethod'], 'cash'),
      ref: first(row, ['ref'], null),
      remarks: first(row, ['remarks'], null),
    };
    if (isPaymentRow(row)) {
      out.items = [{
        _meta: true,
        invoiceNo: row.invoiceNo,
        amount: num(row.amount, 0),
        paid: num(row.paid, 0),
        type: row.type,
        linkedPurchaseId: row.linkedPurchaseId ?? null,
        ca: row.ca,
        tdsRate: row.tdsRate,
        tdsAmount: row.tdsAmount,
        tdsSection: row.tdsSection,
        mode: first(row, ['mode', 'paymentMethod'], undefined),
        ref: row.ref || '',
        remarks: row.remarks || '',
        screenshot: row.screenshot || row.screenshotUrl ? '(attached)' : '',
      }];
      out.total = num(first(row, ['paid', 'amount'], 0));
    } else {
      const packed: Row = {};
      for (const key of PURCHASE_REMARK_KEYS) if (key in row) packed[key] = row[key] === undefined ? null : row[key];
      out.remarks = JSON.stringify(packed);
    }
    return out;
  },
  fromCloud: (cloud) => mapPurchaseFromSupabase(cloud),
};

export function mapPurchaseFromSupabase(cloud: Row): Row {
  const row: Row = { ...cloud };
  applyDefaultCompany(row);
  const altNo = row.invoice_number;
  delete row.invoice_number;
  renameKeys(row, {
    store_id: 'storeId', supplier_id: 'supplierId', payment_status: 'paymentStatus', payment_method: 'paymentMethod',
    invoice_no: 'invoiceNo',
  });
  if (!row.invoiceNo && altNo) row.invoiceNo = altNo;
  cutDateKey(row, 'date');
  if (row.amount === undefined || row.amount === null) row.amount = row.total;
  if (!row.type) row.type = 'purchase_invoice';
  if (Array.isArray(row.items) && row.items.length === 1 && row.items[0] && row.items[0]._meta) {
    const m = row.items[0];
    Object.assign(row, {
      invoiceNo: m.invoiceNo,
      amount: num(m.amount, 0),
      paid: num(m.paid, 0),
      type: m.type,
      linkedPurchaseId: m.linkedPurchaseId,
      tdsRate: num(m.tdsRate, 0),
      tdsAmount: num(m.tdsAmount, 0),
      tdsSection: m.tdsSection || '',
      mode: m.mode,
      ref: m.ref,
      remarks: m.remarks,
    });
    row.items = [];
  } else if (typeof row.remarks === 'string') {
    try {
      const parsed = JSON.parse(row.remarks);
      if (parsed && typeof parsed === 'object' && !Array.isArray(parsed)) Object.assign(row, parsed);
    } catch {
      // plain remarks stay
    }
  }
  return row;
}

export const supplier_payouts: MapperPair = {
  toCloud: (row, storeId) => ({
    id: row.id,
    store_id: storeRule(row, storeId),
    company_id: cloudCompanyId(row),
    supplier_id: first(row, ['supplierId', 'supplier_id'], null),
    amount: firstSet(row, ['amount'], 0),
    date: first(row, ['date'], new Date().toISOString().slice(0, 10)),
    payment_method: first(row, ['paymentMethod', 'payment_method'], 'cash'),
    payment_source: first(row, ['paymentSource', 'payment_source'], 'business'),
    notes: first(row, ['notes'], null),
    screenshot_url: dataUrlRule(first(row, ['screenshotUrl', 'screenshot_url'], null)),
    tds_rate: num(firstSet(row, ['tdsRate', 'tds_rate'], 0)),
    tds_amount: num(firstSet(row, ['tdsAmount', 'tds_amount'], 0)),
    tds_section: firstSet(row, ['tdsSection', 'tds_section'], null),
    tds_status: firstSet(row, ['tdsStatus', 'tds_status'], 'pending'),
    tds_challan_id: first(row, ['tdsChallanId', 'tds_challan_id'], null),
    updated_at: nowIso(),
  }),
  fromCloud: renamingPull({
    store_id: 'storeId', supplier_id: 'supplierId', payment_method: 'paymentMethod', payment_source: 'paymentSource',
    screenshot_url: 'screenshotUrl', tds_rate: 'tdsRate', tds_amount: 'tdsAmount', tds_section: 'tdsSection',
    tds_status: 'tdsStatus', tds_challan_id: 'tdsChallanId',
  }),
};

function parseObject(text: unknown): Row | null {
  if (text && typeof text === 'object' && !Array.isArray(text)) return text as Row;
  if (typeof text !== 'string') return null;
  try {
    const v = JSON.parse(text);
    return v && typeof v === 'object' && !Array.isArray(v) ? v : null;
  } catch {
    return null;
  }
}

export const tds_challans: MapperPair = {
  toCloud(row, storeId) {
    const parsed = parseObject(row.remarks) ?? {};
    const note = parsed.note ?? (typeof row.remarks === 'string' && !row.remarks.startsWith('{') ? row.remarks : '');
    const remarks = {
      ...parsed,
      v: 1,
      note,
      financial_year: parsed.financial_year,
      interest_amount: num(parsed.interest_amount, 0),
      fees_amount: num(parsed.fees_amount, 0),
      voided: !!(row.voided ?? parsed.voided),
      voidedAt: parsed.voidedAt ?? null,
      allocations: parsed.allocations ?? [],
      tdsKind: parsed.tdsKind ?? 'income',
    };
    return {
      id: row.id,
      store_id: storeRule(row, storeId),
      company_id: cloudCompanyId(row),
      challan_no: first(row, ['challanNo', 'challan_no'], null),
      date: first(row, ['deposit_date', 'date'], null),
      bsr_code: first(row, ['bsrCode', 'bsr_code'], null),
      amount: num(firstSet(row, ['tax_amount', 'amount'], 0)),
      section: first(row, ['section_code', 'section'], ''),
      quarter: first(row, ['quarter'], null),
      remarks: JSON.stringify(remarks),
      linked_purchase_ids: first(row, ['linkedPurchaseIds', 'linked_purchase_ids'], []),
      linked_payout_ids: first(row, ['linkedPayoutIds', 'linked_payout_ids'], []),
      updated_at: nowIso(),
    };
  },
  fromCloud(cloud) {
    const row: Row = { ...cloud };
    applyDefaultCompany(row);
    const parsed = parseObject(row.remarks) ?? {};
    Object.assign(row, parsed);
    const amount = num(cloud.amount, 0);
    Object.assign(row, {
      storeId: cloud.store_id,
      date: cloud.date,
      deposit_date: cloud.date,
      challanNo: cloud.challan_no,
      bsrCode: cloud.bsr_code,
      tax_amount: amount,
      amount,
      section_code: cloud.section,
      section: cloud.section,
      total_amount: amount + num(parsed.interest_amount, 0) + num(parsed.fees_amount, 0),
      linkedPurchaseIds: cloud.linked_purchase_ids ?? [],
      linkedPayoutIds: cloud.linked_payout_ids ?? [],
    });
    return row;
  },
};

const EXPENSE_META_KEYS = [
  'ca', 'supplierPayoutRef', 'supplierDayStatus', 'linkedSupplierId', 'linkedSupplierName', 'linkedInvoiceNo',
  'staffPayoutId', 'staffId', 'standardPicks', 'payoutScope', 'loanItemId', 'loanPaymentId', 'notes',
];

export const expenses: MapperPair = {
  toCloud(row, storeId) {
    const meta: Row = row.expenseMetadata && typeof row.expenseMetadata === 'object' ? { ...row.expenseMetadata } : {};
    for (const key of EXPENSE_META_KEYS) if (row[key] !== null && row[key] !== undefined && row[key] !== '') meta[key] = row[key];
    return {
      id: row.id,
      store_id: storeRule(row, storeId),
      company_id: cloudCompanyId(row),
      category: row.category,
      amount: num(row.amount, 0),
      description: first(row, ['description'], null),
      date: row.date,
      payment_method: first(row, ['paymentMode', 'payment_method'], 'cash'),
      payment_source: first(row, ['paymentSource', 'payment_source'], 'business'),
      linked_invoice_id: toUuidOrNull(firstSet(row, ['linkedInvoiceId', 'linked_invoice_id'])),
      metadata: Object.keys(meta).length ? meta : null,
      created_by: resolveCreatorId(row),
      updated_at: nowIso(),
    };
  },
  fromCloud(cloud) {
    const row = renamingPull({
      store_id: 'storeId', created_by: 'createdBy', payment_method: 'paymentMode', payment_source: 'paymentSource',
      linked_invoice_id: 'linkedInvoiceId',
    })(cloud);
    if ('metadata' in row) {
      const meta = parseObject(row.metadata);
      delete row.metadata;
      if (meta) {
        Object.assign(row, meta);
        row.expenseMetadata = meta;
      }
    }
    cutDateKey(row, 'date');
    return row;
  },
};

// ---- audit log and commissions ----

export const audit_logs: MapperPair = {
  toCloud: (row, storeId) => ({
    id: row.id,
    store_id: storeRule(row, storeId),
    company_id: cloudCompanyId(row),
    user_id: first(row, ['userId', 'user_id'], null),
    action: row.action,
    entity: first(row, ['entity'], null),
    entity_id: first(row, ['entityId', 'entity_id'], null),
    details: first(row, ['details'], {}),
    ip_address: first(row, ['ipAddress', 'ip_address'], null),
    created_at: first(row, ['createdAt', 'created_at'], nowIso()),
  }),
  fromCloud(cloud) {
    const row = renamingPull({
      store_id: 'storeId', user_id: 'userId', entity_id: 'entityId', entity_label: 'entityLabel',
      user_name: 'userName', user_role: 'userRole', ip_address: 'ipAddress',
    })(cloud);
    if ('storeId' in row) row.store_id = row.storeId;
    return row;
  },
};

/** Pull mapper that adds camelCase copies next to the snake_case columns. */
const bothForms = (pairs: Record<string, string>, extra?: (row: Row) => void) => (cloud: Row) => {
  const row: Row = { ...cloud };
  for (const [snake, camelKey] of Object.entries(pairs)) if (snake in row) row[camelKey] = row[snake];
  applyDefaultCompany(row);
  extra?.(row);
  return row;
};

export const commission_rules: MapperPair = {
  toCloud: (row, storeId) => ({
    id: row.id,
    store_id: storeRule(row, storeId),
    company_id: cloudCompanyId(row),
    staff_id: first(row, ['staffId', 'staff_id'], null),
    name: row.name,
    type: first(row, ['type'], 'sales'),
    target_type: first(row, ['targetType', 'target_type'], 'global'),
    target_id: first(row, ['targetId', 'target_id'], null),
    payment_method: first(row, ['paymentMethod', 'payment_method'], null),
    commission_type: first(row, ['commissionType', 'commission_type'], 'percentage'),
    value: num(row.value, 0),
    tier_config: firstSet(row, ['tier_config', 'tierConfig'], null),
    updated_at: nowIso(),
  }),
  fromCloud: bothForms({
    store_id: 'storeId', staff_id: 'staffId', target_type: 'targetType', target_id: 'targetId',
    payment_method: 'paymentMethod', commission_type: 'commissionType', tier_config: 'tierConfig',
  }),
};

export const staff_commissions: MapperPair = {
  toCloud: (row, storeId) => ({
    id: row.id,
    store_id: storeRule(row, storeId),
    company_id: cloudCompanyId(row),
    staff_id: first(row, ['staffId', 'staff_id'], null),
    invoice_id: first(row, ['invoiceId', 'invoice_id'], null),
    date: row.date,
    amount: num(row.amount, 0),
    status: first(row, ['status'], 'pending'),
    details: first(row, ['details'], {}),
    updated_at: nowIso(),
  }),
  fromCloud: bothForms({ invoice_id: 'invoiceId', staff_id: 'staffId' }, (row) => {
    row.amount = num(row.amount, 0);
    if (!row.status) row.status = 'pending';
  }),
};

const DATES_TAG = /\[DATES:([^\]]*)\]/;

function payoutDates(row: Row): string[] {
  const list = Array.isArray(row.daily_payout_dates) ? row.daily_payout_dates : row.dailyPayoutDates;
  return Array.isArray(list) ? list.map(String) : [];
}

export const staff_payouts: MapperPair = {
  toCloud(row, storeId) {
    const dates = payoutDates(row);
    let notes: string | null = first(row, ['notes'], null);
    if (dates.length > 1 && !(notes ?? '').includes('[DATES:')) {
      const tag = `[DATES:${dates.join(',')}]`;
      notes = notes ? `${notes} ${tag}` : tag;
    }
    const daysCount = row.daily_days_count ?? row.dailyDaysCount;
    return {
      id: row.id,
      store_id: storeRule(row, storeId),
      company_id: cloudCompanyId(row),
      staff_id: first(row, ['staff_id', 'staffId'], null),
      staff_name: first(row, ['staff_name', 'staffName'], null),
      staff_phone: first(row, ['staff_phone', 'staffPhone'], null),
      amount: num(row.amount, 0),
      payment_method: first(row, ['payment_method', 'paymentMethod'], 'cash'),
      payment_source: first(row, ['payment_source', 'paymentSource'], 'business'),
      notes,
      purpose: first(row, ['purpose'], null),
      date: row.date,
      time: first(row, ['time'], null),
      payout_type: first(row, ['payout_type', 'payoutType', 'type'], 'monthly'),
      gross_salary: num(first(row, ['gross_salary', 'grossSalary'], 0)),
      extra_amount: num(first(row, ['extra_amount', 'extraAmount'], 0)),
      advance_deducted: num(first(row, ['advance_deducted', 'advanceDeducted'], 0)),
      payroll_month: first(row, ['payroll_month', 'payrollMonth'], null),
      daily_days_count: num(daysCount, dates.length || 1),
      daily_payout_date: first(row, ['daily_payout_date', 'dailyPayoutDate'], null),
      updated_at: nowIso(),
    };
  },
  fromCloud: bothForms(
    { payment_source: 'paymentSource', payout_type: 'payoutType', daily_days_count: 'dailyDaysCount', daily_payout_date: 'dailyPayoutDate' },
    (row) => {
      row.extraAmount = num(row.extra_amount, 0);
      row.amount = num(row.amount, 0);
      row.payment_method ||= 'cash';
      row.payment_source ||= 'business';
      row.payout_type ||= 'monthly';
      const m = typeof row.notes === 'string' ? DATES_TAG.exec(row.notes) : null;
      if (m) row.daily_payout_dates = m[1].split(',').map((d) => d.trim()).filter(Boolean);
      else if (row.daily_payout_date) row.daily_payout_dates = [row.daily_payout_date];
      row.synced = 1;
    },
  ),
};

// ---- staff tables: snake_case keys on the device too ----

const staffTimes = (row: Row) => ({
  created_at: row.created_at ?? nowIso(),
  updated_at: row.updated_at ?? nowIso(),
});
const staffStore = (row: Row, storeId?: string | null) => row.store_id || storeId || row.storeId || null;
const orNull = (v: unknown) => (v === undefined ? null : v);

function staffPull(extra: (row: Row) => void, withCompany = true) {
  return (cloud: Row) => {
    const row: Row = { ...cloud, synced: 1 };
    if (withCompany) applyDefaultCompany(row);
    extra(row);
    return row;
  };
}

export const staff_attendance: MapperPair = {
  toCloud(row, storeId) {
    const out: Row = {
      id: row.id,
      store_id: staffStore(row, storeId),
      company_id: row.company_id || null,
      staff_id: row.staff_id,
      staff_name: orNull(row.staff_name),
      date: row.date,
      status: row.status,
      marked_by: row.marked_by || 'staff',
    };
    for (const col of ['approved_by', 'notes', 'check_in_time', 'check_out_time', 'half_day_type', 'pay_type',
      'submitted_at', 'approved_at', 'submission_location', 'location_lat', 'location_lng', 'device_info']) {
      out[col] = orNull(row[col]);
    }
    return Object.assign(out, staffTimes(row));
  },
  fromCloud: staffPull((row) => {
    row.marked_by ||= 'staff';
  }),
};

export const staff_notices: MapperPair = {
  toCloud: (row, storeId) => ({
    id: row.id,
    store_id: staffStore(row, storeId),
    staff_id: row.staff_id,
    title: orNull(row.title),
    message: row.message,
    type: row.type || 'attendance',
    read: num(row.read === true || row.read === 1 || row.read === '1' ? 1 : row.read === false ? 0 : row.read, 0),
    ...staffTimes(row),
  }),
  fromCloud: staffPull((row) => {
    row.read = row.read === true ? 1 : num(row.read, 0);
    row.type ||= 'attendance';
  }, false),
};

export const staff_advances: MapperPair = {
  toCloud: (row, storeId) => ({
    id: row.id,
    store_id: staffStore(row, storeId),
    company_id: row.company_id || null,
    staff_id: row.staff_id,
    staff_name: orNull(row.staff_name),
    amount: num(row.amount, 0),
    date: row.date,
    time: orNull(row.time),
    payment_method: row.payment_method || 'cash',
    payment_source: row.payment_source || 'business',
    notes: orNull(row.notes),
    purpose: first(row, ['purpose', 'notes'], null),
    status: row.status || 'open',
    recovered_amount: num(row.recovered_amount, 0),
    ...staffTimes(row),
  }),
  fromCloud: staffPull((row) => {
    row.amount = num(row.amount, 0);
    row.recovered_amount = num(row.recovered_amount, 0);
    row.payment_method ||= 'cash';
    row.payment_source ||= 'business';
    row.status ||= 'open';
  }),
};

export const staff_members: MapperPair = {
  toCloud: (row, storeId) => ({
    id: row.id,
    store_id: staffStore(row, storeId),
    company_id: row.company_id || null,
    assigned_companies: row.assigned_companies ?? [],
    name: row.name,
    phone: orNull(row.phone),
    salary_type: row.salary_type || 'monthly',
    daily_rate: num(row.daily_rate, 0),
    monthly_salary: num(row.monthly_salary, 0),
    working_days: num(row.working_days, 26),
    deduct_absent: row.deduct_absent !== false,
    active: row.active !== false,
    pos_user_id: orNull(row.pos_user_id),
    ...staffTimes(row),
  }),
  fromCloud: staffPull((row) => {
    row.salary_type ||= 'monthly';
    row.daily_rate = num(row.daily_rate, 0);
    row.monthly_salary = num(row.monthly_salary, 0);
    row.working_days = num(row.working_days, 26);
    row.deduct_absent = row.deduct_absent !== false;
    row.active = row.active !== false;
  }),
};

// ---- owner tables: both key forms on the device ----

function ownerBase(row: Row, storeId?: string | null): Row {
  return {
    id: row.id,
    store_id: row.store_id || storeId || null,
    company_id: first(row, ['company_id', 'companyId'], null),
  };
}
const ownerTimes = (row: Row) => ({
  created_at: first(row, ['created_at', 'createdAt'], nowIso()),
  updated_at: first(row, ['updated_at', 'updatedAt'], nowIso()),
});
const snakeThenCamel = (row: Row, snake: string, fallback: unknown = null) =>
  first(row, [snake, snakeToCamel(snake)], fallback);
const ownerCompany = (cloud: Row) => ({ company_id: cloud.company_id ?? null, companyId: cloud.company_id ?? null });

export const owner_list_categories: MapperPair = {
  toCloud: (row, storeId) => ({ ...ownerBase(row, storeId), kind: row.kind, name: row.name, ...ownerTimes(row) }),
  fromCloud: (cloud) => ({ ...cloud, synced: 1, ...ownerCompany(cloud) }),
};

const numberOfFirstKey = (row: Row, keys: string[], fallback: number) => {
  for (const key of keys) if (key in row) return num(row[key], fallback);
  return fallback;
};

export const loan_items: MapperPair = {
  toCloud(row, storeId) {
    const amount = num(row.amount, 0);
    return {
      ...ownerBase(row, storeId),
      title: row.title,
      category: first(row, ['category'], null),
      person_name: snakeThenCamel(row, 'person_name'),
      phone: first(row, ['phone'], null),
      amount,
      taken_amount: numberOfFirstKey(row, ['taken_amount', 'takenAmount'], amount),
      taken_date: snakeThenCamel(row, 'taken_date'),
      giving_date: snakeThenCamel(row, 'giving_date'),
      monthly_amount: numberOfFirstKey(row, ['monthly_amount', 'monthlyAmount'], amount),
      repeat: first(row, ['repeat'], 'monthly'),
      custom_interval: num(row.custom_interval ?? row.customInterval, 1),
      next_due_date: snakeThenCamel(row, 'next_due_date'),
      pay_from: snakeThenCamel(row, 'pay_from', 'business'),
      note: first(row, ['note'], null),
      archived_at: snakeThenCamel(row, 'archived_at'),
      ...ownerTimes(row),
    };
  },
  fromCloud(cloud) {
    const amount = num(cloud.amount, 0);
    const both = (snake: string, value: unknown) => ({ [snake]: value, [snakeToCamel(snake)]: value });
    return {
      id: cloud.id,
      store_id: cloud.store_id,
      ...ownerCompany(cloud),
      synced: 1,
      title: cloud.title,
      category: cloud.category ?? '',
      ...both('person_name', cloud.person_name ?? ''),
      phone: cloud.phone ?? '',
      amount,
      ...both('taken_amount', num(cloud.taken_amount, amount)),
      ...both('taken_date', cloud.taken_date ?? null),
      ...both('giving_date', cloud.giving_date ?? null),
      ...both('monthly_amount', num(cloud.monthly_amount, amount)),
      repeat: cloud.repeat ?? 'monthly',
      ...both('custom_interval', num(cloud.custom_interval, 1)),
      ...both('next_due_date', cloud.next_due_date ?? null),
      ...both('pay_from', cloud.pay_from ?? 'business'),
      note: cloud.note ?? '',
      ...both('archived_at', cloud.archived_at ?? null),
      createdAt: cloud.created_at,
      updatedAt: cloud.updated_at,
    };
  },
};

export const loan_payments: MapperPair = {
  toCloud: (row, storeId) => ({
    ...ownerBase(row, storeId),
    loan_item_id: snakeThenCamel(row, 'loan_item_id'),
    for_due_date: snakeThenCamel(row, 'for_due_date'),
    previous_due_date: snakeThenCamel(row, 'previous_due_date'),
    new_due_date: snakeThenCamel(row, 'new_due_date'),
    cycles_advanced: num(firstSet(row, ['cycles_advanced', 'cyclesAdvanced'], 0)),
    paid_date: snakeThenCamel(row, 'paid_date'),
    paid_at: snakeThenCamel(row, 'paid_at', nowIso()),
    amount: num(row.amount, 0),
    is_extra: !!firstSet(row, ['is_extra', 'isExtra'], false),
    pocket: first(row, ['pocket'], 'business'),
    mode: first(row, ['mode'], 'cash'),
    expense_id: snakeThenCamel(row, 'expense_id'),
    personal_expense_mirror_id: snakeThenCamel(row, 'personal_expense_mirror_id'),
    ...ownerTimes(row),
  }),
  fromCloud(cloud) {
    const out: Row = { id: cloud.id, store_id: cloud.store_id, ...ownerCompany(cloud), synced: 1 };
    const put = (snake: string, value: unknown) => {
      out[snake] = value;
      out[snakeToCamel(snake)] = value;
    };
    put('loan_item_id', cloud.loan_item_id);
    put('for_due_date', cloud.for_due_date);
    put('previous_due_date', cloud.previous_due_date ?? null);
    put('new_due_date', cloud.new_due_date ?? null);
    put('cycles_advanced', num(cloud.cycles_advanced, 0));
    put('paid_date', cloud.paid_date ?? null);
    put('paid_at', cloud.paid_at);
    out.amount = num(cloud.amount, 0);
    put('is_extra', !!cloud.is_extra);
    out.pocket = cloud.pocket ?? 'business';
    out.mode = cloud.mode ?? 'cash';
    put('expense_id', cloud.expense_id ?? null);
    put('personal_expense_mirror_id', cloud.personal_expense_mirror_id ?? null);
    out.createdAt = cloud.created_at;
    out.updatedAt = cloud.updated_at;
    return out;
  },
};

const isNonEmptyObject = (v: unknown) => !!v && typeof v === 'object' && !Array.isArray(v) && Object.keys(v).length > 0;

export const owner_notes: MapperPair = {
  toCloud(row, storeId) {
    const out: Row = {
      ...ownerBase(row, storeId),
      title: row.title,
      category: first(row, ['category'], null),
      body: first(row, ['body'], ''),
      reminder_at: snakeThenCamel(row, 'reminder_at'),
      phone: first(row, ['phone'], null),
      image: first(row, ['image', 'image_url'], null),
    };
    if (isNonEmptyObject(row.meta)) out.meta = row.meta;
    return Object.assign(out, ownerTimes(row));
  },
  fromCloud(cloud) {
    const image = cloud.image || cloud.image_url || null;
    const out: Row = {
      id: cloud.id,
      store_id: cloud.store_id,
      ...ownerCompany(cloud),
      synced: 1,
      title: cloud.title,
      category: cloud.category ?? '',
      body: cloud.body ?? '',
      reminderAt: cloud.reminder_at ?? null,
      reminder_at: cloud.reminder_at ?? null,
      phone: cloud.phone ?? '',
      image,
      image_url: image,
      createdAt: cloud.created_at,
      updatedAt: cloud.updated_at,
    };
    if (isNonEmptyObject(cloud.meta)) out.meta = cloud.meta;
    return out;
  },
};
