import { describe, expect, it, vi } from 'vitest';
import {
  SECRET_KEYS,
  hydrateInvoiceSupabaseRowForPull,
  isUuidLike,
  keepLocalVoucherFields,
  mapFromSupabase,
  mapToSupabase,
  prepareRowsForCloud,
} from './index';
import { type UpsertClient, collapseProductStockRows, upsertWithSchemaFallback } from './upsert';

const STORE = '11111111-1111-4111-8111-111111111111';
const C2 = '22222222-2222-4222-9222-222222222222';
const CUST = '33333333-3333-4333-a333-333333333333';

/** What a row looks like in the cloud after the mapper and the sanitising. */
async function toCloud(table: string, row: Record<string, unknown>) {
  const [out] = await prepareRowsForCloud(table, [mapToSupabase(table, row, STORE)!]);
  return out;
}

/** The way every pull path reads a cloud row back. */
async function fromCloud(table: string, row: Record<string, unknown>) {
  const hydrated = table === 'invoices' ? await hydrateInvoiceSupabaseRowForPull(row) : row;
  return mapFromSupabase(table, hydrated)!;
}

describe('shared column rules', () => {
  it.each([
    ['6ba7b810-9dad-11d1-80b4-00c04fd430c8', true],
    [' 33333333-3333-4333-A333-333333333333 ', true],
    ['33333333-3333-6333-a333-333333333333', false], // version 6 is not accepted
    ['33333333-3333-4333-c333-333333333333', false], // variant must be 8, 9, a or b
    ['default', false],
    ['', false],
    [null, false],
  ])('isUuidLike(%o) is %s', (value, want) => {
    expect(isUuidLike(value)).toBe(want);
  });
});

describe('invoices', () => {
  const invoice = {
    id: '44444444-4444-4444-8444-444444444444',
    companyId: 'default',
    customerId: 'walk-in',
    invoiceNo: 'INV-7',
    date: '2025-03-31T10:00:00+05:30',
    items: [
      { name: 'Soap', qty: 2, image: 'data:image/png;base64,xx' },
      { name: 'Oil', qty: 1, img: 'https://cdn.example/oil.png', picture: 'big' },
      { name: 'Rice', qty: 5 },
    ],
    grandTotal: 250,
    paymentStatus: 'Paid',
    creatorId: 'not-a-uuid',
    created_by: '55555555-5555-4555-8555-555555555555',
    counterId: 'c1',
    synced: 0,
  };

  it('travels with its lines packed and comes back with the same lines', async () => {
    const cloud = await toCloud('invoices', invoice);
    expect(cloud).toMatchObject({
      company_id: null, customer_id: null, invoice_number: 'INV-7', grand_total: 250, store_id: STORE,
      items: null, items_is_compressed: true, document_status: 'final', fulfillment_status_history: [],
      created_by: '55555555-5555-4555-8555-555555555555', creator_id: '55555555-5555-4555-8555-555555555555',
    });
    expect(cloud).not.toHaveProperty('counterId');
    expect(cloud).not.toHaveProperty('synced');
    expect(typeof cloud.items_compressed).toBe('string');

    const back = await fromCloud('invoices', { ...cloud, items_is_compressed: 't' });
    expect(back.items).toEqual([
      { name: 'Soap', qty: 2 },
      { name: 'Oil', qty: 1, image: 'https://cdn.example/oil.png' },
      { name: 'Rice', qty: 5 },
    ]);
    expect(back).not.toHaveProperty('items_compressed');
    expect(back).toMatchObject({ invoiceNo: 'INV-7', grandTotal: 250, paymentStatus: 'Paid', category: 'sales' });
  });

  it('carries its Location both ways, and a bill without one comes back without the key', async () => {
    const cloud = await toCloud('invoices', { ...invoice, location: 'Godown 2' });
    expect(cloud.location).toBe('Godown 2');
    expect((await fromCloud('invoices', cloud)).location).toBe('Godown 2');
    expect(await fromCloud('invoices', await toCloud('invoices', invoice))).not.toHaveProperty('location');
  });

  it('keeps a cancellation through the mapping although the bill was paid', async () => {
    const cloud = await toCloud('invoices', { ...invoice, status: 'Cancelled' });
    expect(cloud).toMatchObject({ status: 'Cancelled', payment_status: 'Paid' });
    expect(await fromCloud('invoices', cloud)).toMatchObject({ status: 'Cancelled', paymentStatus: 'Paid' });
    expect((await toCloud('invoices', { ...invoice, status: undefined })).status).toBe('Paid');
  });

  it('numbers a bill without a number and sends a second company as its id', async () => {
    const cloud = await toCloud('invoices', { ...invoice, invoiceNo: '', companyId: C2 });
    expect(cloud.invoice_number).toMatch(/^INV-\d{13}-\d{1,3}$/);
    expect(cloud.company_id).toBe(C2);
  });

  it('sends plain lines when compression is unavailable', async () => {
    vi.stubGlobal('CompressionStream', undefined);
    try {
      const cloud = await toCloud('invoices', invoice);
      expect(cloud.items_is_compressed).toBe(false);
      expect(cloud).not.toHaveProperty('items_compressed');
      expect(cloud.items).toHaveLength(3);
    } finally {
      vi.unstubAllGlobals();
    }
  });

  it('reads back a service bill without a category as service, and keeps a person’s name as creator', async () => {
    const back = await fromCloud('invoices', {
      id: 'x', items: [{ type: 'service' }], category: '', created_by: 'Ravi', creator_role: 'staff',
    });
    expect(back).toMatchObject({ category: 'service', createdBy: 'Ravi', creatorRole: 'staff' });
  });
});

