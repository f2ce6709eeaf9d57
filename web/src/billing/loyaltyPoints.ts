// The points a returning customer holds in the billing company. The main company keeps them on the
// customer row; every other company has its own row in customer_loyalty_points, so a customer's
// points in one company are never offered for redemption in another. Pure.
import { normalizePhone } from '../core/utils';
import { isDefaultCompanyId, matchesCompanyScope, type CompanySettingsSource } from '../stores/companies';

type Row = Record<string, unknown>;

export function customerLoyaltyPoints<C extends Row>(args: {
  customers: readonly C[];
  rows: readonly Row[];
  phone: unknown;
  companyId: string;
  settings?: CompanySettingsSource | null;
}): { customer: C | null; points: number } {
  const digits = String(args.phone ?? '').replace(/\D/g, '');
  if (digits.length < 10) return { customer: null, points: 0 };
  const last10 = normalizePhone(digits);
  const customer = args.customers.find((c) => matchesCompanyScope(c.companyId, args.companyId, args.settings) && normalizePhone(String(c.phone ?? '')) === last10) ?? null;
  if (!customer) return { customer: null, points: 0 };
  let points: number;
  if (isDefaultCompanyId(args.companyId, args.settings)) points = Number(customer.points) || 0;
  else {
    const row = args.rows.find((r) => String(r.companyId ?? '') === args.companyId && String(r.customerId ?? '') === String(customer.id ?? ''));
    points = Number(row?.points) || 0;
  }
  return { customer, points: Math.max(0, points) };
}
