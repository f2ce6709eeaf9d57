// The pack saved as a workbook or a PDF for the accountant.
import { saveFileToDevice, saveWorkbook } from '../../core/files/saveFile';
import type { CaPack } from './buildCaPack';
import { buildCaPackPdf } from './pdf';
import { pdfFontsReady } from '../../printing/pdf/pdfText';
import { buildCaPackWorkbook } from './workbook';

const baseName = (pack: CaPack) => `CA_pack_${pack.summary.From}_to_${pack.summary.To}`;

export async function downloadCaPackWorkbook(pack: CaPack): Promise<void> {
  await saveWorkbook(buildCaPackWorkbook(pack), `${baseName(pack)}.xlsx`);
}

export async function downloadCaPackPdf(pack: CaPack): Promise<void> {
  await pdfFontsReady();
  await saveFileToDevice(`${baseName(pack)}.pdf`, await buildCaPackPdf(pack), 'application/pdf');
}
