// Encodes the same 40-line receipt (QR code and barcode included) with this application's ESC/POS
// builder and with two npm ESC/POS encoders, and one product label with its ZPL encoder and with
// jszpl, all in one run, and prints each peer's time over ours (above 1: ours is faster).
import { createRequire } from 'node:module';
import { dirname, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(here, '../web');
const requireWeb = createRequire(resolve(webDir, 'package.json'));
const load = async (name) => import(pathToFileURL(requireWeb.resolve(name)).href);

const { bundleForPage } = await import(pathToFileURL(resolve(webDir, 'e2e/support/bundle.mjs')).href);
const code = await bundleForPage(resolve(here, 'printing-entry.ts'));
const ours = await import('data:text/javascript;base64,' + Buffer.from(code).toString('base64'));
const { Bench } = await load('tinybench');
const PointOfSale = (await load('@point-of-sale/receipt-printer-encoder')).default;
const EscPosEncoder = (await load('esc-pos-encoder')).default;
const jszpl = await load('jszpl');
const utf8 = new TextEncoder();

function encodeWith(Encoder, options) {
  const e = new Encoder(options);
  e.initialize().align('center').bold(true).line('LAKSHMI STORES').bold(false).align('left');
  for (const row of ours.ROWS) e.line(row);
  e.line('TOTAL'.padEnd(41) + '7125.00');
  e.align('center').qrcode(ours.UPI, 2, 6, 'm').barcode(ours.BARCODE, 'code128', 60).align('left').cut();
  return e.encode();
}

function jszplLabel() {
  const { Label, PrintDensity, PrintDensityName, Spacing, Text, FontFamily, FontFamilyName, Barcode, BarcodeType, BarcodeTypeName } = jszpl;
  const label = new Label();
  label.printDensity = new PrintDensity(PrintDensityName['8dpmm']);
  label.width = 50;
  label.height = 25;
  label.padding = new Spacing(2);
  const name = new Text();
  name.text = 'Basmati Rice 1kg';
  name.fontFamily = new FontFamily(FontFamilyName.D);
  name.left = 16;
  name.top = 16;
  name.fixed = true;
  const price = new Text();
  price.text = 'MRP Rs 120  Rs 99';
  price.fontFamily = new FontFamily(FontFamilyName.D);
  price.left = 16;
  price.top = 56;
  price.fixed = true;
  const bc = new Barcode();
  bc.type = new BarcodeType(BarcodeTypeName.Code128);
  bc.data = '8901234567890';
  bc.left = 16;
  bc.top = 88;
  bc.height = 64;
  bc.fixed = true;
  label.content.push(name, price, bc);
  // the printer is sent bytes, as ours answers
  return utf8.encode(label.generateZPL());
}

// the same receipt out of each encoder, or the comparison means nothing
const lengths = {
  ours: ours.encodeOurs().length,
  pos: encodeWith(PointOfSale, { language: 'esc-pos', columns: 48 }).length,
  escpos: encodeWith(EscPosEncoder, { columns: 48 }).length,
};
console.log(`receipt bytes: ours ${lengths.ours}, @point-of-sale/receipt-printer-encoder ${lengths.pos}, esc-pos-encoder ${lengths.escpos}`);
console.log(`label bytes: ours ${ours.encodeOurZpl().length}, jszpl ${jszplLabel().length}`);

const bench = new Bench({ time: Number(process.env.BENCH_MS ?? 1500), warmupTime: 300 });
bench
  .add('receipt: this builder', () => ours.encodeOurs())
  .add('receipt: @point-of-sale/receipt-printer-encoder', () => encodeWith(PointOfSale, { language: 'esc-pos', columns: 48 }))
  .add('receipt: esc-pos-encoder', () => encodeWith(EscPosEncoder, { columns: 48 }))
  .add('label: this ZPL encoder', () => ours.encodeOurZpl())
  .add('label: jszpl', () => jszplLabel());
await bench.run();

const mean = (name) => {
  const t = bench.tasks.find((x) => x.name === name);
  return t.result.latency?.mean ?? t.result.mean;
};
for (const t of bench.tasks) console.log(`${t.name.padEnd(52)} ${(mean(t.name) * 1000).toFixed(2).padStart(10)} µs/op`);
const ratio = (peer, base) => (mean(peer) / mean(base)).toFixed(2);
console.log(`ratio @point-of-sale/receipt-printer-encoder / ours: ${ratio('receipt: @point-of-sale/receipt-printer-encoder', 'receipt: this builder')}x`);
console.log(`ratio esc-pos-encoder / ours: ${ratio('receipt: esc-pos-encoder', 'receipt: this builder')}x`);
console.log(`ratio jszpl / ours (label): ${ratio('label: jszpl', 'label: this ZPL encoder')}x`);
