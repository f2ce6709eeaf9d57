// The E-Way Bill transport details typed on a bill: how each field is cleaned as it is typed, and
// what is checked before the bill is saved, so that the later E-Way export does not fail on them.
import type { EwayDetails as StoredEway } from '../sales/invoiceRecord';

export type EwayDetails = Partial<StoredEway>;




/** The value a field keeps for what was typed. */
export function cleanEwayField(field: keyof StoredEway, value: string): string {
  const v = String(value ?? '');
  switch (field) {
    case 'transporterId':
      return v.toUpperCase().replace(/[^A-Z0-9]/g, '').slice(0, 15);
    case 'vehicleNo':
      return v.toUpperCase().replace(/[^A-Z0-9]/g, '').slice(0, 15);
    case 'transDistance':
      return v.replace(/\D/g, '').slice(0, 4);
    case 'transDocNo':
      return v.slice(0, 15);
    case 'transporterName':
      return v.slice(0, 100);
    default:
      return v;
  }
}

/** Whether anything beyond the default mode and vehicle type was filled in. */
export function hasEwayDetails(d: EwayDetails | null | undefined): boolean {
  if (!d) return false;
  return (['transporterName', 'transporterId', 'vehicleNo', 'transDistance', 'transDocNo', 'transDocDate'] as const).some((k) => String(d[k] ?? '').trim() !== '');
}

/** Messages per field for details that the E-Way portal would refuse; empty when all is well. */
export function checkEwayDetails(d: EwayDetails | null | undefined, today: string): Partial<Record<keyof StoredEway, string>> {
  const out: Partial<Record<keyof StoredEway, string>> = {};
  if (!d || !hasEwayDetails(d)) return out;
  const id = String(d.transporterId ?? '');
  if (id && !/^[0-9A-Z]{15}$/.test(id)) out.transporterId = 'Transporter ID must be 15 letters and digits (GSTIN or transporter ID).';
  const vehicle = String(d.vehicleNo ?? '');
  // a state code, then letters and digits ending in the 4-digit number; temporary ("TR…") and defence numbers too
  if (vehicle && !/^[A-Z]{2}[0-9]{1,2}[A-Z]{0,3}[0-9]{4}$|^TR[0-9A-Z]{6,13}$|^[0-9]{2}[A-Z][0-9]{6}[A-Z]$/.test(vehicle)) out.vehicleNo = 'Enter the vehicle number as on its plate, e.g. KA01AB1234.';
  const km = String(d.transDistance ?? '');
  if (km && !(Number(km) >= 0 && Number(km) <= 4000)) out.transDistance = 'Distance must be between 0 and 4000 km.';
  const mode = String(d.transMode || '1');
  if (mode === '1' && d.transDocNo && !vehicle && !id) out.vehicleNo = 'Road transport needs the vehicle number or the transporter ID.';
  if (d.transDocDate && String(d.transDocDate) > today) out.transDocDate = 'The lorry receipt date cannot be in the future.';
  if (d.transDocDate && !d.transDocNo) out.transDocNo = 'Enter the lorry receipt number for its date.';
  return out;
}

/** The details to store on the bill: nothing when the card was left empty. */
export function ewayForSave(d: EwayDetails | null | undefined): StoredEway | undefined {
  if (!d || !hasEwayDetails(d)) return undefined;
  const text = (k: keyof StoredEway) => String(d[k] ?? '').trim();
  return {
    transporterName: text('transporterName'), transporterId: text('transporterId'), vehicleNo: text('vehicleNo'), transDistance: text('transDistance'),
    transMode: (['1', '2', '3', '4'].includes(text('transMode')) ? text('transMode') : '1') as StoredEway['transMode'],
    vehicleType: text('vehicleType') === 'O' ? 'O' : 'R', transDocNo: text('transDocNo'), transDocDate: text('transDocDate'),
  };
}
