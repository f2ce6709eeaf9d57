// The route sheet of a customer group: what each party owes, to print or share.
import { formatCurrency } from '../core/utils';
import { Dialog, buttonClass } from './ui';
import type { LedgerParty } from './ledgerRules';
import { sendLink, openExternalUrl } from './whatsapp';
import { t } from '../core/i18n';
import './ledgerTexts';

export function RouteSheetDialog({ group, parties, onClose }: { group: string; parties: LedgerParty[]; onClose: () => void }) {
  const today = new Date().toLocaleDateString('en-IN', { timeZone: 'Asia/Kolkata' });
  const total = parties.reduce((s, p) => s + (p.totalBalance > 0 ? p.totalBalance : 0), 0);
  const share = () => {
    const lines = [`*Route Summary: ${group}* (${today})`, '', ...parties.map((p, i) => `${i + 1}. ${p.name}: ${formatCurrency(p.totalBalance)}`), '', `*TOTAL TO COLLECT: ${formatCurrency(total)}*`];
    void openExternalUrl(sendLink(null, lines.join('\n'))).catch((e) => console.warn('[Ledger] Route share failed:', e));
  };
  return (
    <Dialog title={t('routeSheet.title', { group })} onClose={onClose} wide>
      <div className="ledger-print-sheet">
        <h3 className="font-semibold">{t('views.ledgerRouteSheet')}</h3>
        <p className="text-sm">{t('routeSheet.date', { date: today })}</p>
        <table className="mt-2 w-full border-collapse text-sm">
          <thead><tr className="border-b text-left"><th>#</th>{(['customer', 'phone', 'due', 'received', 'sign'] as const).map((c) => <th key={c}>{t(`routeSheet.col.${c}`)}</th>)}</tr></thead>
          <tbody>{parties.map((p, i) => <tr key={p.id} className="border-b"><td>{i + 1}</td><td>{p.name}</td><td>{p.phone}</td><td>{formatCurrency(p.totalBalance)}</td><td /><td /></tr>)}</tbody>
          <tfoot><tr><td colSpan={3} className="font-semibold">{t('routeSheet.totalDue')}</td><td className="font-semibold">{formatCurrency(total)}</td><td colSpan={2} /></tr></tfoot>
        </table>
        <p className="mt-2 text-xs text-gray-500">{t('routeSheet.generated')}</p>
      </div>
      <div className="mt-3 flex gap-2">
        <button type="button" className={buttonClass} onClick={share}>{t('routeSheet.share')}</button>
        <button type="button" className={buttonClass} onClick={() => window.print()}>{t('routeSheet.print')}</button>
      </div>
    </Dialog>
  );
}
