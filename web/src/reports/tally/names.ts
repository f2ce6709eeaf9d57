import { firstOf, text, type Row } from '../records';
import { ledgerName } from './xml';

export const partyName = (inv: Row) => ledgerName(text(firstOf(inv, 'customerName', 'customer_name')).trim() || 'Walk-in Customer');
export const supplierLedger = (s: Row) => ledgerName(s.shopName || s.name);
export const expenseLedger = (e: Row) => ledgerName(`Exp: ${text(e.category).trim().slice(0, 80) || 'General'}`);
export const invoiceLineName = (l: Row) => ledgerName(firstOf(l, 'description', 'name', 'productName'));
export const purchaseLineName = (l: Row) => ledgerName(firstOf(l, 'name', 'productName', 'description'));
