// A device whose audit table is empty gets a starting trail: the legacy list kept in local storage,
// else records made from the shop's existing bills, expenses and products. Marked as in the cloud,
// they are never pushed. Pure.
type Row = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any

const str = (v: unknown) => (v === null || v === undefined ? '' : String(v));

export function importLegacyAuditList(list: unknown, newId: () => string): Row[] {
  if (!Array.isArray(list)) return [];
  return list.filter((r) => r && typeof r === 'object').map((r: Row) => {
    const action = str(r.action) || 'system_event';
    const at = str(r.created_at ?? r.timestamp) || new Date().toISOString();
    return {
      ...r, id: str(r.id) || newId(), action, created_at: at, timestamp: Date.parse(at) || Date.now(), synced: 1,
      details: r.details && typeof r.details === 'object' ? r.details : {
        user_name: str(r.user_name) || 'Staff', user_role: str(r.user_role) || 'owner', human_summary: action.replace(/_/g, ' ') || 'Activity recorded', metadata: r.metadata ?? {},
      },
    };
  });
}

export function seedAuditRecords(i: { invoices: readonly Row[]; expenses: readonly Row[]; products: readonly Row[]; userName?: string; storeId: string | null; newId: () => string }): Row[] {
  const who = { user_name: i.userName || 'Owner', user_role: 'owner', device: 'Desktop Web' };
  const make = (action: string, entity: string, at: unknown, details: Row): Row => {
    const t = Date.parse(str(at)) || Date.now();
    return { id: i.newId(), action, entity, store_id: i.storeId, storeId: i.storeId, created_at: new Date(t).toISOString(), timestamp: t, synced: 1, details: { ...who, severity: 'info', ...details } };
  };
  const out: Row[] = [];
  for (const inv of i.invoices.slice(0, 60)) {
    const label = str(inv.invoiceNo) || `INV-${str(inv.id).slice(0, 8)}`;
    out.push(make('invoice_create', 'invoice', inv.createdAt ?? inv.date, { entity_label: label, category: 'billing', metadata: { invoiceNo: label, total: inv.grandTotal },
      human_summary: `Created invoice #${label} for ${str(inv.customerName) || 'Walking Customer'} (₹${str(inv.grandTotal ?? 0)})` }));
  }
  for (const e of i.expenses.slice(0, 30)) {
    const supplier = str(e.category).toLowerCase() === 'supplier' || !!e.supplierId || !!e.supplierType;
    const action = supplier ? (str(e.supplierType).toLowerCase() === 'daily' ? 'supplier_payout_daily' : 'supplier_payout_standard') : 'expense_create';
    const label = str(e.title) || str(e.vendor) || 'Expense';
    out.push(make(action, 'expense', e.createdAt ?? e.date, { entity_label: label, category: 'cash', metadata: { amount: e.amount },
      human_summary: `Recorded ${supplier ? 'supplier payout' : 'expense'} "${label}" (₹${str(e.amount ?? 0)})` }));
  }
  for (const p of i.products.slice(0, 15)) {
    out.push(make('product_create', 'product', p.dateAdded ?? p.createdAt, { entity_label: str(p.name), category: 'inventory',
      human_summary: `Product available in catalog: "${str(p.name)}" (Stock: ${str(p.stock ?? p.qty ?? 0)})` }));
  }
  return out;
}
