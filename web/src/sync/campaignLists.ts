// Merging the WhatsApp campaign lists kept inside the store settings document when two writes of
// the document collide, and the image bookkeeping of the campaigns. Pure.
/* eslint-disable @typescript-eslint/no-explicit-any -- free-form rows and JSON documents */
export type Campaign = Record<string, any>;

const ID_LISTS = ['selectedCustIds', 'sentCustIds', 'skippedCustIds'] as const;
const EDIT_FIELDS = ['name', 'category', 'voucherCode', 'msgTemplate', 'image1Url', 'image2Url', 'companyId'];

export function campaignEditTime(c: Campaign): number {
  const edited = Number(c?.editedAt);
  if (Number.isFinite(edited) && c?.editedAt !== null && c?.editedAt !== undefined && c?.editedAt !== '') return edited;
  const created = Date.parse(String(c?.createdAt ?? ''));
  return Number.isFinite(created) ? created : 0;
}

const isData = (v: unknown) => typeof v === 'string' && v.startsWith('data:');
const firstHosted = (...values: unknown[]) => values.find((v) => typeof v === 'string' && v !== '' && !isData(v)) as string | undefined;
const union = (a: unknown, b: unknown) => [...new Set([...(Array.isArray(a) ? a : []), ...(Array.isArray(b) ? b : [])])];

function mergeOne(mine: Campaign, other: Campaign | undefined): Campaign {
  const out: Campaign = { ...mine };
  if (other) {
    for (const key of ID_LISTS) out[key] = union(other[key], mine[key]);
    out.sendHistory = { ...(mine.sendHistory ?? {}), ...(other.sendHistory ?? {}) };
    out.selectedCount = Math.max(Number(mine.selectedCount) || 0, Number(other.selectedCount) || 0, out.selectedCustIds.length);
    out.sentCount = Math.max(Number(mine.sentCount) || 0, Number(other.sentCount) || 0, out.sentCustIds.length);
  }
  for (const slot of [1, 2]) {
    const img = `image${slot}`;
    const url = `image${slot}Url`;
    const pending = `pendingImage${slot}`;
    if (other && isData(other[img]) && other[pending]) {
      out[img] = other[img];
      out[pending] = other[pending];
      continue;
    }
    const hosted = firstHosted(mine[url], mine[img]) ?? '';
    if (other && other[url] && other[url] === other[img]) {
      out[url] = other[url];
      out[img] = other[img];
    } else {
      out[url] = hosted;
      out[img] = hosted;
    }
  }
  return out;
}

/** The list's campaigns merged with the same-id campaigns of `other`. */
export function mergeCampaignLists(list: unknown, other: unknown): Campaign[] {
  if (!Array.isArray(list)) return Array.isArray(other) ? (other as Campaign[]) : [];
  const byId = new Map<string, Campaign>((Array.isArray(other) ? other : []).filter(Boolean).map((c: Campaign) => [String(c.id), c]));
  return list.filter(Boolean).map((c: Campaign) => mergeOne(c, byId.get(String(c.id))));
}

