// The day's receipts under the payment collection card, by the age of the bill they paid; a bill
// opens in the bill editor for users who may make bills, a khata receipt opens the Ledger Book.
import { useTranslation } from 'react-i18next';
import type { DocumentHandlers } from '../../billing/documentHandlers';
import { formatCurrency } from '../../core/utils/money';
import type { FrameViewProps } from '../../core/views/viewProps';
import { text, type Row } from '../records';
import type { ReceiptGroups } from './collectionCards';

export function ReceiptGroupsList(props: { groups: ReceiptGroups; bills: readonly Row[]; owner: boolean; view: Pick<FrameViewProps, 'perms' | 'handlers' | 'showToast' | 'setCurrentView'> }) {
  const { t } = useTranslation();
  const { perms } = props.view;
  const mayOpen = props.owner || perms.invoicesCreate === true || perms.serviceInvoicesCreate === true;
  const open = (id: string | null) => {
    if (id === null) { props.view.setCurrentView('ledger'); return; }
    if (!mayOpen) { props.view.showToast(t('dashboard.board.recent.noPermission'), 'error'); return; }
    const bill = props.bills.find((b) => text(b.id) === id);
    if (!bill) { props.view.showToast(t('dashboard.board.recent.notFound'), 'error'); return; }
    (props.view.handlers as unknown as DocumentHandlers).onLoadInvoice(bill);
  };
  const sections = [['olderBills', props.groups.older], ['sameDayBills', props.groups.sameDay], ['otherBills', props.groups.other]] as const;
  return (
    <div className="mt-2 text-xs" data-card="receiptsByInvoice">
      <p className="font-semibold text-gray-600">{t('dashboard.board.byInvoice')}</p>
      {sections.map(([k, rows]) => (
        <div key={k} className="mt-1">
          <p className="text-gray-500">{t(`dashboard.board.${k}`)}</p>
          {rows.length ? <ul>{rows.map((r) => (
            <li key={r.key}>
              <button type="button" className="flex w-full justify-between gap-2 text-left hover:bg-gray-50" onClick={() => open(r.invoiceId)}>
                <span>{r.invoiceId === null ? t('dashboard.board.khata', { party: r.party || t('dashboard.board.customer') }) : `${r.no}${r.party ? ` · ${r.party}` : ''}`}
                  <span className="ml-1 uppercase text-gray-400">{r.mode}</span></span>
                <span>{formatCurrency(r.amount)}</span>
              </button>
            </li>
          ))}</ul> : <p className="text-gray-400">{t('dashboard.board.none')}</p>}
        </div>
      ))}
    </div>
  );
}
