// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createRef } from 'react';
import { cleanup, render } from '../../core/testing/render';
import { keptLookupIndexes } from '../lookupIndexes';
import type { ProductRecord } from '../../products/productRecord';
import { useScanIntoBill } from './scanIntoBill';

const tea = { id: 't', name: 'Tea', barcode: '8901', sellPrice: 10, qty: 5, type: 'product' } as ProductRecord;
const soap = { id: 's', name: 'Soap', barcode: '8902', sellPrice: 20, qty: 5, type: 'product' } as ProductRecord;

const lookups = (products: ProductRecord[]) => {
  const { codes, names, byId } = keptLookupIndexes(products, null);
  return { codeIndex: codes, nameIndex: names, productById: byId };
};
const slowNone = () => new Promise<never[]>((done) => setTimeout(() => done([]), 20));

describe('a scan while the catalogue loads', () => {
  afterEach(cleanup);

  it('waits for the look-up and lands, in the order scanned', async () => {
    const added: string[] = [];
    const toasts: string[] = [];
    let scan: (code: string) => void = () => {};
    let pending = 0;
    const counts: number[] = [];
    function Probe({ products, ready }: { products: ProductRecord[]; ready: boolean }) {
      scan = useScanIntoBill({
        data: { findSerials: async (code: string) => (code === '8901' ? [] : slowNone()), settings: null, companyId: 'default', products, ...lookups(products), serialTracking: false, lookupReady: ready },
        billKind: 'sales', addProductToBill: (p) => void added.push(String(p.id)), setVariantFor: () => {}, showToast: (m) => void toasts.push(m), say: () => {}, isMobile: true, scanBoxRef: createRef(),
        onPending: (d) => void counts.push((pending += d)),
      });
      return null;
    }
    const r = render(<Probe products={[]} ready={false} />);
    scan('8902');
    scan('  ');
    scan('8901');
    expect(added).toEqual([]);
    expect(toasts).toEqual([]);
    // the two codes are owed to the bill (a blank one is not) until they land
    expect(pending).toBe(2);
    r.rerender(<Probe products={[tea, soap]} ready />);
    // the first code's serial look-up answers last; the lines still come in the order scanned
    await vi.waitFor(() => expect(added).toEqual(['s', 't']));
    expect(pending).toBe(0);
    // once ready a scan is answered as it comes, a wrong code as before
    scan('8901');
    scan('0000');
    await vi.waitFor(() => expect(toasts).toEqual(['No product found for: 0000']));
    expect(added).toEqual(['s', 't', 't']);
    // a refused code is no longer owed either
    await vi.waitFor(() => expect(pending).toBe(0));
    expect(Math.min(...counts)).toBe(0);
  });
});

describe('the serial look-up of a scan', () => {
  afterEach(cleanup);

  it('reads nothing while the device holds no serial, and finds one stocked later', async () => {
    const { useSerialLookup, readSerialsByCode } = await import('../billLookups');
    const { localDb } = await import('../../sync/localDb');
    await localDb.product_serials.clear();
    let lookup: (code: string) => Promise<unknown[]> = async () => [];
    function Probe() {
      lookup = useSerialLookup();
      return null;
    }
    render(<Probe />);
    await vi.waitFor(() => expect(lookup).not.toBe(readSerialsByCode));
    expect(await lookup('356938035643809')).toEqual([]);
    await localDb.product_serials.add({ productId: 't', imei: '356938035643809', status: 'available' });
    await vi.waitFor(() => expect(lookup).toBe(readSerialsByCode));
    expect(await lookup('356938035643809')).toMatchObject([{ productId: 't' }]);
    await localDb.product_serials.clear();
  });
});
