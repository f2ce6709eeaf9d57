// The accountant's details of an expense or purchase: its purpose, whose money paid, the payment it
// is tied to, its GST and input tax credit review and the tax withheld, with the figures they give.
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../core/utils';
import { EXPENSE_PURPOSES, getExpenseCaView, recordLinkKey, type LinkChoice } from './expenseCa';
import { loadPaymentLinkChoices, type LinkScope } from './paymentLinks';
import './caTexts';

type Details = Record<string, unknown>;

// the checks answer in English; the form shows them from the table
const CA_MESSAGES: Record<string, string> = {
  'Enter an amount greater than zero.': 'amount', 'GST rate must be between 0 and 100.': 'rate', 'Eligible ITC share must be between 0 and 100.': 'share',
  'TDS must be between zero and the gross amount.': 'tds', 'Only business use can be marked eligible for ITC.': 'itcBusiness',
  'The linked record is unavailable in this store/company. Choose another record or remove the link.': 'link',
  'Saved payment records could not be checked. Please try again.': 'linkCheck',
};

/** A message of the accounting checks in the user's language. */
export function caMessageText(t: (key: string) => string, message: string): string {
  return CA_MESSAGES[message] ? t(`expenseCa.errors.${CA_MESSAGES[message]}`) : message;
}
const input = 'w-full rounded-lg border border-gray-300 px-3 py-2 text-sm';
const label = 'mb-1 block text-xs font-semibold text-gray-600';

export interface ExpenseCaFieldsProps {
  value: Details | null | undefined;
  onChange(next: Details): void;
  /** the amount typed on the form, before GST */
  amount?: number;
  personal?: boolean;
  /** a purchase bill carries its own payment, GST and TDS: only purpose, link, reference and the credit review show */
  purchase?: boolean;
  gstEnabled?: boolean;
  tdsEnabled?: boolean;
  linkScope?: LinkScope | null;
  light?: boolean;
  collapsible?: boolean;
  hidden?: boolean;
  linkPicker?: boolean;
}

function Field(props: { id: string; text: string; children: React.ReactNode }) {
  return <div><label className={label} htmlFor={props.id}>{props.text}</label>{props.children}</div>;
}

