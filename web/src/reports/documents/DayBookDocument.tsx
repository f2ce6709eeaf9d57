// The day book as a printable report.
import { useTranslation } from 'react-i18next';
import { num } from '../money';
import { DocumentFrame, rowStyle, rupees, Table, td, type DocumentStore } from './DocumentFrame';

export interface DayBookRow { date: string; kindLabel: string; reference: string; party: string; detail?: string; amount: number }

export function DayBookDocument(props: { store: DocumentStore; rows: DayBookRow[]; from: string; to: string; generatedAt: string }) {
  const { t } = useTranslation();
  const c = (k: string) => t(`reportDocs.dayBook.cols.${k}`);
  return (
    <DocumentFrame store={props.store} title={t('reportDocs.dayBook.title')} subtitle={`${props.from} → ${props.to}`} generatedAt={props.generatedAt}
      footer={<span>{t('reportDocs.dayBook.lines', { count: props.rows.length })}</span>}>
      <Table head={[{ label: c('date'), width: '11%' }, { label: c('type'), width: '12%' }, { label: c('reference'), width: '14%' }, { label: c('party') }, { label: c('amount'), width: '14%', align: 'right' }]}>
        {props.rows.length === 0 ? (
          <tr><td style={td} colSpan={5}>{t('reportDocs.dayBook.empty')}</td></tr>
        ) : props.rows.map((r, i) => (
          <tr key={i} style={{ ...rowStyle, background: i % 2 ? '#f8fafc' : undefined }}>
            <td style={td}>{r.date}</td>
            <td style={td}>{r.kindLabel}</td>
            <td style={td}>{r.reference}</td>
            <td style={td}><span style={{ fontWeight: 600 }}>{r.party}</span>{r.detail ? <div style={{ fontSize: 8, color: '#64748b' }}>{r.detail}</div> : null}</td>
            <td style={{ ...td, textAlign: 'right', color: num(r.amount) >= 0 ? '#16a34a' : '#dc2626' }}>{rupees(r.amount)}</td>
          </tr>
        ))}
      </Table>
    </DocumentFrame>
  );
}
