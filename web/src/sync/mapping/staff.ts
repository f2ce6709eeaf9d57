// Cloud form of the staff tables: commission rules and earned commissions, payouts,
// attendance, notices, advances and the staff list. Pure.
import {
  type Row,
  applyDefaultCompany,
  cloudCompanyId,
  first,
  firstSet,
  nowIso,
  num,
  storeRule,
} from './rules';
import type { MapperPair } from './selling';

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
    // the staff screens and the push read company_id; the camelCase twin is for the shared filters
    if (withCompany) row.companyId = row.company_id || 'default';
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
