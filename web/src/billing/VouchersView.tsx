// "Digital Vouchers": creating, editing, deleting and sharing discount codes. The checks and the
// use count are the rule module's; this screen writes the records and opens the chats.
import { useMemo, useState } from 'react';
import type { FrameViewProps } from '../core/views/viewProps';
import { generateId } from '../core/utils';
import { isBrowserOnline } from '../core/env/browserEnv';
import { checkUserPermission } from '../auth/permissions';
import { useStoreContext } from '../stores/StoreContext';
import { matchesCompanyScope, type CompanySettingsSource } from '../stores/companies';
import { localDb, type LocalRow } from '../sync/localDb';
import { useLiveQuery } from '../sync/useLiveQuery';
import { useTableCopy } from '../sync/useTableCopy';
import { deleteLocalRecord, saveLocalRecord } from '../sync/localWrite';
import { readParam, writeParam } from '../sync/settingsParams';
import { frameService } from '../core/views/frameServices';
import {
  DEFAULT_VOUCHER_TEMPLATE, countVoucherUses, ddmmyyyy, fillVoucherTemplate, isVoucherCodeTaken, normalizeVoucherCode, randomVoucherCode,
  voucherBadge, voucherWhatsappNumber, type VoucherRecord,
} from './vouchers';
import { whatsappChatLink } from './payLinks';
import { DateField } from '../core/ui/DateField';
import { useTranslation } from 'react-i18next';
import './voucherTexts';

type Form = { id?: string; companyId?: string; code: string; type: string; value: string; maxUses: string; scope: string; applicableTo: string; applicableProductId: string; applicableProductName: string; applicableCategory: string; expiryDate: string };
const EMPTY: Form = { code: '', type: 'fixed', value: '', maxUses: '', scope: 'all', applicableTo: 'all', applicableProductId: '', applicableProductName: '', applicableCategory: '', expiryDate: '' };
const field = 'w-full rounded border border-gray-300 px-2 py-1 text-sm';
const NONE: readonly never[] = [];
const isService = (p: { type?: unknown; category?: unknown }) => p.type === 'service' || p.category === 'service';

