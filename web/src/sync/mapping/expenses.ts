// Cloud form of the money going out of the shop and the owner's own lists: expenses, loans
// and their payments, list categories and notes. The owner tables keep both key forms on the
// device. Pure.
import {
  type Row,
  cloudCompanyId,
  first,
  firstSet,
  cutDateKey,
  nowIso,
  num,
  resolveCreatorId,
  snakeToCamel,
  storeRule,
  toUuidOrNull,
} from './rules';
import type { MapperPair } from './selling';
import { renamingPull, parseObject } from './shared';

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