/** Campaign work of a document that lost a write race, carried over onto the winner; null when nothing is. */
export function mergeLosingCampaigns(losing: Record<string, any> | null | undefined, winning: Record<string, any> | null | undefined,
  baseUpdatedAt?: string | null): Campaign[] | null {
  const lost = losing?.whatsapp_campaigns;
  if (!Array.isArray(lost) || lost.length === 0) return null;
  const won: Campaign[] = Array.isArray(winning?.whatsapp_campaigns) ? winning!.whatsapp_campaigns : [];
  const parsedBase = baseUpdatedAt ? Date.parse(baseUpdatedAt) : NaN;
  const base = Number(losing?.__settingsBaseAt) || (Number.isFinite(parsedBase) ? parsedBase : 0);
  const lostById = new Map<string, Campaign>(lost.filter(Boolean).map((c: Campaign) => [String(c.id), c]));
  const wonIds = new Set(won.map((c) => String(c.id)));
  let result: Campaign[] = won.map((w) => {
    const l = lostById.get(String(w.id));
    return l && campaignEditTime(l) > base && !(campaignEditTime(w) > base) ? l : w;
  });
  for (const l of lost) if (l && !wonIds.has(String(l.id)) && campaignEditTime(l) > base) result.push(l);
  result = mergeCampaignLists(result, lost);
  const wonById = new Map(won.map((c) => [String(c.id), c]));
  result = result.map((c) => {
    const w = wonById.get(String(c.id));
    if (!w) return c;
    const out = { ...c };
    for (const key of ID_LISTS) out[key] = union(w[key], c[key]);
    out.sendHistory = { ...(c.sendHistory ?? {}), ...(w.sendHistory ?? {}) };
    out.selectedCount = Math.max(Number(c.selectedCount) || 0, Number(w.selectedCount) || 0, out.selectedCustIds.length);
    out.sentCount = Math.max(Number(c.sentCount) || 0, Number(w.sentCount) || 0, out.sentCustIds.length);
    return out;
  });
  return JSON.stringify(result) === JSON.stringify(mergeCampaignLists(won, won)) ? null : result;
}

/** The copy kept in the document: hosted images only, flags dropped, lists and counts filled in. */
export function prepareCampaignsForSettings(list: unknown): Campaign[] {
  if (!Array.isArray(list)) return [];
  return list.filter(Boolean).map((c: Campaign) => {
    const out: Campaign = { ...c };
    for (const slot of [1, 2]) {
      if (isData(out[`image${slot}`])) out[`image${slot}`] = out[`image${slot}Url`] || '';
      delete out[`pendingImage${slot}`];
    }
    for (const key of ID_LISTS) out[key] = Array.isArray(out[key]) ? out[key] : [];
    out.selectedCount = Number(out.selectedCount ?? out.selectedCustIds.length) || 0;
    out.sentCount = Number(out.sentCount ?? out.sentCustIds.length) || 0;
    out.sendHistory = out.sendHistory && typeof out.sendHistory === 'object' ? out.sendHistory : {};
    return out;
  });
}

export function markEditedCampaigns(list: Campaign[], previous: Campaign[] | null | undefined, now = Date.now()): Campaign[] {
  const before = new Map((previous ?? []).map((c) => [String(c.id), c]));
  const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
  return list.map((c) => {
    const p = before.get(String(c.id));
    const changed = !p || EDIT_FIELDS.some((f) => text(c[f]) !== text(p[f]))
      || !!c.pendingImage1 !== !!p.pendingImage1 || !!c.pendingImage2 !== !!p.pendingImage2;
    return changed ? { ...c, editedAt: now } : c;
  });
}

export function listPendingCampaignImages(list: Campaign[]): { id: string; slot: 1 | 2; dataUrl: string }[] {
  const out: { id: string; slot: 1 | 2; dataUrl: string }[] = [];
  for (const c of list ?? []) {
    for (const slot of [1, 2] as const) {
      if (c?.[`pendingImage${slot}`] && isData(c[`image${slot}`])) out.push({ id: String(c.id), slot, dataUrl: c[`image${slot}`] });
    }
  }
  return out;
}

export function applyUploadedCampaignImage(list: Campaign[], pending: { id: string; slot: 1 | 2; dataUrl: string }, url: string,
  now = Date.now()): { applied: boolean; list: Campaign[]; replacedUrl?: string } {
  const i = list.findIndex((c) => String(c?.id) === pending.id);
  const c = list[i];
  if (i < 0 || !url || !c[`pendingImage${pending.slot}`] || c[`image${pending.slot}`] !== pending.dataUrl) return { applied: false, list };
  const old = c[`image${pending.slot}Url`];
  const next = [...list];
  next[i] = { ...c, [`image${pending.slot}Url`]: url, [`image${pending.slot}`]: url, [`pendingImage${pending.slot}`]: false, editedAt: now };
  return { applied: true, list: next, replacedUrl: old && old !== url ? old : undefined };
}
