import { describe, expect, it, vi } from 'vitest';

vi.mock('../backend/supabaseClient', () => ({ supabase: {} }));
import { billImageFileName, supplierImagePrefix, withDayBill } from './supplierImages';

describe('supplier pictures', () => {
  it.each([
    ['a JPEG kept here', 'data:image/jpeg;base64,AAAA', undefined, 'purchase-bill_2026-03-01_2.jpg'],
    ['a PNG kept here', 'data:image/png;base64,AAAA', undefined, 'purchase-bill_2026-03-01_2.png'],
    ['a hosted picture by its type', 'https://x.test/media/a/b_1_ff', 'image/webp', 'purchase-bill_2026-03-01_2.webp'],
    ['a hosted picture by its name', 'https://x.test/media/a/b.jpeg?x=1', '', 'purchase-bill_2026-03-01_2.jpg'],
    ['nothing to tell the type', 'https://x.test/media/bill', '', 'purchase-bill_2026-03-01_2.jpg'],
  ])('the download name of %s', (_n, picture, type, want) => expect(billImageFileName('2026-03-01', 2, picture, type)).toBe(want));

  it('a day holds three bills, and the storage names say whose and which day', () => {
    expect(withDayBill(['a', 'b'], 'c')).toEqual({ bills: ['a', 'b', 'c'] });
    expect(withDayBill(['a', 'b', 'c'], 'd')).toEqual({ error: 'max' });
    expect(withDayBill(undefined, 'a')).toEqual({ bills: ['a'] });
    expect(supplierImagePrefix('bill', 's1', '2026-03-01')).toBe('vendor_bill_s1_2026-03-01');
    expect(supplierImagePrefix('proof', 's1')).toBe('vendor_payout_proof_s1');
    expect(supplierImagePrefix('qr', 's1', '2026-03-01')).toBe('vendor_qr_s1');
    expect(supplierImagePrefix('qr', '')).toMatch(/^vendor_qr_[0-9a-f-]{36}$/);
  });
});
