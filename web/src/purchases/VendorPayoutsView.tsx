// Supplier Pay: what each supplier of the active company is owed, by sales or service, and paying it.
// A non-owner sees only the tabs their billing rights cover.
import { useMemo, useState } from 'react';
import { formatCurrency } from '../core/utils';
import { holdsStrict, isOwnerRole } from '../core/views/access';
import type { FrameViewProps } from '../core/views/viewProps';
import { SupplierPayDialog, type PayTarget } from './SupplierPayDialog';
import { supplierBalance } from './supplierBalance';
import { buttonClass, primaryClass, usePurchaseData } from './ui';

type Tab = 'sales' | 'service';

/** The tabs a user may see: the owner both; others the side their billing rights allow. */
export function payoutTabs(role: unknown, perms: Record<string, unknown>): Tab[] {
  if (isOwnerRole(role)) return ['sales', 'service'];
  const who = { role: String(role ?? ''), permissions: perms };
  const out: Tab[] = [];
  if (holdsStrict(who, 'invoicesCreate')) out.push('sales');
  if (holdsStrict(who, 'serviceInvoicesCreate')) out.push('service');
  return out;
}

export default function VendorPayoutsView(props: FrameViewProps) {
  const { currentUser, perms, showToast, seller } = props;
  const data = usePurchaseData(seller);
  const tabs = payoutTabs(currentUser.role, perms);
  const [tab, setTab] = useState<Tab>(tabs[0] ?? 'sales');
  const [pay, setPay] = useState<PayTarget | null>(null);
  const canPay = holdsStrict({ role: currentUser.role, permissions: perms }, 'vendorPayoutsCreate');
  const rows = useMemo(() => data.suppliers
    .filter((s) => (s.vendorType === 'service' ? 'service' : 'sales') === tab)
    .map((s) => ({ s, b: supplierBalance(s, data.purchases) }))
    .filter((r) => r.b.billed > 0 || r.b.advance > 0)
    .sort((a, b) => b.b.due - a.b.due), [data.suppliers, data.purchases, tab]);
  const tds = { enabled: data.settings.tdsEnabled === true, rate: Number(data.settings.defaultTdsRate) || 0 };

  if (tabs.length === 0) return <p className="p-6 text-sm text-gray-500">You do not have access to supplier payouts.</p>;
  return (
    <div className="mx-auto max-w-4xl p-4" data-view="payouts">
      <h1 className="mb-3 text-xl font-bold">Supplier Pay</h1>
      <div className="mb-3 flex gap-2">
        {tabs.map((t) => <button key={t} type="button" className={tab === t ? primaryClass : buttonClass} onClick={() => setTab(t)}>{t === 'sales' ? 'Sales' : 'Service'}</button>)}
      </div>
      {rows.length === 0 && <p className="rounded-lg border border-dashed p-6 text-center text-sm text-gray-500">No supplier dues.</p>}
      <ul className="divide-y rounded-lg border bg-white">
        {rows.map(({ s, b }) => (
          <li key={String(s.id)} aria-label={`Supplier ${String(s.shopName || s.name)}`} className="flex items-center justify-between p-3">
            <span><span className="font-semibold">{String(s.shopName || s.name)}</span><span className="block text-xs text-gray-500">Billed {formatCurrency(b.billed)} · Paid {formatCurrency(b.paid)}</span></span>
            <span className="flex items-center gap-3">
              <span data-testid="payout-due" className={b.due > 0 ? 'font-semibold text-red-600' : 'text-green-700'}>{formatCurrency(b.due)}</span>
              {canPay && b.due > 0 && <button type="button" className={buttonClass} onClick={() => setPay({ supplier: s, bill: null, due: b.due })}>Pay</button>}
            </span>
          </li>
        ))}
      </ul>
      {pay && <SupplierPayDialog target={pay} storeId={data.storeId} companyId={data.companyId} userId={currentUser.id ? String(currentUser.id) : null} tds={tds} showToast={showToast} onClose={() => setPay(null)} />}
    </div>
  );
}
