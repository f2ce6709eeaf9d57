// The customer's sign-off: whether this kind of bill needs it, the drop-off checklist of a service
// bill, the link sent to the customer's phone (and waiting for their signature), signing on this
// device or skipping with a reason, and the sign-off record the bill is saved with.
import { useCallback, useMemo, useRef, useState, type RefObject } from 'react';
import type { ToastType } from '../../core/events';
import type { AuditDetails } from '../../core/views/viewProps';
import { formatCurrency, generateId } from '../../core/utils';
import { isBrowserOnline } from '../../core/env/browserEnv';
import { buildSettings } from '../../core/env/buildSettings';
import type { CompanySettingsSource } from '../../stores/companies';
import type { InvoiceItem, ServiceWorkflow } from '../../sales/invoiceRecord';
import type { BuyerState, InvoiceDetailsState } from '../invoiceBuild';
import type { BillingMode } from '../saveChecks';
import { signRequestMessage, signingPageLink, whatsappChatLink, whatsappNumber } from '../payLinks';
import { buildServiceWorkflow, collectDropoffRecord, isExchangeContext, isSignatureRequired } from '../signOff';
import { getAcknowledgmentText, getDocumentCategory, normalizeServiceDropoffSigning } from '../../templates/documentRules';
import { createSignLink } from '../signService';
import { useSignLinkWait } from '../useSignLinkWait';
import { signLinkFailText } from '../texts';
import type { SignState } from '../BillingParts';
import { NO_SIGN } from './billDefaults';

type Obj = Record<string, unknown>;
type Translate = (key: string, vars?: Record<string, unknown>) => string;
type SaveFn = (opts?: { print?: boolean }) => Promise<void>;

