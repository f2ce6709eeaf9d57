import { describe, expect, it } from 'vitest';
import { SaveGate, enterSaves, getCustomerTypeMessage, mainButtonRefusal, saveBillRefusal, saveFailureMessage, standingValidation, type MainButtonState } from './saveChecks';

const good = { id: 'l1', description: 'Pen', qty: 1, rate: 20, buyRate: 10, maxStock: 5, trueDeductQty: 1, gstRate: 12 };
const ready: MainButtonState = {
  mode: 'invoice', service: false, items: [good], customerTypeMessage: '', signatureNeeded: false, saving: false,
  shippingCharges: 0, buyer: {}, paymentMethod: 'cash', total: 20,
};

describe('the main button refuses, in this order', () => {
  it.each<[string, Partial<MainButtonState>, unknown]>([
    ['customer type', { customerTypeMessage: 'B2B requires the GST-registered customer’s GSTIN.', signatureNeeded: true }, { kind: 'toast', message: 'B2B requires the GST-registered customer’s GSTIN.' }],
    ['signature before anything else', { signatureNeeded: true, saving: true }, { kind: 'sendSignLink' }],
    ['a save already running', { saving: true, items: [] }, { kind: 'busy' }],
    ['no valid sales line (a sale needs a buy price)', { items: [{ ...good, buyRate: 0 }] },
      { kind: 'validation', message: 'At least one valid item required. Each must have a description, Buy, and Sale (nonzero).', lineId: 'l1' }],
    ['no valid service line', { service: true, items: [{ ...good, rate: 0 }] },
      { kind: 'validation', message: 'At least one valid item required. Each must have a description and a rate (price).', lineId: 'l1' }],
    ['no valid quote line', { mode: 'quote', items: [{ id: 'e', description: ' ', qty: 1, rate: 0 }] },
      { kind: 'validation', message: 'At least one valid item required. Each must have a description.', lineId: 'e' }],
    ['stock', { items: [{ ...good, qty: 6, trueDeductQty: 6 }] },
      { kind: 'validation', message: 'Stock limit exceeded for "Pen". Max available: 5', toast: '"Pen" has only 5 in stock!', lineId: 'l1' }],
    ['shipping without address', { shippingCharges: 50, buyer: { street: 'MG Road' } },
      { kind: 'validation', message: 'Shipping Charges added: Street and Pincode are MANDATORY for shipping.', toast: 'Shipping requires complete address (Street & Pincode)', focus: 'name' }],
    ['payment method', { paymentMethod: '' }, { kind: 'toast', message: 'Please select the payment method', highlight: 'payment' }],
    ['split amounts', { paymentMethod: 'split', total: 1000, split: { cash: 50, upi: 0, card: 0, credit: 40 } },
      { kind: 'toast', message: 'Split payment total must equal 1000. Enter amounts in Cash, UPI, Card, and/or Credit.', highlight: 'payment' }],
  ])('%s', (_, over, refusal) => expect(mainButtonRefusal({ ...ready, ...over })).toEqual(refusal));

  it('lets a valid bill through; a return line needs no buy price; a third-split passes', () => {
    expect(mainButtonRefusal(ready)).toBeNull();
    expect(mainButtonRefusal({ ...ready, items: [{ ...good, qty: -1, buyRate: 0 }] })).toBeNull();
    const third = { cash: 33.33, upi: 33.33, card: 33.33, credit: 0 };
    expect(mainButtonRefusal({ ...ready, paymentMethod: 'split', total: 100, split: third })).toBeNull();
    expect(saveBillRefusal({ items: [good], gstOn: true, slabsOn: false, catalogueNames: new Set(['pen']), paymentMethod: 'split', total: 100, split: third })).toBeNull();
  });

  it('asks for a GST rate, then a supplier for hand-typed items, then whole split percentages', () => {
    const base = { gstOn: true, slabsOn: false, catalogueNames: new Set(['pen']), paymentMethod: 'cash', total: 20 };
    expect(saveBillRefusal({ ...base, items: [{ ...good, gstRate: '' }] })).toMatchObject({ message: 'Choose the GST % for: Pen' });
    expect(saveBillRefusal({ ...base, items: [{ ...good, description: 'Loose nails' }] })).toMatchObject({ message: 'Supplier name required for: Loose nails', highlight: 'supplier' });
    // another company's product, still in the cart after a switch, is no hand-typed item
    expect(saveBillRefusal({ ...base, items: [{ ...good, description: 'Basmati 5kg', productId: 'p-co-a' }] })).toBeNull();
    expect(saveBillRefusal({ ...base, items: [good], paymentMethod: 'split', total: 0, split: { cash: 50, upi: 0, card: 0, credit: 0 } }))
      .toEqual({ kind: 'toast', message: 'Please ensure split percentages add up to 100%' });
  });
});

