// "Digital Vouchers": creating, editing, deleting and sharing discount codes. The checks and the
// use count are the rule module's; this screen writes the records and opens the chats.
import { useMemo, useState } from 'react';
import type { FrameViewProps } from '../core/views/viewProps';
import { generateId } from '../core/utils';
import { isBrowserOnline } from '../core/env/browserEnv';
import { checkUserPermission } from '../auth/permissions';
import { useStoreContext } from '../stores/StoreContext';
import { matchesCompanyScope, type CompanySettingsSource } from '../stores/companies';
import { localDb } from '../sync/localDb';
import { useLiveQuery } from '../sync/useLiveQuery';
import { deleteLocalRecord, saveLocalRecord } from '../sync/localWrite';
import { readParam, writeParam } from '../sync/settingsParams';
import { frameService } from '../core/views/frameServices';
import {
  DEFAULT_VOUCHER_TEMPLATE, countVoucherUses, ddmmyyyy, fillVoucherTemplate, isVoucherCodeTaken, normalizeVoucherCode, randomVoucherCode,
  voucherBadge, voucherWhatsappNumber, type VoucherRecord,
} from './vouchers';
import { whatsappChatLink } from './payLinks';
import { DateField } from '../core/ui/DateField';

type Form = { id?: string; companyId?: string; code: string; type: string; value: string; maxUses: string; scope: string; applicableTo: string; applicableProductId: string; applicableProductName: string; applicableCategory: string; expiryDate: string };
const EMPTY: Form = { code: '', type: 'fixed', value: '', maxUses: '', scope: 'all', applicableTo: 'all', applicableProductId: '', applicableProductName: '', applicableCategory: '', expiryDate: '' };
const field = 'w-full rounded border border-gray-300 px-2 py-1 text-sm';
const isService = (p: { type?: unknown; category?: unknown }) => p.type === 'service' || p.category === 'service';

