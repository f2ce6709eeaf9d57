import { describe, expect, it } from 'vitest';
import { calculateAndRecord, chooseRule, parseTierConfig, reverseForRefund, type CommissionPorts } from './commissionEngine';

type Row = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any

function memoryPorts(rules: Row[], invoices: Row[] = [], payouts: Row[] = []) {
  const commissions: Row[] = [];
  const ports: CommissionPorts = {
    rules: async () => rules,
    products: async () => new Map(),
    invoicesSince: async (store, from) => invoices.filter((i) => i.store_id === store && String(i.date).slice(0, 10) >= from),
    invoice: async (id) => invoices.find((i) => i.id === id) ?? null,
    commissions: async () => commissions,
    payouts: async () => payouts,
    saveCommission: async (rec) => {
      const at = commissions.findIndex((c) => c.id === rec.id);
      if (at >= 0) commissions[at] = rec;
      else commissions.push(rec);
    },
    activeStoreId: () => 's1',
  };
  return { ports, commissions, invoices };
}

const staff = { id: 'u1', role: 'staff', storeId: 's1', name: 'Asha' };
const bill = (id: string, items: Row[], extra: Row = {}): Row => ({
  id, invoiceNo: id, store_id: 's1', date: '2025-03-10T10:00:00', paymentMethod: 'cash', creatorId: 'u1', items, ...extra,
});
const line = (qty: number, rate = 150, buyRate = 100, id = 'l1') => ({ id, productId: 'p1', qty, rate, buyRate });
const rule = (extra: Row): Row => ({ id: 'r', store_id: 's1', type: 'sales', target_type: 'global', commission_type: 'percentage', value: 10, ...extra });

describe('per-line commission on margin', () => {
  it.each([
    ['10 % of margin', rule({}), 10],
    ['fixed 30 a unit', rule({ commission_type: 'fixed', value: 30 }), 60],
    ['fixed 80 a unit, capped by the margin', rule({ commission_type: 'fixed', value: 80 }), 100],
    ['a UPI-only rule on a UPI bill', rule({ payment_method: 'upi' }), 10],
  ])('%s', async (_n, r, want) => {
    const { ports } = memoryPorts([r]);
    const inv = bill('b1', [line(2)], r.payment_method === 'upi' ? { paymentMethod: 'upi' } : {});
    expect(await calculateAndRecord(ports, inv, staff)).toBe(want);
  });

  it.each([
    ['a line below cost', [line(2, 90, 100)], staff, {}],
    ['a cash-only rule on a UPI bill', [line(2)], staff, { paymentMethod: 'upi', rule: { payment_method: 'cash' } }],
    ['the owner', [line(2)], { ...staff, role: 'owner' }, {}],
    ['a draft', [line(2)], staff, { documentStatus: 'draft' }],
  ])('nothing for %s', async (_n, items, user, extra: Row) => {
    const { ports, commissions } = memoryPorts([rule(extra.rule ?? {})]);
    expect(await calculateAndRecord(ports, bill('b1', items, extra), user)).toBe(0);
    expect(commissions).toHaveLength(0);
  });

  it('a bill saved again records no second commission', async () => {
    const { ports, commissions } = memoryPorts([rule({})]);
    await calculateAndRecord(ports, bill('b1', [line(2)]), staff);
    expect(await calculateAndRecord(ports, bill('b1', [line(2)]), staff)).toBe(0);
    expect(commissions).toHaveLength(1);
    expect(commissions[0].details).toEqual({ mode: 'classic', lines: [{ originalItemId: 'l1', qty: 2, amount: 10 }] });
  });
});

describe('choosing the rule', () => {
  const settings = { companies: [{ id: 'c1', isDefault: true }, { id: 'c2' }] };
  const inv = bill('b', [line(1)], { companyId: 'c2' });
  it.each([
    ['a staff rule beats an all-staff rule', [rule({ id: 'all' }), rule({ id: 'mine', staff_id: 'u1' })], 'mine'],
    ['the invoice company beats every company', [rule({ id: 'any', company_id: 'all' }), rule({ id: 'c2', company_id: 'c2' })], 'c2'],
    ['the latest update wins a tie', [rule({ id: 'old', updated_at: '2025-01-01' }), rule({ id: 'new', updated_at: '2025-02-01' })], 'new'],
    ['another company never applies', [rule({ id: 'c1', company_id: 'c1' })], undefined],
  ])('%s', (_n, rules, want) => {
    expect(chooseRule(rules, inv, staff, new Map(), settings)?.id).toBe(want);
  });
});