describe('the message under the form', () => {
  it('stays while its fault stands, whatever gate comes first, and goes once the fault is mended', () => {
    const empty = { ...ready, items: [{ id: 'e', description: '', qty: 1, rate: 0 }] };
    const message = standingValidation(empty);
    expect(message).toMatch(/^At least one valid item required/);
    expect(standingValidation({ ...empty, signatureNeeded: true, saving: true, customerTypeMessage: 'x' })).toBe(message);
    expect(standingValidation({ ...empty, items: [...empty.items, good] })).toBe('');
    expect(standingValidation({ ...ready, shippingCharges: 50, buyer: { street: 'MG Road' } })).toMatch(/^Shipping Charges added/);
    expect(standingValidation({ ...ready, shippingCharges: 50, buyer: { street: 'MG Road', pincode: '560001' } })).toBe('');
  });
});

describe('customer type', () => {
  it.each([
    [{ gstin: 'BAD' }, { isGSTEnabled: true }, 'Correct the customer GSTIN before saving. Its format is invalid.'],
    [{ gstCustomerChoice: 'B2B' }, { isGSTEnabled: true, showGstCustomerType: true }, 'B2B requires the GST-registered customer’s GSTIN.'],
    [{ gstin: '27AAPFU0939F1ZV', gstCustomerChoice: 'b2c' }, { isGSTEnabled: true, showGstCustomerType: true }, 'This customer has a GSTIN. Select B2B, or correct the customer details if they are unregistered.'],
    [{ gstin: 'BAD' }, { isGSTEnabled: false }, ''],
  ])('%j with %j', (buyer, seller, message) => expect(getCustomerTypeMessage(buyer, seller)).toBe(message));
});

describe('saving once', () => {
  it('takes one of two presses that arrive together', () => {
    const gate = new SaveGate();
    expect([gate.tryEnter(), gate.tryEnter()]).toEqual([true, false]);
    gate.leave();
    expect(gate.tryEnter()).toBe(true);
  });

  it.each([
    [{}, 'invoice', [good], false, true],
    [{}, 'invoice', [], false, false],
    [{}, 'invoice', [{ id: 'x', description: '', qty: 1, rate: 0 }], false, false],
    [{ ctrlKey: true }, 'invoice', [good], false, false],
    [{}, 'quote', [good], false, false],
    [{}, 'invoice', [good], true, false],
  ] as const)('Enter %j in %s mode saves: %s', (keys, mode, items, listOpen, saves) => {
    expect(enterSaves(keys, mode, items, listOpen)).toBe(saves);
  });
});

describe('a failed save', () => {
  it.each<[string, Parameters<typeof saveFailureMessage>[0], unknown, string | null]>([
    ['a refused check is not reported twice', 'invoice', new Error('Validation_Failed'), null],
    ['the failure names itself', 'invoice', new Error('Invoice could not be stored on this device'), 'Save Failed: Invoice could not be stored on this device'],
    ['a failure without a message', 'invoice', 'boom', 'Save Failed: Unknown error'],
    ['a quote', 'quote', new Error('Validation_Failed'), 'Failed to save quote'],
    ['an estimate', 'estimate', new Error('disk full'), 'Failed to save estimate'],
  ])('%s', (_name, mode, error, want) => {
    expect(saveFailureMessage(mode, error)).toBe(want);
  });
});
