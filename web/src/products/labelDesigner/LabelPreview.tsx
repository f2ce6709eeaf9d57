// A sticker drawn to scale from the same layout the printer gets: texts at their heights, the
// barcode in its box with its digits. When editable, items are dragged, nudged by arrow keys and
// resized by their handle.
import { forwardRef, useRef, type KeyboardEvent, type PointerEvent } from 'react';
import { buildProductLabel, type LabelProduct } from '../../printing';
import { BarcodeDrawing } from '../BarcodeDrawing';
import type { DesignElement, LabelSize } from './designerRules';

const PX_PER_MM = 6;
const HEADER_MM = 5;

export interface PreviewEditing {
  selectedId: string | null;
  onSelect(id: string): void;
  /** A position asked for in millimetres, with the item's box; the owner snaps and keeps it inside. */
  onMove(id: string, x: number, y: number, box: { w: number; h: number }): void;
  onResize(id: string, kind: 'text' | 'barcode', heightMm: number): void;
}

interface Drag { id: string; kind: 'move' | 'resize'; itemKind: 'text' | 'barcode'; px: number; py: number; x: number; y: number; h: number; box: { w: number; h: number } }

export const LabelPreview = forwardRef<HTMLDivElement, {
  product: LabelProduct; size: LabelSize; elements: DesignElement[]; storeName: string; label: string; scale?: number;
  header?: string | null; editing?: PreviewEditing;
}>(function LabelPreview({ product, size, elements, storeName, label, scale = PX_PER_MM, header, editing }, ref) {
  const band = header ? HEADER_MM : 0;
  const laid = buildProductLabel(product, { widthMm: size.widthMm, heightMm: size.heightMm - band }, { elements, businessName: storeName });
  const px = (v: number | undefined) => `${(v ?? 0) * scale}px`;
  const drag = useRef<Drag | null>(null);
  const frame = useRef(0);

  const start = (e: PointerEvent<HTMLElement>, id: string, itemKind: 'text' | 'barcode', kind: Drag['kind'], x: number, y: number, h: number) => {
    if (!editing) return;
    e.stopPropagation();
    const box = (kind === 'move' ? e.currentTarget : e.currentTarget.parentElement!).getBoundingClientRect();
    editing.onSelect(id);
    e.currentTarget.setPointerCapture?.(e.pointerId);
    drag.current = { id, kind, itemKind, px: e.clientX, py: e.clientY, x, y, h, box: { w: box.width / scale, h: box.height / scale } };
  };
  const move = (e: PointerEvent<HTMLElement>) => {
    const d = drag.current;
    if (!d || !editing) return;
    const dx = (e.clientX - d.px) / scale;
    const dy = (e.clientY - d.py) / scale;
    // one change a frame, however fast the pointer moves
    cancelAnimationFrame(frame.current);
    frame.current = requestAnimationFrame(() => {
      if (d.kind === 'move') editing.onMove(d.id, d.x + dx, d.y + dy, d.box);
      else editing.onResize(d.id, d.itemKind, d.h + dy);
    });
  };
  const end = () => { drag.current = null; };
  const keys = (e: KeyboardEvent<HTMLElement>, id: string, x: number, y: number) => {
    if (!editing) return;
    const step = e.shiftKey ? 0.5 : 0.1;
    const by = { ArrowLeft: [-step, 0], ArrowRight: [step, 0], ArrowUp: [0, -step], ArrowDown: [0, step] }[e.key];
    if (!by) return;
    e.preventDefault();
    const box = e.currentTarget.getBoundingClientRect();
    editing.onMove(id, x + by[0], y + by[1], { w: box.width / scale, h: box.height / scale });
  };

  const editable = (id: string | undefined, itemKind: 'text' | 'barcode', x: number, y: number, h: number, name: string) => {
    if (!editing || !id) return {};
    const selected = editing.selectedId === id;
    return {
      role: 'button', tabIndex: 0, 'aria-label': name, 'aria-pressed': selected,
      onPointerDown: (e: PointerEvent<HTMLElement>) => start(e, id, itemKind, 'move', x, y, h),
      onPointerMove: move, onPointerUp: end, onPointerCancel: end,
      onKeyDown: (e: KeyboardEvent<HTMLElement>) => keys(e, id, x, y),
      onFocus: () => editing.onSelect(id),
      className: `absolute cursor-move touch-none ${selected ? 'outline outline-1 outline-indigo-500' : ''}`,
    };
  };
  const resizer = (id: string, itemKind: 'text' | 'barcode', x: number, y: number, h: number, name: string) =>
    editing?.selectedId === id && (
      <span role="slider" aria-label={name} aria-valuenow={h} tabIndex={-1} data-edit-control="1"
        className="absolute -bottom-1.5 -right-1.5 h-3 w-3 cursor-nwse-resize touch-none rounded-sm border border-white bg-indigo-600"
        onPointerDown={(e) => start(e, id, itemKind, 'resize', x, y, h)} onPointerMove={move} onPointerUp={end} onPointerCancel={end} />
    );

  return (
    <div ref={ref} role="img" aria-label={label} data-label-sticker="1" className="relative overflow-hidden border border-gray-400 bg-white text-black"
      style={{ width: px(size.widthMm), height: px(size.heightMm) }}>
      {header && (
        <div className="flex items-center justify-center overflow-hidden whitespace-nowrap bg-red-600 font-bold text-white"
          style={{ height: px(band), fontSize: px(band * 0.6) }}>{header}</div>
      )}
      <div className="absolute inset-x-0 bottom-0" style={{ top: px(band) }}>
        {laid.items.map((item, i) => {
          if (item.kind === 'text') {
            const h = item.textHeightMm ?? ({ 1: 2.5, 2: 4, 3: 6 } as Record<number, number>)[item.size ?? 1] ?? 2.5;
            const name = elements.find((e) => e.id === item.id)?.label ?? item.text;
            const props = editable(item.id, 'text', item.x, item.y, h, name);
            return (
              <div key={item.id ?? i} data-item={item.id} {...props} className={`${props.className ?? 'absolute'} whitespace-nowrap leading-none`}
                style={{ left: px(item.x), top: px(item.y), fontSize: px(h), fontWeight: item.bold ? 700 : 400, fontStyle: item.italic ? 'italic' : 'normal' }}>
                {item.text}{item.id && resizer(item.id, 'text', item.x, item.y, h, `${name} ↘`)}
              </div>
            );
          }
          if (item.kind === 'barcode') {
            const bars = item.heightMm ?? 8;
            const name = elements.find((e) => e.id === item.id)?.label ?? 'Barcode';
            const props = editable(item.id, 'barcode', item.x, item.y, bars, name);
            return (
              <div key={item.id ?? i} data-item="barcode" {...props} className={`${props.className ?? 'absolute'} [&>svg]:h-full [&>svg]:w-full`}
                style={{ left: px(item.x), top: px(item.y), width: px(item.widthMm ?? size.widthMm - 2), height: px(item.totalHeightMm ?? bars) }}>
                <BarcodeDrawing code={item.value} text={item.value} />
                {item.id && resizer(item.id, 'barcode', item.x, item.y, bars, `${name} ↘`)}
              </div>
            );
          }
          if (item.kind === 'rect') return <div key={item.id ?? i} className="absolute bg-black" style={{ left: px(item.x), top: px(item.y), width: px(item.widthMm), height: px(item.heightMm) }} />;
          return null;
        })}
      </div>
    </div>
  );
});
