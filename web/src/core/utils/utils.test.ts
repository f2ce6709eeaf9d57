import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  expenseCountsInOperatingExpenseSum,
  formatCurrency,
  formatDdMmYyyy,
  dmyToYmd,
  shapeTypedDmy,
  ymdToDmy,
  generateId,
  getDateInIST,
  getDisplayName,
  getTodayIST,
  isMobileDevice,
  isYmdInRange,
  normalizePhone,
  normalizeProductNameBaseKey,
  normalizeProductNameSearchKey,
  numberToWords,
  rewriteFormerHostUrl,
  sanitizeAppUrl,
  sanitizeCustomerEmail,
  sanitizeCustomerTextField,
  smartMatchProduct,
  supportServerUrl,
  toReportYmd,
  toYMD,
  withTimeout,
} from './index';

afterEach(() => {
  vi.useRealTimers();
});

describe('formatCurrency', () => {
  it.each([
    [1234.5, '₹1,234.50'],
    [123456.789, '₹1,23,456.79'],
    [-50, '-₹50.00'],
    [10000000, '₹1,00,00,000.00'],
    ['2500', '₹2,500.00'],
    [0, '₹0.00'],
    [NaN, '₹0.00'],
    [-0.004, '₹0.00'],
    [-0.005, '-₹0.01'],
    [null, '₹0.00'],
    [undefined, '₹0.00'],
    ['abc', '₹0.00'],
  ])('%s → %s', (amount, text) => {
    expect(formatCurrency(amount as number)).toBe(text);
  });
});

describe('numberToWords', () => {
  it.each([
    [0, 'Zero Rupees Only'],
    [undefined, 'Zero Rupees Only'],
    [1, 'One Rupees Only'],
    [19, 'Nineteen Rupees Only'],
    [20, 'Twenty Rupees Only'],
    [101, 'One Hundred and One Rupees Only'],
    [1050, 'One Thousand and Fifty Rupees Only'],
    [1234, 'One Thousand Two Hundred and Thirty Four Rupees Only'],
    [100000, 'One Lakh Rupees Only'],
    [1000000, 'Ten Lakh Rupees Only'],
    [999999999, 'Ninety Nine Crore Ninety Nine Lakh Ninety Nine Thousand Nine Hundred and Ninety Nine Rupees Only'],
    [1000000000, 'One Hundred Crore Rupees Only'],
    [12345678901, 'One Thousand Two Hundred and Thirty Four Crore Fifty Six Lakh Seventy Eight Thousand Nine Hundred and One Rupees Only'],
    [1000000001, 'One Hundred Crore and One Rupees Only'],
    [1234.5, ''],
    [-5, ''],
    [NaN, ''],
  ])('%s', (amount, words) => {
    expect(numberToWords(amount as number)).toBe(words);
  });
});

describe('IST dates', () => {
  it.each([
    // [value, getDateInIST, toYMD, toReportYmd]
    ['2025-03-31T23:00:00Z', '2025-04-01', '2025-03-31', '2025-04-01'],
    ['2025-03-31T18:29:59Z', '2025-03-31', '2025-03-31', '2025-03-31'],
    ['2025-03-31T18:30:00Z', '2025-04-01', '2025-03-31', '2025-04-01'],
    ['2025-03-31', '2025-03-31', '2025-03-31', '2025-03-31'],
    ['2025-04-01T00:10:00+05:30', '2025-04-01', '2025-04-01', '2025-04-01'],
    [Date.UTC(2024, 11, 31, 20, 0), '2025-01-01', '2024-12-31', '2025-01-01'],
    ['', '', '', ''],
    ['   ', '', '', ''],
    ['not a date', '', '', ''],
    [null, '', '', ''],
  ])('%s', (value, ist, ymd, report) => {
    expect(getDateInIST(value)).toBe(ist);
    expect(toYMD(value)).toBe(ymd);
    expect(toReportYmd(value)).toBe(report);
  });

  it('takes today from the IST calendar, not the device', () => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date('2025-03-31T19:00:00Z'));
    expect(getTodayIST()).toBe('2025-04-01');
  });

  it('checks report ranges inclusively and refuses an empty bound', () => {
    expect(isYmdInRange('2025-04-01T00:00:00+05:30', '2025-04-01', '2025-04-30')).toBe(true);
    expect(isYmdInRange('2025-03-31T18:00:00Z', '2025-04-01', '2025-04-30')).toBe(false);
    expect(isYmdInRange('2025-04-30', '2025-04-01', '2025-04-30')).toBe(true);
    expect(isYmdInRange('2025-04-15', '', '2025-04-30')).toBe(false);
    expect(isYmdInRange('', '2025-04-01', '2025-04-30')).toBe(false);
  });

  it.each([
    ['31-03-2025', '31-03-2025'],
    ['2025-03-31T10:00', '31-03-2025'],
    ['2025-03-31', '31-03-2025'],
    ['', '—'],
    ['  ', '—'],
    [null, '—'],
    [' whenever ', 'whenever'],
  ])('formatDdMmYyyy(%s) → %s', (value, text) => {
    expect(formatDdMmYyyy(value)).toBe(text);
  });

  it('a date box reads and writes DD/MM/YYYY, typed key by key', () => {
    const typed = (keys: string) => [...keys].reduce((box, key) => shapeTypedDmy(box + key), '');
    expect(typed('19122026')).toBe('19/12/2026');
    expect(typed('1/2/2026')).toBe('1/2/2026');
    expect(typed('19/12/20261')).toBe('19/12/2026');
    expect(shapeTypedDmy('19/12/')).toBe('19/12/');
    expect(shapeTypedDmy('19/1')).toBe('19/1');
    expect(dmyToYmd('19/12/2026')).toBe('2026-12-19');
    expect(dmyToYmd('1/2/2026')).toBe('2026-02-01');
    expect(dmyToYmd('29/02/2025')).toBeNull();
    expect(dmyToYmd('29/02/2024')).toBe('2024-02-29');
    expect(dmyToYmd('12/31/2026')).toBeNull();
    expect(dmyToYmd('19/12/26')).toBeNull();
    expect(ymdToDmy('2026-12-19')).toBe('19/12/2026');
    expect(ymdToDmy('')).toBe('');
  });
});

