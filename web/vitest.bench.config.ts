// Benchmarks that run on the web code (bench/*/…bench-run.ts), started by the scripts in bench/.
import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    environment: 'node',
    setupFiles: ['./src/test-setup.ts'],
    dir: '../bench',
    include: ['**/*.bench-run.ts'],
    globals: true,
    testTimeout: 300_000,
  },
});
