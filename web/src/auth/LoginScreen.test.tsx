// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { i18n } from '../core/i18n';
import { act, buttonByText, cleanup, click, render } from '../core/testing/render';
import { AuthContext } from './AuthContext';
import { LoginScreen } from './LoginScreen';
import type { AuthContextValue } from './types';

afterEach(async () => {
  cleanup();
  await act(() => i18n.changeLanguage('en'));
});

function typeInto(input: HTMLInputElement, value: string) {
  act(() => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!.call(input, value);
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
}

describe('owner registration', () => {
  it.each([
    ['', 'Gmail पता ज़रूरी है।'],
    ['asha@yahoo.com', 'केवल Gmail पते मान्य हैं। कृपया अपना Gmail पता डालें (जैसे yourname@gmail.com)।'],
  ])('tells a Hindi user about the address %j in Hindi and sends nothing', async (address, message) => {
    await act(() => i18n.changeLanguage('hi'));
    const createOwnerAccount = vi.fn();
    const auth = { pendingGoogleSetup: null, createOwnerAccount } as unknown as AuthContextValue;
    const { container } = render(
      <AuthContext.Provider value={auth}>
        <LoginScreen />
      </AuthContext.Provider>,
    );
    click(buttonByText(container, 'खाता नहीं है? अपना व्यवसाय रजिस्टर करें'));
    typeInto(container.querySelector<HTMLInputElement>('#reg-email')!, address);
    act(() => container.querySelector('form')!.requestSubmit());
    expect(container.querySelector('#reg-email-error')?.textContent).toBe(message);
    expect(createOwnerAccount).not.toHaveBeenCalled();
  });
});
