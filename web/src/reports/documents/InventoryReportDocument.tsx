// The products screen's stock list as a printable report.
import { useTranslation } from 'react-i18next';
import { num } from '../money';
import type { Row } from '../records';
import { DocumentFrame, quantity, rowStyle, rupees, Table, td, type DocumentStore } from './DocumentFrame';

const minimum = (p: Row) => (p.minStock === undefined || p.minStock === null || p.minStock === '' ? 5 : num(p.minStock));
export const isLowStock = (p: Row) => num(p.qty) <= minimum(p);

export function InventoryReportDocument(props: { store: DocumentStore; products: Row[]; generatedAt: string; filterLabel?: string }) {
  const { t } = useTranslation();
  const ps = props.products;
  const low = ps.filter(isLowStock);
  const box = (label: string, value: string) => (
    <div style={{ border: '1px solid #e2e8f0', borderRadius: 4, padding: 6, flex: 1 }}>
      <div style={{ fontSize: 9, color: '#64748b' }}>{label}</div>
      <div style={{ fontWeight: 700 }}>{value}</div>
    </div>
  );
  const c = (k: string) => t(`reportDocs.inventory.cols.${k}`);
  return (
    <DocumentFrame store={props.store} title={t('reportDocs.inventory.title')} generatedAt={props.generatedAt}
      subtitle={t('reportDocs.inventory.filter', { label: props.filterLabel || t('reportDocs.inventory.allProducts') })}>
      <div style={{ display: 'flex', gap: 8, marginBottom: 8 }}>
        {box(t('reportDocs.inventory.totalSkus'), quantity(ps.length))}
        {box(t('reportDocs.inventory.totalUnits'), quantity(ps.reduce((s, p) => s + num(p.qty), 0)))}
        {box(t('reportDocs.inventory.atCost'), rupees(ps.reduce((s, p) => s + num(p.buyPrice) * num(p.qty), 0)))}
        {box(t('reportDocs.inventory.atRetail'), rupees(ps.reduce((s, p) => s + num(p.sellPrice) * num(p.qty), 0)))}
      </div>
      {low.length > 0 ? (
        <div role="note" style={{ border: '1px solid #fecaca', background: '#fef2f2', padding: 6, marginBottom: 8, fontSize: 10 }}>
          <strong>{t('reportDocs.inventory.lowStock')}</strong>
          <ul style={{ margin: 0 }}>{low.map((p, i) => <li key={String(p.id ?? i)}>{t('reportDocs.inventory.lowEntry', { name: p.name, qty: quantity(p.qty), min: quantity(minimum(p)) })}</li>)}</ul>
        </div>
      ) : null}
      <Table head={['no', 'name', 'category', 'hsn', 'vendor', 'qty', 'unit', 'buy', 'sell', 'value', 'low'].map((k) => ({ label: c(k) }))}>
        {ps.map((p, i) => {
          const isLow = isLowStock(p);
          return (
            <tr key={String(p.id ?? i)} style={{ ...rowStyle, background: isLow ? '#fef2f2' : i % 2 ? '#f8fafc' : undefined }}>
              <td style={td}>{i + 1}</td>
              <td style={td}>{p.name}</td>
              <td style={td}>{p.category}{p.subCategory ? <div style={{ fontSize: 8, color: '#2563eb' }}>{p.subCategory}</div> : null}</td>
              <td style={td}>{p.hsn ?? p.hsnCode}</td>
              <td style={td}>{p.vendor || p.brand || '—'}</td>
              <td style={td}>{quantity(p.qty)}</td>
              <td style={td}>{p.unit}</td>
              <td style={td}>{rupees(p.buyPrice)}</td>
              <td style={td}>{rupees(p.sellPrice)}</td>
              <td style={td}>{rupees(num(p.buyPrice) * num(p.qty))}</td>
              <td style={{ ...td, color: '#dc2626', fontWeight: 700 }}>{isLow ? t('reportDocs.inventory.lowMark') : ''}</td>
            </tr>
          );
        })}
      </Table>
    </DocumentFrame>
  );
}
