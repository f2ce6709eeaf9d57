import { readFileSync, readdirSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { MAPPED_TABLES, mapToSupabase, prepareRowsForCloud } from './index';

// Every column a device sends must exist in the back end's schema; a misspelt column would
// only show up as a silent schema fallback. Read from the migrations themselves.
const SCHEMA_DIR = resolve(dirname(fileURLToPath(import.meta.url)), '../../../../cloud/schema');

function cloudColumns(): Record<string, Set<string>> {
  const sql = readdirSync(SCHEMA_DIR)
    .filter((f) => f.endsWith('.sql'))
    .sort()
    .map((f) => readFileSync(resolve(SCHEMA_DIR, f), 'utf8'))
    .join('\n');
  const cols: Record<string, Set<string>> = {};
  const add = (table: string, column: string) => (cols[table] ??= new Set(['id', 'store_id', 'created_at', 'updated_at'])).add(column);
  for (const m of sql.matchAll(/CREATE TABLE IF NOT EXISTS public\.(\w+) \(([\s\S]*?)\n\);/g)) {
    for (const line of m[2].split('\n')) {
      const c = /^\s+"?(\w+)"?\s+\w/.exec(line);
      if (c) add(m[1], c[1]);
    }
  }
  for (const m of sql.matchAll(/ALTER TABLE public\.(\w+)([\s\S]*?);/g)) {
    for (const c of m[2].matchAll(/ADD COLUMN IF NOT EXISTS\s+"?(\w+)"?/g)) add(m[1], c[1]);
  }
  return cols;
}

// A row holding every local key a mapper reads conditionally, so that every column is produced.
const SAMPLE_KEYS = `id storeId companyId customerId invoiceId productId supplierId staff_id invoiceNo date dueDate
  subtotal taxableAmount taxTotal grandTotal status paymentStatus type items name phone email points street city
  state district pincode tradeName group mPin tdsRate tdsSection tdsStatus tdsChallanId tdsReceived voucherCode
  customerDistrict customerTradeName returnCondition linkedInvoiceId originalInvoiceId ewayDetails value maxUses code
  expiryDate productDetails qty condition refundMode amount returnValue newItemsValue returnItems newItems remarks
  meta is_extra read title message username role permissions active isLocal permissionScope allowedCategories
  allowedProducts excludedCategories excludedProducts allowedCompanies monthly_salary working_days deduct_absent
  createdAt updatedAt notes daily_payout_dates reason kind templateData`.split(/\s+/);

// Columns the devices need that the schema does not have yet.
const AWAITING_SCHEMA: Record<string, string[]> = {};

describe('cloud columns', () => {
  const cols = cloudColumns();
  const STORE = '11111111-1111-4111-8111-111111111111';
  const sample = Object.fromEntries(
    SAMPLE_KEYS.map((k) => [k, k === 'items' ? [] : k === 'meta' ? { pinned: true } : k.endsWith('Id') || k === 'id' ? STORE : 'x']),
  );

  it.each(MAPPED_TABLES)('%s sends only columns the schema has', async (table) => {
    expect(cols[table], `no table ${table} in the schema`).toBeDefined();
    const [row] = await prepareRowsForCloud(table, [mapToSupabase(table, sample, STORE)!]);
    const missing = Object.keys(row).filter((c) => !cols[table].has(c) && !(AWAITING_SCHEMA[table] ?? []).includes(c));
    expect(missing).toEqual([]);
  });
});
