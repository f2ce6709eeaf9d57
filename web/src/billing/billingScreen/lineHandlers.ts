// What a cart line reports: the cashier's edits of its fields, and the actions its buttons start.
import type { KeyboardEvent } from 'react';
import type { ProductRecord } from '../../products/productRecord';
import type { InvoiceItem } from '../../sales/invoiceRecord';

export interface LineHandlers {
  onName(id: string, text: string): void;
  onPick(id: string, product: ProductRecord): void;
  onQty(id: string, value: string): void;
  onUnit(id: string, unit: string): void;
  onField(id: string, field: keyof InvoiceItem, value: unknown): void;
  onRemove(id: string): void;
  onEnterEmpty(e: KeyboardEvent): void;
  onHsn(id: string, code: string): void;
  onAutoHsn(id: string): void;
  onHsnSearch?(id: string): void;
  onImage?(id: string, file: File): void;
  onAddToStock(id: string): void;
  onRefundSaved?(id: string): void;
  onStartReturn?(): void;
  startReturnLabel?: string;
}
