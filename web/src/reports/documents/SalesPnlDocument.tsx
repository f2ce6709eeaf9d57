// Bill-wise revenue, cost and margin as a printable report.
import { useTranslation } from 'react-i18next';
import { DocumentFrame, rowStyle, rupees, Table, td, type DocumentStore } from './DocumentFrame';

export interface SalesPnlRow { date: string; invoiceNo: string; customer: string; revenue: number; cogs: number; margin: number; creditNote?: boolean }

export function SalesPnlDocument(props: { store: DocumentStore; rows: SalesPnlRow[]; totals: { revenue: number; cogs: number; margin: number }; from: string; to: string; generatedAt: string }) {
  const { t } = useTranslation();
  const c = (k: string) => t(`reportDocs.salesPnl.cols.${k}`);
  return (
    <DocumentFrame store={props.store} title={t('reportDocs.salesPnl.title')} subtitle={t('reportDocs.salesPnl.period', { from: props.from, to: props.to })} generatedAt={props.generatedAt}>
      <Table head={[{ label: c('date'), width: '10%' }, { label: c('invoice'), width: '11%' }, { label: c('customer') }, { label: c('revenue'), width: '14%', align: 'right' }, { label: c('cogs'), width: '14%', align: 'right' }, { label: c('margin'), width: '14%', align: 'right' }]}>
        {props.rows.length === 0 ? <tr><td style={td} colSpan={6}>{t('reportDocs.salesPnl.empty')}</td></tr> : props.rows.map((r, i) => (
          <tr key={i} style={{ ...rowStyle, background: r.creditNote ? '#fff7ed' : undefined }}>
            <td style={td}>{r.date}</td>
            <td style={td}>{r.invoiceNo}{r.creditNote ? t('reportDocs.salesPnl.creditNote') : ''}</td>
            <td style={td}>{r.customer}</td>
            <td style={{ ...td, textAlign: 'right' }}>{rupees(r.revenue)}</td>
            <td style={{ ...td, textAlign: 'right', color: '#dc2626' }}>{rupees(r.cogs)}</td>
            <td style={{ ...td, textAlign: 'right', color: '#16a34a' }}>{rupees(r.margin)}</td>
          </tr>
        ))}
        {props.rows.length === 0 ? null : <tr style={{ ...rowStyle, background: '#dcfce7', fontWeight: 700 }}>
          <td style={td} colSpan={3}>{t('reportDocs.salesPnl.total')}</td>
          <td style={{ ...td, textAlign: 'right' }}>{rupees(props.totals.revenue)}</td>
          <td style={{ ...td, textAlign: 'right' }}>{rupees(props.totals.cogs)}</td>
          <td style={{ ...td, textAlign: 'right' }}>{rupees(props.totals.margin)}</td>
        </tr>}
      </Table>
    </DocumentFrame>
  );
}
