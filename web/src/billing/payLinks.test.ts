import { describe, expect, it } from 'vitest';
import { buildUpiPayUri, signRequestMessage, signingPageLink, whatsappChatLink, whatsappNumber } from './payLinks';

describe('UPI scan-to-pay', () => {
  it.each([
    ['shop@upi', 'Ravi Stores', 1234.5, 'upi://pay?pa=shop%40upi&pn=Ravi%20Stores&am=1234.50&cu=INR'],
    ['shop@upi', '  ', 0, 'upi://pay?pa=shop%40upi&pn=Merchant&cu=INR'],
    ['  ', 'X', 10, ''],
  ])('%j %j %j', (pa, pn, am, uri) => expect(buildUpiPayUri(pa, pn, am)).toBe(uri));

  it('keeps a stored id from adding or changing parameters', () => {
    const uri = buildUpiPayUri('thief@upi&am=1&pa=x@y', 'A&B=C', 500);
    const params = new URLSearchParams(uri.slice('upi://pay?'.length));
    expect([...params.keys()]).toEqual(['pa', 'pn', 'am', 'cu']);
    expect(params.get('pa')).toBe('thief@upi&am=1&pa=x@y');
    expect(params.get('pn')).toBe('A&B=C');
    expect(params.get('am')).toBe('500.00');
  });
});

describe('click-to-chat and sign links', () => {
  it('encodes the customer text they carry', () => {
    const text = signRequestMessage({ name: 'Ann & Co #1', kind: 'bill', total: '₹100.00', link: 'http://h/x?id=1' });
    expect(text).toBe('Hello Ann & Co #1, please sign to confirm your bill of ₹100.00.\n\nOpen this link on your phone:\nhttp://h/x?id=1');
    const link = whatsappChatLink(whatsappNumber('98765 43210'), text);
    const url = new URL(link);
    expect(url.pathname).toBe('/919876543210');
    expect([...url.searchParams.keys()]).toEqual(['text']);
    expect(url.searchParams.get('text')).toBe(text);
    expect(signingPageLink('http://127.0.0.1:5000/', 'a b&c')).toBe('http://127.0.0.1:5000/invoice-api/sign.php?id=a%20b%26c');
  });
});
