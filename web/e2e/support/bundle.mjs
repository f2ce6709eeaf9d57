// Bundles a module of the app's sources into one script a test can add to the page.
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';

const webDir = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

export async function bundleForPage(entry) {
  const out = await build({
    configFile: false,
    root: webDir,
    logLevel: 'error',
    resolve: { alias: { '@': resolve(webDir, 'src') } },
    define: { 'process.env.NODE_ENV': JSON.stringify('production') },
    // one script: lazily loaded parts (jsPDF's) are inlined, a test page has nowhere to fetch them from
    build: { write: false, minify: false, lib: { entry: resolve(webDir, entry), formats: ['es'], fileName: 'entry' }, rolldownOptions: { output: { codeSplitting: false } } },
  });
  const chunk = (Array.isArray(out) ? out[0] : out).output.find((o) => o.type === 'chunk');
  return chunk.code;
}
