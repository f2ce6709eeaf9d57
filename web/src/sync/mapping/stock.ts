// Cloud form of the stock tables: stock per company, adjustments, batches, serials, damaged
// goods, warehouses, price lists and label templates. The main company's stock travels as the
// text "default". Pure.
import {
  type Row,
  cloudCompanyId,
  first,
  firstSet,
  nowIso,
  num,
  resolveCreatorId,
  storeRule,
} from './rules';
import type { MapperPair } from './selling';
import { companyOrDefault, renamingPull } from './shared';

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
  // The columns the pull reads, under the names it reads them: a pulled template pushes back whole.
  toCloud: (row, storeId) => ({
    id: row.id,
    store_id: storeRule(row, storeId),
    name: row.name ?? null,
    template_data: first(row, ['templateData', 'template_data'], null),
    created_at: first(row, ['createdAt', 'created_at'], nowIso()),
    updated_at: first(row, ['updatedAt', 'updated_at'], nowIso()),
  }),
  fromCloud: renamingPull({ store_id: 'storeId', template_data: 'templateData' }, false),
};
