// The customer's sign-off before the bill is made: whether the shop asks for it, the sign link sent
// on WhatsApp and waited for, the pad in the shop, a skip with its reason, and the audit of each.
import { useEffect, useMemo, useRef } from 'react';
import { formatCurrency, generateId } from '../../core/utils';
import { isBrowserOnline } from '../../core/env/browserEnv';
import { buildSettings } from '../../core/env/buildSettings';
import { signLinkFailText } from '../texts';
import { buildServiceWorkflow, isExchangeContext, isSignatureRequired } from '../signOff';
import { getAcknowledgmentText, getDocumentCategory, normalizeServiceDropoffSigning } from '../../templates/documentRules';
import { createSignLink } from '../signService';
import { useSignLinkWait } from '../useSignLinkWait';
import { signRequestMessage, signingPageLink, whatsappChatLink, whatsappNumber } from '../payLinks';
import type { Obj, PosState } from './usePosState';

export function usePosSignOff(s: PosState) {
  const {
    t, showToast, logAction, seller, settings, companyId, mode, cart, buyer, loaded, total, refundOnly, priceList, sign, setSign, signReason, setSignReason,
    padOpen, setPadOpen, reasonFor, setReasonFor, appliedSignatureRef, checkoutRef,
  } = s;
  const creatingLinkRef = useRef(false);

  const signing = useMemo(() => normalizeServiceDropoffSigning(seller.serviceDropoffSigning ?? (settings as Obj | null)?.serviceDropoffSigning), [seller, settings]);
  const docKind = getDocumentCategory('invoice', mode, priceList);
  const signatureRequired = isSignatureRequired({ exchange: isExchangeContext(false, cart), settings: signing, kind: docKind });
  const signatureNeeded = signatureRequired && !sign.signature && !sign.skipped;
  const ackText = getAcknowledgmentText(signing, docKind);
  const signLabel = String(buyer.name || 'POS bill');
  const signAudit = (action: string, summary: string, method: string, reason: string) =>
    logAction(action, {
      entity: 'invoice', entityLabel: signLabel, category: 'billing', severity: action === 'signature_skipped' ? 'warning' : 'info', companyId,
      metadata: { customer: buyer.name ?? '', phone: buyer.phone ?? '', amount: total, method, reason, source: 'pos', locked: true, summary },
    } as never);
  const sendSignLink = async () => {
    setPadOpen({ note: t(sign.link?.saved ? 'billing.signMsg.posPadSent' : 'billing.signMsg.posPadFirst') });
    if (!isBrowserOnline()) return showToast(t('billing.signMsg.offline'), 'warning');
    const number = whatsappNumber(buyer.phone);
    if (!number) return showToast(t('billing.signMsg.posNoPhone'), 'error');
    const amount = loaded ? Number(loaded.grandTotal) || total : total;
    const open = (link: string) => window.open(whatsappChatLink(number, signRequestMessage({ name: buyer.name || 'Customer', kind: refundOnly ? 'refund' : 'bill', total: formatCurrency(amount), link })), '_blank', 'noopener');
    if (sign.link) {
      open(sign.link.url);
      return showToast(t('billing.signMsg.posReopen'), 'info');
    }
    if (creatingLinkRef.current) return;
    creatingLinkRef.current = true;
    const shareId = generateId();
    const url = signingPageLink(buildSettings.signHost, shareId);
    open(url);
    try {
      const made = await createSignLink({
        shareId, companyId, channel: 'whatsapp', customerName: String(buyer.name ?? ''), customerPhone: String(buyer.phone ?? ''), amount,
        acknowledgmentText: ackText, conditionLabel: docKind === 'service' ? signing.conditionLabel : '',
      });
      setSign((x) => ({ ...x, link: { shareId: made.shareId, url: made.url, saved: true } }));
      showToast(t('billing.signMsg.sent'), 'success');
    } catch (error) {
      setSign((x) => ({ ...x, link: null }));
      showToast(signLinkFailText(error), 'error');
    } finally {
      creatingLinkRef.current = false;
    }
  };
  // Waiting for the customer's phone.
  useSignLinkWait({
    sign, signatureRequired, companyId, logTag: 'POS',
    onSigned: (shareId, signatureImageUrl) => {
      if (appliedSignatureRef.current === shareId) return;
      appliedSignatureRef.current = shareId;
      setSign((x) => ({ ...x, signature: signatureImageUrl, method: 'link', skipped: false }));
      setPadOpen(null);
      showToast(t('billing.signMsg.posSigned'), 'success');
      setTimeout(() => checkoutRef.current(), 150);
    },
  });
  const signedOnceRef = useRef<string | null>(null);
  useEffect(() => {
    if (sign.method === 'link' && sign.link && signedOnceRef.current !== sign.link.shareId) {
      signedOnceRef.current = sign.link.shareId;
      signAudit('signature_phone', `Customer signed on their phone at POS for ${signLabel}`, 'phone_link', '');
    }
  });
  const workflow = () =>
    signatureRequired && (sign.signature || sign.skipped)
      ? buildServiceWorkflow({
          requested: sign.skipped ? 'skipped' : 'signed', signature: sign.signature, method: sign.method, reason: signReason, link: sign.link ? { shareId: sign.link.shareId } : null,
          loaded: null, companyId, kind: docKind, signatureRequired: true, conditionLabel: signing.conditionLabel, dropoff: { conditionText: '', checklistItems: [] },
          acknowledgmentText: ackText, buyer: { name: buyer.name, phone: buyer.phone },
        })
      : null;

  // The reason given for signing in the shop or for skipping; from the pad, the bill is made next.
  const confirmReason = (reason: string) => {
    const r = reasonFor;
    const fromPad = !!padOpen;
    setReasonFor(null);
    setPadOpen(null);
    setSignReason(reason);
    if (r?.kind === 'skip') {
      signAudit('signature_skipped', `Skipped customer signature on POS for ${signLabel}. Reason: ${reason}`, 'skipped', reason);
      setSign((x) => ({ ...x, signature: null, method: null, skipped: true }));
      showToast(t('billing.signMsg.skippedBill'), 'info');
    } else if (r?.drawn) {
      signAudit('signature_in_shop', `Customer signed on this phone at POS for ${signLabel}. Reason: ${reason}`, 'in_shop', reason);
      setSign((x) => ({ ...x, signature: r.drawn!, method: 'in_shop', skipped: false }));
    }
    if (fromPad) setTimeout(() => checkoutRef.current(), 150);
  };

  return { signatureRequired, signatureNeeded, ackText, sendSignLink, workflow, confirmReason };
}

export type PosSignOff = ReturnType<typeof usePosSignOff>;
