// Job status tracking settings: the stages whose WhatsApp message may be customised, the tags
// each stage's message must keep, and the tracking block after one change.
/* eslint-disable @typescript-eslint/no-explicit-any -- the tracking block is a free-form settings document */
import { DEFAULT_STATUS_MESSAGES } from '../billing/fulfillment';
import { DEFAULT_INVOICE_STATUS_TRACKING } from '../stores/companies';

type Obj = Record<string, any>;

export const STATUS_STAGES = ['Order Placed', 'Ready to Collect', 'Out for Delivery', 'Delivered', 'Received', 'Under Repair', 'Waiting for Parts', 'Ready for Pickup'] as const;
export const MESSAGE_PLACEHOLDERS = ['{customerName}', '{invoiceNo}', '{storeName}', '{amount}', '{link}'] as const;

export const trackingOf = (v: unknown): Obj => ({ ...DEFAULT_INVOICE_STATUS_TRACKING, ...(v && typeof v === 'object' ? (v as Obj) : {}) });

/** The placeholders the stage's default message carries: a custom message must keep them. */
export const requiredTagsFor = (stage: string): string[] => MESSAGE_PLACEHOLDERS.filter((p) => (DEFAULT_STATUS_MESSAGES[stage] ?? '').includes(p));

export const editingStage = (tracking: Obj): string => (STATUS_STAGES as readonly string[]).includes(tracking._editingStatus) ? tracking._editingStatus : 'Delivered';

export function customMessage(tracking: Obj, stage: string): string | null {
  const v = tracking.statusMessages?.[stage];
  return typeof v === 'string' ? v : null;
}

export const withAutoShare = (tracking: Obj, on: boolean): Obj => ({ ...tracking, enabled: true, autoShareWhatsApp: on, autoShareDelivered: on });

export const withStatusMessage = (tracking: Obj, stage: string, text: string): Obj =>
  ({ ...tracking, statusMessages: { ...(tracking.statusMessages ?? {}), [stage]: text } });

export function withoutStatusMessage(tracking: Obj, stage: string): Obj {
  const statusMessages = { ...(tracking.statusMessages ?? {}) };
  delete statusMessages[stage];
  return { ...tracking, statusMessages };
}
