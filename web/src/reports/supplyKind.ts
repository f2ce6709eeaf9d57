// What kind of supply a bill is, for the returns: an export, a supply to an SEZ unit or a deemed
// export, and the state it is supplied to. GSTR-1 and GSTR-3B both read a bill through these.
import type { SellerSettings } from './gstBreakdown';
import { getStateCodeByName, getStateFromGstin, getStateFromPincode } from './gstState';
import { getCustomerGstin } from './recipient';
import { lower, text, type Row } from './records';

export function isExportInvoice(inv: Row): boolean {
  if (inv.isExport || inv.exportType) return true;
  const supply = lower(inv.supplyCategory ?? inv.exportSupply);
  return supply === 'export' || lower(inv.customerState) === 'other countries';
}

export function isSezInvoice(inv: Row): boolean {
  return !!inv.isSez || lower(inv.supplyCategory) === 'sez';
}

export function isDeemedExport(inv: Row): boolean {
  return !!inv.isDeemedExport || ['deemed_export', 'deemed export'].includes(lower(inv.supplyCategory));
}

/** With payment of IGST (WPAY) or under a bond or LUT (WOPAY): as the bill says, else by the tax charged. */
export function exportPaysTax(inv: Row, tax: number): boolean {
  const t = text(inv.exportType).toUpperCase();
  return t === 'WPAY' ? true : t === 'WOPAY' ? false : tax !== 0;
}

/**
 * The two-digit code of the state supplied to: the buyer GSTIN's state, else the bill's customer
 * state, else the state of the customer's PIN code, else the seller's own.
 */
export function placeOfSupplyCode(inv: Row, seller?: SellerSettings | null, gstin: string = getCustomerGstin(inv)): string {
  const pin = text(inv.customerPincode).trim();
  const state = (gstin ? getStateFromGstin(gstin)?.state : '')
    || text(inv.customerState).trim()
    || (pin.replace(/\D/g, '').length >= 6 ? getStateFromPincode(pin) : null)
    || text(seller?.state).trim();
  return getStateCodeByName(state) ?? getStateCodeByName(seller?.state) ?? '';
}
