// A sticker drawn to scale from the same layout the printer gets: texts at their heights, the
// barcode in its box with its digits.
import { forwardRef } from 'react';
import { buildProductLabel, type LabelProduct } from '../../printing';
import { BarcodeDrawing } from '../BarcodeDrawing';
import type { DesignElement, LabelSize } from './designerRules';

const PX_PER_MM = 6;

export const LabelPreview = forwardRef<HTMLDivElement, { product: LabelProduct; size: LabelSize; elements: DesignElement[]; storeName: string; label: string; scale?: number }>(
  function LabelPreview({ product, size, elements, storeName, label, scale = PX_PER_MM }, ref) {
    const laid = buildProductLabel(product, { widthMm: size.widthMm, heightMm: size.heightMm }, { elements, businessName: storeName });
    const px = (v: number | undefined) => `${(v ?? 0) * scale}px`;
    return (
      <div ref={ref} role="img" aria-label={label} data-label-sticker="1" className="relative overflow-hidden border border-gray-400 bg-white text-black"
        style={{ width: px(size.widthMm), height: px(size.heightMm) }}>
        {laid.items.map((item, i) => {
          if (item.kind === 'text') {
            const h = item.textHeightMm ?? ({ 1: 2.5, 2: 4, 3: 6 } as Record<number, number>)[item.size ?? 1] ?? 2.5;
            return (
              <div key={item.id ?? i} className="absolute whitespace-nowrap leading-none" data-item={item.id}
                style={{ left: px(item.x), top: px(item.y), fontSize: px(h), fontWeight: item.bold ? 700 : 400, fontStyle: item.italic ? 'italic' : 'normal' }}>{item.text}</div>
            );
          }
          if (item.kind === 'barcode') {
            return (
              <div key={item.id ?? i} className="absolute [&>svg]:h-full [&>svg]:w-full" data-item="barcode"
                style={{ left: px(item.x), top: px(item.y), width: px(item.widthMm ?? size.widthMm - 2), height: px(item.totalHeightMm ?? item.heightMm ?? 8) }}>
                <BarcodeDrawing code={item.value} text={item.value} />
              </div>
            );
          }
          if (item.kind === 'rect') return <div key={item.id ?? i} className="absolute bg-black" style={{ left: px(item.x), top: px(item.y), width: px(item.widthMm), height: px(item.heightMm) }} />;
          return null;
        })}
      </div>
    );
  },
);