describe('ledger entries', () => {
  it('keep their note and their company there and back', async () => {
    const entry = { id: '66666666-6666-4666-8666-666666666666', customerId: CUST, type: 'GOT', amount: 500, note: 'cash paid', companyId: C2, date: '2025-04-01' };
    const cloud = await toCloud('ledger_entries', entry);
    expect(cloud).toEqual({
      id: entry.id, store_id: STORE, company_id: C2, customer_id: CUST, type: 'credit', amount: 500,
      description: '{"note":"cash paid"}', date: '2025-04-01', invoice_id: null, balance: 0,
    });
    expect(await fromCloud('ledger_entries', cloud)).toMatchObject({
      type: 'GOT', note: 'cash paid', description: 'cash paid', companyId: C2, customerId: CUST,
    });
    const main = await toCloud('ledger_entries', { ...entry, companyId: 'default' });
    expect(main.company_id).toBeNull();
    expect((await fromCloud('ledger_entries', main)).companyId).toBe('default');
  });
});

describe('sync bookkeeping stays on the device', () => {
  // an uploaded row keeps syncRetryCount: 0, and the cloud has no such column: a later change refused with 400
  it.each(['held_orders', 'owner_notes', 'invoices', 'customers'])('a changed %s row carries no sync counters', (table) => {
    const cloud = mapToSupabase(table, { id: CUST, storeId: STORE, name: 'Ravi', items: [], synced: 0, syncRetryCount: 0 }, STORE)!;
    expect(cloud).not.toHaveProperty('synced');
    expect(cloud).not.toHaveProperty('syncRetryCount');
  });
});

describe('secrets stay on the device', () => {
  const user = {
    id: '77777777-7777-4777-8777-777777777777', name: 'Asha', phone: '9876543210', role: 'staff', storeId: STORE,
    pin: { algo: 'PBKDF2-SHA256', hash: 'abc' }, auth: { local: { hash: 'def' } }, password: 'x', reauthToken: 't',
    allowedCompanies: [C2], permissions: { billing: true }, synced: 0,
  };

  it.each(['users', 'profiles', 'held_orders'])('a %s row carries no PIN, password or re-auth state', async (table) => {
    const cloud = mapToSupabase(table, user, STORE)!;
    for (const key of SECRET_KEYS) expect(cloud).not.toHaveProperty(key);
    expect(JSON.stringify(cloud)).not.toContain('abc');
  });

  it('keeps what the cloud needs of a user', () => {
    expect(mapToSupabase('users', user, STORE)).toMatchObject({ id: user.id, store_id: STORE, allowed_companies: [C2], role: 'staff' });
  });

  it('never sends a customer’s PIN', async () => {
    const cloud = await toCloud('customers', { id: CUST, name: 'Ravi', mPin: '1234', m_pin: '1234', points: 4 });
    expect(cloud).not.toHaveProperty('m_pin');
    expect(cloud).toMatchObject({ points: 4, company_id: null });
    expect(cloud).not.toHaveProperty('street'); // conditional columns stay out
  });
});