describe('identifiers and text', () => {
  it.each([
    ['+91 98765-43210', '9876543210'],
    ['091-98765 43210', '9876543210'],
    ['12345', '12345'],
    [9876543210, '9876543210'],
    ['', ''],
    [null, ''],
  ])('normalizePhone(%s) → %s', (value, phone) => {
    expect(normalizePhone(value)).toBe(phone);
  });

  it('makes version-4 UUIDs, also without randomUUID', () => {
    const v4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;
    expect(generateId()).toMatch(v4);
    const original = globalThis.crypto.randomUUID;
    Object.defineProperty(globalThis.crypto, 'randomUUID', { value: undefined, configurable: true });
    try {
      const ids = new Set(Array.from({ length: 200 }, generateId));
      expect(ids.size).toBe(200);
      for (const id of ids) expect(id).toMatch(v4);
    } finally {
      Object.defineProperty(globalThis.crypto, 'randomUUID', { value: original, configurable: true });
    }
  });

  it('picks a display name', () => {
    expect(getDisplayName({ user_metadata: { full_name: 'Asha Rao', name: 'asha' } })).toBe('Asha Rao');
    expect(getDisplayName({ user_metadata: { name: 'asha' }, email: 'x@y.in' })).toBe('asha');
    expect(getDisplayName({ email: 'ravi.k@shop.in' })).toBe('ravi.k');
    expect(getDisplayName(null)).toBe('User');
  });

  it('cleans customer text and e-mail', () => {
    expect(sanitizeCustomerTextField('  a\u0000b\u0007c\td\ne\u007f  ')).toBe('abc\td\ne');
    expect(sanitizeCustomerTextField('x'.repeat(700))).toHaveLength(600);
    expect(sanitizeCustomerTextField('😀😀😀', 2)).toBe('😀😀');
    expect(sanitizeCustomerEmail(' <a b@c.in>\u0000 ')).toBe('ab@c.in');
    expect(sanitizeCustomerEmail(null)).toBe('');
  });

  it('derives product-name keys', () => {
    expect(normalizeProductNameSearchKey(' Parle-G 100g ')).toBe('parleg100g');
    expect(normalizeProductNameBaseKey('Shirt XL-02')).toBe('shirtxl');
    expect(normalizeProductNameBaseKey('2024')).toBe('2024');
  });

  it('tells mobile devices apart', () => {
    expect(isMobileDevice({ userAgent: 'Mozilla/5.0 (Linux; Android 13)' })).toBe(true);
    expect(isMobileDevice({ userAgent: 'Mozilla/5.0 (Macintosh)', platform: 'MacIntel', maxTouchPoints: 5 })).toBe(true);
    expect(isMobileDevice({ userAgent: 'Mozilla/5.0 (Macintosh)', platform: 'MacIntel', maxTouchPoints: 0 })).toBe(false);
    expect(isMobileDevice({ userAgent: 'Mozilla/5.0 (X11; Linux x86_64)' })).toBe(false);
  });
});

