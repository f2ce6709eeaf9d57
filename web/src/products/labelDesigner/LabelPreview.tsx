// A sticker drawn to scale from the same layout the printer gets: texts at their heights, the
// barcode in its box with its digits. When editable, items are dragged, nudged by arrow keys and
// resized by their handles: eight round a text, four round a barcode (sides: module width, top and
// bottom: bar height).
import { forwardRef, useRef, type KeyboardEvent, type PointerEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { buildProductLabel, type LabelProduct, type LabelSetup } from '../../printing';
import { BarcodeDrawing } from '../BarcodeDrawing';
import { ModuleBars } from './ModuleBars';
import { BARCODE_HANDLES, TEXT_HANDLES, previewGeometry, type DesignElement, type Handle, type LabelSize } from './designerRules';
import './designerTexts';

const PX_PER_MM = 6;
const HEADER_MM = 5;

/** Where an item stood when a resize began, in millimetres. */
export interface ResizeStart { x: number; y: number; w: number; h: number; narrow: number }

export interface PreviewEditing {
  selectedId: string | null;
  onSelect(id: string): void;
  /** A position asked for in millimetres, with the item's box; the owner snaps and keeps it inside. */
  onMove(id: string, x: number, y: number, box: { w: number; h: number }): void;
  /** A handle dragged dx, dy millimetres from where the resize began. */
  onResize(id: string, kind: 'text' | 'barcode', handle: Handle, start: ResizeStart, dx: number, dy: number): void;
  /** A size-locked item moves but shows no handles. */
  isLocked(id: string): boolean;
}

interface Drag { id: string; kind: 'move' | 'resize'; itemKind: 'text' | 'barcode'; handle: Handle; px: number; py: number; start: ResizeStart; box: { w: number; h: number } }

const HANDLE_AT: Record<Handle, string> = {
  nw: '-left-1.5 -top-1.5 cursor-nwse-resize', n: 'left-1/2 -top-1.5 -translate-x-1/2 cursor-ns-resize', ne: '-right-1.5 -top-1.5 cursor-nesw-resize',
  e: '-right-1.5 top-1/2 -translate-y-1/2 cursor-ew-resize', se: '-bottom-1.5 -right-1.5 cursor-nwse-resize', s: 'left-1/2 -bottom-1.5 -translate-x-1/2 cursor-ns-resize',
  sw: '-bottom-1.5 -left-1.5 cursor-nesw-resize', w: '-left-1.5 top-1/2 -translate-y-1/2 cursor-ew-resize',
};

export const LabelPreview = forwardRef<HTMLDivElement, {
  product: LabelProduct; size: LabelSize; elements: DesignElement[]; storeName: string; label: string; scale?: number; dpi?: 203 | 300 | 600;
  header?: string | null; editing?: PreviewEditing;
  /** The saved label printer's setup: a quarter-turned printer draws the sticker turned, as it prints. */
  setup?: Partial<LabelSetup>;
}>(function LabelPreview({ product, size, elements, storeName, label, scale = PX_PER_MM, dpi = 203, header, editing, setup }, ref) {
  const { t } = useTranslation();
  const band = header ? HEADER_MM : 0;
  const geo = previewGeometry(size, setup?.rotation, band);
  const laid = buildProductLabel(product, geo.layoutSize, { elements, businessName: storeName, setup: { ...setup, dpi } });
  const px = (v: number | undefined) => `${(v ?? 0) * scale}px`;
  const drag = useRef<Drag | null>(null);
  const frame = useRef(0);

  const start = (e: PointerEvent<HTMLElement>, id: string, itemKind: 'text' | 'barcode', kind: Drag['kind'], handle: Handle, at: ResizeStart) => {
    if (!editing) return;
    e.stopPropagation();
    const box = (kind === 'move' ? e.currentTarget : e.currentTarget.parentElement!).getBoundingClientRect();
    editing.onSelect(id);
    e.currentTarget.setPointerCapture?.(e.pointerId);
    drag.current = { id, kind, itemKind, handle, px: e.clientX, py: e.clientY, start: at, box: { w: box.width / scale, h: box.height / scale } };
  };
  const move = (e: PointerEvent<HTMLElement>) => {
    const d = drag.current;
    if (!d || !editing) return;
    const dx = (e.clientX - d.px) / scale;
    const dy = (e.clientY - d.py) / scale;
    // one change a frame, however fast the pointer moves
    cancelAnimationFrame(frame.current);
    frame.current = requestAnimationFrame(() => {
      if (d.kind === 'move') editing.onMove(d.id, d.start.x + dx, d.start.y + dy, d.box);
      else editing.onResize(d.id, d.itemKind, d.handle, d.start, dx, dy);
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

  const editable = (id: string | undefined, itemKind: 'text' | 'barcode', at: ResizeStart, name: string) => {
    if (!editing || !id) return {};
    const selected = editing.selectedId === id;
    return {
      role: 'button', tabIndex: 0, 'aria-label': name, 'aria-pressed': selected,
      onPointerDown: (e: PointerEvent<HTMLElement>) => start(e, id, itemKind, 'move', 'se', at),
      onPointerMove: move, onPointerUp: end, onPointerCancel: end,
      onKeyDown: (e: KeyboardEvent<HTMLElement>) => keys(e, id, at.x, at.y),
      onFocus: () => editing.onSelect(id),
      className: `absolute cursor-move touch-none ${selected ? 'outline outline-1 outline-indigo-500' : ''}`,
    };
  };
  const handles = (id: string, itemKind: 'text' | 'barcode', at: ResizeStart, name: string) =>
    editing?.selectedId === id && !editing.isLocked(id) &&
    (itemKind === 'text' ? TEXT_HANDLES : BARCODE_HANDLES).map((h) => (
      <span key={h} role="slider" aria-label={t('labelDesigner.resizeHandle', { name, side: t(`labelDesigner.side_${h}`) })} aria-valuenow={itemKind === 'barcode' && (h === 'e' || h === 'w') ? at.narrow : at.h}
        tabIndex={-1} data-edit-control="1" data-handle={h}
        className={`absolute h-2.5 w-2.5 touch-none rounded-sm border border-white bg-indigo-600 ${HANDLE_AT[h]}`}
        onPointerDown={(e) => start(e, id, itemKind, 'resize', h, at)} onPointerMove={move} onPointerUp={end} onPointerCancel={end} />
    ));

  return (
    <div ref={ref} role="img" aria-label={label} data-label-sticker="1" className="relative overflow-hidden border border-gray-400 bg-white text-black"
      style={{ width: px(geo.canvas.widthMm), height: px(geo.canvas.heightMm) }}>
      {header && (
        <div className="flex items-center justify-center overflow-hidden whitespace-nowrap bg-red-600 font-bold text-white"
          style={{ height: px(band), fontSize: px(band * 0.6) }}>{header}</div>
      )}
      <div className="absolute inset-x-0 bottom-0" style={{ top: px(band) }}>
        {laid.items.map((item, i) => {
          if (item.kind === 'text') {
            const h = item.textHeightMm ?? ({ 1: 2.5, 2: 4, 3: 6 } as Record<number, number>)[item.size ?? 1] ?? 2.5;
            const name = elements.find((e) => e.id === item.id)?.label ?? item.text;
            const at = { x: item.x, y: item.y, w: item.widthMm ?? 0, h, narrow: 0 };
            const props = editable(item.id, 'text', at, name);
            return (
              <div key={item.id ?? i} data-item={item.id} {...props} className={`${props.className ?? 'absolute'} whitespace-nowrap leading-none`}
                style={{ left: px(item.x), top: px(item.y), fontSize: px(h), fontWeight: item.bold ? 700 : 400, fontStyle: item.italic ? 'italic' : 'normal' }}>
                {item.text}{item.id && handles(item.id, 'text', at, name)}
              </div>
            );
          }
          if (item.kind === 'barcode') {
            const bars = item.heightMm ?? 8;
            const name = elements.find((e) => e.id === item.id)?.label ?? 'Barcode';
            const at = { x: item.x, y: item.y, w: item.widthMm ?? 0, h: bars, narrow: item.narrow ?? 0 };
            const props = editable(item.id, 'barcode', at, name);
            return (
              <div key={item.id ?? i} data-item="barcode" {...props} className={`${props.className ?? 'absolute'} [&>svg]:h-full [&>svg]:w-full`}
                style={{ left: px(item.x), top: px(item.y), width: px(item.widthMm ?? geo.canvas.widthMm - 2), height: px(item.totalHeightMm ?? bars) }}>
                {item.widthMm ? <ModuleBars value={item.value} barsPx={bars * scale} digitsPx={(item.humanReadableHeightMm ?? 0) * scale} /> : <BarcodeDrawing code={item.value} text={item.value} />}
                {item.id && handles(item.id, 'barcode', at, name)}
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