describe('other selling tables', () => {
  it('sends a product’s data-URL image as null and its hosted image as the URL', async () => {
    const p = { id: CUST, name: 'Tea', image: 'data:image/jpeg;base64,zz', barcodeAliases: '["a"," a ","b",""]' };
    expect(await toCloud('products', p)).toMatchObject({ image_url: null, barcode_aliases: ['a', 'b'], company_id: null });
    expect((await toCloud('products', { ...p, image: 'https://x/t.jpg' })).image_url).toBe('https://x/t.jpg');
    expect(await toCloud('products', { ...p, isBatchTracked: true, isSerialized: true })).toMatchObject({ is_batch_tracked: true, is_serialized: true });
    expect(await toCloud('products', p)).toMatchObject({ is_batch_tracked: false, is_serialized: false });
    expect(await fromCloud('products', { id: 1, image_url: 'https://x/t.jpg', brand: ' Tata ', vendor: '', date_added: '2025-01-02T03:04:05Z', company_id: null }))
      .toMatchObject({ image: 'https://x/t.jpg', imageUrl: 'https://x/t.jpg', vendor: 'Tata', dateAdded: '2025-01-02', companyId: 'default', type: 'product' });
  });

  it('keeps a product’s minimum stock through the cloud, an unset one unset and 0 as 0', async () => {
    for (const [local, cloud] of [[undefined, null], ['', null], [0, 0], [3, 3], ['7', 7]] as const) {
      expect((await toCloud('products', { id: CUST, name: 'Tea', minStock: local })).min_stock_alert).toBe(cloud);
    }
    expect(await fromCloud('products', { id: 1, name: 'Tea', min_stock_alert: null })).not.toHaveProperty('minStock');
    expect(await fromCloud('products', { id: 1, name: 'Tea', min_stock_alert: 0 })).toMatchObject({ minStock: 0 });
    expect(await fromCloud('products', { id: 1, name: 'Tea', min_stock_alert: 4 })).toMatchObject({ minStock: 4 });
  });

  it('keeps a product’s return days through the cloud, unset ones unset', async () => {
    for (const [local, cloud] of [[undefined, null], ['', null], [0, 0], [7, 7]] as const) {
      expect((await toCloud('products', { id: CUST, name: 'Tea', exchangeValidity: local })).exchange_validity).toBe(cloud);
    }
    expect(await fromCloud('products', { id: 1, name: 'Tea', exchange_validity: null })).not.toHaveProperty('exchangeValidity');
    expect(await fromCloud('products', { id: 1, name: 'Tea', exchange_validity: '7' })).toMatchObject({ exchangeValidity: 7 });
  });

  it('sends a legacy integer voucher id as null and keeps local scope on pull', async () => {
    expect((await toCloud('vouchers', { id: 12, code: 'DIWALI', value: 10 })).id).toBeNull();
    const pulled = mapFromSupabase('vouchers', { id: 'v', code: 'DIWALI', value: null })!;
    expect(pulled).not.toHaveProperty('value');
    expect(keepLocalVoucherFields(pulled, { scope: 'product', applicableProductId: 'p1', companyId: C2 }))
      .toMatchObject({ scope: 'product', applicableProductId: 'p1', companyId: C2 });
  });
});

describe('quotations', () => {
  it('travel with their totals and creator, and keep a local subtotal on the way back', async () => {
    const q = { id: CUST, storeId: STORE, subtotal: 90, grandTotal: 100, createdBy: 'Ravi', creatorId: CUST, status: '', docType: 'estimate' };
    const cloud = await toCloud('quotations', q);
    expect(cloud).toMatchObject({ total: 90, grand_total: 100, status: 'draft', created_by: CUST, creator_name: 'Ravi', doc_type: 'estimate', show_ready_by: true });
    const back = mapFromSupabase('quotations', { ...cloud, invoice_number: null, invoice_no: 'Q-9' })!;
    expect(back).toMatchObject({ subtotal: 90, grandTotal: 100, invoiceNo: 'Q-9', creatorId: CUST, createdBy: 'Ravi', docType: 'estimate' });
    expect(back).not.toHaveProperty('total');
  });
});

