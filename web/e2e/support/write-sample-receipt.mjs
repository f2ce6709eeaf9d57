// Writes the sample receipt's bytes to the file named on the command line (used by the printing
// suite's end-to-end case, which prints them through the native raw print command).
import { writeFileSync } from 'node:fs';
import { bundleForPage } from './bundle.mjs';

const out = process.argv[2];
if (!out) throw new Error('usage: write-sample-receipt.mjs <file>');
const code = await bundleForPage('e2e/support/sampleReceipt.ts');
const mod = await import('data:text/javascript;base64,' + Buffer.from(code).toString('base64'));
const bytes = mod.sampleReceiptBytes();
writeFileSync(out, bytes);
console.log(`sample receipt: ${bytes.length} bytes`);
