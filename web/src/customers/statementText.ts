// The WhatsApp texts of a party statement and the statement's PDF file name. Pure.
import { formatCurrency, getDateInIST } from '../core/utils';
import type { StatementRow, StatementTotals } from './ledgerRules';

export type Tone = 'friendly' | 'professional' | 'urgent';

/** The statement message; rows newest first as built, written oldest first. */
export function statementMessage(name: string, rows: readonly StatementRow[], totals: StatementTotals): string {
  const lines = ['*Statement of Account* - ' + name, '', 'Dear Sir/Ma\'am,', 'Your account summary:', ''];
  for (const r of [...rows].reverse()) {
    lines.push(`${r.type === 'DEBIT' ? '🔴' : '🟢'} ${r.date} ${r.time} — ${r.desc} - ${formatCurrency(r.amount)} (Bal: ${formatCurrency(r.runningBalance)})`);
    if (r.itemSummary) lines.push(`   Items: ${r.itemSummary}`);
  }
  lines.push('', `*Amount to collect: ${formatCurrency(totals.toCollect)}*`);
  if (totals.advance > 0.01) lines.push(`Advance / overpayment: ${formatCurrency(totals.advance)}`);
  lines.push('', 'Please clear the dues at the earliest.', '', '*Kestrova*');
  return lines.join('\n');
}

const rs = (n: number) => `Rs. ${n.toFixed(2)}`;

export function toneMessage(tone: Tone, name: string, rows: readonly StatementRow[], totals: StatementTotals): string {
  const heading = tone === 'friendly' ? `Hi ${name}! 👋\nHope you're having a great day! 🌞` : tone === 'urgent' ? `🚨 *URGENT REMINDER* - ${name}` : `*Statement of Account* - ${name}`;
  const rowLine = (r: StatementRow) => {
    const debit = r.type === 'DEBIT';
    if (tone === 'friendly') return `${debit ? '🧾 Bill' : '✅ Paid'}  ${r.date}: ${r.desc} -> ${rs(r.amount)} (Bal: ${rs(r.runningBalance)})`;
    if (tone === 'urgent') return `${debit ? '🔴 DUE' : '🟢 PAID'} ${r.date}: ${r.desc} - ${rs(r.amount)}`;
    return `${debit ? '🔴' : '🟢'} ${r.date}: ${r.desc} - ${rs(r.amount)} (Bal: ${rs(r.runningBalance)})`;
  };
  const total = rs(totals.toCollect);
  const closing = tone === 'friendly' ? `Total Pending: *${total}* 💰\nPlease pay when possible! Thanks! 🤝\n\n*Kestrova*`
    : tone === 'urgent' ? `🛑 *TOTAL DUE: ${total}*\nPlease clear this IMMEDIATELY. ⚠️\n\n*Kestrova*`
      : `*Total Pending Balance: ${total}*\nPlease clear the dues at the earliest.\n\n*Kestrova*`;
  return `${heading}\n\nHere is your account summary:\n\n${[...rows].reverse().map(rowLine).join('\n')}\n${closing}`;
}

/** Named by the shop's day, the one the screen shows: before 05:30 in India the UTC date is still yesterday. */
export function statementPdfName(partyName: string, now = new Date()): string {
  const part = String(partyName ?? '').replace(/[^A-Za-z0-9]+/g, '_') || 'Ledger';
  return `Ledger_${part}_${getDateInIST(now)}.pdf`;
}
