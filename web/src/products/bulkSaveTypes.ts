// The bulk grid's row and the arguments and answer of a bulk save, shared by the single-store save
// and the company save.
import type { BulkStockRow } from '../core/utils';
import type { CompanySettingsSource } from '../stores/companies';
import type { KestrovaDB } from '../sync/localDb';

export type GridRow = BulkStockRow & {
  existingProductId?: string; isBulkEdit?: boolean;
  /** a purchase bill line the row takes into stock: the bill is marked, not a second one written */
  billLine?: { invoiceId: string; itemName: string; itemIndex: number } | null;
  /** return days typed in the product form; the grid has no such column */
  exchangeValidity?: string;
  /** "auto" for a code the app generated in the product form */
  barcodeSource?: 'auto' | 'manual';
};

export interface BulkSaveArgs {
  db?: KestrovaDB;
  rows: readonly GridRow[];
  storeId: string;
  companyId: string;
  settings: CompanySettingsSource | null | undefined;
  type: 'product' | 'spare';
  can: { create: boolean; edit: boolean };
  gst: boolean;
  /** Called as rows are prepared and written: done of total. */
  onProgress?: (done: number, total: number) => void;
}

export interface BulkSaveResult {
  updated: number; created: number; purchases: number; skipped: string[]; supplierBills?: { supplier: string; items: number; ok: boolean }[];
  /** rows whose name was near several products: saved as new products */
  unlinked?: string[];
  /** multi-company stores: the products the company save wrote */
  companySaved?: number;
}
