import { describe, expect, it } from 'vitest';
import { i18n } from '../core/i18n';
import { LINK_CHECK_FAILED } from './paymentLinks';
import { caMessageText } from './ExpenseCaFields';
import { checkPaymentLink, validateExpenseCaDetails } from './expenseCa';

describe("the accounting checks' messages", () => {
  it('each has a Hindi text in the tables', async () => {
    await i18n.changeLanguage('hi');
    const messages = [
      validateExpenseCaDetails({ amount: 0 }), validateExpenseCaDetails({ amount: 1, ca: { gstEnabled: true, gstRate: -1 } }),
      validateExpenseCaDetails({ amount: 1, ca: { itcStatus: 'partial', itcPercent: 200 } }), validateExpenseCaDetails({ amount: 1, ca: { tdsAmount: 5 } }),
      validateExpenseCaDetails({ amount: 1, ca: { purpose: 'personal', itcStatus: 'eligible' } }), checkPaymentLink({ paymentLink: { table: 'x', id: 'y' } }, []), LINK_CHECK_FAILED,
    ];
    for (const m of messages) expect(caMessageText((k) => i18n.t(k), m)).not.toBe(m);
    await i18n.changeLanguage('en');
  });
});
