// The Recent Invoices card: the newest five bills of each kind, each opening in the bill editor for
// users who may make bills.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import type { DocumentHandlers } from '../../billing/documentHandlers';
import { formatCurrency } from '../../core/utils/money';
import type { FrameViewProps } from '../../core/views/viewProps';
import { text, type Row } from '../records';
import { Widget } from './DashboardParts';
import { firstRecentTab, RECENT_TABS, recentRows, type RecentTab } from './recentInvoices';

export function RecentInvoicesWidget(props: { bills: readonly Row[]; owner: boolean; view: Pick<FrameViewProps, 'perms' | 'users' | 'handlers' | 'showToast'> }) {
  const { t } = useTranslation();
  const { perms } = props.view;
  const [tab, setTab] = useState<RecentTab>(() => firstRecentTab(props.owner, perms));
  const rows = recentRows(props.bills, tab, props.view.users as Row[]);
  const mayOpen = props.owner || perms.invoicesCreate === true || perms.serviceInvoicesCreate === true;
  const open = (id: string) => {
    if (!mayOpen) { props.view.showToast(t('dashboard.board.recent.noPermission'), 'error'); return; }
    const bill = props.bills.find((b) => text(b.id) === id);
    if (!bill) { props.view.showToast(t('dashboard.board.recent.notFound'), 'error'); return; }
    (props.view.handlers as unknown as DocumentHandlers).onLoadInvoice(bill);
  };
  return (
    <Widget id="recentInvoices" wide>
      <div className="mt-2 flex flex-wrap gap-1 text-xs" role="tablist" aria-label={t('dashboard.board.recent.title')}>
        {RECENT_TABS.map((k) => <button key={k} type="button" role="tab" aria-selected={tab === k} onClick={() => setTab(k)}
          className={`rounded px-2 py-0.5 ${tab === k ? 'bg-gray-900 text-white' : 'border'}`}>{t(`dashboard.board.recent.tabs.${k}`)}</button>)}
      </div>
      {rows.length ? <ul className="mt-2 divide-y text-sm">{rows.map((r) => (
        <li key={r.id}>
          <button type="button" className="flex w-full items-center justify-between gap-2 py-1 text-left hover:bg-gray-50" aria-label={t('dashboard.board.recent.open', { no: r.no })} onClick={() => open(r.id)}>
            <span><span className="font-medium">{r.no}</span> · {r.customer || t('dashboard.board.walkIn')}
              <span className="block text-xs text-gray-500">{r.date} · {r.status || t('dashboard.board.recent.delivered')} · {t('dashboard.board.recent.servedBy', { name: r.servedBy })}</span></span>
            <span>{formatCurrency(r.amount)}</span>
          </button>
        </li>
      ))}</ul> : <p className="mt-2 text-sm text-gray-500">{t('dashboard.board.noInvoices')}</p>}
    </Widget>
  );
}