describe('milestones', () => {
  const tier = rule({ id: 't', commission_type: 'tiered_step', value: 0, tier_config: { period: 'month', steps: [{ min_sales: 10000, payout: 200 }, { min_sales: 25000, payout: 600 }] } });
  it('records each step once as the month grows', async () => {
    const invoices: Row[] = [];
    const { ports, commissions } = memoryPorts([tier], invoices);
    const sell = async (id: string, total: number, day: string, extra: Row = {}) => {
      const inv = bill(id, [line(1)], { grandTotal: total, date: `2025-03-${day}T10:00:00`, ...extra });
      const got = await calculateAndRecord(ports, inv, staff);
      invoices.push(inv);
      return got;
    };
    expect(await sell('a', 12000, '02')).toBe(200);
    expect(await sell('b', 5000, '03')).toBe(0);
    expect(await sell('c', 9000, '04')).toBe(400);
    expect(await sell('d', 2000, '05')).toBe(0);
    expect(commissions.reduce((s, c) => s + c.amount, 0)).toBe(600);
  });
  it('a cash-only milestone ignores a UPI bill; a targeted or mixed one records nothing', async () => {
    const cashOnly = memoryPorts([{ ...tier, payment_method: 'cash' }]);
    expect(await calculateAndRecord(cashOnly.ports, bill('u', [line(1)], { grandTotal: 30000, paymentMethod: 'upi' }), staff)).toBe(0);
    for (const r of [{ ...tier, target_type: 'category', target_id: 'tea' }, { ...tier, payment_method: 'mixed' }]) {
      expect(await calculateAndRecord(memoryPorts([r]).ports, bill('x', [line(1)], { grandTotal: 30000 }), staff)).toBe(0);
    }
  });
  it('parses either spelling and drops steps without payout', () => {
    expect(parseTierConfig('{"period_type":"day","steps":[{"minSales":5,"payout":0},{"minSales":-3,"payout":9}]}'))
      .toEqual({ period: 'day', customStart: null, customEnd: null, steps: [{ minSales: 0, payout: 9 }] });
    expect(parseTierConfig({ steps: [{ min_sales: 1, payout: 0 }] })).toBeNull();
  });
});

describe('refunds', () => {
  const original = bill('o1', [line(3, 20, 10)]);
  async function earned(payouts: Row[] = []) {
    const m = memoryPorts([rule({ commission_type: 'fixed', value: 10 })], [original], payouts);
    expect(await calculateAndRecord(m.ports, original, staff)).toBe(30);
    return m;
  }
  const refund = (id: string, qty = -1) => bill(id, [{ ...line(qty, 20, 10), originalInvoiceId: 'o1', originalItemId: 'l1' }]);

  it('returning 1 of 3 units reverses a third, unpaid commission in place', async () => {
    const { ports, commissions } = await earned();
    expect(await reverseForRefund(ports, refund('r1'))).toBe(10);
    expect(commissions).toHaveLength(1);
    expect(commissions[0].amount).toBe(20);
  });
  it('the same unit returned again on the same refund reverses nothing more', async () => {
    const { ports, commissions } = await earned();
    await reverseForRefund(ports, refund('r1'));
    expect(await reverseForRefund(ports, refund('r1'))).toBe(0);
    expect(commissions[0].amount).toBe(20);
  });
  it('returning more than was sold stops at what was sold', async () => {
    const { ports } = await earned();
    expect(await reverseForRefund(ports, refund('r1', -2))).toBe(20);
    expect(await reverseForRefund(ports, refund('r2', -2))).toBe(10);
    expect(await reverseForRefund(ports, refund('r3', -1))).toBe(0);
  });
  it('a paid-out commission is clawed back on the refund invoice', async () => {
    const { ports, commissions } = await earned([{ staff_id: 'u1', payout_type: 'commission', amount: 30, company_id: 'default' }]);
    expect(await reverseForRefund(ports, refund('r1'))).toBe(10);
    const claw = commissions.find((c) => c.details.mode === 'refund_reversal');
    expect(claw).toMatchObject({ amount: -10, invoice_id: 'r1', details: { originalInvoiceId: 'o1', refundInvoiceId: 'r1', lines: [{ originalItemId: 'l1', qty: 1 }] } });
  });
});
