import { describe, expect, it } from 'vitest';
import { escalationPhone, escalationTicketMessage, filterTutorials, phoneIn, suggestionsFor, tutorialCategories, wordScore } from './assistantRules';

describe('assistant rules', () => {
  it.each([
    ['how to create a bill', 'How do I create a bill? Open Billing and add products', 1],
    ['bill', 'Billing screen', 0.75],
    ['printer smoke', 'How do I create a bill?', 0],
    ['', 'anything', 0],
    ['बिल कैसे बनाएँ', 'बिल कैसे बनाएँ?', 1],
  ])('%j against %j scores %d', (q, text, score) => expect(wordScore(q, text)).toBeCloseTo(score, 5));

  it('suggests at most two of each kind scoring 0.28 or more, best first', () => {
    const faqs = [1, 2, 3].map((id) => ({ id, question: `stock item ${id}`, answer: id === 3 ? 'stock' : '' }));
    const got = suggestionsFor('stock', faqs, [{ id: 9, title: 'Unrelated', url: 'https://x' }]);
    expect(got.faqs.map((f) => f.id)).toEqual([1, 2]);
    expect(got.tutorials).toEqual([]);
    expect(wordScore('add stock to shop today', 'stock')).toBeCloseTo(1.5 / Math.sqrt(4), 5);
    expect(wordScore('add stock to shop today now', 'stock')).toBeLessThan(0.28 * 3);
  });

  it.each([
    ['+91 98765 43210', '', false, '9876543210'],
    ['call me on 98765 43210 please', 'Please share your mobile number', false, '9876543210'],
    ['call me on 98765 43210 please', 'Open Billing', false, null],
    ['my order 9876543210 is late', 'Open Billing', true, '9876543210'],
    ['12345 67890', '', false, null],
    ['98765', 'your phone?', false, null],
  ])('%j after %j (escalating %s) → %s', (text, last, escalating, phone) => {
    expect(escalationPhone(text, last, escalating)).toBe(phone);
  });

  it('writes the escalation ticket without the greeting', () => {
    expect(phoneIn('9876543210')).toBe('9876543210');
    expect(escalationTicketMessage('9876543210', [
      { role: 'assistant', content: 'Hi!', id: 'greeting' }, { role: 'user', content: 'help', id: '1' }, { role: 'assistant', content: 'Your number?', id: '2' },
    ])).toBe('Customer Phone: 9876543210\n\nCustomer: help\nAI: Your number?');
  });
});

describe('the tutorial list', () => {
  const list = [
    { id: 1, title: 'Print labels', category: ' Stock ', url: 'https://x/1', sort_order: 5 },
    { id: 2, title: 'First bill', category: 'Billing', description: 'Cash and UPI', url: 'https://x/2' },
    { id: 3, title: 'Add products', category: 'Stock', url: 'https://x/3', sort_order: 1 },
  ];
  it.each([
    ['all, by order with a missing order last', '', '', [3, 1, 2]],
    ['a trimmed category', 'Stock', '', [3, 1]],
    ['search in the description, any case', '', 'upi', [2]],
    ['search in the category', '', 'stock', [3, 1]],
    ['nothing matches', 'Billing', 'labels', []],
  ])('%s', (_, category, search, ids) => expect(filterTutorials(list, category, search).map((v) => v.id)).toEqual(ids));

  it('offers each distinct category once', () => expect(tutorialCategories(list)).toEqual(['Stock', 'Billing']));
});
