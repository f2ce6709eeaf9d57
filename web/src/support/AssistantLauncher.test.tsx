// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, click, render } from '../core/testing/render';
import { AssistantLauncher } from './AssistantLauncher';

vi.mock('./SupportChat', () => ({
  SupportChat: ({ onSkipToTicket }: { onSkipToTicket: () => void }) => <button type="button" onClick={onSkipToTicket}>skip</button>,
}));

afterEach(cleanup);

const fab = () => document.querySelector('[data-kestrova-ai-fab="1"]');
const panel = () => document.querySelector('[role="dialog"][aria-label="Kestrova AI Assistant"]');
const props = (shown: boolean, onOpenSupport = () => {}) => ({ shown, phone: false, email: 'o@x.in', userName: 'O', storeName: 'S', onOpenSupport, showToast: () => {} });

describe('the floating assistant', () => {
  it('opens the chat and closes by Escape, by the backdrop, and when skipping to a ticket opens support', () => {
    const onOpenSupport = vi.fn();
    render(<AssistantLauncher {...props(true, onOpenSupport)} />);
    expect(fab()?.getAttribute('aria-label')).toBe('Open Kestrova AI assistant');
    click(fab()!);
    expect(panel()?.textContent).toContain('Instant help for billing & stock');
    act(() => { window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' })); });
    expect(panel()).toBeNull();
    click(fab()!);
    click(document.querySelector('[aria-label="Close AI assistant"]')!);
    expect(panel()).toBeNull();
    click(fab()!);
    click([...document.querySelectorAll('button')].find((b) => b.textContent === 'skip')!);
    expect([panel(), onOpenSupport.mock.calls.length]).toEqual([null, 1]);
  });

  it('an open panel closes when the button is hidden and stays closed when it returns', () => {
    const r = render(<AssistantLauncher {...props(true)} />);
    click(fab()!);
    r.rerender(<AssistantLauncher {...props(false)} />);
    expect([fab(), panel()]).toEqual([null, null]);
    r.rerender(<AssistantLauncher {...props(true)} />);
    expect(fab()).not.toBeNull();
    expect(panel()).toBeNull();
  });
});
