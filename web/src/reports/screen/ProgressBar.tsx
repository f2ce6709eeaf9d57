// A long report's progress, in a file of its own so screens without charts can show it too.
export function ProgressBar(props: { value: number | null; label: string }) {
  if (props.value === null) return null;
  const pct = Math.round(props.value * 100);
  return (
    <div role="progressbar" aria-label={props.label} aria-valuemin={0} aria-valuemax={100} aria-valuenow={pct} className="h-2 w-48 overflow-hidden rounded bg-gray-200">
      <div className="h-full bg-indigo-600 transition-all" style={{ width: `${pct}%` }} />
    </div>
  );
}
