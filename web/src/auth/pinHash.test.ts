import { createHash } from 'node:crypto';
import { describe, expect, it } from 'vitest';
import { hashPin, verifyPin } from './pinHash';
import { phoneVariants, staffSignInAttempts } from './staffAddresses';

const hexToB64 = (hex: string) => Buffer.from(hex, 'hex').toString('base64');

describe('PIN hashes', () => {
  it('matches the published PBKDF2-HMAC-SHA256 vectors', async () => {
    const salt = Buffer.from('salt').toString('base64');
    const c1 = { algorithm: 'PBKDF2-SHA256', iterations: 1, salt, hash: hexToB64('120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b') };
    const c4096 = { algorithm: 'PBKDF2-SHA256', iterations: 4096, salt, hash: hexToB64('c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a') };
    expect(await verifyPin('password', c1)).toBe(true);
    expect(await verifyPin('password', c4096)).toBe(true);
    expect(await verifyPin('Password', c4096)).toBe(false);
  });

  it('makes 100,000-iteration records with a fresh 16-byte salt', async () => {
    const a = await hashPin('4321');
    const b = await hashPin('4321');
    expect(a).toMatchObject({ algorithm: 'PBKDF2-SHA256', iterations: 100000 });
    expect(Buffer.from(a.salt, 'base64')).toHaveLength(16);
    expect(Buffer.from(a.hash, 'base64')).toHaveLength(32);
    expect(a.salt).not.toBe(b.salt);
    expect(await verifyPin('4321', a)).toBe(true);
    expect(await verifyPin('4322', a)).toBe(false);
  });

  it('accepts the older SHA-256 records and refuses broken ones without throwing', async () => {
    const hash = createHash('sha256').update('1234|fallback').digest('base64');
    expect(await verifyPin('1234', { algorithm: 'SHA-256-fallback', iterations: 0, salt: '', hash })).toBe(true);
    expect(await verifyPin('1235', { algorithm: 'SHA-256-fallback', iterations: 0, salt: '', hash })).toBe(false);
    for (const broken of [null, {}, { hash: '' }, { hash: 'x', salt: '%%%' }, '1234']) expect(await verifyPin('1234', broken)).toBe(false);
  });
});

describe('staff sign-in attempts', () => {
  it('tries a 10-digit phone and a 4-digit PIN in eight attempts, legacy address first', () => {
    const a = staffSignInAttempts('98765 43210', '4321').map((x) => `${x.email.split('@')[0]}:${x.password}`);
    expect(a).toEqual([
      'pos_9876543210:432100',
      'pos_9876543210:4321',
      'staff_9876543210:432100',
      'staff_9876543210:4321',
      'pos_919876543210:432100',
      'pos_919876543210:4321',
      'staff_919876543210:432100',
      'staff_919876543210:4321',
    ]);
  });

  it.each([
    ['919876543210', ['919876543210', '9876543210']],
    ['9876543210', ['9876543210', '919876543210']],
    ['12345', ['12345']],
  ])('phone variants of %s', (phone, want) => expect(phoneVariants(phone)).toEqual(want));

  it('skips the as-typed attempts when the PIN needs no padding', () => {
    expect(staffSignInAttempts('12345', '123456').map((x) => x.password)).toEqual(['123456', '123456']);
  });
});
