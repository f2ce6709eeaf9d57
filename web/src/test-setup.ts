// Unit tests run in Node with an in-memory IndexedDB; suites that need a DOM opt in with
// `// @vitest-environment happy-dom` at their top.
import 'fake-indexeddb/auto';

// The app loads Hindi and Kannada on the first switch to them; tests read every language at once.
import { loadLanguage } from './core/i18n';
await Promise.all([loadLanguage('hi'), loadLanguage('kn')]);