describe('label templates', () => {
  it('push back under the columns the pull reads', async () => {
    const cloudRow = { id: C2, store_id: STORE, name: 'Shelf 38x25', template_data: { width: 38, height: 25 }, created_at: '2026-01-01T00:00:00Z', updated_at: '2026-01-02T00:00:00Z' };
    const local = mapFromSupabase('label_templates', cloudRow)!;
    expect(local).toMatchObject({ storeId: STORE, templateData: { width: 38, height: 25 } });
    const back = await toCloud('label_templates', { ...local, synced: 0 });
    expect(back).toEqual({ id: C2, store_id: STORE, name: 'Shelf 38x25', template_data: { width: 38, height: 25 }, created_at: '2026-01-01T00:00:00Z', updated_at: '2026-01-02T00:00:00Z' });
  });
});

describe('stock, purchase, expense, staff and owner tables', () => {
  it('sends the main company as "default" for stock and as null for expenses', async () => {
    expect((await toCloud('product_stock', { id: 'ps', productId: CUST, companyId: 'default' })).company_id).toBe('default');
    expect((await toCloud('expenses', { id: CUST, companyId: 'default', amount: '5' })).company_id).toBeNull();
  });

  it.each([
    ['suppliers', { id: C2, name: 'Ravi Traders', upiId: 'ravi@okbank' }, { upi_id: 'ravi@okbank' }],
    ['commission_rules', { id: C2, name: 'Mobiles', targetType: 'category', targetId: 'Mobiles', companyId: 'all' },
      { target_id: 'Mobiles', company_id: 'all' }],
    ['commission_rules', { id: C2, name: 'Both', targetType: 'category', targetId: '{"sales":["Tea"],"service":[]}' },
      { target_id: '{"sales":["Tea"],"service":[]}', company_id: null }],
  ])('keeps the text of %s columns that are named like ids', async (table, row, want) => {
    expect(await toCloud(table, row)).toMatchObject(want);
  });

  it('packs a supplier payment into one marker line and reads it back', async () => {
    const pay = { id: CUST, type: 'payment_out', invoiceNo: 'PAY-1', amount: 900, paid: 800, remarks: 'cheque', mode: 'upi' };
    const cloud = await toCloud('purchases', pay);
    expect(cloud.items).toHaveLength(1);
    expect(cloud.items[0]).toMatchObject({ _meta: true, invoiceNo: 'PAY-1', amount: 900, paid: 800, remarks: 'cheque' });
    expect(cloud.total).toBe(800);
    expect(mapFromSupabase('purchases', cloud)).toMatchObject({ invoiceNo: 'PAY-1', amount: 900, paid: 800, remarks: 'cheque', items: [] });
  });

  it('a supplier payment keeps the bills it settled and its hosted proof; a proof still on the device stays a marker', async () => {
    const settledBills = [{ billId: 'b1', amount: 500 }, { billId: 'b2', amount: 300 }];
    const hosted = 'https://cloud.test/storage/v1/object/public/media/s/payouts/vendor_payout_proof_x.jpg';
    const back = mapFromSupabase('purchases', await toCloud('purchases', { id: CUST, type: 'payment_out', invoiceNo: 'PAYMENT', paid: 800, settledBills, screenshot: hosted }));
    expect(back).toMatchObject({ settledBills, screenshot: hosted });
    const local = await toCloud('purchases', { id: CUST, type: 'payment_out', invoiceNo: 'PAYMENT', paid: 800, screenshot: 'data:image/jpeg;base64,/9j/' });
    expect(local.items[0].screenshot).toBe('(attached)');
    expect(mapFromSupabase('purchases', local)?.screenshot).toBeUndefined();
  });

  it('replaces a purchase bill’s remarks by the packed fields', async () => {
    const cloud = await toCloud('purchases', { id: CUST, remarks: 'my own note', supplierName: 'Agro', taxable: 100, items: [{ n: 1 }] });
    expect(JSON.parse(cloud.remarks)).toEqual({ supplierName: 'Agro', taxable: 100 });
    expect(mapFromSupabase('purchases', cloud)).toMatchObject({ supplierName: 'Agro', taxable: 100 });
  });

  it('carries a payout’s dates in its notes once', () => {
    const payout = { id: 'p', notes: 'week 1', daily_payout_dates: ['2024-05-01', '2024-05-02'] };
    const cloud = mapToSupabase('staff_payouts', payout, STORE)!;
    expect(cloud.notes).toBe('week 1 [DATES:2024-05-01,2024-05-02]');
    expect(cloud.daily_days_count).toBe(2);
    expect(mapToSupabase('staff_payouts', { ...payout, notes: cloud.notes }, STORE)!.notes).toBe(cloud.notes);
    expect(mapFromSupabase('staff_payouts', cloud)!.daily_payout_dates).toEqual(['2024-05-01', '2024-05-02']);
  });

  it('a new TDS challan carries its interest, fees, year and allocations to the cloud and back', () => {
    const row = { id: 't', tax_amount: 250, interest_amount: 12.5, fees_amount: 200, financial_year: '2026-27', quarter: 'Q3', allocations: [{ eventId: 'purchase:p', amount: 250 }] };
    const cloud = mapToSupabase('tds_challans', row, STORE)!;
    expect(JSON.parse(cloud.remarks)).toMatchObject({ interest_amount: 12.5, fees_amount: 200, financial_year: '2026-27', allocations: row.allocations });
    expect(mapFromSupabase('tds_challans', cloud)).toMatchObject({ interest_amount: 12.5, fees_amount: 200, financial_year: '2026-27', tax_amount: 250 });
  });

  it('wraps a TDS challan’s plain remarks as the note', () => {
    const cloud = mapToSupabase('tds_challans', { id: 't', remarks: 'paid at SBI', amount: 100 }, STORE)!;
    expect(JSON.parse(cloud.remarks)).toMatchObject({ v: 1, note: 'paid at SBI', tdsKind: 'income', voided: false });
  });

  it('keeps a pulled staff row\'s company, so the row pushed back keeps it too', () => {
    const row = mapFromSupabase('staff_members', { id: 's', company_id: null, working_days: null })!;
    expect(row).toMatchObject({ companyId: 'default', working_days: 26, active: true, synced: 1 });
    const assigned = mapFromSupabase('staff_attendance', { id: 'a', company_id: 'c2', staff_id: 'u', date: '2025-03-01' })!;
    expect(assigned).toMatchObject({ company_id: 'c2', companyId: 'c2' });
    expect(mapToSupabase('staff_attendance', assigned, 's1')?.company_id).toBe('c2');
  });
});

