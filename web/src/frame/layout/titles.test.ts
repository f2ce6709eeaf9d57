import { describe, expect, it } from 'vitest';
import { i18n } from '../../core/i18n';
import { VIEW_IDS } from '../../core/views/viewIds';
import '../app/texts';
import { phoneTitle, phoneTitleKey } from './titles';

describe('phone header titles', () => {
  it.each([
    ['touchpos', 'Touch POS'],
    ['quotations', 'Quotations'],
    ['purchaseInvoices', 'Purchase Invoices'],
    ['payouts', 'Supplier Pay'],
    ['serviceHistory', 'Service Jobs'],
    ['deviceSync', 'Device Sync'],
    ['loansNotes', 'Loans & Rent'],
  ] as const)('%s reads %s', (view, title) => {
    expect(phoneTitle(view, i18n.getFixedT('en'))).toBe(title);
  });

  it('every view has a title of its own in English, Hindi and Kannada', () => {
    for (const lang of ['en', 'hi', 'kn']) {
      const t = i18n.getFixedT(lang);
      // an unknown key comes back as itself, which would show "navigation.x" in the header
      const missing = VIEW_IDS.filter((v) => !i18n.exists(phoneTitleKey(v), { lng: lang }));
      expect({ lang, missing }).toEqual({ lang, missing: [] });
      for (const v of VIEW_IDS) expect(phoneTitle(v, t)).not.toBe(phoneTitleKey(v));
    }
  });
});

