// The exact bytes label jobs send, pinned: the label path is tuned for speed, and a printer must
// not see a single byte change from that.
import { createHash } from 'node:crypto';
import { describe, expect, it } from 'vitest';
import type { LabelProduct } from '../labels/productLabel';
import { normalizePrinter } from '../registry/printerRecord';
import { createPrintEngine, type LabelJobOptions } from './printEngine';
import type { PrinterTransport, TransportId } from './transports';

const off = (id: TransportId): PrinterTransport => ({ id, available: () => false, write: async () => null, disconnect: async () => {} });

async function jobBytes(printer: Record<string, unknown>, products: LabelProduct[], options: LabelJobOptions = {}): Promise<Buffer> {
  const sent: Uint8Array[] = [];
  const tcp: PrinterTransport = { id: 'tcp', available: () => true, write: async (b, _p, o) => { if (!o?.readTimeoutMs) sent.push(b); return null; }, disconnect: async () => {} };
  const engine = createPrintEngine({
    transports: { 'android-bt-classic': off('android-bt-classic'), 'web-ble': off('web-ble'), 'web-usb': off('web-usb'), 'windows-raw': off('windows-raw'), tcp },
    labelPrinter: () => null,
    loadFonts: async () => {},
  });
  await engine.printLabels(normalizePrinter({ connection: 'network', host: '10.0.0.5', type: 'label', ...printer }), products, options);
  expect(sent).toHaveLength(1);
  return Buffer.from(sent[0]);
}

const at = (language: string, widthMm: number, heightMm: number, gapMm: number, more: Record<string, unknown> = {}) =>
  ({ language, label: { widthMm, heightMm, gapMm }, ...more });
const tea: LabelProduct[] = [{ name: 'Tea', barcode: 'ABC', sellPrice: 10 }];
const shelf: LabelProduct[] = [
  { name: 'Basmati Rice Premium Long Grain 5 kg', sellPrice: 512.5, mrp: 560, barcode: '8901234567890', sku: 'RICE5', batch: 'B12', expiry: '2027-03', copies: 3 },
  { name: 'Salt', sellPrice: 20, barcode: 'SALT-1', qrValue: 'upi://pay?pa=shop@upi&am=20', customText: 'Iodised' },
  { name: 'Sugar', price: '45', code: 'SUG' },
];
const allFields = { fields: { businessName: true, name: true, price: true, mrp: true, details: true, customText: true, qr: true, barcode: true }, businessName: 'Lakshmi Stores' };
const designed: LabelJobOptions = {
  elements: [
    { id: 'storeName', value: 'Lakshmi', xMm: 2, yMm: 1.5, textHeightMm: 2, bold: true },
    { id: 'name' },
    { id: 'price', fontSize: 2 },
    { id: 'barcode', barHeightMm: 6, barNarrow: 2 },
    { id: 'qr', qrSizeMm: 9 },
    { id: 'mrp', enabled: false },
  ],
};
const bench: LabelProduct[] = Array.from({ length: 50 }, (_, i) => ({ name: `Basmati Rice ${i + 1} kg`, sellPrice: 90 + i, barcode: `8901234${String(i).padStart(5, '0')}`, copies: 1 }));