export default function VouchersView({ showToast, requestConfirm, currentUser }: FrameViewProps) {
  const store = useStoreContext();
  const settings = (store.activeStore?.settings ?? null) as CompanySettingsSource | null;
  const companyId = store.activeCompanyId || 'default';
  const storeId = store.activeStore?.id ?? currentUser.storeId ?? null;
  const voucherRows = useLiveQuery(() => localDb.vouchers.toArray(), []);
  const vouchers = useMemo(() => (voucherRows ?? []) as VoucherRecord[], [voucherRows]);
  const invoices = useLiveQuery(() => localDb.invoices.toArray(), []) ?? [];
  const products = useLiveQuery(() => localDb.products.toArray(), []) ?? [];
  const customers = useLiveQuery(() => localDb.customers.toArray(), []) ?? [];
  const [form, setForm] = useState<Form>(EMPTY);
  const [productSearch, setProductSearch] = useState('');
  const [sharing, setSharing] = useState<VoucherRecord | null>(null);
  const mine = useMemo(() => vouchers.filter((v) => matchesCompanyScope(v.companyId, companyId, settings)), [vouchers, companyId, settings]);
  const scoped = products.filter((p) => (form.scope === 'sales' ? !isService(p) : form.scope === 'service' ? isService(p) : true));
  const categories = [...new Set(scoped.map((p) => String(p.category || 'General')))].sort();
  const matches = productSearch.trim() ? scoped.filter((p) => String(p.name ?? '').toLowerCase().includes(productSearch.toLowerCase())).slice(0, 8) : [];
  const set = (patch: Partial<Form>) => setForm((f) => ({ ...f, ...patch }));
  const canCreate = checkUserPermission(currentUser, 'vouchersCreate');
  const canDelete = checkUserPermission(currentUser, 'vouchersDelete');
  const instantSync = () => {
    if (storeId && isBrowserOnline()) void frameService('sync')?.runSyncCycle(storeId, { background: true }).catch(() => {});
  };

  const save = async () => {
    if (!form.code.trim() || !form.value.trim() || !form.expiryDate) return showToast('Please fill all fields', 'error');
    if (form.applicableTo === 'product' && !form.applicableProductId) return showToast('Please select a valid product', 'error');
    if (form.applicableTo === 'category' && !form.applicableCategory) return showToast('Please select a category', 'error');
    const code = normalizeVoucherCode(form.code);
    const owner = form.companyId || companyId || 'default';
    if (isVoucherCodeTaken(vouchers, code, owner, settings, form.id)) return showToast('This coupon code already exists. Please use a different code.', 'error');
    const maxUses = form.maxUses.trim() === '' ? null : Number(form.maxUses);
    try {
      if (form.id) {
        const old = vouchers.find((v) => v.id === form.id);
        const record = { ...old, ...form, companyId: owner, code, value: Number(form.value), maxUses };
        await saveLocalRecord('vouchers', record, { action: 'UPDATE' });
        if (old && normalizeVoucherCode(old.code) !== code) {
          // Campaigns that handed out the old code now hand out the new one.
          const campaigns = await readParam('whatsapp_campaigns');
          if (Array.isArray(campaigns)) {
            const renamed = campaigns.map((c) => (c && typeof c === 'object' && normalizeVoucherCode((c as { voucherCode?: unknown }).voucherCode) === normalizeVoucherCode(old.code) ? { ...c, voucherCode: code } : c));
            await writeParam('whatsapp_campaigns', renamed);
          }
        }
        showToast('Voucher Updated Successfully', 'success');
      } else {
        const record = { ...form, id: generateId(), companyId: owner, storeId, code, value: Number(form.value), maxUses, createdAt: new Date().toISOString(), status: 'active' };
        await saveLocalRecord('vouchers', record, { action: 'INSERT' });
        showToast('Voucher Created Successfully', 'success');
      }
      instantSync();
      setForm(EMPTY);
      setProductSearch('');
    } catch (error) {
      console.warn('[Vouchers] Save failed:', error);
      showToast('Error creating voucher', 'error');
    }
  };

  const remove = (v: VoucherRecord) =>
    requestConfirm('Delete Voucher?', 'This cannot be undone.', () => {
      void deleteLocalRecord('vouchers', v.id, { storeId }).then(() => {
        instantSync();
        showToast('Voucher Deleted', 'success');
      });
    });

  return (
    <div className="mx-auto max-w-5xl space-y-4 p-3" data-view="vouchers">
      <header>
        <h1 className="text-xl font-bold">Digital Vouchers</h1>
        <p className="text-sm text-gray-600">Create and manage discount codes for your customers</p>
      </header>
      {canCreate && (
        <section className="rounded-xl border bg-white p-4" aria-label={form.id ? 'Edit Voucher' : 'Create New Voucher'}>
          <h2 className="mb-2 font-semibold">{form.id ? 'Edit Voucher' : 'Create New Voucher'}</h2>
          <div className="grid gap-3 sm:grid-cols-2">
            <label className="text-sm">
              Coupon Code
              <div className="flex gap-2">
                <input className={field} aria-label="Coupon Code" placeholder="SALE2024" value={form.code} onChange={(e) => set({ code: e.target.value.toUpperCase() })} />
                <button type="button" className="rounded border px-2 text-xs" onClick={() => set({ code: randomVoucherCode() })}>Generate Random</button>
              </div>
            </label>
            <label className="text-sm">
              Discount Type
              <select className={field} aria-label="Discount Type" value={form.type} onChange={(e) => set({ type: e.target.value })}>
                <option value="fixed">₹ Fixed</option>
                <option value="percent">% Percent</option>
              </select>
            </label>
            <label className="text-sm">
              Value
              <input className={field} aria-label="Value" type="number" min={0} placeholder={form.type === 'fixed' ? '100' : '10'} value={form.value} onChange={(e) => set({ value: e.target.value })} />
            </label>
            <label className="text-sm">
              Usage Limit (Optional)
              <input className={field} aria-label="Usage Limit (Optional)" type="number" min={1} placeholder="e.g. 10 or 20 (empty for unlimited)" value={form.maxUses} onChange={(e) => set({ maxUses: e.target.value })} />
            </label>
            <label className="text-sm">
              Voucher Scope
              <select className={field} aria-label="Voucher Scope" value={form.scope} onChange={(e) => set({ scope: e.target.value, applicableTo: 'all', applicableProductId: '', applicableProductName: '', applicableCategory: '' })}>
                <option value="all">All Items</option>
                <option value="sales">Sales Only</option>
                <option value="service">Service Only</option>
              </select>
            </label>
            <label className="text-sm">
              Applicable Target
              <select className={field} aria-label="Applicable Target" value={form.applicableTo} onChange={(e) => set({ applicableTo: e.target.value, applicableProductId: '', applicableProductName: '', applicableCategory: '' })}>
                <option value="all">All</option>
                <option value="product">Product</option>
                <option value="category">Category</option>
              </select>
            </label>
            {form.applicableTo === 'product' && (
              <label className="text-sm">
                Select Product
                <input className={field} aria-label="Select Product" value={form.applicableProductName || productSearch} onChange={(e) => (set({ applicableProductId: '', applicableProductName: '' }), setProductSearch(e.target.value))} />
                {!form.applicableProductId && matches.length > 0 && (
                  <ul className="mt-1 rounded border bg-white">
                    {matches.map((p) => (
                      <li key={p.id}>
                        <button type="button" className="w-full px-2 py-1 text-left text-sm hover:bg-indigo-50" onClick={() => set({ applicableProductId: p.id, applicableProductName: p.name })}>
                          {p.name} · Rate: ₹{Number(p.sellPrice) || Number(p.buyPrice) || 0}
                        </button>
                      </li>
                    ))}
                  </ul>
                )}
              </label>
            )}
            {form.applicableTo === 'category' && (
              <label className="text-sm">
                Select Category
                <select className={field} aria-label="Select Category" value={form.applicableCategory} onChange={(e) => set({ applicableCategory: e.target.value })}>
                  <option value="">-- Choose Category --</option>
                  {categories.map((c) => <option key={c}>{c}</option>)}
                </select>
              </label>
            )}
            <label className="text-sm">
              Expiry Date
              <DateField className={field} label="Expiry Date" value={form.expiryDate} onChange={(expiryDate) => set({ expiryDate })} />
            </label>
          </div>
          <button type="button" className="mt-3 rounded-lg bg-indigo-600 px-4 py-2 font-semibold text-white" onClick={() => void save()}>{form.id ? 'Update Coupon' : 'Create Coupon'}</button>
        </section>
      )}
      {mine.length === 0 ? (
        <div className="rounded-xl border border-dashed p-6 text-center">
          <p className="font-semibold">No active vouchers</p>
          <p className="text-sm text-gray-600">Create your first coupon code to get started</p>
        </div>
      ) : (
        <ul className="grid gap-3 sm:grid-cols-2">
          {mine.map((v) => {
            const uses = countVoucherUses(invoices, v, companyId, settings);
            const badge = voucherBadge(v, uses);
            return (
              <li key={v.id} className="rounded-xl border-2 border-dashed border-indigo-300 bg-white p-3" aria-label={`Voucher ${v.code}`}>
                <div className="flex items-center justify-between">
                  <span className="font-mono text-lg font-bold">{v.code}</span>
                  <span className={`rounded px-2 text-xs font-bold ${badge === 'ACTIVE' ? 'bg-emerald-100 text-emerald-800' : 'bg-red-100 text-red-800'}`}>{badge}</span>
                </div>
                <button type="button" className="text-xs text-indigo-700" onClick={() => void navigator.clipboard?.writeText(v.code).then(() => showToast('Code Copied!', 'success'))}>Copy</button>
                <p>{v.type === 'fixed' ? '₹' : '%'} {v.value} OFF {v.scope && v.scope !== 'all' ? `· ${v.scope}` : ''}</p>
                {v.applicableTo === 'product' && <p className="text-sm">For: {v.applicableProductName}</p>}
                {v.applicableTo === 'category' && <p className="text-sm">Cat: {v.applicableCategory}</p>}
                <p className="text-sm text-gray-600">Expiry: {ddmmyyyy(v.expiryDate)} · Uses: {uses}{v.maxUses ? ` / ${v.maxUses}` : ' (Unlimited)'}</p>
                <div className="mt-2 flex gap-2 text-sm">
                  {canCreate && <button type="button" className="rounded border px-2" onClick={() => setForm({ ...EMPTY, ...(v as unknown as Form), value: String(v.value ?? ''), maxUses: v.maxUses ? String(v.maxUses) : '' })}>Edit Voucher</button>}
                  {badge === 'ACTIVE' && <button type="button" className="rounded border px-2" onClick={() => setSharing(v)}>WhatsApp Share</button>}
                  {canDelete && <button type="button" className="rounded border px-2 text-red-700" onClick={() => remove(v)}>Delete</button>}
                </div>
              </li>
            );
          })}
        </ul>
      )}
      {sharing && (
        <ShareDialog
          voucher={sharing}
          customers={customers}
          storeName={String(store.activeCompany?.name || store.activeStore?.name || 'our store')}
          onClose={() => setSharing(null)}
          showToast={showToast}
        />
      )}
    </div>
  );
}

