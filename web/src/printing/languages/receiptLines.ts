// A receipt as a list of printer-neutral lines, for printers reached through a label language engine.
export type ReceiptLine =
  | { type: 'text'; text: string; align?: 'left' | 'center' | 'right'; bold?: boolean; size?: 1 | 2 }
  | { type: 'row'; left: string; right: string; bold?: boolean }
  | { type: 'line' }
  | { type: 'dline' }
  | { type: 'barcode'; value: string }
  | { type: 'qr'; value: string; size?: number }
  | { type: 'image'; raster: { widthBytes: number; height: number; data: Uint8Array } }
  | { type: 'feed'; lines?: number };