describe('label job bytes', () => {
  it('Tea / ABC on a 50 × 25 mm ZPL label, gap 3', async () => {
    expect((await jobBytes(at('zpl', 50, 25, 3), tea)).toString('latin1')).toBe(
      '^XA\r\n^MNY\r\n^PW400\r\n^LL200\r\n^LH0,0\r\n^MD2\r\n^PR6\r\n^PON\r\n' +
        '^FO12,12^A0N,18,18^FDTea^FS\r\n^FO12,35^A0N,18,18^FDRs 10^FS\r\n^FO40,58^BY4^BCN,107,Y,N,N^FDABC^FS\r\n' +
        '^PQ1,0,1,N\r\n^XZ\r\n',
    );
  });

  // sha-256 of each job's bytes and their count, taken before the label path was made faster
  it.each<[string, Record<string, unknown>, LabelProduct[], LabelJobOptions | undefined, number, string]>([
    ['ZPL 50 × 25 gap 0', at('zpl', 50, 25, 0), tea, undefined, 167, 'd3e323b2cd53cc80cb993c3c18c50547d746186f71e2c956b81bea63d7eec49e'],
    ['TSPL 50 × 25 gap 3', at('tspl', 50, 25, 3), tea, undefined, 440, 'dbd747222b984d7e107f4a382358f7a4eda66a5a47b95cf7407a37c3cd6b9863'],
    ['TSPL 50 × 25 gap 0', at('tspl', 50, 25, 0), tea, undefined, 440, 'e35755b26be3a506d2dea278ab22d5922f006eec140d410be0217fcb8be52a63'],
    ['EPL 50 × 25', at('epl', 50, 25, 3), tea, undefined, 112, '60cfc0a0b3ffe3cae2b108535367126543742371aa98fa064516e84eb27692c0'],
    ['CPCL 50 × 25', at('cpcl', 50, 25, 3), tea, undefined, 183, '48aef297aab96def4a442dff53f00f82f38d9ddd16fd88db17c985b37ab589e0'],
    ['every field, QR and copies, TSPL 50 × 40', at('tspl', 50, 40, 2), shelf, allFields, 10366, '372e948ead60dec715dd44c25fb4d355625d9a382c739b7f900e87bf4e4b1a05'],
    ['every field, ZPL 75 × 50 at 300 dpi', at('zpl', 75, 50, 2, { dpi: 300 }), shelf, allFields, 1667, 'd648f9a551ad0187ceef80b38c42a07891981e6bf27be394004dbadfbddc36e9'],
    ['a designed label, ZPL 50 × 30', at('zpl', 50, 30, 3), shelf, designed, 1351, '00473a18d846ba5ed6821f15851e2cd187a064958259fcb3edf8abd2916ce08c'],
    ['a designed label, CPCL 58 × 40', at('cpcl', 58, 40, 3), shelf, designed, 1426, '3cbb7fcfa2ce8e38aded4251584da6aa8a8722368033c1be62ba3798f4011e5e'],
    ['turned 90°, upside down, shifted, with edges, TSPL 50 × 25', at('tspl', 50, 25, 3, { rotation: 90, direction: 180, offsetXmm: 0.6, offsetYmm: -0.4, edgeMm: { top: 1, left: 0.5 } }), [{ name: 'Tea', sellPrice: 10, qrValue: 'T1' }], { fields: { name: true, price: true, qr: true } }, 473, 'd838b1a5be387016e0d03130cc36a3fb01afad4214047458b80940a5c1959212'],
    ['shifted, EPL 40 × 25', at('epl', 40, 25, 2, { offsetXmm: 2, edgeMm: { right: 1.5 } }), shelf.slice(1), { fields: { name: true, price: true, barcode: true, customText: true } }, 257, '5ac02127b1a59d544766633114b72af9d9b184cb0cddc582a65c2513a82a7d8e'],
    ['a tiny 25 × 15 label drops what does not fit', at('zpl', 25, 15, 2), [{ name: 'Toor Dal Premium', sellPrice: 150, mrp: 170, sku: 'TD1', barcode: 'TD1' }], { fields: { name: true, price: true, mrp: true, details: true, barcode: true } }, 149, '2719c10fe9f08c05f18679dcad2074f18627ca048ccc17a9234728f66ef19834'],
    ['fifty products, ZPL 50 × 25 gap 3', at('zpl', 50, 25, 3), bench, undefined, 9581, '7a408f058e3b69f5cc317c72089a268795e8f7699f085222254a6bd0f6dcfb87'],
  ])('%s', async (_name, printer, products, options, length, sha) => {
    const bytes = await jobBytes(printer, products, options);
    expect([bytes.length, createHash('sha256').update(bytes).digest('hex')]).toEqual([length, sha]);
  });
});

describe('test job bytes', () => {
  const engine = createPrintEngine({
    transports: { 'android-bt-classic': off('android-bt-classic'), 'web-ble': off('web-ble'), 'web-usb': off('web-usb'), 'windows-raw': off('windows-raw'), tcp: off('tcp') },
    labelPrinter: () => null,
    loadFonts: async () => {},
  });
  it.each<[string, Record<string, unknown>, 'label' | 'barcode' | 'qr' | 'alignment' | 'size', number, string]>([
    ['test label, TSPL', at('tspl', 50, 25, 3), 'label', 1454, '12c84cde6c2dccfde7fd8b5a3d17cfe512c9aeddccdf542e5027ae06220da897'],
    ['barcode test, ZPL at 300 dpi', at('zpl', 50, 25, 3, { dpi: 300 }), 'barcode', 154, '6564e358d430ced26594f2dba0500312799920c9a7885d93c20547a80e2ddaea'],
    ['QR test, CPCL', at('cpcl', 50, 30, 3), 'qr', 158, '64819b9d5ed6ba0a3f99c92bb65edc870138aa2eeab1393d1fa5aad11f7444b2'],
    ['alignment, EPL turned 270', at('epl', 50, 25, 3, { rotation: 270 }), 'alignment', 412, '2203af9d35e5ba968155cc083bc8463500497a1069c03ccf1033787a62398153'],
    ['size border, ZPL upside down', at('zpl', 40, 30, 2, { direction: 180 }), 'size', 158, 'c3abbaa404b74da84f50e35e32efab77af1e2567d6db8bd052367d9d5b0d37f2'],
  ])('%s', (_name, printer, kind, length, sha) => {
    const bytes = Buffer.from(engine.buildPrinterTestJob(normalizePrinter({ connection: 'network', host: '10.0.0.5', type: 'label', ...printer }), kind).bytes);
    expect([bytes.length, createHash('sha256').update(bytes).digest('hex')]).toEqual([length, sha]);
  });
});