function ShareDialog({ voucher, customers, storeName, onClose, showToast }: { voucher: VoucherRecord; customers: Record<string, unknown>[]; storeName: string; onClose(): void; showToast: FrameViewProps['showToast'] }) {
  const [template, setTemplate] = useState(DEFAULT_VOUCHER_TEMPLATE);
  const [query, setQuery] = useState('');
  const [selected, setSelected] = useState<Set<string>>(new Set());
  const [sent, setSent] = useState<Set<string>>(new Set());
  const q = query.trim().toLowerCase();
  const shown = customers.filter((c) => !q || String(c.name ?? '').toLowerCase().includes(q) || String(c.phone ?? '').includes(q));
  const send = (c: Record<string, unknown>) => {
    const number = voucherWhatsappNumber(c.phone);
    if (!number) return showToast('Invalid phone number for customer', 'error');
    window.open(whatsappChatLink(number, fillVoucherTemplate(template, voucher, String(c.name ?? ''), storeName)), '_blank', 'noopener');
    setSent((s) => new Set(s).add(String(c.id)));
  };
  const next = shown.find((c) => selected.has(String(c.id)) && !sent.has(String(c.id)));
  const left = [...selected].filter((id) => !sent.has(id)).length;
  return (
    <div role="dialog" aria-label={`Share Coupon Code: ${voucher.code}`} className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-4">
      <div className="max-h-[90vh] w-full max-w-lg space-y-2 overflow-auto rounded-xl bg-white p-4">
        <div className="flex justify-between">
          <h2 className="font-semibold">Share Coupon Code: {voucher.code}</h2>
          <button type="button" aria-label="Close" onClick={onClose}>✕</button>
        </div>
        <p className="text-sm text-gray-600">Select customers to send coupon via WhatsApp</p>
        <label className="block text-sm">
          Prefilled Message Template
          <textarea className={field} rows={6} value={template} onChange={(e) => setTemplate(e.target.value)} />
        </label>
        <input className={field} aria-label="Search customers" value={query} onChange={(e) => setQuery(e.target.value)} />
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={shown.length > 0 && shown.every((c) => selected.has(String(c.id)))} onChange={(e) => setSelected(e.target.checked ? new Set(shown.map((c) => String(c.id))) : new Set())} />
          Select All ({shown.length})
        </label>
        <p className="text-sm">Selected: {selected.size}</p>
        <ul className="divide-y text-sm">
          {shown.map((c) => (
            <li key={String(c.id)} className="flex items-center justify-between py-1">
              <label className="flex items-center gap-2">
                <input type="checkbox" checked={selected.has(String(c.id))} onChange={() => setSelected((s) => { const n = new Set(s); if (n.has(String(c.id))) n.delete(String(c.id)); else n.add(String(c.id)); return n; })} />
                {String(c.name ?? '')} · {String(c.phone ?? '')}
              </label>
              {selected.has(String(c.id)) && (sent.has(String(c.id)) ? <span className="text-emerald-700">Sent</span> : <button type="button" className="rounded border px-2" onClick={() => send(c)}>Send</button>)}
            </li>
          ))}
        </ul>
        <footer className="border-t pt-2 text-sm">
          {selected.size === 0 ? (
            <p>Checkmark customers above to start sharing this voucher.</p>
          ) : (
            <>
              <p>Progress: {sent.size} of {selected.size} sent</p>
              {next ? (
                <button type="button" className="mt-1 rounded bg-emerald-600 px-3 py-1 text-white" onClick={() => send(next)}>Send to {String(next.name || 'Next')} ({left} left)</button>
              ) : (
                <p className="font-semibold">All Selected Sent!</p>
              )}
            </>
          )}
        </footer>
      </div>
    </div>
  );
}
