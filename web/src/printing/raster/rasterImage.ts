// A packed one-bit picture as roll printers take it: rows top to bottom, each widthBytes bytes, the
// most significant bit the leftmost dot, a set bit black.
export interface RasterImage {
  raster: Uint8Array;
  widthBytes: number;
  height: number;
  imageWidthDots?: number;
  paperDots?: number;
  justify?: 'flex-start' | 'flex-end' | 'center';
}
