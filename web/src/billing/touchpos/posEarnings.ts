// A staff member's own commission earnings on the touch screen: what was earned and what is
// still to be paid out, read from the back end's commission and payout tables. Only commission
// payouts pay commission; salaries and loan repayments are other money.
type Row = { amount?: unknown; payout_type?: unknown };

export interface Earnings { total: number; balance: number }

const sum = (rows: readonly Row[]) => Math.round(rows.reduce((s, r) => s + (Number(r.amount) || 0), 0) * 100) / 100;

export function earningsOf(commissions: readonly Row[], payouts: readonly Row[]): Earnings {
  const total = sum(commissions);
  const paid = sum(payouts.filter((p) => String(p.payout_type ?? '').toLowerCase() === 'commission'));
  return { total, balance: Math.round((total - paid) * 100) / 100 };
}

type Answer = PromiseLike<{ data: Row[] | null; error: unknown }>;
export interface EarningsSource {
  from(table: string): { select(columns: string): { eq(column: string, value: string): Answer } };
}

/** Null when either read fails: the panel is then not shown. */
export async function fetchStaffEarnings(client: EarningsSource, staffId: string): Promise<Earnings | null> {
  try {
    const [c, p] = await Promise.all([
      client.from('staff_commissions').select('amount').eq('staff_id', staffId),
      client.from('staff_payouts').select('amount, payout_type').eq('staff_id', staffId),
    ]);
    if (c.error || p.error) throw c.error || p.error;
    return earningsOf(c.data ?? [], p.data ?? []);
  } catch (error) {
    console.warn('Failed to fetch earnings', error);
    return null;
  }
}
