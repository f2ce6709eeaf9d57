// The roll layouts are drawn from the printer's receipt model, which lives with the printing code on
// this floor; the frame hands the component in, so the page and the printer share one model.
import type { ComponentType, ReactNode, Ref } from 'react';

type Obj = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any -- free-form documents

export interface RollReceiptProps {
  /** seller, buyer, invoiceDetails, items, totals */
  data: Obj;
  /** template settings with the paper width and the roll layout already normalised */
  settings: Obj;
  /** blocks the templates draw for every receipt */
  blocks: { qr: (text: string, size: number) => ReactNode; barcode: ReactNode };
  innerRef?: Ref<HTMLDivElement>;
}

let roll: ComponentType<RollReceiptProps> | null = null;

export function provideRollReceipt(component: ComponentType<RollReceiptProps>): void {
  roll = component;
}

export function rollReceiptComponent(): ComponentType<RollReceiptProps> | null {
  return roll;
}
