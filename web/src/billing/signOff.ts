// Customer sign-off on the billing screen: when a signature is required, the drop-off checklist
// record, and the service workflow record stored on the bill. The signing settings and document
// kinds are the printed documents' own (templates/documentRules). Pure.
import type { InvoiceItem, ServiceWorkflow } from '../sales/invoiceRecord';
import { isAcknowledgmentRequired, type ChecklistItem, type DocKind, type DropoffSigning } from '../templates/documentRules';

/** Returns and new goods together: an exchange never asks for a signature. */
export function isExchangeContext(exchangeMode: boolean, lines: readonly Partial<InvoiceItem>[]): boolean {
  return exchangeMode || (lines.some((l) => Number(l.qty) < 0) && lines.some((l) => Number(l.qty) > 0));
}

export function isSignatureRequired(args: { exchange: boolean; loaded?: Partial<ServiceWorkflow> | null; settings: DropoffSigning; kind: DocKind | null }): boolean {
  if (args.exchange) return false;
  return args.loaded?.signatureRequired === true || isAcknowledgmentRequired(args.settings, args.kind);
}

export function collectDropoffRecord(args: {
  active: boolean;
  lines: readonly Partial<InvoiceItem>[];
  items: readonly ChecklistItem[];
  loaded?: Partial<ServiceWorkflow> | null;
}): { checklistItems: { id: string; label: string; answer: 'yes' | 'no' }[]; conditionText: string } {
  if (!args.active || !args.items.length) return { checklistItems: [], conditionText: args.loaded?.conditionText ?? '' };
  const several = args.lines.length > 1;
  const loadedAnswers: Record<string, string> = {};
  for (const c of args.loaded?.checklistItems ?? []) loadedAnswers[c.id] = c.answer;
  const checklist: { id: string; label: string; answer: 'yes' | 'no' }[] = [];
  const conditions: string[] = [];
  args.lines.forEach((line, i) => {
    const answers = line.dropoffAnswers ?? (!several ? loadedAnswers : {});
    const name = String(line.description ?? '').trim() || `Item ${i + 1}`;
    for (const item of args.items) {
      checklist.push({
        id: several ? `${line.id}:${item.id}` : item.id,
        label: several ? `${name} — ${item.label}` : item.label,
        answer: answers[item.id] === 'yes' ? 'yes' : 'no',
      });
    }
    const cond = String(line.dropoffCondition ?? (!several ? args.loaded?.conditionText ?? '' : '')).trim();
    if (cond) conditions.push(several ? `${name}: ${cond}` : cond);
  });
  return { checklistItems: checklist, conditionText: conditions.join('\n') };
}

const isWebLink = (s: unknown) => typeof s === 'string' && /^https?:\/\//i.test(s);

export interface WorkflowInput {
  requested: ServiceWorkflow['status'] | null;
  signature: string | null;
  method: 'in_shop' | 'link' | null;
  reason: string;
  link: { shareId: string; expiresAt?: string } | null;
  loaded?: Partial<ServiceWorkflow> | null;
  companyId: string;
  kind: DocKind | null;
  signatureRequired: boolean;
  conditionLabel: string;
  dropoff: { checklistItems: ServiceWorkflow['checklistItems']; conditionText: string };
  acknowledgmentText: string;
  buyer: { name?: string; phone?: string };
  now?: string;
}

export function buildServiceWorkflow(w: WorkflowInput): ServiceWorkflow {
  const loaded = w.loaded ?? {};
  const service = w.kind === 'service';
  const signed = w.requested === 'signed' || loaded.status === 'signed' || (!!w.signature && w.requested !== 'skipped');
  const status: ServiceWorkflow['status'] = signed ? 'signed' : w.requested ?? loaded.status ?? 'waiting';
  const drawn = w.signature && !isWebLink(w.signature) ? w.signature : undefined;
  const remote = w.signature && isWebLink(w.signature) ? w.signature : undefined;
  let method: ServiceWorkflow['signMethod'];
  if (status === 'skipped') method = 'skipped';
  else if (signed) method = w.method ?? loaded.signMethod ?? 'in_shop';
  else method = loaded.signMethod ?? null;
  return {
    version: 1,
    companyId: w.companyId || 'default',
    category: w.kind ?? loaded.category ?? 'sales',
    signatureRequired: w.signatureRequired,
    status,
    conditionLabel: service ? w.conditionLabel : '',
    conditionText: service ? w.dropoff.conditionText : '',
    checklistItems: service ? w.dropoff.checklistItems : [],
    acknowledgmentText: w.acknowledgmentText,
    signatureDataUrl: drawn ?? loaded.signatureDataUrl,
    signatureImageUrl: remote ?? loaded.signatureImageUrl,
    signedAt: signed ? loaded.signedAt ?? w.now ?? new Date().toISOString() : undefined,
    signedByName: signed ? loaded.signedByName ?? w.buyer.name ?? '' : '',
    signedByMobile: signed ? loaded.signedByMobile ?? w.buyer.phone ?? '' : '',
    signMethod: method,
    signatureReason: w.reason || loaded.signatureReason || '',
    signLinkId: w.link?.shareId ?? loaded.signLinkId,
    signLinkExpiresAt: w.link?.expiresAt ?? loaded.signLinkExpiresAt,
  };
}

/** A reason typed for signing on the shop's device or skipping: at least 3 characters, at most 400. */
export function checkReason(text: string): { ok: true; reason: string } | { ok: false; message: string } {
  const t = text.trim().slice(0, 400);
  if (t.length < 3) return { ok: false, message: 'Write a short reason. At least a few words.' };
  return { ok: true, reason: t };
}
