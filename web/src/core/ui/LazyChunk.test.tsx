// @vitest-environment happy-dom
import { act, Component, Suspense, type ReactNode } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { buttonByText, cleanup, render } from '../testing/render';
import { lazyWithRetry } from './LazyChunk';

class Caught extends Component<{ children: ReactNode }, { message: string | null }> {
  state = { message: null as string | null };
  static getDerivedStateFromError(error: Error) {
    return { message: error.message };
  }
  render() {
    return this.state.message ? <p data-caught>{this.state.message}</p> : this.props.children;
  }
}

const settle = () => act(async () => { for (let i = 0; i < 5; i++) await Promise.resolve(); });

describe('a screen in its own chunk', () => {
  afterEach(cleanup);

  it('shows the loading state, then a retry after a failed load, then the screen', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    let attempts = 0;
    const Screen = lazyWithRetry<{ name: string }>(async () => {
      if (++attempts === 1) throw new TypeError('Failed to fetch dynamically imported module');
      return { default: ({ name }) => <h1>{name}</h1> };
    });
    const { container } = render(
      <Suspense fallback={<p role="status">loading</p>}>
        <Screen name="Billing" />
      </Suspense>,
    );
    expect(container.querySelector('[role=status]')).not.toBeNull();
    await settle();
    expect(container.querySelector('[role=alert]')?.textContent).toContain('This screen could not be loaded.');
    act(() => buttonByText(container, 'Try again').click());
    await settle();
    expect(container.querySelector('h1')?.textContent).toBe('Billing');
    expect(attempts).toBe(2);
  });

  it("leaves a screen's own error to the boundary above", async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const Screen = lazyWithRetry(async () => ({
      default: () => {
        throw new Error('screen broke');
      },
    }));
    const { container } = render(
      <Caught>
        <Suspense fallback={null}>
          <Screen />
        </Suspense>
      </Caught>,
    );
    await settle();
    expect(container.querySelector('[data-caught]')?.textContent).toBe('screen broke');
    expect(container.querySelector('[role=alert]')).toBeNull();
  });
});
