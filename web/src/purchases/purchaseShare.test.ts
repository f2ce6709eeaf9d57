import { expect, it } from 'vitest';
import { purchaseShareText, sharePhone, whatsappUrl } from './purchaseShare';
import { paymentUpdateText } from './payoutBook';

it.each([
  ['a leading zero and ten digits', '09812345670', '919812345670'],
  ['+91 with spaces', '+91 98123 45670', '919812345670'],
  ['ten digits', '9812345670', '919812345670'],
  ['a longer number keeps its last ten', '0091 9812345670', '919812345670'],
  ['too short', '12345', null],
  ['none', '', null],
])('share number: %s', (_n, raw, want) => expect(sharePhone(raw)).toBe(want));

it('share texts reach WhatsApp whole: & # + % and line breaks are percent-encoded', () => {
  const message = purchaseShareText({ storeName: 'Ravi & Sons #2', supplier: 'A+B Traders', invoiceNo: 'AB12CD34', amount: 1100, date: '2026-03-01' });
  const url = new URL(whatsappUrl('919812345670', message));
  expect([url.pathname, url.searchParams.get('text'), [...url.searchParams.keys()]]).toEqual(['/919812345670', message, ['text']]);
  const update = paymentUpdateText({ shop: '50% Off & More', supplier: 'Star', cost: 5, date: '2026-03-01', items: [] });
  expect(new URL(whatsappUrl('91', update)).searchParams.get('text')).toBe(update);
});
