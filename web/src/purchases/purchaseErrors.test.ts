import { afterEach, describe, expect, it, vi } from 'vitest';

vi.mock('../backend/supabaseClient', () => ({ supabase: {} }));
import { i18n } from '../core/i18n';
import { purchaseErrorText } from './purchaseErrors';
import { saveRecordPurchase } from './recordPurchase';

describe('purchase refusals', () => {
  afterEach(() => i18n.changeLanguage('en'));

  it('keep an English message for callers and logs, and read in the chosen language on screen', async () => {
    await i18n.changeLanguage('kn');
    const refused = await saveRecordPurchase({ supplier: { id: 's1' }, date: '', invoiceNo: '', amount: '250', paid: '', staged: null, storeId: 'st', companyId: 'default' }).catch((e: unknown) => e);
    expect((refused as Error).message).toBe('Date is required');
    expect(purchaseErrorText(refused, 'fallback')).toBe('ದಿನಾಂಕ ಬೇಕು');
    await i18n.changeLanguage('hi');
    expect(purchaseErrorText(refused, 'fallback')).toBe('तारीख ज़रूरी है');
  });

  it('leave any other error its own message, and fall back when there is none', () => {
    expect(purchaseErrorText(new Error('Network down'), 'fallback')).toBe('Network down');
    expect(purchaseErrorText('odd', 'fallback')).toBe('fallback');
  });
});
