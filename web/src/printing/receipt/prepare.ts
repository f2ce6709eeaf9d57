// Getting a bill ready for a roll printer: settings merged, data normalized, pictures turned into
// rasters, fonts loaded for lines no code page holds. A picture that fails leaves its block out.
import type { EscPosOptions } from '../escpos/builder';
import { isCodePageId } from '../escpos/textEncoding';
import { ensureLabelFonts } from '../languages/textBitmap';
import { rasterizeLogo, rasterizeSignature } from '../raster/canvasRaster';
import { renderEscPosLine } from '../raster/lineRenderer';
import type { RasterImage } from '../raster/rasterImage';
import { applySellerVisibility, field, prepareInvoicePrintData, str, type InvoicePrintData, type Rec } from './printData';
import { isRollLayout } from './receiptModel';
import { encodeEscPosReceipt } from './rollReceipt';

const TAG = '[prepareEscPosReceipt]';

async function quietly(what: string, job: () => Promise<RasterImage | null>): Promise<RasterImage | null> {
  try {
    return await job();
  } catch (err) {
    console.warn(TAG, `${what} could not be rasterized`, err);
    return null;
  }
}

/** Options for the builder in a page: the printer's code page, and drawing of lines it cannot show. */
export async function escPosPageOptions(printerConfig: Rec = {}): Promise<EscPosOptions> {
  const codePage = isCodePageId(printerConfig.codePage) ? printerConfig.codePage : undefined;
  if (typeof document === 'undefined') return { codePage };
  try {
    await ensureLabelFonts();
  } catch (err) {
    console.warn(TAG, 'fonts not loaded; lines outside the code page print as "?"', err);
    return { codePage };
  }
  return { codePage, renderLine: renderEscPosLine };
}

export async function prepareEscPosReceipt(data: InvoicePrintData, paperWidth: unknown = '80mm', currency = '₹', printerConfig: Rec = {}): Promise<Uint8Array> {
  const settings: Rec = { ...printerConfig, ...(data.templateSettings ?? {}) };
  const prepared = prepareInvoicePrintData(data);
  const seller = applySellerVisibility(prepared.seller, settings);
  const roll = isRollLayout(settings.thermalLayout);

  const signature = settings.showSignature !== false && str(seller.signature) ? quietly('signature', () => rasterizeSignature(str(seller.signature), settings, paperWidth)) : Promise.resolve(null);
  const wf = (field(prepared, 'serviceWorkflow') ?? null) as Rec | null;
  const customerSrc = wf && str(wf.status) === 'signed' ? str(wf.signatureImageUrl) || str(wf.signatureDataUrl) : '';
  const customer = customerSrc ? quietly('customer signature', () => rasterizeSignature(customerSrc, { signaturePosition: 'left' }, paperWidth)) : Promise.resolve(null);
  const logo = settings.logo !== false && str(data.seller?.logo)
    ? quietly('logo', () => (roll ? rasterizeLogo(str(data.seller?.logo), paperWidth, 200, { dither: true, widthRatio: 0.7 }) : rasterizeLogo(str(data.seller?.logo), paperWidth)))
    : Promise.resolve(null);
  const [signatureEscPos, customerSignatureEscPos, logoEscPos, options] = await Promise.all([signature, customer, logo, escPosPageOptions(printerConfig)]);
  return encodeEscPosReceipt({ ...prepared, logoEscPos, signatureEscPos, customerSignatureEscPos }, paperWidth, currency, settings, options);
}
