// A label barcode drawn for the designer's preview.
import { useEffect, useRef } from 'react';
import JsBarcode from 'jsbarcode';

/** The bars module for module across the whole box, so their drawn width is the printed one. */
export function ModuleBars({ value, barsPx, digitsPx }: { value: string; barsPx: number; digitsPx: number }) {
  const ref = useRef<SVGSVGElement>(null);
  useEffect(() => {
    const svg = ref.current;
    if (!svg) return;
    svg.innerHTML = '';
    try {
      JsBarcode(svg, value, { format: 'CODE128', width: 1, height: 10, margin: 0, displayValue: false, lineColor: '#000' });
      svg.setAttribute('width', '100%');
      svg.setAttribute('height', '100%');
      svg.setAttribute('preserveAspectRatio', 'none');
      svg.setAttribute('shape-rendering', 'crispEdges');
    } catch {
      svg.innerHTML = '';
    }
  }, [value]);
  return (
    <>
      <div style={{ height: barsPx }}><svg ref={ref} aria-hidden="true" className="block h-full w-full" /></div>
      <div className="overflow-hidden whitespace-nowrap text-center leading-none" style={{ height: digitsPx, fontSize: digitsPx * 0.75, paddingTop: digitsPx * 0.1 }}>{value}</div>
    </>
  );
}
