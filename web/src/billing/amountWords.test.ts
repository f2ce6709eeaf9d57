import { describe, expect, it } from 'vitest';
import { i18n } from '../core/i18n';
import { amountInWords } from './amountWords';
import { addProductToCart, setLineQty } from './cartRules';
import { resolveScan } from './scanRules';
import { signLinkFailText, toastText } from './texts';

describe('the bill total in words', () => {
  it.each([
    [90, 'en', 'Ninety Rupees Only'],
    [90, 'hi', 'नब्बे रुपये मात्र'],
    [0, 'hi', 'शून्य रुपये मात्र'],
    [12_345_678, 'hi', 'एक करोड़ तेईस लाख पैंतालीस हज़ार छह सौ अठहत्तर रुपये मात्र'],
    [100_001, 'hi', 'एक लाख एक रुपये मात्र'],
    [250, 'kn', 'ಎರಡು ನೂರು ಐವತ್ತು ರೂಪಾಯಿ ಮಾತ್ರ'],
    [1_021, 'kn', 'ಒಂದು ಸಾವಿರ ಇಪ್ಪತ್ತು ಒಂದು ರೂಪಾಯಿ ಮಾತ್ರ'],
    [1_500_000_000, 'hi', 'एक सौ पचास करोड़ रुपये मात्र'],
    [12.5, 'kn', ''],
    [-5, 'hi', ''],
  ])('%d in %s', (n, lang, words) => expect(amountInWords(n, lang)).toBe(words));
});

describe('rule messages on the screen', () => {
  const product = { id: 'p', name: 'Charger', qty: 2, sellPrice: 10 };
  const scan = { products: [product], billKind: 'sales' as const };
  const messages = [
    ...addProductToCart([], product, { priceList: '', billKind: 'sales' }).toasts,
    ...addProductToCart([], { ...product, qty: 0 }, { priceList: '', billKind: 'sales' }).toasts,
    setLineQty({ id: 'l', description: 'Charger', qty: 1, rate: 10, maxStock: 2 }, 5).toast!,
    ...[resolveScan('nothing', scan), resolveScan('charger', scan)].flatMap((r) => ('toast' in r ? [r.toast] : 'toasts' in r ? r.toasts : [])),
  ];

  it('read as the rules wrote them in English and in the screen language otherwise', async () => {
    expect(messages.length).toBeGreaterThanOrEqual(5);
    await i18n.changeLanguage('en');
    expect(messages.map(toastText)).toEqual(messages.map((m) => m.message));
    await i18n.changeLanguage('hi');
    const hindi = messages.map(toastText);
    hindi.forEach((text, i) => expect(text).not.toBe(messages[i].message));
    expect(hindi).toContain('Charger बिल में जोड़ा गया');
    expect(hindi).toContain('कम स्टॉक: Charger के केवल 2 बचे हैं!');
    await i18n.changeLanguage('en');
  });
});

describe('a failed sign link', () => {
  it('keeps the service\'s own words and puts ours in the screen language', async () => {
    const serviceWords = new Error('Link quota reached (try tomorrow)');
    const none = new Error('Could not send the signing link');
    await i18n.changeLanguage('en');
    expect([serviceWords, none, 'not an error'].map(signLinkFailText)).toEqual([
      'Link quota reached (try tomorrow). Sign on this phone or skip.',
      'Could not send the signing link. Sign on this phone or skip.',
      'Could not send the signing link. Sign on this phone or skip.',
    ]);
    await i18n.changeLanguage('hi');
    expect([serviceWords, none].map(signLinkFailText)).toEqual([
      'Link quota reached (try tomorrow)। इस फ़ोन पर हस्ताक्षर करें या छोड़ें।',
      'साइन लिंक नहीं भेजा जा सका। इस फ़ोन पर हस्ताक्षर करें या छोड़ें।',
    ]);
    await i18n.changeLanguage('en');
  });
});
