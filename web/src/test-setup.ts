// Unit tests run in Node with an in-memory IndexedDB; suites that need a DOM opt in with
// `// @vitest-environment happy-dom` at their top.
import 'fake-indexeddb/auto';
