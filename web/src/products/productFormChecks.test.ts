import { describe, expect, it } from 'vitest';
import { checkTrackedForm } from './productFormChecks';

describe('checkTrackedForm', () => {
  it.each([
    ['untracked saves with nothing else', { qty: '3' }, null],
    ['batch without expiry', { trackingType: 'batch', batchNumber: 'B1', expiryDate: '', qty: '3' }, 'Batch Number and Expiry Date are required for tracked items'],
    ['batch of blanks only', { trackingType: 'batch', batchNumber: '  ', expiryDate: '2027-01-01', qty: '3' }, 'Batch Number and Expiry Date are required for tracked items'],
    ['batch complete', { trackingType: 'batch', batchNumber: 'B1', expiryDate: '2027-01-01', qty: '3' }, null],
    ['serials split on lines and commas, trimmed', { trackingType: 'serial', serialList: ' A1 \nA2, A3\n\n', qty: '3' }, null],
    ['too few serials', { trackingType: 'serial', serialList: 'A1\nA2', qty: '3' }, 'Serial Count Mismatch! Entered: 2, Qty: 3'],
    ['serials with no quantity', { trackingType: 'serial', serialList: 'A1', qty: '' }, 'Serial Count Mismatch! Entered: 1, Qty: 0'],
    ['a repeated serial', { trackingType: 'serial', serialList: 'A1, A2\nA1', qty: '3' }, 'Duplicate serial numbers in the list'],
  ])('%s', (_label, form, message) => {
    expect(checkTrackedForm(form)).toBe(message);
  });
});
