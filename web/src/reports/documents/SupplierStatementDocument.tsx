// The standard-supply supplier statement: each supplier's all-time khata and the period's stock
// purchases and payments.
import { useTranslation } from 'react-i18next';
import type { SupplierStatement } from '../../purchases/supplierDues';
import { DocumentFrame, rowStyle, rupees, Table, td, type DocumentStore } from './DocumentFrame';

const TONE = { green: '#16a34a', orange: '#ea580c', red: '#dc2626' } as const;
const parse = (s: string) => Number(String(s).replace(/[^0-9.-]/g, '')) || 0;

export function SupplierStatementDocument(props: { store: DocumentStore; sections: SupplierStatement[]; from: string; to: string; all: boolean; generatedAt: string }) {
  const { t } = useTranslation();
  const k = (s: string, o?: Record<string, unknown>) => t(`reportDocs.supplier.${s}`, o);
  const c = (s: string) => k(`cols.${s}`);
  const who = props.all ? k('all') : k('one', { name: props.sections.map((x) => String(x.supplier.shopName || x.supplier.name || '')).join(', ') });
  return (
    <DocumentFrame store={props.store} title={k('title')} subtitle={<>{k('period', { from: props.from, to: props.to })}<br />{who}</>} generatedAt={props.generatedAt}
      footer={<span>{k('footer')}</span>}>
      {props.sections.length === 0 ? <p style={{ fontSize: 11 }}>{k('none')}</p> : props.sections.map((s, n) => {
        const bill = s.rows.reduce((a, r) => a + parse(r.amount), 0);
        const pay = s.rows.reduce((a, r) => a + parse(r.paid), 0);
        const due = bill - pay;
        return (
          <section key={n} style={{ breakBefore: props.all && n > 0 ? 'page' : undefined, marginBottom: 16 }}>
            <div style={{ display: 'flex', justifyContent: 'space-between' }}>
              <div style={{ fontSize: 11 }}>
                <div style={{ fontWeight: 700, fontSize: 13 }}>{String(s.supplier.shopName || s.supplier.name || '')}</div>
                <div>{String(s.supplier.phone ?? '')}</div><div>GSTIN: {String(s.supplier.gstin ?? '')}</div>
              </div>
              <div style={{ textAlign: 'right' }}>
                <div style={{ fontSize: 9 }}>{k('dueAllTime')}</div>
                <div style={{ fontSize: 18, fontWeight: 700, color: s.khataAllTime.due > 0.01 ? '#dc2626' : '#16a34a' }}>{rupees(s.khataAllTime.due)}</div>
              </div>
            </div>
            <p style={{ fontSize: 10, fontWeight: 600, margin: '8px 0 4px' }}>{k('khata')}</p>
            <Table head={[{ label: k('bill') }, { label: k('pay') }, { label: k('due') }]}>
              <tr><td style={td}>{rupees(s.khataAllTime.billed)}</td><td style={td}>{rupees(s.khataAllTime.paid)}</td><td style={td}>{rupees(s.khataAllTime.due)}</td></tr>
            </Table>
            <p style={{ fontSize: 10, margin: '8px 0 4px' }}>{k('activity', { from: props.from, to: props.to })}</p>
            <Table head={['date', 'description', 'qty', 'unitCost', 'amount', 'paid', 'balance', 'mode', 'source', 'status'].map((x) => ({ label: c(x) }))}>
              {s.rows.length === 0 ? <tr><td style={td} colSpan={10}>{k('noActivity')}</td></tr> : s.rows.map((r, i) => (
                <tr key={i} style={rowStyle}>
                  <td style={td}>{r.date}</td><td style={td}>{r.description}</td><td style={td}>{r.qty}</td><td style={td}>{r.unitCost}</td><td style={td}>{r.amount}</td>
                  <td style={td}>{r.paid}</td><td style={td}>{r.balance}</td><td style={td}>{r.mode}</td><td style={td}>{r.source}</td>
                  <td style={{ ...td, color: TONE[r.status.tone], fontWeight: 600 }}>{r.status.text}</td>
                </tr>
              ))}
            </Table>
            <p style={{ fontSize: 10, marginTop: 6 }}>{k('billPeriod')}: {rupees(bill)} · {k('payPeriod')}: {rupees(pay)} · <span style={{ color: due > 0.01 ? '#dc2626' : undefined }}>{k('duePeriod')}: {rupees(due)}</span></p>
          </section>
        );
      })}
    </DocumentFrame>
  );
}
