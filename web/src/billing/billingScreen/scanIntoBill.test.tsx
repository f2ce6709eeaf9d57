// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createRef } from 'react';
import { cleanup, render } from '../../core/testing/render';
import { CodeIndex } from '../../products/barcodes';
import type { ProductRecord } from '../../products/productRecord';
import { useScanIntoBill } from './scanIntoBill';

const tea = { id: 't', name: 'Tea', barcode: '8901', sellPrice: 10, qty: 5, type: 'product' } as ProductRecord;
const soap = { id: 's', name: 'Soap', barcode: '8902', sellPrice: 20, qty: 5, type: 'product' } as ProductRecord;

const slowNone = () => new Promise<never[]>((done) => setTimeout(() => done([]), 20));

describe('a scan while the catalogue loads', () => {
  afterEach(cleanup);

  it('waits for the look-up and lands, in the order scanned', async () => {
    const added: string[] = [];
    const toasts: string[] = [];
    let scan: (code: string) => void = () => {};
    function Probe({ products, ready }: { products: ProductRecord[]; ready: boolean }) {
      scan = useScanIntoBill({
        data: { findSerials: async (code: string) => (code === '8901' ? [] : slowNone()), settings: null, companyId: 'default', products, codeIndex: new CodeIndex(products), serialTracking: false, lookupReady: ready },
        billKind: 'sales', addProductToBill: (p) => void added.push(String(p.id)), setVariantFor: () => {}, showToast: (m) => void toasts.push(m), say: () => {}, isMobile: true, scanBoxRef: createRef(),
      });
      return null;
    }
    const r = render(<Probe products={[]} ready={false} />);
    scan('8902');
    scan('  ');
    scan('8901');
    expect(added).toEqual([]);
    expect(toasts).toEqual([]);
    r.rerender(<Probe products={[tea, soap]} ready />);
    // the first code's serial look-up answers last; the lines still come in the order scanned
    await vi.waitFor(() => expect(added).toEqual(['s', 't']));
    // once ready a scan is answered as it comes, a wrong code as before
    scan('8901');
    scan('0000');
    await vi.waitFor(() => expect(toasts).toEqual(['No product found for: 0000']));
    expect(added).toEqual(['s', 't', 't']);
  });
});
