import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';
import tailwindcss from '@tailwindcss/vite';
import { fileURLToPath } from 'node:url';
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join, relative, resolve } from 'node:path';
import type { Plugin } from 'vite';

// Writes the build's file list and content hash into dist/offline-worker.js, so the website's
// offline cache holds exactly this build and a new build replaces it.

const WORKER = 'offline-worker.js';
const MARKER = "const BUILD = { hash: 'dev', files: [] }; // replaced at build time";

function listFiles(dir: string, root = dir): string[] {
  return readdirSync(dir).flatMap((name) => {
    const full = join(dir, name);
    return statSync(full).isDirectory() ? listFiles(full, root) : [relative(root, full).split('\\').join('/')];
  });
}

function offlineCache(): Plugin {
  let outDir = 'dist';
  return {
    name: 'kestrova-offline-cache',
    apply: 'build',
    configResolved(config) {
      outDir = resolve(config.root, config.build.outDir);
    },
    writeBundle() {
      const workerPath = join(outDir, WORKER);
      const source = readFileSync(workerPath, 'utf8');
      if (!source.includes(MARKER)) throw new Error(`${WORKER} lost its build marker`);
      const files = listFiles(outDir)
        .filter((f) => f !== WORKER)
        .sort();
      const hash = createHash('sha256');
      for (const f of files) hash.update(f).update(readFileSync(join(outDir, f)));
      const build = { hash: hash.digest('hex').slice(0, 16), files: files.map((f) => (f === 'index.html' ? '' : f)).concat('index.html') };
      writeFileSync(workerPath, source.replace(MARKER, `const BUILD = ${JSON.stringify(build)};`));
    },
  };
}

// The text recogniser runs offline: its worker, engine and language data ship under ocr/ in the
// build (and are served from node_modules by the dev server) instead of coming from a CDN.
const OCR_FILES: Record<string, string> = {
  'worker.min.js': 'node_modules/tesseract.js/dist/worker.min.js',
  'tesseract-core-lstm.wasm.js': 'node_modules/tesseract.js-core/tesseract-core-lstm.wasm.js',
  'tesseract-core-simd-lstm.wasm.js': 'node_modules/tesseract.js-core/tesseract-core-simd-lstm.wasm.js',
  'eng.traineddata.gz': 'node_modules/@tesseract.js-data/eng/4.0.0_best_int/eng.traineddata.gz',
  // Hindi and Kannada bills are read with English beside them, from Debian's data (tesseract-ocr-hin/-kan/-eng)
  'lang/eng.traineddata': '/usr/share/tesseract-ocr/5/tessdata/eng.traineddata',
  'lang/hin.traineddata': '/usr/share/tesseract-ocr/5/tessdata/hin.traineddata',
  'lang/kan.traineddata': '/usr/share/tesseract-ocr/5/tessdata/kan.traineddata',
};

function ocrAssets(): Plugin {
  let root = '.';
  return {
    name: 'kestrova-ocr-assets',
    configResolved(config) {
      root = config.root;
    },
    configureServer(server) {
      server.middlewares.use((req, res, next) => {
        const name = req.url?.startsWith('/ocr/') ? req.url.slice(5).split('?')[0] : '';
        const from = OCR_FILES[name];
        if (!from) return next();
        res.setHeader('Content-Type', name.endsWith('.js') ? 'text/javascript' : 'application/octet-stream');
        res.end(readFileSync(resolve(root, from)));
      });
    },
    generateBundle() {
      for (const [name, from] of Object.entries(OCR_FILES)) this.emitFile({ type: 'asset', fileName: `ocr/${name}`, source: readFileSync(resolve(root, from)) });
    },
  };
}

export default defineConfig({
  plugins: [react(), tailwindcss(), ocrAssets(), offlineCache()],
  resolve: { alias: { '@': fileURLToPath(new URL('./src', import.meta.url)) } },
  server: { port: 5174, strictPort: true },
  build: { outDir: 'dist', emptyOutDir: true, sourcemap: false },
  test: {
    environment: 'node',
    setupFiles: ['./src/test-setup.ts'],
    include: ['src/**/*.test.ts', 'src/**/*.test.tsx'],
  },
});
