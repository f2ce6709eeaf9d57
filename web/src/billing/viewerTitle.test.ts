import { afterEach, describe, expect, it } from 'vitest';
import { i18n } from '../core/i18n';
import { documentTitle } from './invoiceHistory';
import { shownTitle } from './viewerTitle';

describe('the viewer heading in the app language', () => {
  afterEach(() => i18n.changeLanguage('en'));

  it.each([
    ['SALES TAX INVOICE', 'बिक्री टैक्स इनवॉइस', 'ಮಾರಾಟ ತೆರಿಗೆ ಇನ್‌ವಾಯ್ಸ್'],
    ['BULK WHOLESALE INVOICE', 'बल्क थोक इनवॉइस', 'ಬಲ್ಕ್ ಸಗಟು ಇನ್‌ವಾಯ್ಸ್'],
    ['DAILY BILL REFUND TAX INVOICE', 'दैनिक बिल रिफ़ंड टैक्स इनवॉइस', 'ದೈನಂದಿನ ಬಿಲ್ ಮರುಪಾವತಿ ತೆರಿಗೆ ಇನ್‌ವಾಯ್ಸ್'],
    ['PROFORMA INVOICE', 'प्रोफ़ॉर्मा इनवॉइस', 'ಪ್ರೊಫಾರ್ಮಾ ಇನ್‌ವಾಯ್ಸ್'],
    ['RESTOCK REQUEST - SALES', 'रीस्टॉक अनुरोध - बिक्री', 'ಮರುಸ್ಟಾಕ್ ವಿನಂತಿ - ಮಾರಾಟ'],
    // a template's own header is not one of ours
    ['ESTIMATE OF WORK', 'ESTIMATE OF WORK', 'ESTIMATE OF WORK'],
  ])('%s', async (title, hi, kn) => {
    expect(shownTitle(title)).toBe(title);
    await i18n.changeLanguage('hi');
    expect(shownTitle(title)).toBe(hi);
    await i18n.changeLanguage('kn');
    expect(shownTitle(title)).toBe(kn);
  });

  it('knows every title a saved document can get', async () => {
    await i18n.changeLanguage('hi');
    const docs = [
      { docType: 'service_estimate' }, { type: 'estimate' }, { type: 'proforma' }, { docType: 'restock', restockCategory: 'service' }, { type: 'quotation' }, { type: 'delivery_challan' },
      { category: 'exchange' }, { category: 'service', isDailyBill: true }, { priceListId: 'party' }, { priceListId: 'bulk_retail' }, { priceListId: 'wholesale' }, { status: 'Refunded' }, {},
    ];
    for (const gst of [true, false]) for (const d of docs) expect(shownTitle(documentTitle(d, gst))).not.toMatch(/[A-Z]{3,}/);
  });
});