export function ExpenseCaFields(props: ExpenseCaFieldsProps) {
  const { t } = useTranslation();
  const ca = props.value ?? {};
  const [choices, setChoices] = useState<LinkChoice[] | null>(null);
  const scope = props.linkPicker ? props.linkScope : null;
  const scopeKey = JSON.stringify(scope ?? null);
  useEffect(() => {
    if (!scope) return undefined;
    let live = true;
    void loadPaymentLinkChoices(scope).then((c) => { if (live) setChoices(c); }, () => { if (live) setChoices([]); });
    return () => { live = false; };
  // eslint-disable-next-line react-hooks/exhaustive-deps -- reloads when the scope's values change
  }, [scopeKey]);
  if (props.hidden) return null;

  const set = (changes: Details) => props.onChange({ ...ca, ...changes, v: 1 });
  const purpose = typeof ca.purpose === 'string' ? ca.purpose : '';
  const defaultPurpose = props.personal ? 'personal' : 'business';
  const view = getExpenseCaView({ amount: props.amount ?? ca.baseAmount ?? 0, ca: { ...ca, baseAmount: props.amount ?? ca.baseAmount }, paymentSource: ca.paymentSource ?? (props.personal ? 'personal' : 'business') });
  const link = ca.paymentLink as { table?: string; id?: string; label?: string } | undefined;
  const linkKey = recordLinkKey(link);
  const linkKnown = !link || (choices ?? []).some((c) => recordLinkKey(c) === linkKey);
  const gstOn = !!ca.gstEnabled;

  const body = (
    <div className={`grid gap-3 sm:grid-cols-2 ${props.light ? '' : 'rounded-lg border border-gray-200 bg-gray-50 p-3'}`}>
      <Field id="ca-purpose" text={t('expenseCa.purpose')}>
        <select id="ca-purpose" className={input} value={purpose || defaultPurpose} onChange={(e) => set({ purpose: e.target.value || null, itcStatus: 'unreviewed' })}>
          <option value="">{t('expenseCa.needsReview')}</option>
          {EXPENSE_PURPOSES.map((p) => <option key={p} value={p}>{t(`expenseCa.purposes.${p}`, { defaultValue: p.replace(/_/g, ' ') })}</option>)}
        </select>
      </Field>
      {!props.purchase && (
        <Field id="ca-source" text={t('expenseCa.paidFrom')}>
          <select id="ca-source" className={input} value={String(ca.paymentSource ?? (props.personal ? 'personal' : 'business'))} onChange={(e) => set({ paymentSource: e.target.value })}>
            <option value="business">{t('expenseCa.businessFunds')}</option>
            <option value="personal">{t('expenseCa.personalFunds')}</option>
          </select>
        </Field>
      )}
      {scope && (
        <div className="sm:col-span-2">
          <Field id="ca-link" text={t('expenseCa.link')}>
            <select id="ca-link" className={input} value={linkKey} onChange={(e) => {
              const c = (choices ?? []).find((x) => recordLinkKey(x) === e.target.value);
              set({ paymentLink: c ? { table: c.table, id: c.id, label: c.label } : null });
            }}>
              <option value="">{choices === null ? t('expenseCa.loadingLinks') : t('expenseCa.noLink')}</option>
              {link && !linkKnown && <option value={linkKey}>{t('expenseCa.linkUnavailable')}</option>}
              {(choices ?? []).map((c) => <option key={recordLinkKey(c)} value={recordLinkKey(c)}>{c.label}</option>)}
            </select>
          </Field>
          {link && <p className="mt-1 text-xs">{`${t('expenseCa.linked')} ${String(link.label ?? linkKey)}`}</p>}
          <p className="mt-1 text-xs text-gray-500">{t('expenseCa.linkHelp')}</p>
        </div>
      )}
      <div className="sm:col-span-2">
        <Field id="ca-reference" text={t('expenseCa.reference')}>
          <input id="ca-reference" className={input} value={String(ca.paymentReference ?? '')} onChange={(e) => set({ paymentReference: e.target.value })} />
        </Field>
      </div>
      {props.gstEnabled && (
        <fieldset className="grid gap-3 sm:col-span-2 sm:grid-cols-2">
          <legend className="mb-1 text-sm font-semibold">{t('expenseCa.gstTitle')}</legend>
          {!props.purchase && <label className="flex items-center gap-2 text-sm sm:col-span-2"><input type="checkbox" checked={gstOn} onChange={(e) => set({ gstEnabled: e.target.checked })} />{t('expenseCa.hasGst')}</label>}
          {gstOn && !props.purchase && (
            <>
              <Field id="ca-rate" text={t('expenseCa.rate')}>
                <input id="ca-rate" type="number" min={0} max={100} step={0.01} className={input} value={String(ca.gstRate ?? '')} onChange={(e) => set({ gstRate: e.target.value === '' ? '' : Number(e.target.value) })} />
              </Field>
              <label className="flex items-center gap-2 self-end text-sm"><input type="checkbox" checked={!!ca.inclusive} onChange={(e) => set({ inclusive: e.target.checked })} />{t('expenseCa.inclusive')}</label>
              <Field id="ca-gstin" text={t('expenseCa.gstin')}>
                <input id="ca-gstin" className={input} maxLength={15} value={String(ca.supplierGstin ?? '')} onChange={(e) => set({ supplierGstin: e.target.value.toUpperCase() })} />
              </Field>
              <Field id="ca-supply" text={t('expenseCa.supplyType')}>
                <select id="ca-supply" className={input} value={ca.supplyType === 'inter' ? 'inter' : 'intra'} onChange={(e) => set({ supplyType: e.target.value })}>
                  <option value="intra">{t('expenseCa.intra')}</option><option value="inter">{t('expenseCa.inter')}</option>
                </select>
              </Field>
            </>
          )}
          {(gstOn || props.purchase) && (
            <>
              <Field id="ca-itc" text={t('expenseCa.itc')}>
                <select id="ca-itc" className={input} value={String(ca.itcStatus ?? 'unreviewed')} onChange={(e) => set({ itcStatus: e.target.value })}>
                  <option value="unreviewed">{t('expenseCa.itcUnreviewed')}</option><option value="eligible">{t('expenseCa.itcEligible')}</option>
                  <option value="ineligible">{t('expenseCa.itcIneligible')}</option><option value="partial">{t('expenseCa.itcPartial')}</option>
                </select>
              </Field>
              {ca.itcStatus === 'partial' && (
                <Field id="ca-share" text={t('expenseCa.share')}>
                  <input id="ca-share" type="number" min={0} max={100} step={0.01} className={input} value={String(ca.itcPercent ?? '')} onChange={(e) => set({ itcPercent: e.target.value === '' ? '' : Number(e.target.value) })} />
                </Field>
              )}
              <div className="sm:col-span-2"><Field id="ca-itc-reason" text={t('expenseCa.itcReason')}>
                <input id="ca-itc-reason" className={input} value={String(ca.itcReason ?? '')} onChange={(e) => set({ itcReason: e.target.value })} />
              </Field></div>
            </>
          )}
        </fieldset>
      )}
      {!props.gstEnabled && gstOn && !props.purchase && <p className="text-xs text-amber-700 sm:col-span-2">{t('expenseCa.gstDisabled')}</p>}
      {props.tdsEnabled && !props.purchase && (
        <fieldset className="grid gap-3 sm:col-span-2 sm:grid-cols-3">
          <legend className="mb-1 text-sm font-semibold">{t('expenseCa.tdsTitle')}</legend>
          <Field id="ca-tds-kind" text={t('expenseCa.tdsKind')}>
            <select id="ca-tds-kind" className={input} value={ca.tdsKind === 'gst' && props.gstEnabled ? 'gst' : 'income'} onChange={(e) => set({ tdsKind: e.target.value })}>
              <option value="income">{t('expenseCa.tdsIncome')}</option>
              {props.gstEnabled && <option value="gst">{t('expenseCa.tdsGst')}</option>}
            </select>
          </Field>
          <Field id="ca-tds-section" text={t('expenseCa.tdsSection')}>
            <input id="ca-tds-section" className={input} value={String(ca.tdsSection ?? '')} onChange={(e) => set({ tdsSection: e.target.value })} />
          </Field>
          <Field id="ca-tds-amount" text={t('expenseCa.tdsAmount')}>
            <input id="ca-tds-amount" className={input} inputMode="decimal" value={String(ca.tdsAmount ?? '')} onChange={(e) => set({ tdsAmount: e.target.value.replace(/[^0-9.]/g, '') })} />
          </Field>
        </fieldset>
      )}
      {!props.purchase && <dl className="grid grid-cols-4 gap-2 text-xs sm:col-span-2" aria-label={t('expenseCa.summary')}>
        <div><dt className="text-gray-500">{t('expenseCa.gross')}</dt><dd className="font-semibold" data-testid="ca-gross">{formatCurrency(view.gross)}</dd></div>
        <div><dt className="text-gray-500">{t('expenseCa.gst')}</dt><dd className="font-semibold">{formatCurrency(view.tax)}</dd></div>
        <div><dt className="text-gray-500">{t('expenseCa.tds')}</dt><dd className="font-semibold">{formatCurrency(view.tds)}</dd></div>
        <div><dt className="text-gray-500">{t('expenseCa.cashPaid')}</dt><dd className="font-semibold">{formatCurrency(view.gross - view.tds)}</dd></div>
      </dl>}
    </div>
  );

  if (props.collapsible) {
    return (
      <details className="rounded-lg border border-gray-200">
        <summary className="cursor-pointer p-2 text-sm font-semibold">{t('expenseCa.collapsedTitle')} <span className="text-xs font-normal text-gray-500">{t('expenseCa.tapToOpen')}</span></summary>
        <div className="p-2">{body}</div>
      </details>
    );
  }
  return (
    <section aria-label={t('expenseCa.title')}>
      <h3 className="text-sm font-semibold">{t('expenseCa.title')}</h3>
      <p className="mb-2 text-xs text-gray-500">{t('expenseCa.help')}</p>
      {body}
    </section>
  );
}