describe('upsert with schema fallback', () => {
  function fakeClient(missing: string[]) {
    const calls: Record<string, unknown>[][] = [];
    const client: UpsertClient = {
      from: () => ({
        upsert: (rows) => {
          calls.push(rows);
          const col = missing.find((c) => rows.some((r) => c in r));
          return Promise.resolve({ error: col ? { message: `Could not find the '${col}' column of 'invoices' in the schema cache` } : null });
        },
      }),
    };
    return { client, calls };
  }

  it('succeeds on the third attempt without two missing optional columns', async () => {
    const { client, calls } = fakeClient(['pdf_url', 'voucher_code']);
    const result = await upsertWithSchemaFallback(client, 'invoices', [{ id: 'a', pdf_url: null, voucher_code: 'X', grand_total: 1 }]);
    expect(result.error).toBeNull();
    expect(calls).toHaveLength(3);
    expect(calls[2][0]).toEqual({ id: 'a', grand_total: 1 });
  });

  it('gives up rather than send a draft without its document status', async () => {
    const { client, calls } = fakeClient(['document_status']);
    const result = await upsertWithSchemaFallback(client, 'invoices', [{ id: 'a', document_status: 'draft' }]);
    expect(result.error?.message).toContain('document_status');
    expect(calls).toHaveLength(1);
  });

  it('collapses product stock rows to one per product, the later one winning', () => {
    const rows = collapseProductStockRows([
      { id: 1, store_id: 's', company_id: 'default', product_id: 'p', qty: 1, updated_at: '2025-01-02', product_details: { archived: true } },
      { id: 2, store_id: 's', company_id: '', product_id: 'p', qty: 2, updated_at: '2025-01-03' },
      { id: 3, store_id: 's', company_id: 'default', product_id: null, qty: 9 },
    ]);
    expect(rows).toEqual([{ store_id: 's', company_id: '', product_id: 'p', qty: 2, updated_at: '2025-01-03', product_details: { archived: true } }]);
  });
});
