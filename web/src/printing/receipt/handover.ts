// The service hand-over block: what the customer left with the shop, its condition and the
// customer's acknowledgement. Signatures older than six days are not printed again.
import { field, str, type InvoicePrintData, type Rec } from './printData';

export interface Handover {
  checklist: { id: string; text: string; answer: string }[];
  condition: string;
  conditionLabel: string;
  acknowledgment: string;
  signature: string;
  signedAt: string;
  skipped: boolean;
}

const SIX_DAYS_MS = 6 * 24 * 60 * 60 * 1000;

export function handoverOf(data: InvoicePrintData, now = Date.now()): Handover | null {
  const wf = (field(data, 'serviceWorkflow', 'service_workflow') ?? null) as Rec | null;
  const lines = data.items ?? [];
  const ownLines = lines.filter((l) => Array.isArray(l.dropoffChecklist) && (l.dropoffChecklist as unknown[]).length);
  if (!wf && !ownLines.length) return null;
  const draft = str(field(data, 'documentStatus')) === 'draft';
  const status = str(wf?.status);
  if (draft && status !== 'signed') return null;
  const signedAt = str(wf?.signedAt);
  const fresh = !signedAt || Number.isNaN(Date.parse(signedAt)) || now - Date.parse(signedAt) <= SIX_DAYS_MS;
  const signature = status === 'signed' && fresh ? str(wf?.signatureImageUrl) || str(wf?.signatureDataUrl) : '';
  // a line's own checks print under that line, so the record's list is left out then
  const checklist = ownLines.length
    ? []
    : ((Array.isArray(wf?.checklistItems) ? wf!.checklistItems : []) as Rec[]).filter((c) => str(c.label)).map((c, i) => ({ id: str(c.id) || String(i), text: str(c.label), answer: str(c.answer) }));
  const conditionText = ownLines.map((l) => str(l.dropoffCondition)).filter(Boolean).join('\n') || str(wf?.conditionText);
  const h: Handover = {
    checklist,
    condition: conditionText,
    conditionLabel: str(wf?.conditionLabel) || 'Condition at drop-off',
    acknowledgment: str(wf?.acknowledgmentText),
    signature,
    signedAt: status === 'signed' ? signedAt : '',
    skipped: status === 'skipped',
  };
  return h.checklist.length || h.condition || h.acknowledgment || h.signature || h.skipped ? h : null;
}
