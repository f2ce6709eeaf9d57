import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';

// The rule modules stay free of storage, back-end and screen libraries, so they run and are
// tested anywhere; this follows every relative import they make.
const PURE = [
  'sync/mapping/index.ts', 'sync/mapping/upsert.ts', 'sync/queueBatch.ts', 'sync/ownerRules.ts', 'sync/dbErrors.ts',
  'sync/schema.ts', 'backend/networkMonitor.ts', 'backend/cloudRecovery.ts', 'backend/cloudFetch.ts',
  'stores/companies.ts', 'stores/taxSettings.ts',
  'sync/syncRules.ts', 'sync/stockRule.ts', 'sync/realtimePing.ts', 'sync/realtimeReceiver.ts', 'sync/backupCrypto.ts',
  'sync/jobSchedule.ts', 'sync/campaignLists.ts', 'sync/invoiceNumberClash.ts',
  'sales/money.ts', 'sales/invoiceRecord.ts', 'sales/totals.ts', 'billing/numbering.ts', 'sales/supplyType.ts',
  'billing/invoiceBuild.ts',
  'products/productRecord.ts', 'products/purchaseLots.ts', 'products/stockRules.ts', 'customers/customerRecord.ts',
  'billing/cartRules.ts', 'billing/scanRules.ts', 'billing/dailyBills.ts', 'billing/returnRules.ts', 'billing/vouchers.ts',
  'billing/payLinks.ts', 'billing/saveChecks.ts', 'billing/signOff.ts', 'billing/signaturePadRules.ts',
  'products/barcodes.ts', 'products/wedgeScanner.ts', 'products/cameraScanRules.ts', 'products/hsnSuggestions.ts',
  'customers/gstin.ts', 'customers/pincode.ts', 'customers/contactPhone.ts', 'billing/readyByTime.ts', 'billing/invoiceLocation.ts',
  'products/categories/categoryRules.ts', 'products/staffTabs.ts', 'products/paste/smartPaste.ts',
  'expenses/schedule/cycleDates.ts', 'expenses/schedule/loanSchedule.ts', 'expenses/schedule/loanPlans.ts',
  'expenses/loans/loanList.ts', 'expenses/loans/loanLedger.ts',
];
const FORBIDDEN = /^(dexie|@supabase\/|react|react-dom|@tanstack\/)/;
const src = resolve(dirname(fileURLToPath(import.meta.url)), '..');

function importsOf(file: string): string[] {
  const text = readFileSync(file, 'utf8');
  return [...text.matchAll(/^\s*(?:import|export)[^'"]*?from\s+['"]([^'"]+)['"]/gm)].map((m) => m[1]);
}

function reachable(entry: string, seen = new Set<string>()): Set<string> {
  if (seen.has(entry)) return seen;
  seen.add(entry);
  for (const source of importsOf(entry)) {
    if (!source.startsWith('.')) continue;
    const base = resolve(dirname(entry), source);
    reachable(source.endsWith('.ts') ? base : existsSync(`${base}.ts`) ? `${base}.ts` : resolve(base, 'index.ts'), seen);
  }
  return seen;
}

describe('rule modules', () => {
  it.each(PURE)('%s imports no storage, back-end or screen library', (file) => {
    const bad: string[] = [];
    for (const f of reachable(resolve(src, file))) {
      for (const source of importsOf(f)) if (FORBIDDEN.test(source)) bad.push(`${f.slice(src.length + 1)} → ${source}`);
    }
    expect(bad).toEqual([]);
  });
});

// Two refreshes racing rotate the refresh token twice and can end the session: the page refreshes
// only through the back-end connection's single refresh in flight. The cloud tests' harness drives its own clients.
describe('session refresh', () => {
  it('only the back-end connection calls the client library\'s refresh', () => {
    const files = (readdirSync(src, { recursive: true }) as string[])
      .filter((f) => /\.tsx?$/.test(f) && !/\.test\.tsx?$/.test(f) && !f.startsWith('backend/') && !f.startsWith('sync/cloud/'));
    const callers = files.filter((f) => /\.auth\s*\.refreshSession\s*\(/.test(readFileSync(resolve(src, f), 'utf8')));
    expect(callers).toEqual([]);
  });
});
