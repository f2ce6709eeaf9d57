// Lint rules for the whole web tree: the standard recommended sets of ESLint, typescript-eslint and
// React hooks, so every feature's code meets the same bar, and the floors of src/README.md: a folder
// imports only folders on floors below its own, and no module imports itself round a circle.
import js from '@eslint/js';
import globals from 'globals';
import { createNodeResolver, importX } from 'eslint-plugin-import-x';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';

// the usual convention: a leading underscore marks a binding kept on purpose
const unusedUnderscore = { argsIgnorePattern: '^_', varsIgnorePattern: '^_', caughtErrorsIgnorePattern: '^_', destructuredArrayIgnorePattern: '^_' };

// Top to ground; folders on one floor do not import each other.
export const FLOORS = [
  ['main.tsx'],
  ['frame'],
  ['settings', 'reports', 'support'],
  ['billing'],
  ['customers', 'purchases', 'staff', 'expenses', 'hub', 'sharing'],
  ['products'],
  ['scanning', 'printing', 'templates'],
  ['sales'],
  ['stores'],
  ['auth'],
  ['sync'],
  ['backend'],
  ['core'],
];

const floorZones = FLOORS.flatMap((floor, level) => floor.map((name) => ({
  target: `./src/${name}`,
  from: FLOORS.slice(0, level + 1).flat().filter((other) => other !== name).map((other) => `./src/${other}`),
  message: `src/${name} stands below the folder it imports: move what both need down (see src/README.md).`,
}))).filter((zone) => zone.from.length > 0);

export default tseslint.config(
  { ignores: ['dist/**', 'dist-*/**', 'node_modules/**', 'test-artifacts/**'] },
  {
    files: ['**/*.{ts,tsx}'],
    extends: [js.configs.recommended, ...tseslint.configs.recommended, reactHooks.configs.flat.recommended],
    languageOptions: { globals: { ...globals.browser } },
    rules: { '@typescript-eslint/no-unused-vars': ['error', unusedUnderscore] },
  },
  {
    files: ['src/**/*.{ts,tsx}'],
    plugins: { 'import-x': importX },
    settings: {
      'import-x/resolver-next': [createNodeResolver({ extensions: ['.ts', '.tsx', '.js', '.json'] })],
      'import-x/extensions': ['.ts', '.tsx', '.js'],
      'import-x/parsers': { '@typescript-eslint/parser': ['.ts', '.tsx'] },
    },
    rules: {
      'import-x/no-restricted-paths': ['error', { zones: floorZones }],
      'import-x/no-cycle': ['error', { ignoreExternal: true }],
    },
  },
  {
    files: ['**/*.{js,mjs}'],
    extends: [js.configs.recommended],
    languageOptions: { globals: { ...globals.browser, ...globals.node, ...globals.serviceworker } },
    rules: { 'no-unused-vars': ['error', unusedUnderscore] },
  },
);
