import { describe, expect, it } from 'vitest';
import { servedByName } from './servedBy';

const OWNER = '11111111-1111-1111-1111-111111111111';
const STAFF = '22222222-2222-2222-2222-222222222222';
const ctx = (currentUser: { id: string; name?: string }) => ({
  currentUser, storeId: 'store-1', users: [{ id: STAFF, name: 'Ravi' }], ownerLabel: 'Owner', staffLabel: 'Staff',
});

describe('servedByName', () => {
  it.each([
    ['the owner reading their own bill (name and id kept)', { createdBy: 'Asha', creatorId: OWNER, creatorRole: 'owner' }, ctx({ id: OWNER, name: 'Asha' }), 'Asha'],
    ['the owner with no name on the session', { createdBy: 'Asha', creatorId: OWNER }, ctx({ id: OWNER }), 'Asha'],
    ['a staff member reading the owner\'s bill', { createdBy: 'Asha', creatorId: OWNER, creatorRole: 'owner' }, ctx({ id: STAFF, name: 'Ravi' }), 'Asha'],
    ['a pulled bill with the id in the name\'s place', { createdBy: STAFF }, ctx({ id: OWNER, name: 'Asha' }), 'Ravi'],
    ['an owner bill with no name at all', { creatorId: OWNER, creatorRole: 'owner' }, ctx({ id: STAFF, name: 'Ravi' }), 'Owner'],
    ['an unknown staff id', { creatorId: '33333333-3333-3333-3333-333333333333' }, ctx({ id: OWNER }), 'Staff'],
    ['a bill with no maker', {}, ctx({ id: OWNER }), '-'],
  ])('%s', (_, bill, c, expected) => {
    expect(servedByName(bill, c)).toBe(expected);
  });
});
