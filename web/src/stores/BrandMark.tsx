// The product's square mark, used by the headers and the side menu.
const SIZES = {
  xs: { px: 28, radius: 8 },
  sm: { px: 36, radius: 10 },
  md: { px: 40, radius: 11 },
  lg: { px: 48, radius: 13 },
} as const;

export function BrandMark({ size = 'sm' }: { size?: keyof typeof SIZES }) {
  const s = SIZES[size];
  return (
    <span
      aria-hidden="true"
      className="inline-flex shrink-0 items-center justify-center overflow-hidden"
      style={{ width: s.px, height: s.px, borderRadius: s.radius, background: '#ED5E0E' }}
    >
      <img src="/kv-mark.png" alt="" width={s.px} height={s.px} />
    </span>
  );
}
