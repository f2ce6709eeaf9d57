// The fields of the kind of document: the E-Way Bill of a GST invoice, the print template's custom
// field and the job status where the company tracks it, and a quote's or an estimate's own fields.
import { useTranslation } from 'react-i18next';
import type { InvoiceDetailsState } from '../invoiceBuild';
import { EWayBillCard } from '../EWayBillCard';
import { EstimateFields } from '../EstimateFields';
import { FulfillmentStatusSelector } from '../FulfillmentStatusSelector';
import { Card } from '../BillingParts';
import type { BillingScreen } from './useBillingScreen';
import '../texts';

type Obj = Record<string, unknown>;

export function DocumentFields({ s }: { s: BillingScreen }) {
  const { t } = useTranslation();
  const { details, setDetails, mode, category, fieldTitle, tracking, statusFamily } = s;
  return (
    <>
      {s.data.gstOn && mode === 'invoice' && <EWayBillCard value={details.ewayDetails} onChange={(eway) => setDetails((d) => ({ ...d, ewayDetails: eway as InvoiceDetailsState['ewayDetails'] }))} />}
      {(fieldTitle || tracking) && (
        <Card>
          <div className="flex flex-wrap items-end gap-3 text-sm">
            {fieldTitle && (
              <label className="flex-1">
                {fieldTitle}
                <input className="w-full rounded border px-2 py-1" aria-label={fieldTitle} value={String(details.customField1 ?? '')} onChange={(e) => setDetails((d) => ({ ...d, customField1: e.target.value }))} />
              </label>
            )}
            {tracking && <FulfillmentStatusSelector type={statusFamily} document={{ category, fulfillmentStatus: details.fulfillmentStatus }} onChange={(v) => setDetails((d) => ({ ...d, fulfillmentStatus: v }))} />}
          </div>
        </Card>
      )}
      {mode !== 'invoice' && (
        <Card title={mode === 'quote' ? t('billing.quote') : t('billing.estimate')}>
          <EstimateFields mode={mode} details={details as Obj} setDetails={setDetails as never} />
        </Card>
      )}
    </>
  );
}
