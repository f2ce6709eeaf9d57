// How a shared or transferred member's salary is cut for this company: on the salary row and in its payout dialog.
import { useTranslation } from 'react-i18next';
import { formatCurrency } from '../../core/utils';
import type { computeSalary } from '../payroll';
import '../texts';

type Salary = Pick<ReturnType<typeof computeSalary>, 'isSharedStaff' | 'splitCount' | 'baseSalary' | 'isMidMonthTransfer' | 'effectivePresentDays' | 'otherCompaniesDays'>;

export function SalarySplitLines({ salary }: { salary: Salary }) {
  const { t } = useTranslation();
  return (
    <>
      {salary.isSharedStaff && (
        <p className="text-xs"><span className="rounded bg-indigo-100 px-1 font-semibold">{t('staff.pay.splitBadge', { n: salary.splitCount })}</span>{' '}
          {t('staff.pay.sharedBase', { n: salary.splitCount })} <b>{formatCurrency(salary.baseSalary)}</b></p>
      )}
      {salary.isMidMonthTransfer && <p className="text-xs text-amber-700">{t('staff.pay.transferDays', { here: salary.effectivePresentDays, other: salary.otherCompaniesDays })}</p>}
    </>
  );
}
