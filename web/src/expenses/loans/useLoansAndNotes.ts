// The live loan and note alerts of the active company, from the device's database.
import { getTodayIST } from '../../core/utils/dates';
import { matchesCompanyScope } from '../../stores/companies';
import { localDb } from '../../sync/localDb';
import { useLiveQuery } from '../../sync/useLiveQuery';
import { collectLoanAlerts, type LoanAlerts } from './loanAlerts';

type Row = Record<string, unknown>;

async function rows(name: 'loan_items' | 'loan_payments' | 'owner_notes'): Promise<Row[]> {
  try {
    return (await localDb[name].toArray()) as Row[];
  } catch {
    return [];
  }
}

export function useLoansAndNotes(companyId: string, settings?: unknown, storeId?: string | null): LoanAlerts | undefined {
  return useLiveQuery(async () => {
    const [loans, payments, notes] = await Promise.all([rows('loan_items'), rows('loan_payments'), rows('owner_notes')]);
    const inCompany = (r: Row) => matchesCompanyScope(r.companyId ?? r.company_id, companyId, settings as never, storeId);
    return collectLoanAlerts({ loans, payments, notes, inCompany, today: getTodayIST(), now: Date.now() });
  }, [companyId, settings, storeId]);
}
