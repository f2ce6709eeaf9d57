/** A Material Icons Round glyph (the font ships with the app). */
export function Icon({ name, className = '' }: { name: string; className?: string }) {
  return (
    <span className={`material-icons-round select-none leading-none ${className}`} aria-hidden="true">
      {name}
    </span>
  );
}
