// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act } from 'react';
import { cleanup, render } from '../core/testing/render';
import type { SignState } from './BillingParts';
import { signLinkStatus } from './signService';
import { useSignLinkWait } from './useSignLinkWait';

vi.mock('./signService', () => ({ signLinkStatus: vi.fn() }));
const status = vi.mocked(signLinkStatus);

const waiting = (over: Partial<SignState> = {}): SignState =>
  ({ signature: null, method: null, skipped: false, link: { shareId: 'sh1', saved: true } as SignState['link'], ...over });

function Probe(props: { sign: SignState; required?: boolean; onSigned: (id: string, url: string) => void }) {
  useSignLinkWait({ sign: props.sign, signatureRequired: props.required ?? true, companyId: 'c1', onSigned: props.onSigned, logTag: 'test' });
  return null;
}

const flush = () => act(async () => { await Promise.resolve(); await Promise.resolve(); });

beforeEach(() => {
  vi.useFakeTimers();
  status.mockReset();
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('waiting for a phone signature', () => {
  it('asks at once and every 2.5 s, hands over the signature and stops asking when unmounted', async () => {
    status.mockResolvedValueOnce({ signed: false } as never).mockResolvedValueOnce({ signed: true, signatureImageUrl: 'https://x/sig.png' } as never);
    const onSigned = vi.fn();
    const view = render(<Probe sign={waiting()} onSigned={onSigned} />);
    await flush();
    expect(status).toHaveBeenCalledTimes(1);
    expect(status).toHaveBeenCalledWith('sh1', 'c1');
    expect(onSigned).not.toHaveBeenCalled();
    await act(async () => { vi.advanceTimersByTime(2500); });
    await flush();
    expect(onSigned).toHaveBeenCalledWith('sh1', 'https://x/sig.png');
    view.unmount();
    await act(async () => { vi.advanceTimersByTime(10_000); });
    expect(status).toHaveBeenCalledTimes(2);
  });

  it.each([
    ['the link is not saved yet', waiting({ link: { shareId: 'sh1', saved: false } as SignState['link'] }), true],
    ['the bill is already signed', waiting({ signature: 'data:image/png;base64,x' }), true],
    ['the signature was skipped', waiting({ skipped: true }), true],
    ['no signature is asked for', waiting(), false],
  ])('does not ask when %s', async (_case, sign, required) => {
    render(<Probe sign={sign} required={required} onSigned={vi.fn()} />);
    await flush();
    await act(async () => { vi.advanceTimersByTime(5000); });
    expect(status).not.toHaveBeenCalled();
  });

  it('keeps asking after a failed look-up', async () => {
    status.mockRejectedValueOnce(new Error('offline')).mockResolvedValueOnce({ signed: true, signatureImageUrl: 'u' } as never);
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const onSigned = vi.fn();
    render(<Probe sign={waiting()} onSigned={onSigned} />);
    await flush();
    await act(async () => { vi.advanceTimersByTime(2500); });
    await flush();
    expect(onSigned).toHaveBeenCalledWith('sh1', 'u');
    warn.mockRestore();
  });
});
