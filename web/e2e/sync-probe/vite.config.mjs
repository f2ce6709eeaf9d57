// Builds the sync probe page for the browser tests into the back end's served folder.
import { defineConfig } from 'vite';

export default defineConfig({
  root: new URL('.', import.meta.url).pathname,
  base: './',
  logLevel: 'warn',
  build: { emptyOutDir: true },
});
