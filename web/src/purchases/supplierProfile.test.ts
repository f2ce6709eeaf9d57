import { expect, it } from 'vitest';
import { normaliseField, profileChanges, profileSummary } from './supplierProfile';

it('a profile edit says each change once, with empty values named', () => {
  const changes = profileChanges({ name: 'Star', phone: '', gstin: '29ABCDE1234F1Z5' }, { name: 'Star', phone: '9812345670', gstin: '29ABCDE1234F1Z5', ifsc: normaliseField('ifsc', ' sbin0001 ') });
  expect(profileSummary('Star', changes)).toBe('Updated supplier "Star" (phone: (empty) ➔ 9812345670, ifsc: (empty) ➔ SBIN0001)');
  expect(profileSummary('Star', [])).toBe('Updated supplier "Star" details');
  expect([normaliseField('gstin', '29abcde1234f1z5XYZ'), normaliseField('pan', 'abcde1234fgh')]).toEqual(['29ABCDE1234F1Z5', 'ABCDE1234F']);
});
