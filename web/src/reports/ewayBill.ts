// The E-Way Bill system's bulk upload file for one sales invoice. Nothing is sent: the shop uploads it.
import { computeInvoiceGst, type SellerSettings } from './gstBreakdown';
import { getStateCodeByName } from './gstState';
import { round2 } from './money';
import { GSTIN_PATTERN } from './recipient';
import { firstOf, lines, text, type Row } from './records';
import { saveFileToDevice } from '../core/files/saveFile';
import { getDateInIST } from '../core/utils';

// The layout version the bulk-generation tool writes into its own files.
export const EWAY_VERSION = '1.0.0621';

export interface EwayDetails {
  transMode?: string | number; transDistance?: string | number; transporterName?: string; transporterId?: string;
  transDocNo?: string; transDocDate?: string; vehicleNo?: string; vehicleType?: string;
  subSupplyType?: number | string; toStateCode?: number | string;
  /** 1 regular, 2 bill to – ship to, 3 bill from – dispatch from, 4 both. */
  transType?: number | string;
}

/** DD/MM/YYYY of the date in India, wherever the device is; '' when the text is no date. */
function slashDate(value: unknown): string {
  const ymd = getDateInIST(value as string);
  return ymd ? `${ymd.slice(8, 10)}/${ymd.slice(5, 7)}/${ymd.slice(0, 4)}` : '';
}

/** A whole number from a form field; the fallback when it holds none. */
function whole(value: unknown, fallback: number): number {
  const n = Number(text(value).trim() || NaN);
  return Number.isFinite(n) ? Math.round(n) : fallback;
}

