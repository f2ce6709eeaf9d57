// How dates, times and first lines of documents are written in the lists.
const dateFmt = new Intl.DateTimeFormat('en-IN', { timeZone: 'Asia/Kolkata', day: '2-digit', month: '2-digit', year: 'numeric' });
const timeFmt = new Intl.DateTimeFormat('en-IN', { timeZone: 'Asia/Kolkata', hour: 'numeric', minute: '2-digit', hour12: true });
const stampFmt = new Intl.DateTimeFormat('en-IN', { timeZone: 'Asia/Kolkata', day: '2-digit', month: 'short', year: '2-digit', hour: 'numeric', minute: '2-digit', hour12: true });

// a bare date is the day itself, read as India midnight
const read = (v: unknown): Date | null => {
  const s = String(v ?? '');
  if (!s) return null;
  const d = new Date(/^\d{4}-\d{2}-\d{2}$/.test(s) ? `${s}T00:00:00+05:30` : s);
  return Number.isNaN(d.getTime()) ? null : d;
};

export function indianDate(v: unknown): string {
  const d = read(v);
  return d ? dateFmt.format(d) : '-';
}

export function indianTime(v: unknown): string {
  const d = read(v);
  return d ? timeFmt.format(d) : '-';
}

export function indianStamp(v: unknown): string {
  const d = read(v);
  return d ? stampFmt.format(d) : '—';
}

export function firstItemText(items: unknown, max: number): string {
  const list = Array.isArray(items) ? (items as Record<string, unknown>[]) : [];
  const first = list[0];
  if (!first) return '';
  const name = String(first.description || first.name || 'Item');
  const cut = name.length > max ? `${name.slice(0, max)}...` : name;
  return list.length > 1 ? `${cut} +${list.length - 1}` : cut;
}