describe('smartMatchProduct', () => {
  const products = [
    { id: 1, name: 'Sugar 1kg' },
    { id: 2, name: 'Sugar 1 KG', parentId: 'x' },
    { id: 3, name: 'Brown Sugar' },
    { id: 4, name: 'Salt' },
    { id: 5, name: 'Rock Salt' },
    { id: 6, name: 'ab' },
  ];
  it.each([
    ['SUGAR 1kg', 1, false, true],
    ['brown', null, false, false],
    ['brown sugar loose', 3, false, false],
    ['salt', 4, false, true],
    ['sal', null, false, false],
    ['rock salt', 5, false, true],
    ['Rock Salt pack', 5, false, false],
    ['ab', 6, false, true],
    ['a', null, false, false],
    ['br', null, false, false],
    ['', null, false, false],
    ['---', null, false, false],
  ])('%s', (name, id, multiple, exact) => {
    const result = smartMatchProduct(name, products);
    expect(result.match?.id ?? null).toBe(id);
    expect(result.multiple).toBe(multiple);
    expect(result.exact).toBe(exact);
  });
  // stock goes to the matched product, so a near name must match whole words or nothing
  const shelf = [
    { id: 'box', name: 'Pencil Box' }, { id: 'pd', name: 'Pen Drive 32GB' }, { id: 'pg', name: 'Parle-G Biscuit 100g' },
    { id: 'm70', name: 'Maggi Noodles 70g' }, { id: 'm140', name: 'Maggi Noodles 140g' }, { id: 'tea', name: 'Tea' }, { id: 'g', name: 'G' },
    { id: 'ink', name: 'Ink Bottle Blue' }, { id: 'inkv', name: 'Ink Bottle Red', parentId: 'ink' },
  ];
  it.each([
    ['Pen', null, false],
    ['pencil', null, false],
    ['Pen Drive', 'pd', false],
    ['Parle G Biscuit', 'pg', false],
    ['parle g', null, false],
    ['Parle G Biscuit 100g Pack', 'pg', false],
    ['Biscuit', null, false],
    ['Maggi', null, false],
    ['Maggi Noodles 70g Pouch', 'm70', false],
    ['Tea Powder', null, false],
    ['Green Tea', null, false],
    ['Teapot', null, false],
    ['Ink Bottle', 'ink', false],
    ['Maggi Noodles', null, true],
    ['Bottle Blue', 'ink', false],
    ['Drive 32', null, false],
    ['Pen Drive 32', null, false],
  ])('near name %s', (name, id, multiple) => {
    const r = smartMatchProduct(name, shelf);
    expect([r.match?.id ?? null, r.multiple, r.exact]).toEqual([id, multiple, false]);
  });
  it('reports several exact matches and skips variants', () => {
    const r = smartMatchProduct('tea', [{ name: 'Tea', parent_id: 'p' }, { name: 'TEA' }, { name: 't-e-a' }]);
    expect(r).toEqual({ match: { name: 'TEA' }, multiple: true, exact: true });
  });
});

describe('accounting and addresses', () => {
  it.each([
    ['plain expense', { category: 'Rent' }, true],
    ['supplier payout', { category: 'Supplier Payout — Daily' }, true],
    ['salary', { category: ' Salary ' }, false],
    ['commission', { category: 'Staff Commission' }, false],
    ['linked payout', { category: 'Misc', payout_id: 'p1' }, false],
    ['personal purpose', { category: 'Rent', ca: { purpose: 'personal' } }, false],
    ['personal books row', { category: 'Rent', user_id: 'u1' }, false],
    ['business purpose', { category: 'Rent', ca: { purpose: 'business' } }, true],
  ])('%s', (_name, expense, counts) => {
    expect(expenseCountsInOperatingExpenseSum(expense)).toBe(counts);
  });

  it.each([
    ['https://kestrova.app/auth/callback?code=1#x', 'https://kestrova.app/auth/callback'],
    ['https://shop.kestrova.app/a', 'https://shop.kestrova.app/a'],
    ['http://kestrova.app/a', ''],
    ['https://kestrova.app.evil.in/a', ''],
    ['https://evilkestrova.app/a', ''],
    ['https://user:pw@kestrova.app/a', 'https://kestrova.app/a'],
    ['javascript:alert(1)', ''],
    ['', ''],
  ])('sanitizeAppUrl(%s)', (url, safe) => {
    expect(sanitizeAppUrl(url, 'kestrova.app')).toBe(safe);
  });

  it.each([
    ['https://old.example/wp-content/uploads/logo.png?v=2', 'https://files.example/wp-content/uploads/logo.png?v=2'],
    ['http://OLD.example/sig.png', 'https://files.example/sig.png'],
    ['https://cdn.old.example/a.png', 'https://cdn.old.example/a.png'],
    ['https://notold.example/a.png', 'https://notold.example/a.png'],
    ['https://media.old2.example/a.png', 'https://files.example/a.png'],
    ['data:image/png;base64,AAAA', 'data:image/png;base64,AAAA'],
    ['', ''],
  ])('a picture at %s loads from %s', (url, moved) => {
    expect(rewriteFormerHostUrl(url, ' old.example , media.old2.example', 'https://files.example')).toBe(moved);
    expect(rewriteFormerHostUrl(url, '', 'https://files.example')).toBe(url);
  });

  it('joins the support base and a path', () => {
    expect(supportServerUrl('tickets', 'https://s.example/')).toBe('https://s.example/tickets');
    expect(supportServerUrl('/tickets', 'https://s.example')).toBe('https://s.example/tickets');
  });
});

describe('withTimeout', () => {
  it('passes the result, the error, or times out', async () => {
    await expect(withTimeout(Promise.resolve(5))).resolves.toBe(5);
    await expect(withTimeout(Promise.reject(new Error('boom')))).rejects.toThrow('boom');
    vi.useFakeTimers();
    const late = withTimeout(new Promise(() => {}), 50, 'Cloud push');
    const check = expect(late).rejects.toThrow('Cloud push timed out after 50ms');
    await vi.advanceTimersByTimeAsync(50);
    await check;
  });
});
