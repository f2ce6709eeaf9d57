// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from 'vitest';
import { act } from 'react';
import { render, type Rendered } from '../core/testing/render';
import { normalizeCategoryTemplates } from '../templates/settings';
import { PrintSettingsPage, marginValue } from './PrintSettingsPage';

let view: Rendered | null = null;
afterEach(() => { view?.unmount(); view = null; });

describe('print settings page', () => {
  it.each([['-3', 0], ['', 4], ['abc', 4], ['12', 12]])('a margin typed as %j is stored as %d', (text, mm) => expect(marginValue(text)).toBe(mm));

  it('switching a bold category to thermal and back returns to bold', () => {
    let draft = normalizeCategoryTemplates({ sales: { template: 'bold' } });
    const onChange = (next: typeof draft) => { draft = next; view!.rerender(<PrintSettingsPage draft={draft} onChange={onChange} seller={{}} category="sales" onCategory={() => {}} />); };
    view = render(<PrintSettingsPage draft={draft} onChange={onChange} seller={{}} category="sales" onCategory={() => {}} />);
    const radio = (name: RegExp) => [...view!.container.querySelectorAll('input[name="tech"]')].find((r) => name.test(r.parentElement!.textContent ?? '')) as HTMLInputElement;
    act(() => radio(/Thermal/).click());
    expect(draft.sales).toMatchObject({ printerType: 'thermal', thermalLayout: 'standard', laserInvoiceTemplate: 'bold' });
    act(() => radio(/Laser/).click());
    expect(draft.sales).toMatchObject({ printerType: 'laser', template: 'bold' });
    expect(draft.sales.thermalLayout).toBeUndefined();
  });

  it('the shipping category edits the label and previews it', () => {
    view = render(<PrintSettingsPage draft={normalizeCategoryTemplates({ shippingLabel: 'courier' })} onChange={() => {}} seller={{}} category="shipping" onCategory={() => {}} />);
    expect(view.container.querySelector('[data-shipping-label="courier"]')).not.toBeNull();
    expect(view.container.textContent).toContain('Cash on Delivery');
  });
});
