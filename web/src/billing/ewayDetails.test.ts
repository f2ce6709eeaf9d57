import { describe, expect, it } from 'vitest';
import { checkEwayDetails, cleanEwayField, ewayForSave } from './ewayDetails';

const today = '2026-06-12';

describe('E-Way Bill details on a bill', () => {
  it.each([
    ['transporterId', '29abcde1234f1z5-extra', '29ABCDE1234F1Z5'],
    ['vehicleNo', 'ka 01 ab-1234', 'KA01AB1234'],
    ['transDistance', '12a5 km', '125'],
  ] as const)('%s typed as %j keeps %j', (field, typed, kept) => {
    expect(cleanEwayField(field, typed)).toBe(kept);
  });

  it.each([
    [{ vehicleNo: 'KA01AB1234', transDistance: '120' }, {}],
    [{ vehicleNo: 'KA5A1234' }, {}],
    [{ vehicleNo: 'TR12AB34CD' }, {}],
    [{ vehicleNo: 'ABCD' }, { vehicleNo: 'Enter the vehicle number as on its plate, e.g. KA01AB1234.' }],
    [{ transporterId: '29ABCDE12' }, { transporterId: 'Transporter ID must be 15 letters and digits (GSTIN or transporter ID).' }],
    [{ transDistance: '4500' }, { transDistance: 'Distance must be between 0 and 4000 km.' }],
    [{ transDocNo: 'LR-9' }, { vehicleNo: 'Road transport needs the vehicle number or the transporter ID.' }],
    [{ transDocNo: 'LR-9', transMode: '2' }, {}],
    [{ transDocNo: 'LR-9', vehicleNo: 'KA01AB1234', transDocDate: '2026-06-13' }, { transDocDate: 'The lorry receipt date cannot be in the future.' }],
    [{ transDocDate: '2026-06-10', vehicleNo: 'KA01AB1234' }, { transDocNo: 'Enter the lorry receipt number for its date.' }],
    [{ transMode: '3', vehicleType: 'O' }, {}],
  ] as const)('%j gives %j', (details, messages) => {
    expect(checkEwayDetails(details as never, today)).toEqual(messages);
  });

  it('stores nothing for an untouched card and the full record otherwise', () => {
    expect(ewayForSave({ transMode: '2', vehicleType: 'O' })).toBeUndefined();
    expect(ewayForSave({ vehicleNo: 'KA01AB1234 ' })).toEqual({
      transporterName: '', transporterId: '', vehicleNo: 'KA01AB1234', transDistance: '', transMode: '1', vehicleType: 'R', transDocNo: '', transDocDate: '',
    });
  });
});
