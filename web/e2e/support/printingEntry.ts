// What the printing browser tests call inside the page.
export { renderLineImage, renderEscPosLine } from '../../src/printing/raster/lineRenderer';
export { canvasToRaster, padCanvasToByteWidth, rasterizeLogo, rasterizeSignature } from '../../src/printing/raster/canvasRaster';
export { ensureLabelFonts, renderTextBitmap } from '../../src/printing/languages/textBitmap';
export { prepareEscPosReceipt } from '../../src/printing/receipt/prepare';
export { sampleInvoice } from '../../src/printing/testing/fixtures';
export { labelLanguages } from '../../src/printing/languages/registry';
