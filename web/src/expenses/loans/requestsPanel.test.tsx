// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';

vi.mock('../../backend/supabaseClient', () => ({ supabase: {} }));
import { buttonByText, cleanup, click, render } from '../../core/testing/render';
import { requestProductSuggestions, telLink } from './noteRules';
import { RequestsPanel } from './RequestsPanel';
import './notesTexts';

afterEach(cleanup);

describe('customer requests', () => {
  const products = [
    ...Array.from({ length: 8 }, (_, i) => ({ id: `r${i}`, name: `Basmati Rice ${i + 1}kg`, type: 'product' })),
    { id: 's', name: 'Rice cooker seal', type: 'spare' },
  ];
  it.each([
    ['rice', 'sales', 6, 'r0'],
    ['basmati 3', 'sales', 1, 'r2'],
    ['rice', 'service', 1, 's'],
    ['  ', 'sales', 0, undefined],
  ] as const)('"%s" in %s suggests %d products', (typed, scope, n, first) => {
    const list = requestProductSuggestions(products, typed, scope);
    expect([list.length, list[0]?.id]).toEqual([n, first]);
  });

  it('calls the digits and plus of the phone', () => expect(telLink(' +91 98123-45670 ')).toBe('tel:+919812345670'));

  it('opens a request for editing with what it holds, and tells when the customer was told', () => {
    const note = { id: 'n1', title: 'Ravi: Rice', phone: '9812345670', meta: { kind: 'request', request: { customerName: 'Ravi', item: 'Rice', qty: '2 bags', status: 'informed', statusAt: '2026-12-20T06:00:00Z' } } };
    const { container } = render(<RequestsPanel notes={[note]} products={[]} storeId="s" companyId="default" shopName="Shop" showToast={() => {}} requestConfirm={() => {}} />);
    expect(container.textContent).toContain('Told on 20-12-2026');
    click(buttonByText(container, 'Edit'));
    expect(container.querySelector('[role="dialog"]')?.getAttribute('aria-label')).toBe('Edit Customer Request');
    expect((container.querySelector('#req-qty') as HTMLInputElement).value).toBe('2 bags');
    buttonByText(container, 'Save changes');
  });
});
