// One empty row of the bulk stock grid.
import { getTodayIST } from './dates';
import { generateId } from './ids';

export interface BulkStockRow {
  id: string;
  includedInSave: boolean;
  name: string; barcode: string; hsn: string; category: string; subCategory: string;
  buy: string; sell: string; wholesale: string; party: string; qty: string;
  stockDate: string; unit: string; min: string; gst: string; vendor: string;
  trackingType: string; batchNumber: string; expiryDate: string; serialList: string;
  imei1: string; imei2: string; model: string; colour: string; serialNo: string;
  hasConversion: boolean; conversionRate: string; bulkUnit: string;
  bulkRetailPrice: string; bulkWholesalePrice: string; bulkMinStock: string;
}

export function createBulkStockRow(): BulkStockRow {
  return {
    id: generateId(), includedInSave: true,
    name: '', barcode: '', hsn: '', category: '', subCategory: '',
    buy: '', sell: '', wholesale: '', party: '', qty: '',
    stockDate: getTodayIST(), unit: 'pcs', min: '5', gst: '18', vendor: '',
    trackingType: 'none', batchNumber: '', expiryDate: '', serialList: '',
    imei1: '', imei2: '', model: '', colour: '', serialNo: '',
    hasConversion: false, conversionRate: '', bulkUnit: '',
    bulkRetailPrice: '', bulkWholesalePrice: '', bulkMinStock: '',
  };
}
