// Waiting for the customer to sign on their phone: the sign link's status is asked at once and
// every 2.5 s until the signature arrives. Shared by the billing screen and the touch POS, which
// differ only in what they do once it is signed (each takes a link's signature once).
import { useEffect, useRef } from 'react';
import type { SignState } from './BillingParts';
import { signLinkStatus } from './signService';

const POLL_MS = 2500;

export function useSignLinkWait(args: {
  sign: SignState;
  signatureRequired: boolean;
  companyId: string;
  onSigned: (shareId: string, signatureImageUrl: string) => void;
  logTag: string;
}): void {
  const { sign, signatureRequired, companyId, logTag } = args;
  const onSigned = useRef(args.onSigned);
  useEffect(() => {
    onSigned.current = args.onSigned;
  });
  useEffect(() => {
    const link = sign.link;
    if (!link?.saved || !signatureRequired || sign.signature || sign.skipped) return;
    let stopped = false;
    const poll = async () => {
      try {
        const s = await signLinkStatus(link.shareId, companyId);
        if (stopped || !s.signed || !s.signatureImageUrl) return;
        onSigned.current(link.shareId, s.signatureImageUrl);
      } catch (error) {
        console.warn(`[${logTag}] Waiting for customer signature:`, error);
      }
    };
    void poll();
    const timer = setInterval(poll, POLL_MS);
    return () => {
      stopped = true;
      clearInterval(timer);
    };
  }, [sign.link, sign.signature, sign.skipped, signatureRequired, companyId, logTag]);
}
