// The layout every printable report shares: store block, title with period and time, tables with
// dark headers, and the footer. Rendered off screen and captured into a PDF.
import type { CSSProperties, ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import './texts';

export interface DocumentStore { name?: string; phone?: string; address?: string; gstin?: string }

export const rupees = (n: unknown) => formatCurrency(n as number);
const qtyFormat = new Intl.NumberFormat('en-IN', { maximumFractionDigits: 3 });
export const quantity = (n: unknown) => qtyFormat.format(Number(n) || 0);

export const th: CSSProperties = { background: '#1e293b', color: '#fff', textTransform: 'uppercase', fontSize: 8, padding: '4px 6px', textAlign: 'left' };
export const td: CSSProperties = { border: '1px solid #e2e8f0', padding: '3px 6px', fontSize: 10 };
export const rowStyle: CSSProperties = { breakInside: 'avoid', pageBreakInside: 'avoid' };

export function DocumentFrame(props: { store: DocumentStore; title: string; subtitle?: ReactNode; generatedAt: string; children: ReactNode; footer?: ReactNode }) {
  const { t } = useTranslation();
  const s = props.store;
  return (
    <div style={{ maxWidth: '190mm', background: '#fff', color: '#0f172a', fontFamily: 'system-ui, sans-serif', padding: 8 }}>
      <header style={{ display: 'flex', justifyContent: 'space-between', gap: 12, marginBottom: 12 }}>
        <div>
          <div style={{ fontWeight: 700, fontSize: 18 }}>{s.name || t('reportDocs.store')}</div>
          <div style={{ fontSize: 10 }}>{s.phone || '—'}</div>
          {s.address ? <div style={{ fontSize: 10 }}>{s.address}</div> : null}
          {s.gstin ? <div style={{ fontSize: 10 }}>GSTIN: {s.gstin}</div> : null}
        </div>
        <div style={{ textAlign: 'right' }}>
          <h1 style={{ fontSize: 16, margin: 0 }}>{props.title}</h1>
          {props.subtitle ? <div style={{ fontSize: 10 }}>{props.subtitle}</div> : null}
          <div style={{ fontSize: 9, color: '#64748b' }}>{t('reportDocs.generated', { at: props.generatedAt })}</div>
        </div>
      </header>
      {props.children}
      <footer style={{ marginTop: 12, fontSize: 8, color: '#94a3b8', display: 'flex', justifyContent: 'space-between' }}>
        <span>{t('reportDocs.generatedBy')}</span>
        {props.footer}
      </footer>
    </div>
  );
}

export function Table(props: { head: Array<{ label: string; width?: string; align?: 'right' }>; children: ReactNode }) {
  return (
    <table style={{ width: '100%', borderCollapse: 'collapse' }}>
      <thead>
        <tr>{props.head.map((h) => <th key={h.label} style={{ ...th, width: h.width, textAlign: h.align ?? 'left' }}>{h.label}</th>)}</tr>
      </thead>
      <tbody>{props.children}</tbody>
    </table>
  );
}