export function buildEwayBillJson(invoice: Row, seller: SellerSettings | null | undefined, details: EwayDetails = {}) {
  const sellerGstin = text(seller?.gstin).trim().toUpperCase();
  if (!seller || !sellerGstin) throw new Error("Seller's GSTIN is required to generate an E-Way Bill.");
  if (!GSTIN_PATTERN.test(sellerGstin)) throw new Error('Enter a valid business GSTIN before exporting.');
  const buyerRaw = text(invoice.customerGstin ?? invoice.gstin).trim().toUpperCase();
  if (buyerRaw && !GSTIN_PATTERN.test(buyerRaw)) throw new Error('Enter a valid customer GSTIN or leave it empty for an unregistered buyer.');
  const buyerGstin = buyerRaw || 'URP';
  const buyer: Row = invoice.buyer ?? {};
  const stateName = firstOf(invoice, 'customerState', 'placeOfSupply') ?? buyer.state;
  let destCode = details.toStateCode !== undefined && details.toStateCode !== '' ? Number(details.toStateCode) : Number(getStateCodeByName(stateName) ?? 0);
  if (!destCode && buyerGstin !== 'URP') destCode = Number(buyerGstin.slice(0, 2));
  if (!Number.isFinite(destCode) || destCode === 0) throw new Error('Enter the customer destination state before exporting.');
  const sellerPin = text(seller.pincode).trim();
  const buyerPin = text(invoice.customerPincode ?? buyer.pincode).trim();
  if (!/^\d{6}$/.test(sellerPin) || !/^\d{6}$/.test(buyerPin)) throw new Error('Enter valid seller and customer pincodes before exporting.');
  const docNo = text(invoice.invoiceNo ?? invoice.number).trim();
  if (!/^[A-Za-z0-9/-]{1,16}$/.test(docNo)) throw new Error('Document number must contain 1–16 letters, digits, / or -.');
  const docDate = slashDate(invoice.date ?? invoice.created_at);
  if (!docDate) throw new Error('Enter a valid document date before exporting.');
  const items = lines(invoice);
  if (items.length === 0) throw new Error('Add goods before exporting.');

  const fromCode = Number(sellerGstin.slice(0, 2));
  const inter = destCode !== fromCode;
  // The place of supply decided here wins over what the bill says; the bill itself is not touched.
  const gst = computeInvoiceGst({ ...invoice, gstSupplyType: inter ? 'inter' : 'intra' }, seller);
  const itemList = gst.lines.map((l, i) => {
    const name = text(firstOf(l.item, 'description', 'name'));
    if (!(l.qty > 0) || l.taxable < 0) throw new Error('E-Way exports require positive goods quantities.');
    const hsn = text(firstOf(l.item, 'hsn', 'hsnCode')).trim();
    if (!/^\d{4,8}$/.test(hsn)) throw new Error(`Enter a valid HSN for ${name || 'each item'}.`);
    return {
      itemNo: i + 1,
      productName: name || 'General Goods',
      productDesc: name || 'General Goods',
      // Kept as text: chapter codes such as 0401 lose their meaning without the leading zero.
      hsnCode: hsn,
      quantity: l.qty,
      qtyUnit: text(firstOf(l.item, 'selectedUnit', 'unit') ?? 'PCS').toUpperCase(),
      taxableAmount: round2(l.taxable),
      sgstRate: inter ? 0 : l.gstRate / 2,
      cgstRate: inter ? 0 : l.gstRate / 2,
      igstRate: inter ? l.gstRate : 0,
      cessRate: 0,
      cessNonAdvol: 0,
    };
  });
  const totalValue = round2(itemList.reduce((s, i) => s + i.taxableAmount, 0));
  const totInvValue = round2(gst.total);
  // Charges, discounts and round-off on the bill: the tool checks the invoice value against the parts.
  const othValue = round2(totInvValue - totalValue - round2(gst.cgst) - round2(gst.sgst) - round2(gst.igst));
  const main = gst.lines.reduce((best, l) => (l.taxable > best.taxable ? l : best), gst.lines[0]);
  const transType = whole(details.transType, 1);
  const bill = {
    userGstin: sellerGstin,
    supplyType: 'O',
    subSupplyType: whole(details.subSupplyType, 1),
    subSupplyDesc: '',
    docType: 'INV',
    docNo,
    docDate,
    transType: transType >= 1 && transType <= 4 ? transType : 1,
    fromGstin: sellerGstin,
    fromTrdName: text(seller.name ?? seller.businessName) || 'Seller Trade Name',
    fromAddr1: text(seller.address) || 'Address Line 1',
    fromAddr2: '',
    fromPlace: text(seller.city ?? seller.district) || 'Seller Place',
    fromPincode: Number(sellerPin),
    fromStateCode: fromCode,
    actualFromStateCode: fromCode,
    toGstin: buyerGstin,
    toTrdName: text(invoice.customerName) || 'Walk-in Customer',
    toAddr1: text(invoice.customerAddress) || 'Address Line 1',
    toAddr2: '',
    toPlace: text(invoice.customerCity ?? invoice.customerDistrict) || 'Buyer Place',
    toPincode: Number(buyerPin),
    toStateCode: buyerGstin === 'URP' ? destCode : Number(buyerGstin.slice(0, 2)),
    actualToStateCode: destCode,
    totalValue,
    cgstValue: round2(gst.cgst),
    sgstValue: round2(gst.sgst),
    igstValue: round2(gst.igst),
    cessValue: 0,
    TotNonAdvolVal: 0,
    OthValue: othValue,
    totInvValue,
    transMode: whole(details.transMode, 1),
    transDistance: whole(details.transDistance, 0),
    transporterName: text(details.transporterName),
    transporterId: text(details.transporterId).trim().toUpperCase(),
    transDocNo: text(details.transDocNo),
    transDocDate: slashDate(details.transDocDate),
    vehicleNo: text(details.vehicleNo).replace(/\s+/g, '').toUpperCase(),
    vehicleType: text(details.vehicleType) || 'R',
    mainHsnCode: text(firstOf(main.item, 'hsn', 'hsnCode')).trim(),
    itemList,
  };
  return { version: EWAY_VERSION, billLists: [bill] };
}

export async function downloadEwayBillJson(invoice: Row, seller: SellerSettings | null | undefined, details: EwayDetails = {}): Promise<true> {
  try {
    const file = buildEwayBillJson(invoice, seller, details);
    const docNo = file.billLists[0].docNo || 'Draft';
    await saveFileToDevice(`EwayBill_${docNo}.json`, JSON.stringify(file, null, 2), 'application/json');
    return true;
  } catch (error) {
    console.error('Failed to generate/download E-way bill JSON:', error);
    throw error;
  }
}
