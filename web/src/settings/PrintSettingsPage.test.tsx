// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from 'vitest';
import { act } from 'react';
import { render, type Rendered } from '../core/testing/render';
import { normalizeCategoryTemplates } from '../templates/settings';
import { PrintSettingsPage, marginValue } from './PrintSettingsPage';

let view: Rendered | null = null;
const setWidth = (px: number) => Object.defineProperty(window, 'innerWidth', { value: px, configurable: true });
afterEach(() => { view?.unmount(); view = null; setWidth(1024); });

function host(initial: object, category = 'sales') {
  let draft = normalizeCategoryTemplates(initial);
  const page = () => <PrintSettingsPage draft={draft} onChange={onChange} seller={{}} category={category} onCategory={() => {}} />;
  const onChange = (next: typeof draft) => { draft = next; view!.rerender(page()); };
  view = render(page());
  return { get draft() { return draft; } };
}

describe('print settings page', () => {
  it.each([['-3', 0], ['', 4], ['abc', 4], ['12', 12]])('a margin typed as %j is stored as %d', (text, mm) => expect(marginValue(text)).toBe(mm));

  it('switching a bold category to thermal and back returns to bold', () => {
    setWidth(1280);
    const h = host({ sales: { template: 'bold' } });
    const radio = (name: RegExp) => [...view!.container.querySelectorAll('input[name="tech"]')].find((r) => name.test(r.parentElement!.textContent ?? '')) as HTMLInputElement;
    act(() => radio(/Thermal/).click());
    expect(h.draft.sales).toMatchObject({ printerType: 'thermal', thermalLayout: 'standard', laserInvoiceTemplate: 'bold' });
    act(() => radio(/Laser/).click());
    expect(h.draft.sales).toMatchObject({ printerType: 'laser', template: 'bold' });
    expect(h.draft.sales.thermalLayout).toBeUndefined();
  });

  it('on a phone a double tap opens the settings sheet, whose Margins choice sets every side', () => {
    setWidth(400);
    const h = host({ sales: { template: 'classic', marginTop: 3 } });
    const c = view!.container;
    expect(c.textContent).toContain('‹ Swipe L/R');
    expect(c.querySelector('[role="dialog"]')).toBeNull();
    const tap = (el: Element) => act(() => { el.dispatchEvent(new PointerEvent('pointerup', { bubbles: true, isPrimary: true })); });
    const bold = c.querySelector('[data-testid="template-tile-bold"]')!;
    tap(bold);
    expect(c.querySelector('[role="dialog"]')).toBeNull();
    tap(bold);
    const sheet = c.querySelector('[role="dialog"]')!;
    expect(sheet.getAttribute('aria-label')).toBe('SETTINGS');
    expect(sheet.textContent).toContain('✏️ Editing: Bold');
    expect(h.draft.sales.template).toBe('bold');
    const margins = sheet.querySelector('[role="radiogroup"][aria-label="Margins"]')!;
    expect(margins.querySelector('[aria-checked="true"]')).toBeNull();
    act(() => (margins.querySelector('button:nth-of-type(3)') as HTMLButtonElement).click());
    expect(h.draft.sales).toMatchObject({ margins: 'wide', marginTop: 8, marginBottom: 8, marginLeft: 8, marginRight: 8 });
    expect(margins.querySelector('[aria-checked="true"]')!.textContent).toBe('Wide');
    act(() => [...sheet.querySelectorAll('button')].find((b) => b.textContent === 'Apply / Close')!.click());
    expect(c.querySelector('[role="dialog"]')).toBeNull();
  });

  it('the shipping category edits the label and previews it', () => {
    view = render(<PrintSettingsPage draft={normalizeCategoryTemplates({ shippingLabel: 'courier' })} onChange={() => {}} seller={{}} category="shipping" onCategory={() => {}} />);
    expect(view.container.querySelector('[data-shipping-label="courier"]')).not.toBeNull();
    expect(view.container.textContent).toContain('Cash on Delivery');
  });
});
