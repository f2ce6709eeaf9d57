// A product's barcode drawn as Code 128: on labels, the label sheet and the barcode editor.
import { useEffect, useRef } from 'react';
import JsBarcode from 'jsbarcode';
import { getLabelBarcodeMetrics, isPrintableCode } from './labels';

/** A Code 128 drawing: label size by default, the barcode editor's larger preview with `preview`. */
export function BarcodeDrawing({ code, text, preview }: { code: string; text: string; preview?: boolean }) {
  const ref = useRef<SVGSVGElement>(null);
  useEffect(() => {
    if (!ref.current) return;
    ref.current.innerHTML = '';
    if (!isPrintableCode(code)) return;
    const m = preview ? { width: 2, margin: 20 } : getLabelBarcodeMetrics(40, 40, code);
    try {
      JsBarcode(ref.current, code, { format: 'CODE128', lineColor: '#000', height: preview ? 48 : 40, width: m.width, margin: m.margin, text: text || code, font: 'sans-serif', fontSize: preview ? 13 : 12, textMargin: 2, displayValue: true });
      if (!preview) ref.current.setAttribute('shape-rendering', 'crispEdges');
    } catch (error) {
      console.error('Barcode generation failed', error);
      ref.current.innerHTML = '';
    }
  }, [code, text, preview]);
  return <svg ref={ref} role="img" aria-label={`Barcode ${code}`} />;
}
