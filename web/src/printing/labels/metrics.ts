// Barcode sizes for labels drawn as HTML, and label sizes read from settings texts.
import { code128ModuleCount } from '../code128';

export function getLabelBarcodeMetrics(labelHeightMm = 30, labelWidthMm = 58, code?: string | null) {
  const h = Number(labelHeightMm) || 30;
  const w = Number(labelWidthMm) || 58;
  let height: number, fontSize: number;
  if (h <= 20) [height, fontSize] = [22, 8];
  else if (h <= 25) [height, fontSize] = [26, 9];
  else if (h <= 30) [height, fontSize] = [30, 10];
  else if (h <= 40) [height, fontSize] = [38, 11];
  else [height, fontSize] = w >= 80 ? [50, 14] : [45, 12];
  let dots = 3;
  if (code) {
    const modules = code128ModuleCount(code);
    const widthDots = Math.round((w * 203) / 25.4);
    dots = Math.min(5, Math.max(2, Math.floor(widthDots / (modules + 20))));
  }
  const width = Math.round(((dots * 96) / 203) * 1000) / 1000;
  return { height, fontSize, width, margin: Math.round(width * 10 * 100) / 100 };
}

export function parseLabelSizeMm(text: unknown, presetId?: string | null): number {
  const s = String(text ?? '').trim();
  const inch = s.match(/^(\d+(?:\.\d+)?)\s*in/i);
  if (inch) return Math.round(Number(inch[1]) * 25.4 * 100) / 100;
  const mm = s.match(/^(\d+(?:\.\d+)?)\s*mm/i);
  if (mm) return Number(mm[1]);
  const preset = String(presetId ?? '').match(/^thermal_(\d+(?:\.\d+)?)x(\d+(?:\.\d+)?)/);
  if (preset) return Number(preset[1]);
  const lead = s.match(/^(\d+)/);
  return lead ? Number(lead[1]) : 0;
}
