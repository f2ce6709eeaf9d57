// The customer panel: the customer block wired to the look-ups, and the GST customer type.
import { GstCustomerTypeSelect } from '../GstCustomerTypeSelect';
import { BuyerBlock } from './BuyerBlock';
import type { BillingScreen } from './useBillingScreen';

export function CustomerPanel({ s }: { s: BillingScreen }) {
  const { buyer, setBuyer, details, setDetails, validation, returning } = s;
  const { gstOn, online, tax } = s.data;
  const { onPhone, onMpin, gst, pin, pickContact } = s.customer;
  return (
    <>
      <BuyerBlock
        markEmpty={!!validation}
        buyer={buyer as Record<string, string>}
        onPhone={onPhone}
        onMpin={onMpin}
        onField={(f, v) => setBuyer((b) => ({ ...b, [f]: v }))}
        returning={returning}
        gstOn={gstOn}
        gstStatus={gst.gstinLookupStatus}
        gstReg={gst.gstinRegStatus}
        pinHint={pin.hint}
        localities={pin.localities}
        onPickLocality={pin.pickLocality}
        supply={String(details.type || 'intra')}
        onSupply={(v) => setDetails((d) => ({ ...d, type: v }))}
        online={online}
        contact={pickContact}
      />
      <GstCustomerTypeSelect
        value={String(buyer.gstCustomerChoice ?? '')}
        gstin={String(buyer.gstin ?? '')}
        gstOn={gstOn}
        showChoice={!!tax.showGstCustomerType}
        onChange={(v) => setBuyer((b) => ({ ...b, gstCustomerChoice: v }))}
      />
    </>
  );
}
