// A laid-out label drawn to scale for the Printer Manager's previews: texts at their heights,
// boxes and lines, a barcode as its bars' box with its digits, a QR code as its square.
import type { LabelSpec } from '../labels/labelModel';

const PX_PER_MM = 4;

export function LabelSketch({ label, caption, shiftMm = { x: 0, y: 0 } }: { label: LabelSpec; caption: string; shiftMm?: { x: number; y: number } }) {
  const px = (v: number | undefined) => `${(v ?? 0) * PX_PER_MM}px`;
  const at = (x: number, y: number) => ({ left: px(x + shiftMm.x), top: px(y + shiftMm.y) });
  return (
    <figure className="space-y-1">
      <div role="img" aria-label={caption} className="relative overflow-hidden bg-white text-black outline-dashed outline-1 outline-gray-400"
        style={{ width: px(label.widthMm), height: px(label.heightMm) }}>
        {label.items.map((item, i) => {
          const key = item.id ?? String(i);
          if (item.kind === 'text') {
            const h = item.textHeightMm ?? ({ 1: 2.5, 2: 4, 3: 6 } as Record<number, number>)[item.size ?? 1] ?? 2.5;
            return <span key={key} className="absolute whitespace-nowrap leading-none" style={{ ...at(item.x, item.y), fontSize: px(h), fontWeight: item.bold ? 700 : 400 }}>{item.text}</span>;
          }
          if (item.kind === 'rect') return <span key={key} className="absolute bg-black" style={{ ...at(item.x, item.y), width: px(item.widthMm), height: px(item.heightMm) }} />;
          if (item.kind === 'line') return <span key={key} className="absolute bg-black" style={{ ...at(item.x, item.y), width: px(item.widthMm), height: px(item.thicknessMm ?? 0.3) }} />;
          if (item.kind === 'qr') return <span key={key} className="absolute border-4 border-double border-black" style={{ ...at(item.x, item.y), width: px(item.sizeMm ?? 10), height: px(item.sizeMm ?? 10) }} />;
          const bars = item.heightMm ?? 8;
          return (
            <span key={key} className="absolute flex flex-col items-center" style={{ ...at(item.x, item.y), width: px(item.widthMm ?? label.widthMm / 2) }}>
              <span className="block w-full" style={{ height: px(bars), background: 'repeating-linear-gradient(90deg,#000 0 2px,#fff 2px 3px,#000 3px 4px,#fff 4px 6px)' }} />
              {item.humanReadable !== false && <span className="text-[8px] leading-none">{item.value}</span>}
            </span>
          );
        })}
      </div>
      <figcaption className="text-xs text-gray-600">{caption}</figcaption>
    </figure>
  );
}