export default function VouchersView({ showToast, requestConfirm, currentUser }: FrameViewProps) {
  const { t } = useTranslation();
  const v = (key: string, vars?: Record<string, unknown>) => t(`vouchersView.${key}`, vars);
  const store = useStoreContext();
  const settings = (store.activeStore?.settings ?? null) as CompanySettingsSource | null;
  const companyId = store.activeCompanyId || 'default';
  const storeId = store.activeStore?.id ?? currentUser.storeId ?? null;
  const voucherRows = useLiveQuery(() => localDb.vouchers.toArray(), []);
  const vouchers = useMemo(() => (voucherRows ?? []) as VoucherRecord[], [voucherRows]);
  const products = useTableCopy('products') ?? NONE;
  const customers = useLiveQuery(() => localDb.customers.toArray(), []) ?? [];
  const [form, setForm] = useState<Form>(EMPTY);
  const [productSearch, setProductSearch] = useState('');
  const [sharing, setSharing] = useState<VoucherRecord | null>(null);
  const mine = useMemo(() => vouchers.filter((v) => matchesCompanyScope(v.companyId, companyId, settings)), [vouchers, companyId, settings]);
  // only the bills that used one of the listed codes, to count their uses
  const codes = useMemo(() => [...new Set(mine.map((vc) => String(vc.code ?? '').trim()).filter(Boolean))], [mine]);
  const invoices = useLiveQuery(async (): Promise<readonly LocalRow[]> => (codes.length ? localDb.invoices.where('voucherCode').anyOfIgnoreCase(codes).toArray() : NONE), [codes.join('\n')]) ?? NONE;
  const scoped = products.filter((p) => (form.scope === 'sales' ? !isService(p) : form.scope === 'service' ? isService(p) : true));
  const categories = [...new Set(scoped.map((p) => String(p.category || v('general'))))].sort();
  const matches = productSearch.trim() ? scoped.filter((p) => String(p.name ?? '').toLowerCase().includes(productSearch.toLowerCase())).slice(0, 8) : [];
  const set = (patch: Partial<Form>) => setForm((f) => ({ ...f, ...patch }));
  const canCreate = checkUserPermission(currentUser, 'vouchersCreate');
  const canDelete = checkUserPermission(currentUser, 'vouchersDelete');
  const instantSync = () => {
    if (storeId && isBrowserOnline()) void frameService('sync')?.runSyncCycle(storeId, { background: true }).catch(() => {});
  };

  const save = async () => {
    if (!form.code.trim() || !form.value.trim() || !form.expiryDate) return showToast(v('fillAll'), 'error');
    if (form.applicableTo === 'product' && !form.applicableProductId) return showToast(v('pickProduct'), 'error');
    if (form.applicableTo === 'category' && !form.applicableCategory) return showToast(v('pickCategory'), 'error');
    const code = normalizeVoucherCode(form.code);
    const owner = form.companyId || companyId || 'default';
    if (isVoucherCodeTaken(vouchers, code, owner, settings, form.id)) return showToast(v('taken'), 'error');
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
        showToast(v('updated'), 'success');
      } else {
        const record = { ...form, id: generateId(), companyId: owner, storeId, code, value: Number(form.value), maxUses, createdAt: new Date().toISOString(), status: 'active' };
        await saveLocalRecord('vouchers', record, { action: 'INSERT' });
        showToast(v('created'), 'success');
      }
      instantSync();
      setForm(EMPTY);
      setProductSearch('');
    } catch (error) {
      console.warn('[Vouchers] Save failed:', error);
      showToast(v('saveFailed'), 'error');
    }
  };

  const remove = (vc: VoucherRecord) =>
    requestConfirm(v('deleteTitle'), v('deleteBody'), () => {
      void deleteLocalRecord('vouchers', vc.id, { storeId }).then(() => {
        instantSync();
        showToast(v('deleted'), 'success');
      });
    });

  return (
    <div className="mx-auto max-w-5xl space-y-4 p-3" data-view="vouchers">
      <header>
        <h1 className="text-xl font-bold">{v('title')}</h1>
        <p className="text-sm text-gray-600">{v('subtitle')}</p>
      </header>
      {canCreate && (
        <section className="rounded-xl border bg-white p-4" aria-label={form.id ? v('edit') : v('create')}>
          <h2 className="mb-2 font-semibold">{form.id ? v('edit') : v('create')}</h2>
          <div className="grid gap-3 sm:grid-cols-2">
            <label className="text-sm">
              {v('code')}
              <div className="flex gap-2">
                <input className={field} aria-label={v('code')} placeholder="SALE2024" value={form.code} onChange={(e) => set({ code: e.target.value.toUpperCase() })} />
                <button type="button" className="rounded border px-2 text-xs" onClick={() => set({ code: randomVoucherCode() })}>{v('random')}</button>
              </div>
            </label>
            <label className="text-sm">
              {v('type')}
              <select className={field} aria-label={v('type')} value={form.type} onChange={(e) => set({ type: e.target.value })}>
                <option value="fixed">{v('fixed')}</option>
                <option value="percent">{v('percent')}</option>
              </select>
            </label>
            <label className="text-sm">
              {v('value')}
              <input className={field} aria-label={v('value')} type="number" min={0} placeholder={form.type === 'fixed' ? '100' : '10'} value={form.value} onChange={(e) => set({ value: e.target.value })} />
            </label>
            <label className="text-sm">
              {v('limit')}
              <input className={field} aria-label={v('limit')} type="number" min={1} placeholder={v('limitHint')} value={form.maxUses} onChange={(e) => set({ maxUses: e.target.value })} />
            </label>
            <label className="text-sm">
              {v('scope')}
              <select className={field} aria-label={v('scope')} value={form.scope} onChange={(e) => set({ scope: e.target.value, applicableTo: 'all', applicableProductId: '', applicableProductName: '', applicableCategory: '' })}>
                <option value="all">{v('allItems')}</option>
                <option value="sales">{v('salesOnly')}</option>
                <option value="service">{v('serviceOnly')}</option>
              </select>
            </label>
            <label className="text-sm">
              {v('target')}
              <select className={field} aria-label={v('target')} value={form.applicableTo} onChange={(e) => set({ applicableTo: e.target.value, applicableProductId: '', applicableProductName: '', applicableCategory: '' })}>
                <option value="all">{v('all')}</option>
                <option value="product">{v('product')}</option>
                <option value="category">{v('category')}</option>
              </select>
            </label>
            {form.applicableTo === 'product' && (
              <label className="text-sm">
                {v('selectProduct')}
                <input className={field} aria-label={v('selectProduct')} value={form.applicableProductName || productSearch} onChange={(e) => (set({ applicableProductId: '', applicableProductName: '' }), setProductSearch(e.target.value))} />
                {!form.applicableProductId && matches.length > 0 && (
                  <ul className="mt-1 rounded border bg-white">
                    {matches.map((p) => (
                      <li key={p.id}>
                        <button type="button" className="w-full px-2 py-1 text-left text-sm hover:bg-indigo-50" onClick={() => set({ applicableProductId: p.id, applicableProductName: p.name })}>
                          {p.name} · {v('rate', { amount: `₹${Number(p.sellPrice) || Number(p.buyPrice) || 0}` })}
                        </button>
                      </li>
                    ))}
                  </ul>
                )}
              </label>
            )}
            {form.applicableTo === 'category' && (
              <label className="text-sm">
                {v('selectCategory')}
                <select className={field} aria-label={v('selectCategory')} value={form.applicableCategory} onChange={(e) => set({ applicableCategory: e.target.value })}>
                  <option value="">{v('chooseCategory')}</option>
                  {categories.map((c) => <option key={c}>{c}</option>)}
                </select>
              </label>
            )}
            <label className="text-sm">
              {v('expiry')}
              <DateField className={field} label={v('expiry')} value={form.expiryDate} onChange={(expiryDate) => set({ expiryDate })} />
            </label>
          </div>
          <button type="button" className="mt-3 rounded-lg bg-indigo-600 px-4 py-2 font-semibold text-white" onClick={() => void save()}>{form.id ? v('update') : v('createCoupon')}</button>
        </section>
      )}
      {mine.length === 0 ? (
        <div className="rounded-xl border border-dashed p-6 text-center">
          <p className="font-semibold">{v('none')}</p>
          <p className="text-sm text-gray-600">{v('noneHint')}</p>
        </div>
      ) : (
        <ul className="grid gap-3 sm:grid-cols-2">
          {mine.map((vc) => {
            const uses = countVoucherUses(invoices, vc, companyId, settings);
            const badge = voucherBadge(vc, uses);
            return (
              <li key={vc.id} className="rounded-xl border-2 border-dashed border-indigo-300 bg-white p-3" aria-label={v('voucher', { code: vc.code })}>
                <div className="flex items-center justify-between">
                  <span className="font-mono text-lg font-bold">{vc.code}</span>
                  <span className={`rounded px-2 text-xs font-bold ${badge === 'ACTIVE' ? 'bg-emerald-100 text-emerald-800' : 'bg-red-100 text-red-800'}`}>{v(`badge.${badge}`)}</span>
                </div>
                <button type="button" className="text-xs text-indigo-700" onClick={() => void navigator.clipboard?.writeText(vc.code).then(() => showToast(v('copied'), 'success'))}>{v('copy')}</button>
                <p>{v('off', { amount: `${vc.type === 'fixed' ? '₹' : '%'} ${vc.value}` })} {vc.scope && vc.scope !== 'all' ? `· ${v(`scopes.${vc.scope}`, { defaultValue: vc.scope })}` : ''}</p>
                {vc.applicableTo === 'product' && <p className="text-sm">{v('forProduct', { name: vc.applicableProductName })}</p>}
                {vc.applicableTo === 'category' && <p className="text-sm">{v('forCategory', { name: vc.applicableCategory })}</p>}
                <p className="text-sm text-gray-600">{v('expiryUses', { date: ddmmyyyy(vc.expiryDate), uses })}{vc.maxUses ? ` / ${vc.maxUses}` : v('unlimited')}</p>
                <div className="mt-2 flex gap-2 text-sm">
                  {canCreate && <button type="button" className="rounded border px-2" onClick={() => setForm({ ...EMPTY, ...(vc as unknown as Form), value: String(vc.value ?? ''), maxUses: vc.maxUses ? String(vc.maxUses) : '' })}>{v('edit')}</button>}
                  {badge === 'ACTIVE' && <button type="button" className="rounded border px-2" onClick={() => setSharing(vc)}>{v('share')}</button>}
                  {canDelete && <button type="button" className="rounded border px-2 text-red-700" onClick={() => remove(vc)}>{v('delete')}</button>}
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
          storeName={String(store.activeCompany?.name || store.activeStore?.name || v('ourStore'))}
          onClose={() => setSharing(null)}
          showToast={showToast}
        />
      )}
    </div>
  );
}

function ShareDialog({ voucher, customers, storeName, onClose, showToast }: { voucher: VoucherRecord; customers: Record<string, unknown>[]; storeName: string; onClose(): void; showToast: FrameViewProps['showToast'] }) {
  const { t } = useTranslation();
  const v = (key: string, vars?: Record<string, unknown>) => t(`vouchersView.${key}`, vars);
  const [template, setTemplate] = useState(DEFAULT_VOUCHER_TEMPLATE);
  const [query, setQuery] = useState('');
  const [selected, setSelected] = useState<Set<string>>(new Set());
  const [sent, setSent] = useState<Set<string>>(new Set());
  const q = query.trim().toLowerCase();
  const shown = customers.filter((c) => !q || String(c.name ?? '').toLowerCase().includes(q) || String(c.phone ?? '').includes(q));
  const send = (c: Record<string, unknown>) => {
    const number = voucherWhatsappNumber(c.phone);
    if (!number) return showToast(v('badPhone'), 'error');
    window.open(whatsappChatLink(number, fillVoucherTemplate(template, voucher, String(c.name ?? ''), storeName)), '_blank', 'noopener');
    setSent((s) => new Set(s).add(String(c.id)));
  };
  const next = shown.find((c) => selected.has(String(c.id)) && !sent.has(String(c.id)));
  const left = [...selected].filter((id) => !sent.has(id)).length;
  return (
    <div role="dialog" aria-label={v('shareTitle', { code: voucher.code })} className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-4">
      <div className="max-h-[90vh] w-full max-w-lg space-y-2 overflow-auto rounded-xl bg-white p-4">
        <div className="flex justify-between">
          <h2 className="font-semibold">{v('shareTitle', { code: voucher.code })}</h2>
          <button type="button" aria-label={v('close')} onClick={onClose}>✕</button>
        </div>
        <p className="text-sm text-gray-600">{v('shareHint')}</p>
        <label className="block text-sm">
          {v('template')}
          <textarea className={field} rows={6} value={template} onChange={(e) => setTemplate(e.target.value)} />
        </label>
        <input className={field} aria-label={v('searchCustomers')} value={query} onChange={(e) => setQuery(e.target.value)} />
        <label className="flex items-center gap-2 text-sm">
          <input type="checkbox" checked={shown.length > 0 && shown.every((c) => selected.has(String(c.id)))} onChange={(e) => setSelected(e.target.checked ? new Set(shown.map((c) => String(c.id))) : new Set())} />
          {v('selectAll', { count: shown.length })}
        </label>
        <p className="text-sm">{v('selected', { count: selected.size })}</p>
        <ul className="divide-y text-sm">
          {shown.map((c) => (
            <li key={String(c.id)} className="flex items-center justify-between py-1">
              <label className="flex items-center gap-2">
                <input type="checkbox" checked={selected.has(String(c.id))} onChange={() => setSelected((s) => { const n = new Set(s); if (n.has(String(c.id))) n.delete(String(c.id)); else n.add(String(c.id)); return n; })} />
                {String(c.name ?? '')} · {String(c.phone ?? '')}
              </label>
              {selected.has(String(c.id)) && (sent.has(String(c.id)) ? <span className="text-emerald-700">{v('sent')}</span> : <button type="button" className="rounded border px-2" onClick={() => send(c)}>{v('send')}</button>)}
            </li>
          ))}
        </ul>
        <footer className="border-t pt-2 text-sm">
          {selected.size === 0 ? (
            <p>{v('tickHint')}</p>
          ) : (
            <>
              <p>{v('progress', { sent: sent.size, total: selected.size })}</p>
              {next ? (
                <button type="button" className="mt-1 rounded bg-emerald-600 px-3 py-1 text-white" onClick={() => send(next)}>{v('sendTo', { name: String(next.name || v('next')), left })}</button>
              ) : (
                <p className="font-semibold">{v('allSent')}</p>
              )}
            </>
          )}
        </footer>
      </div>
    </div>
  );
}
