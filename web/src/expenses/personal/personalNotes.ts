// The tags a personal expense carries inside its notes text: its company, the device's client id
// and the accountant's details. The user's own words come first; the tags follow. Pure.

type Row = Record<string, unknown>;
const SPLIT = /\s+[·|]\s+/;
const TAG = /^(companyId|cid|ca):/;

function parts(text: unknown): string[] {
  return String(text ?? '').split(SPLIT).map((p) => p.trim()).filter(Boolean);
}

/** The parts of a notes text that are the user's own. */
export function stripPersonalTags(text: unknown): string {
  return parts(text).filter((p) => !TAG.test(p)).join(' · ');
}

export function composePersonalNotes(text: unknown, companyId: string | null | undefined, clientUuid: string | null | undefined, ca?: Row | null): string | null {
  const out = parts(text).filter((p) => !TAG.test(p));
  if (companyId && companyId !== 'default') out.push(`companyId:${companyId}`);
  if (clientUuid) out.push(`cid:${clientUuid}`);
  if (ca && Object.keys(ca).length > 0) out.push(`ca:${encodeURIComponent(JSON.stringify(ca))}`);
  return out.length ? out.join(' · ') : null;
}

/** Keeps the tags of `notes` and puts `text` in place of the user's words. */
export function replacePersonalText(notes: unknown, text: unknown): string | null {
  const tags = parts(notes).filter((p) => TAG.test(p));
  const out = [...parts(text).filter((p) => !TAG.test(p)), ...tags];
  return out.length ? out.join(' · ') : null;
}

export function parsePersonalNotes(row: Row | null | undefined): { ca: Row | null; companyId: string; clientUuid: string | null; text: string } {
  const list = parts(row?.notes);
  const tag = (name: string) => list.find((p) => p.startsWith(`${name}:`))?.slice(name.length + 1) ?? null;
  let ca = ((row?.metadata as Row | undefined)?.ca as Row | undefined) ?? (row?.ca as Row | undefined) ?? null;
  if (!ca) {
    const raw = tag('ca');
    if (raw) {
      try {
        ca = JSON.parse(decodeURIComponent(raw)) as Row;
      } catch {
        ca = null;
      }
    }
  }
  const companyId = String(row?.company_id ?? row?.companyId ?? tag('companyId') ?? '') || 'default';
  const clientUuid = (row?.client_uuid as string | undefined) || tag('cid');
  return { ca: ca && typeof ca === 'object' ? ca : null, companyId, clientUuid: clientUuid || null, text: list.filter((p) => !TAG.test(p)).join(' · ') };
}
