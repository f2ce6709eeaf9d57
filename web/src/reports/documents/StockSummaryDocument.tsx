// Current stock by category as a printable report.
import { useTranslation } from 'react-i18next';
import { DocumentFrame, quantity, rowStyle, Table, td, type DocumentStore } from './DocumentFrame';

export interface StockBlock { category: string; items: Array<{ name: string; qty: number; unit?: string }> }

export function StockSummaryDocument(props: { store: DocumentStore; blocks: StockBlock[]; generatedAt: string }) {
  const { t } = useTranslation();
  return (
    <DocumentFrame store={props.store} title={t('reportDocs.stock.title')} subtitle={t('reportDocs.stock.note')} generatedAt={props.generatedAt}>
      {props.blocks.length === 0 ? <p>{t('reportDocs.stock.empty')}</p> : props.blocks.map((b) => (
        <section key={b.category} style={{ marginBottom: 10 }}>
          <h2 style={{ fontSize: 12 }}>{t('reportDocs.stock.heading', { category: b.category, count: b.items.length, units: quantity(b.items.reduce((s, i) => s + (Number(i.qty) || 0), 0)) })}</h2>
          <Table head={[{ label: t('reportDocs.stock.cols.product') }, { label: t('reportDocs.stock.cols.qty'), width: '18%' }]}>
            {b.items.map((i, n) => (
              <tr key={n} style={rowStyle}><td style={td}>{i.name}</td><td style={td}>{quantity(i.qty)} {i.unit ?? ''}</td></tr>
            ))}
          </Table>
        </section>
      ))}
    </DocumentFrame>
  );
}