export function useBillSignOff(a: {
  t: Translate;
  mode: BillingMode;
  priceList: string;
  category: string;
  exchangeMode: boolean;
  cartLines: InvoiceItem[];
  details: InvoiceDetailsState;
  buyer: BuyerState;
  seller: Obj;
  settings: CompanySettingsSource | null;
  companyId: string;
  total: number;
  isRefund: boolean;
  showToast: (message: string, type?: ToastType) => void;
  logAction: (action: string, details?: AuditDetails) => void;
  saveRef: RefObject<SaveFn>;
}) {
  const { t, mode, priceList, category, exchangeMode, cartLines, details, buyer, seller, settings, companyId, total, isRefund, showToast, logAction, saveRef } = a;
  const signing = useMemo(() => normalizeServiceDropoffSigning((seller as Obj).serviceDropoffSigning ?? (settings as Obj | null)?.serviceDropoffSigning), [seller, settings]);
  const docKind = getDocumentCategory(mode, category, priceList);
  const exchangeContext = isExchangeContext(exchangeMode, cartLines);
  const loadedWorkflow = (details.serviceWorkflow ?? null) as ServiceWorkflow | null;
  const signatureRequired = isSignatureRequired({ exchange: exchangeContext, loaded: loadedWorkflow, settings: signing, kind: docKind });
  const ackText = loadedWorkflow?.acknowledgmentText || getAcknowledgmentText(signing, docKind);
  const checklist = loadedWorkflow?.checklistItems?.length ? loadedWorkflow.checklistItems.map(({ id, label }) => ({ id, label })) : signing.checklistItems;
  const dropoffActive = mode === 'invoice' && docKind === 'service' && checklist.length > 0;
  const conditionLabel = loadedWorkflow?.conditionLabel || signing.conditionLabel;

  const [sign, setSign] = useState<SignState>(NO_SIGN);
  const [signReason, setSignReason] = useState('');
  const [padOpen, setPadOpen] = useState<{ note: string } | null>(null);
  const [reasonFor, setReasonFor] = useState<{ kind: 'sign' | 'skip'; drawn?: string } | null>(null);
  const creatingLink = useRef(false);
  const appliedSignature = useRef<string | null>(null);
  const signatureNeeded = signatureRequired && !sign.signature && !sign.skipped;

  const audit = useCallback(
    (action: string, summary: string, method: string, reason: string) =>
      logAction(action, {
        entity: 'invoice', entityId: details.id ?? undefined, entityLabel: details.number || 'new bill', category: 'billing',
        severity: action === 'signature_skipped' ? 'warning' : 'info', companyId,
        metadata: { invoiceNo: details.number, customer: buyer.name, phone: buyer.phone, amount: total, method, reason, locked: true, summary },
      } as never),
    [logAction, details.id, details.number, companyId, buyer.name, buyer.phone, total],
  );
  const label = details.number || 'new bill';
  const sendSignLink = useCallback(async () => {
    if (exchangeContext || !signatureRequired || sign.signature || sign.skipped) return;
    if (!isBrowserOnline()) {
      showToast(t('billing.signMsg.offline'), 'info');
      return setPadOpen({ note: t('billing.signMsg.offline') });
    }
    const number = whatsappNumber(buyer.phone);
    if (!number) {
      showToast(t('billing.signMsg.noPhone'), 'error');
      return setPadOpen({ note: '' });
    }
    const kind = isRefund ? 'refund' : mode === 'estimate' ? 'quote' : 'bill';
    const open = (link: string) => window.open(whatsappChatLink(number, signRequestMessage({ name: buyer.name, kind, total: formatCurrency(total), link })), '_blank', 'noopener');
    if (sign.link) {
      open(sign.link.url);
      return showToast(t('billing.signMsg.reopen'), 'info');
    }
    if (creatingLink.current) return;
    creatingLink.current = true;
    const shareId = generateId();
    const url = signingPageLink(buildSettings.signHost, shareId);
    open(url);
    try {
      const dropoff = collectDropoffRecord({ active: dropoffActive, lines: cartLines, items: checklist, loaded: loadedWorkflow });
      const made = await createSignLink({
        shareId, companyId, channel: 'whatsapp', customerName: String(buyer.name ?? ''), customerPhone: String(buyer.phone ?? ''), amount: total,
        acknowledgmentText: ackText, conditionLabel: docKind === 'service' ? conditionLabel : '',
        conditionText: docKind === 'service' ? dropoff.conditionText : '', checklistItems: dropoff.checklistItems,
      });
      setSign((s) => ({ ...s, link: { shareId: made.shareId, url: made.url, saved: true, expiresAt: made.expiresAt } }));
      showToast(t('billing.signMsg.sent'), 'success');
    } catch (error) {
      console.warn('[Handover] Link creation failed:', error);
      setSign((s) => ({ ...s, link: null }));
      setPadOpen({ note: '' });
      showToast(signLinkFailText(error), 'error');
    } finally {
      creatingLink.current = false;
    }
  }, [exchangeContext, signatureRequired, sign, buyer, showToast, isRefund, mode, total, dropoffActive, cartLines, checklist, loadedWorkflow, companyId, ackText, docKind, conditionLabel, t]);

  // A saved draft opened again brings its signature or skip, so it is not asked for twice.
  const loadedSignKey = loadedWorkflow ? `${details.id ?? ''}:${loadedWorkflow.status}:${loadedWorkflow.signedAt ?? ''}` : '';
  const [signKeySeen, setSignKeySeen] = useState('');
  if (loadedSignKey !== signKeySeen) {
    setSignKeySeen(loadedSignKey);
    const drawn = loadedWorkflow?.signatureDataUrl || loadedWorkflow?.signatureImageUrl || null;
    if (loadedWorkflow?.status === 'signed' && drawn) setSign({ ...NO_SIGN, signature: drawn, method: loadedWorkflow.signMethod === 'link' ? 'link' : 'in_shop' });
    else if (loadedWorkflow?.status === 'skipped') setSign({ ...NO_SIGN, skipped: true });
    if (loadedWorkflow?.signatureReason) setSignReason(loadedWorkflow.signatureReason);
  }

  // Waiting for the customer's phone.
  useSignLinkWait({
    sign, signatureRequired, companyId, logTag: 'Handover',
    onSigned: (shareId, signatureImageUrl) => {
      if (appliedSignature.current === shareId) return;
      appliedSignature.current = shareId;
      setSign((x) => ({ ...x, signature: signatureImageUrl, method: 'link', skipped: false }));
      audit('signature_phone', `Customer signed on their phone for ${label}`, 'phone_link', '');
      showToast(t(isRefund ? 'billing.signMsg.signedRefund' : 'billing.signMsg.signedBill'), 'success');
      setTimeout(() => void saveRef.current({ print: true }), 150);
    },
  });

  const workflowFor = (status: ServiceWorkflow['status'] | null, signOverride?: Partial<SignState>) => {
    const s = { ...sign, ...signOverride };
    return buildServiceWorkflow({
      requested: status, signature: s.signature, method: s.method, reason: signReason, link: s.link ? { shareId: s.link.shareId, expiresAt: s.link.expiresAt } : null,
      loaded: loadedWorkflow, companyId, kind: docKind, signatureRequired, conditionLabel,
      dropoff: collectDropoffRecord({ active: dropoffActive, lines: cartLines, items: checklist, loaded: loadedWorkflow }), acknowledgmentText: ackText,
      buyer: { name: buyer.name, phone: buyer.phone },
    });
  };

  // The reason typed for skipping, or for signing on this device; a signature drawn here saves the bill.
  const confirmReason = (reason: string) => {
    const r = reasonFor;
    setReasonFor(null);
    setPadOpen(null);
    setSignReason(reason);
    if (r?.kind === 'skip') {
      audit('signature_skipped', `Skipped customer signature on ${label}. Reason: ${reason}`, 'skipped', reason);
      setSign((s) => ({ ...s, signature: null, method: null, skipped: true }));
      showToast(t(isRefund ? 'billing.signMsg.skippedRefund' : 'billing.signMsg.skippedBill'), 'info');
    } else if (r?.drawn) {
      audit('signature_in_shop', `Customer signed on this phone for ${label}. Reason: ${reason}`, 'in_shop', reason);
      setSign((s) => ({ ...s, signature: r.drawn!, method: 'in_shop', skipped: false }));
      showToast(t(isRefund ? 'billing.signMsg.signedRefund' : 'billing.signMsg.signedBill'), 'success');
      setTimeout(() => void saveRef.current({ print: true }), 150);
    }
  };

  // A refund starts its own bill without the open bill's sign-off; a reset also closes the pad.
  const clearSign = useCallback(() => {
    setSign(NO_SIGN);
    setSignReason('');
    appliedSignature.current = null;
  }, []);
  const resetSign = useCallback(() => {
    setSign(NO_SIGN);
    setSignReason('');
    setPadOpen(null);
    setReasonFor(null);
    appliedSignature.current = null;
  }, []);

  return {
    docKind, exchangeContext, loadedWorkflow, signatureRequired, ackText, checklist, dropoffActive, conditionLabel, signatureNeeded,
    sign, padOpen, setPadOpen, reasonFor, setReasonFor, sendSignLink, workflowFor, confirmReason, clearSign, resetSign,
  };
}

export type BillSignOff = ReturnType<typeof useBillSignOff>;
