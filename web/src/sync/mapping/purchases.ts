// Cloud form of the supplier side: suppliers, purchases and payments out, supplier payouts
// and TDS challans. Pure.
import {
  type Row,
  applyDefaultCompany,
  cloudCompanyId,
  dataUrlRule,
  first,
  firstSet,
  cutDateKey,
  nowIso,
  num,
  renameKeys,
  snakeToCamel,
  storeRule,
} from './rules';
import type { MapperPair } from './selling';
import { renamingPull, parseObject } from './shared';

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
  'personalExpenseMirrorId', 'paidAtSave', 'isDailyMode', 'tdsRate', 'tdsAmount', 'tdsSection', 'tdsStatus', 'tdsChallanId',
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
        // a hosted proof travels as its address; one still on the device only as a marker
        screenshot: dataUrlRule(row.screenshot || row.screenshotUrl) || (row.screenshot || row.screenshotUrl ? '(attached)' : ''),
        settledBills: Array.isArray(row.settledBills) ? row.settledBills : [],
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
      ...(Array.isArray(m.settledBills) ? { settledBills: m.settledBills } : {}),
      ...(typeof m.screenshot === 'string' && /^https?:\/\//.test(m.screenshot) ? { screenshot: m.screenshot } : {}),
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

export const tds_challans: MapperPair = {
  toCloud(row, storeId) {
    const parsed = parseObject(row.remarks) ?? {};
    const note = parsed.note ?? (typeof row.remarks === 'string' && !row.remarks.startsWith('{') ? row.remarks : '');
    const remarks = {
      ...parsed,
      v: 1,
      note,
      // the row's own fields first: a new challan has no remarks yet
      financial_year: row.financial_year ?? parsed.financial_year,
      interest_amount: num(row.interest_amount ?? parsed.interest_amount, 0),
      fees_amount: num(row.fees_amount ?? parsed.fees_amount, 0),
      voided: !!(row.voided ?? parsed.voided),
      voidedAt: row.voidedAt ?? parsed.voidedAt ?? null,
      allocations: row.allocations ?? parsed.allocations ?? [],
      tdsKind: row.tdsKind ?? parsed.tdsKind ?? 'income',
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
